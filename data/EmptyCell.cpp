// Why a cell of the matrix is empty.
#include "data/EmptyCell.h"

#include "data/Readers.h"
#include "text/Cp1251.h"

namespace data {

namespace {

using cp1251::literal;

// Works out why a contradiction's cell gives no principles and puts the answer into words.
// emptyCellReason classifies the pair from its numbers and cell line, with sameKindCounterpart
// supplying the linked parameter, and emptyCellExplanation turns that reason into advice. The two
// short forms take just the pair's text and test nothing, so the caller must already know that the
// cell is empty.
constexpr auto kForPair = literal("для пары ");
constexpr auto kForPairCapital = literal("Для пары ");
constexpr auto kNoPrinciples = literal(" матрица не дает принципов");

} // namespace

// The links run both ways, so the order of a pair does not matter: 3 gives 4 and 4 gives 3. The 0
// for other parameters matches no number in 1..39.
int sameKindCounterpart(int parameter) {
    switch (parameter) {
    case 1:
        return 2;
    case 2:
        return 1;
    case 3:
        return 4;
    case 4:
        return 3;
    case 5:
        return 6;
    case 6:
        return 5;
    case 7:
        return 8;
    case 8:
        return 7;
    case 15:
        return 16;
    case 16:
        return 15;
    case 19:
        return 20;
    case 20:
        return 19;
    default:
        return 0;
    }
}

EmptyCellReason emptyCellReason(int improving, int worsening, std::string_view cell) {
    // The cell is tested before the numbers, so a filled cell wins even for 1 and 2. An empty
    // line, which cellText returns for a row or column it cannot find, counts as not filled.
    if (!cell.empty() && !isEmptyCell(cell))
        return EmptyCellReason::Filled;
    if (improving == worsening)
        return EmptyCellReason::SameParameter;
    if (sameKindCounterpart(improving) == worsening)
        return EmptyCellReason::MovingAndStationary;
    return EmptyCellReason::NoRecommendation;
}

std::string emptyCellExplanation(EmptyCellReason reason) {
    switch (reason) {
    case EmptyCellReason::Filled:
        return std::string();
    case EmptyCellReason::SameParameter:
        return literal(
            "Показатель стоит против самого себя: одно и то же свойство должно быть и таким, и "
            "противоположным. "
            "Это физическое противоречие, матрица его не разрешает; его разрешают принципы разделения: "
            "в пространстве, во времени, в структуре, по условию.");
    case EmptyCellReason::MovingAndStationary:
        return literal(
            "Это показатели одного рода у подвижного и у неподвижного объекта, то есть у двух разных "
            "объектов, а не противоречие одного объекта. Решите, подвижен ли объект задачи, и выберите "
            "его собственные показатели.");
    case EmptyCellReason::NoRecommendation:
        return literal(
            "Матрица не дает рекомендаций для этой пары: рассмотрите все 40 принципов и физическое "
            "противоречие, которое стоит за этим техническим.");
    }
    return std::string();
}

std::string noPrinciplesClause(std::string_view pair) {
    return kForPair + std::string(pair) + kNoPrinciples;
}

std::string noPrinciplesSentence(std::string_view pair) {
    return kForPairCapital + std::string(pair) + kNoPrinciples;
}

} // namespace data
