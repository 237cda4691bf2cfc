// The self-check: reading a file of answers, its mistakes by line, the verdicts, and the shipped answers.
#include "data/DataSets.h"
#include "data/SelfCheck.h"
#include "data/Texts.h"
#include "platform/BoundedFile.h"
#include "support/ScratchDirectory.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>

namespace {

using data::Contradiction;
using data::Verdict;

// Binary mode keeps CR LF and control bytes as they stand in the file, so the reader under test
// sees them. A file that does not open gives an empty text.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The reader takes program text; the tests are written in UTF-8, as teachers write the file.
data::SelfCheckFile read(const std::string& utf8) {
    return data::readSelfCheck(cp1251::fromUtf8(utf8));
}
std::string u8(const std::string& programText) {
    return cp1251::toUtf8(programText);
}
std::vector<std::string> u8(const std::vector<std::string>& programLines) {
    std::vector<std::string> lines;
    for (const std::string& line : programLines)
        lines.push_back(u8(line));
    return lines;
}

const data::LineVector& matrix() {
    static const data::LineVector lines{text::splitLines(data::matrixText())};
    return lines;
}

std::string cellOf(Contradiction pair) {
    // Each improving parameter has a row of 40 entries: one at offset 0, which no worsening
    // parameter reaches, then the cells of the worsening parameters 1 to 39. For 9 -> 15 the index
    // is 40 * 8 + 15 = 335, for 2 -> 1 it is 41. Nothing is checked here, so both numbers have to
    // be from 1 to 39. A cell without principles holds "0".
    return matrix()[40 * (pair.improving - 1) + pair.worsening];
}

// Two problems as a teacher might write them: comments, CR LF, a lower-case field name, a text
// and a solution over several lines, accepted pairs in a list and in a repeated field, the
// problem's words after a pair (a ";" inside them parts nothing), a note over two lines.
const char* const kGoodFile = "# Ответы к моим задачам\r\n"
                              "\r\n"
                              "Задача 2.   Резец\r\n"
                              "  быстро тупится.\r\n"
                              "Противоречие: 9->15 «Резец»  «быстро; тупится»\r\n"
                              "Допустимо: 39 -> 15; 9 -> 27 «Резец» «тупится»\r\n"
                              "допустимо: 39 -> 27\r\n"
                              "Принципы: 19,14  15\r\n"
                              "Примечание: Решение лежит\r\n"
                              "  вне клетки.\r\n"
                              "Решение:\r\n"
                              "Кромка вращается.\r\n"
                              "\r\n"
                              "  Каждый ее участок остывает.\r\n"
                              "Задача 10. Балка тяжела.\n"
                              "Решение: Купол из ткани. Его держит воздух.\n"
                              "Принципы: 29\n"
                              "Противоречие: 4 -> 2";

TEST(SelfCheckReader, ReadsEveryFieldOfAGoodFile) {
    const data::SelfCheckFile file = read(kGoodFile);
    // The message is streamed when the check fails, that is when error is set, so error is not
    // dereferenced for a good file.
    ASSERT_FALSE(file.error) << u8(file.error->message());
    ASSERT_EQ(file.problems.size(), 2u);
    const data::SelfCheckProblem& first = file.problems[0];
    EXPECT_EQ(first.number, 2);
    // Comment and blank lines are counted too, so the number is the one an editor shows: this
    // heading is the third line.
    EXPECT_EQ(first.line, 3);
    EXPECT_EQ(u8(first.text), "Резец быстро тупится.");
    EXPECT_EQ(first.expected, (Contradiction{9, 15}));
    // The pairs of a repeated field are added to those of the first one, in the order of the file.
    // The expected pair is not among them.
    EXPECT_EQ(first.accepted, (std::vector<Contradiction>{{39, 15}, {9, 27}, {39, 27}}));
    EXPECT_EQ(first.principles, (std::vector<int>{19, 14, 15}));
    // An empty line does not end the solution. Line breaks, the empty line and the indent together
    // become a single blank.
    EXPECT_EQ(u8(first.solution), "Кромка вращается. Каждый ее участок остывает.");
    EXPECT_EQ(u8(first.note), "Решение лежит вне клетки.");
    // The problem names four pairs, but two of them come with quotes, and just those get an entry
    // in words.
    ASSERT_EQ(first.words.size(), 2u);
    EXPECT_EQ(first.words[0].pair, (Contradiction{9, 15}));
    EXPECT_EQ(u8(first.words[0].improving), "Резец");
    EXPECT_EQ(u8(first.words[0].worsening), "быстро; тупится");
    // wordsFor returns a pointer into the problem's own words, hence the comparison of addresses;
    // the pointer is good no longer than the problem. A pair without quotes gives a null pointer.
    EXPECT_EQ(data::wordsFor(first, {9, 27}), &first.words[1]);
    EXPECT_EQ(data::wordsFor(first, {39, 15}), nullptr);
    // The second problem has LF line ends, its fields in another order and no line break after the
    // last one; all of this is accepted.
    const data::SelfCheckProblem& second = file.problems[1];
    EXPECT_EQ(second.number, 10);
    EXPECT_EQ(u8(second.text), "Балка тяжела.");
    EXPECT_TRUE(second.accepted.empty());
    EXPECT_TRUE(second.note.empty());
    EXPECT_TRUE(second.words.empty());
    EXPECT_EQ(u8(second.solution), "Купол из ткани. Его держит воздух.");
}

// One problem that is right, then a mistake: the line it names, a part of its text, and that
// the problem before it stays.
const char* const kFirstProblem = "Задача 1. Текст.\n"
                                  "Противоречие: 9 -> 15\n"
                                  "Принципы: 19\n"
                                  "Решение: Так.\n";

TEST(SelfCheckReader, NamesTheLineAndTheKindOfEachMistake) {
    const struct {
        const char* name;
        // A std::string and not a char pointer, because one row holds a NUL byte, at which a C
        // string would end.
        std::string text;
        int line;
        const char* what;
        // Counts the complete problems before the mistake; the problem that holds the mistake is
        // not kept.
        std::size_t problemsKept;
    } cases[] = {
        {"missing solution",
         std::string(kFirstProblem) + "Задача 2. Текст.\nПротиворечие: 1 -> 2\nПринципы: 3\n", 5,
         "в задаче 2 нет поля «Решение:»", 1},
        {"missing contradiction", "Задача 1. Текст.\nПринципы: 3\nРешение: Так.\n", 1,
         "в задаче 1 нет поля «Противоречие:»", 0},
        {"missing principles", "Задача 1. Текст.\nПротиворечие: 1 -> 2\nРешение: Так.\n", 1,
         "в задаче 1 нет поля «Принципы:»", 0},
        {"missing text", "Задача 1.\nПротиворечие: 1 -> 2\nПринципы: 3\nРешение: Так.\n", 1,
         "в задаче 1 нет текста условия", 0},
        {"empty solution", "Задача 1. Т.\nПротиворечие: 1 -> 2\nПринципы: 3\nРешение:\n", 1,
         "в задаче 1 нет текста решения", 0},
        {"unknown improving parameter", std::string(kFirstProblem) + "Задача 2. Т.\nПротиворечие: 40 -> 2\n",
         6, "показателя 40 нет: номера показателей от 1 до 39", 1},
        {"unknown worsening parameter", "Задача 1. Т.\nПротиворечие: 1 -> 0\n", 2, "показателя 0 нет", 0},
        {"unknown accepted parameter", "Задача 1. Т.\nДопустимо: 1 -> 2; 3 -> 99999999999\n", 2,
         "показателя 99999999999 нет", 0},
        {"pair with itself", "Задача 1. Т.\nДопустимо: 7 -> 7\n", 2,
         "в паре «7 -> 7» показатель противоречит сам себе", 0},
        {"pair named twice", "Задача 1. Т.\nДопустимо: 1 -> 2\nПротиворечие: 1 -> 2\n", 3,
         "пара «1 -> 2» в этой задаче уже названа", 0},
        {"pair without arrow", "Задача 1. Т.\nПротиворечие: 9 - 15\n", 2,
         "ожидается пара номеров показателей", 0},
        {"one quote after a pair", "Задача 1. Т.\nПротиворечие: 9 -> 15 «быстрее»\n", 2,
         "после пары нужны две цитаты из условия, а их 1", 0},
        {"three quotes", "Задача 1. Т.\nДопустимо: 9 -> 15 «а» «б» «в»\n", 2, "а их 3", 0},
        {"unclosed quote", "Задача 1. Т.\nПротиворечие: 9 -> 15 «быстрее «тупится\n", 2,
         "ожидаются слова условия в кавычках", 0},
        {"words without quotes", "Задача 1. Т.\nПротиворечие: 9 -> 15 «а» тупится\n", 2,
         "ожидаются слова условия в кавычках", 0},
        {"empty quote", "Задача 1. Т.\nПротиворечие: 9 -> 15 «а» «  »\n", 2, "цитата из условия пуста", 0},
        {"note given twice", "Задача 1. Т.\nПримечание: а\nПримечание: б\n", 3,
         "поле «Примечание:» уже есть в строке 2", 0},
        {"principle 41", "Задача 1. Т.\nПринципы: 1, 41\n", 2, "принципа 41 нет: номера принципов от 1 до 40",
         0},
        {"principle 0", "Задача 1. Т.\nПринципы: 0\n", 2, "принципа 0 нет", 0},
        {"principle twice", "Задача 1. Т.\nПринципы: 15, 15\n", 2, "принцип 15 назван дважды", 0},
        {"principles not numbers", "Задача 1. Т.\nПринципы: пятнадцать\n", 2, "ожидаются номера принципов",
         0},
        {"no principle", "Задача 1. Т.\nПринципы: ,\n", 2, "нужен хотя бы один номер принципа", 0},
        {"duplicate problem number", std::string(kFirstProblem) + "\nЗадача 1. Снова.\n", 6,
         "задача 1 уже есть в строке 1", 1},
        {"field given twice", "Задача 1. Т.\nПринципы: 1\nПринципы: 2\n", 3,
         "поле «Принципы:» уже есть в строке 2", 0},
        {"number without a dot", "Задача 3 Текст.\n", 1, "после номера задачи нужна точка", 0},
        {"problem number 0", "Задача 0. Текст.\n", 1, "номер задачи 0 вне пределов", 0},
        {"text before the first problem", "Учебные задачи\nЗадача 1. Т.\n", 1, "до первой задачи ожидается",
         0},
        {"field before the first problem", "Принципы: 1\n", 1, "стоит до первой задачи", 0},
        {"stray line after a field", "Задача 1. Т.\nПринципы: 1\nи еще 2\n", 3,
         "строка не относится ни к одному полю", 0},
        {"no problem at all", "# одни примечания\n\n", 1, "в файле нет ни одной задачи", 0},
        {"NUL byte", std::string(kFirstProblem) + "Задача 2. Т" + std::string(1, '\0') + "екст.\n", 5,
         "управляющий символ с кодом 0x00: это не текстовый файл", 1},
        {"other control byte", "Задача 1. \x01\x02\x03\n", 1, "управляющий символ с кодом 0x01", 0},
        {"lone CR counts as a line break", "Задача 1. Т.\rПротиворечие: 1 -> 1\r", 2, "противоречит сам себе",
         0},
    };
    for (const auto& c : cases) {
        const data::SelfCheckFile file = read(c.text);
        ASSERT_TRUE(file.error) << c.name;
        EXPECT_EQ(file.error->line, c.line) << c.name << ": " << u8(file.error->message());
        EXPECT_NE(u8(file.error->what).find(c.what), std::string::npos)
            << c.name << ": " << u8(file.error->message());
        EXPECT_EQ(file.problems.size(), c.problemsKept) << c.name;
    }
}

TEST(SelfCheckReader, MessageNamesTheLineInWords) {
    const data::SelfCheckFile file = read("Задача 1. Т.\nПротиворечие: 40 -> 2\n");
    ASSERT_TRUE(file.error);
    EXPECT_EQ(u8(file.error->message()), "Строка 2: показателя 40 нет: номера показателей от 1 до 39.");
}

// The window reads the file with the platform's bounded reader and this capacity.
TEST(SelfCheckReader, AFileOverTheCapacityIsRefusedBeforeItIsRead) {
    // The files are read back by their bare names, so the scratch directory has to be the working
    // directory while the test runs.
    const ScratchDirectory dir;
    // The limit itself is allowed: a file of exactly the capacity is read, and one byte more is
    // refused.
    dir.write("full.txt", std::string(data::kSelfCheckFileCapacity, 'a'));
    dir.write("over.txt", std::string(data::kSelfCheckFileCapacity + 1, 'a'));
    EXPECT_EQ(textfile::readBoundedFile("full.txt", data::kSelfCheckFileCapacity).status,
              textfile::ReadStatus::Ok);
    EXPECT_EQ(textfile::readBoundedFile("over.txt", data::kSelfCheckFileCapacity).status,
              textfile::ReadStatus::TooLarge);
}

TEST(SelfCheckVerdict, JudgesEachKindOfChoice) {
    data::SelfCheckProblem problem;
    problem.expected = {9, 15};
    problem.accepted = {{39, 15}, {9, 27}};
    // The rows fix which rule wins. 39 -> 27 has its improving side from 39 -> 15 and its
    // worsening side from 9 -> 27, and the improving side decides. In 27 -> 15 the 27 is known as
    // a worsening side, which counts for nothing on the left, so the 15 decides. 9 -> 9 is the
    // same parameter twice, although 9 is a right improving side.
    const struct {
        Contradiction chosen;
        Verdict verdict;
    } cases[] = {
        {{9, 15}, Verdict::Expected},
        {{39, 15}, Verdict::Accepted},
        {{9, 27}, Verdict::Accepted},
        {{15, 9}, Verdict::Reversed},
        {{15, 39}, Verdict::Reversed}, // an accepted pair swapped
        {{9, 22}, Verdict::ImprovingRight},
        {{39, 27}, Verdict::ImprovingRight}, // each side of some pair, the pair itself not accepted
        {{1, 15}, Verdict::WorseningRight},
        {{2, 27}, Verdict::WorseningRight},
        {{1, 2}, Verdict::Wrong},
        {{27, 15}, Verdict::WorseningRight},
        {{9, 9}, Verdict::SameParameter},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::judge(problem, c.chosen), c.verdict)
            << c.chosen.improving << " -> " << c.chosen.worsening;
}

TEST(SelfCheckVerdict, EveryVerdictHasItsOwnSentence) {
    std::set<std::string> texts;
    for (Verdict v : {Verdict::Expected, Verdict::Accepted, Verdict::ImprovingRight, Verdict::WorseningRight,
                      Verdict::Reversed, Verdict::Wrong, Verdict::SameParameter}) {
        const std::string text = data::verdictText(v);
        EXPECT_TRUE(!text.empty() && text.back() == '.') << u8(text);
        // A question mark is taken as the sign of a character that Windows-1251 lacks, so no
        // verdict may be worded as a question.
        EXPECT_EQ(text.find('?'), std::string::npos) << "not representable: " << u8(text);
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 7u);
}

TEST(SelfCheckVerdict, RecommendedPrinciplesAreTheCellsWithTheSolutionsMarked) {
    using Marks = std::vector<std::pair<int, bool>>;
    // Turns the result into plain pairs, which EXPECT_EQ can compare without an operator for
    // RecommendedPrinciple.
    const auto marks = [](Contradiction pair, const std::vector<int>& solution) {
        Marks result;
        for (const data::RecommendedPrinciple& p : data::recommendedPrinciples(matrix(), pair, solution))
            result.emplace_back(p.number, p.inSolution);
        return result;
    };
    // The list follows the cell, 3, 5, 19, 35, and not the solution: 14 and 15 are not in the cell
    // and so do not appear.
    EXPECT_EQ(marks({9, 15}, {19, 14, 15}), (Marks{{3, false}, {5, false}, {19, true}, {35, false}}));
    EXPECT_EQ(marks({6, 14}, {40}), (Marks{{40, true}}));
    EXPECT_EQ(marks({1, 1}, {1}), Marks{});  // the diagonal cell is empty
    EXPECT_EQ(marks({40, 1}, {1}), Marks{}); // no such parameter
    // By the formula in cellOf, worsening 0 is the entry before the row's first cell, so it has to
    // give nothing.
    EXPECT_EQ(marks({1, 0}, {1}), Marks{});
}

// Each call returns a fresh problem, so a test can change its copy. It has no quotes and no note,
// which keeps their lines out of the reports, and of its principles just 19 is in the cell of 9 ->
// 15.
data::SelfCheckProblem cutterProblem() {
    data::SelfCheckProblem problem;
    problem.number = 1;
    problem.expected = {9, 15};
    problem.accepted = {{39, 15}};
    problem.principles = {19, 14, 15};
    problem.solution = cp1251::fromUtf8("Кромка вращается.");
    return problem;
}

// The cell's principles as the result list shows them, with the note after each of the solution's.
TEST(SelfCheckReports, TheCheckListsTheCellAndNotesThePrinciplesOfTheSolution) {
    const std::vector<std::string> report = data::checkReport(cutterProblem(), {9, 15});
    ASSERT_GE(report.size(), 4u);
    EXPECT_EQ(report[0], data::verdictText(Verdict::Expected));
    EXPECT_EQ(u8(report[2]),
              "Матрица рекомендует для пары 9. Скорость -> 15. Время действия подвижного объекта:");
    const std::vector<std::string> cell(report.begin() + 3, report.end());
    std::vector<std::string> expected;
    // The expected lines come from principleLines, one number at a time, so the test still holds
    // when the wording of a principle changes. The note belongs after the last line of 19 and
    // after no other principle.
    for (int number : {3, 5, 19, 35}) {
        for (const std::string& line : data::principleLines(data::principlesLines(), {number}))
            expected.push_back(line);
        if (number == 19)
            expected.push_back(cp1251::fromUtf8("     (этот принцип применен в известном решении)"));
    }
    EXPECT_EQ(cell, expected);

    // A pair whose cell the solution does not use says so; a parameter against itself gets the
    // verdict alone; an empty cell is named.
    const std::vector<std::string> other = data::checkReport(cutterProblem(), {1, 5});
    // 1 -> 5 is wrong on both sides: the improving sides of this problem are 9 and 39, its
    // worsening side is 15.
    EXPECT_EQ(other[0], data::verdictText(Verdict::Wrong));
    EXPECT_EQ(u8(other.back()), "Ни один из них в известном решении не применен.");
    EXPECT_EQ(data::checkReport(cutterProblem(), {9, 9}),
              std::vector<std::string>{std::string(data::verdictText(Verdict::SameParameter))});
    // Makes sure of the premise: were this cell filled, the report would list principles and the
    // checks below would not be about an empty cell.
    ASSERT_EQ(cellOf({2, 1}), "0");
    const std::vector<std::string> weights = data::checkReport(cutterProblem(), {2, 1});
    ASSERT_GE(weights.size(), 2u);
    EXPECT_EQ(u8(weights.end()[-2]),
              "Для пары 2. Вес неподвижного объекта -> 1. Вес подвижного объекта матрица не дает принципов.");
    // A moving and a stationary object's weight are told apart.
    EXPECT_EQ(u8(weights.back()).rfind("Это показатели одного рода у подвижного и у неподвижного объекта", 0),
              0u);
}

TEST(SelfCheckReports, TheSolutionNamesThePairsThePrinciplesAndTheSolution) {
    // The whole report is compared, so the order and the blank line count. Of 19, 14 and 15 just
    // 19 is also in the cell 3, 5, 19, 35, hence the end of the fifth line. Without a note there
    // is no line for it.
    EXPECT_EQ(u8(data::solutionReport(cutterProblem())),
              (std::vector<std::string>{
                  "Противоречие задачи: 9. Скорость -> 15. Время действия подвижного объекта.",
                  "Принимаются и другие формулировки:",
                  "   39. Производительность -> 15. Время действия подвижного объекта.",
                  "Принципы решения: 19. Принцип периодического действия; 14. Принцип сфероидальности; 15. "
                  "Принцип динамичности.",
                  "Клетка этой пары: 3, 5, 19, 35; из них в решении применен 19.",
                  "",
                  "Решение: Кромка вращается.",
              }));
    // A solution outside the cell says so, and the note follows.
    data::SelfCheckProblem beyond = cutterProblem();
    // Without accepted pairs their heading goes as well as their lines, so the line about the cell
    // moves from index 4 to index 2.
    beyond.accepted.clear();
    beyond.principles = {3, 4};
    beyond.note = cp1251::fromUtf8("Матрица подсказывает, а не перечисляет.");
    const std::vector<std::string> report = u8(data::solutionReport(beyond));
    ASSERT_EQ(report.size(), 6u);
    EXPECT_EQ(report[2], "Клетка этой пары: 3, 5, 19, 35; из них в решении применен 3.");
    // report was made before this change and keeps its lines; the note checked through it below is
    // from the report with principles 3 and 4.
    beyond.principles = {4};
    EXPECT_EQ(
        u8(data::solutionReport(beyond))[2],
        "Клетка этой пары: 3, 5, 19, 35; ни один из них в решении не применен, решение лежит вне клетки.");
    EXPECT_EQ(report[3], "Примечание: Матрица подсказывает, а не перечисляет.");
    // A file of the user's own may give a pair whose cell is empty.
    beyond.expected = {2, 1};
    // With an empty cell there is nothing to compare the principles with, so the line says just
    // that, and it gives the pair as bare numbers.
    EXPECT_EQ(u8(data::solutionReport(beyond))[2], "Для пары 2 -> 1 матрица не дает принципов.");
}

// Each verdict says why in the problem's words: both sides for a right pair (and the main
// formulation for another one), the other side's words for one side right.
TEST(SelfCheckReports, TheVerdictGivesItsReasonInTheProblemsWords) {
    data::SelfCheckProblem problem = cutterProblem();
    // 6 -> 20 is accepted but gets no quotes below, so its report has to do without them.
    problem.accepted = {{39, 15}, {6, 20}};
    const auto words = [](const char* improving, const char* worsening) {
        return std::pair{cp1251::fromUtf8(improving), cp1251::fromUtf8(worsening)};
    };
    const auto [speed, often] = words("поднять скорость", "менять чаще");
    // The two pairs share their worsening words but differ in the improving ones, which shows
    // whose quotes a report takes.
    problem.words = {{{9, 15}, speed, often}, {{39, 15}, cp1251::fromUtf8("выполнить план"), often}};
    const char* const main =
        "Главная формулировка задачи: 9. Скорость -> 15. Время действия подвижного объекта.";
    // reasons are the lines between the verdict and the first empty line. 39 -> 15 quotes its own
    // words and then names the main formulation; 6 -> 20, without quotes, has the latter alone.
    // For 1 -> 15 both quoted pairs share the 15, and the words expected are those of the main
    // pair, "поднять скорость". A wrong pair has no right side to point at and gets no reason.
    const struct {
        Contradiction chosen;
        Verdict verdict;
        std::vector<std::string> reasons;
    } cases[] = {
        {{9, 15}, Verdict::Expected, {"В условии: «поднять скорость» — но «менять чаще»."}},
        {{39, 15}, Verdict::Accepted, {"В условии: «выполнить план» — но «менять чаще».", main}},
        {{6, 20}, Verdict::Accepted, {main}},
        {{9, 22},
         Verdict::ImprovingRight,
         {"Улучшить здесь хотят то, о чем сказано: «поднять скорость». А что ухудшается, перечитайте: "
          "«менять "
          "чаще»."}},
        {{1, 15},
         Verdict::WorseningRight,
         {"Ухудшается здесь то, о чем сказано: «менять чаще». А что надо изменить, перечитайте: «поднять "
          "скорость»."}},
        {{15, 9},
         Verdict::Reversed,
         {"Улучшить здесь хотят то, о чем сказано: «поднять скорость»; а ухудшается при этом: «менять "
          "чаще»."}},
        {{1, 2}, Verdict::Wrong, {}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> report = u8(data::checkReport(problem, c.chosen));
        // Ties the row to judge before the report is looked at, so that a wrong verdict is not
        // taken for a wrong reason.
        ASSERT_EQ(data::judge(problem, c.chosen), c.verdict)
            << c.chosen.improving << " -> " << c.chosen.worsening;
        EXPECT_EQ(report[0], u8(data::verdictText(c.verdict)));
        const auto blank = std::find(report.begin(), report.end(), "");
        EXPECT_EQ(std::vector<std::string>(report.begin() + 1, blank), c.reasons)
            << c.chosen.improving << " -> " << c.chosen.worsening;
    }

    // A right pair with an empty cell is told what to do; a wrong one only hears the cell is empty.
    ASSERT_EQ(cellOf({6, 20}), "0");
    EXPECT_EQ(u8(data::checkReport(problem, {6, 20}).back()),
              "Формулировка верна; чтобы получить подсказку матрицы, сформулируйте то же противоречие через "
              "соседние показатели, как в главной формулировке выше.");
    // 2 -> 1 shares no side with 9 -> 15, 39 -> 15 or 6 -> 20, so it is a wrong pair on an empty
    // cell.
    ASSERT_EQ(cellOf({2, 1}), "0");
    const std::vector<std::string> wrong = data::checkReport(problem, {2, 1});
    ASSERT_GE(wrong.size(), 2u);
    EXPECT_EQ(u8(wrong.end()[-2]),
              "Для пары 2. Вес неподвижного объекта -> 1. Вес подвижного объекта матрица не дает принципов.");
    EXPECT_EQ(u8(wrong.back()).find("Формулировка верна"), std::string::npos);
}

// The score counts a problem once, from its first check or its solution shown.
TEST(SelfCheckScore, CountsEachProblemByItsFirstTry) {
    struct Event {
        int problem;
        std::optional<Verdict> check; // none: the solution shown
    };
    // In the last row problem 1 is checked wrong, which makes 0 of 1; problem 2 is right at once,
    // 1 of 2; the right answer to problem 1 then comes too late and leaves 1 of 2. A parameter
    // against itself leaves its problem untried, so the right answer after it still counts as the
    // first.
    const struct {
        const char* name;
        std::vector<Event> events;
        int solved, tried;
    } rows[] = {
        {"nothing yet", {}, 0, 0},
        {"right at once", {{1, Verdict::Expected}}, 1, 1},
        {"accepted at once", {{1, Verdict::Accepted}}, 1, 1},
        {"wrong, then right", {{1, Verdict::Reversed}, {1, Verdict::Expected}}, 0, 1},
        {"solution first, then right", {{1, std::nullopt}, {1, Verdict::Expected}}, 0, 1},
        {"right, then the solution", {{1, Verdict::Expected}, {1, std::nullopt}}, 1, 1},
        {"a parameter against itself is no try", {{1, Verdict::SameParameter}, {1, Verdict::Expected}}, 1, 1},
        {"two problems", {{1, Verdict::Wrong}, {2, Verdict::Expected}, {1, Verdict::Expected}}, 1, 2},
    };
    for (const auto& row : rows) {
        // A new score for each row, fed in the order of the events and read after the last. An
        // event without a verdict goes to solutionShown, which uses up the problem's first try if
        // it is still open.
        data::SelfCheckScore score;
        for (const Event& e : row.events)
            e.check ? score.checked(e.problem, *e.check) : score.solutionShown(e.problem);
        EXPECT_EQ(score.solved(), row.solved) << row.name;
        EXPECT_EQ(score.tried(), row.tried) << row.name;
        EXPECT_EQ(u8(score.text()), "Решено с первой попытки: " + std::to_string(row.solved) + " из " +
                                        std::to_string(row.tried))
            << row.name;
    }
}

// The shipped answers, against the shipped problems and the matrix.
class ShippedAnswers : public ::testing::Test {
protected:
    // The file is read when a test first asks for it and is then shared, so no test depends on
    // another having run before it.
    static const data::SelfCheckFile& answers() {
        static const data::SelfCheckFile file =
            read(fileText(std::string(TARVOSK_PACKAGING) + "/" + data::kSelfCheckFileName));
        return file;
    }
};

TEST_F(ShippedAnswers, ReadWithoutMistakeAndNumbered1To18) {
    ASSERT_FALSE(answers().error) << u8(answers().error->message());
    // Fatal, as the loop below indexes 18 problems. Another test finds problem N at index N - 1,
    // which rests on the numbering checked here.
    ASSERT_EQ(answers().problems.size(), 18u);
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_EQ(answers().problems[i].number, static_cast<int>(i) + 1);
}

// Agreement: tpz.txt's paragraphs that start "Задача N." and the answers' problems are the same
// problems in the same order, and each paragraph with its blanks and line breaks made single
// blanks is "Задача N. " followed by the answer's text.
TEST_F(ShippedAnswers, ProblemTextsAreThoseOfTheTrainingProblems) {
    // Starts with one empty paragraph, so that back() is valid for the first line of the file.
    std::vector<std::string> paragraphs{""};
    std::istringstream tpz(fileText(std::string(TARVOSK_PACKAGING) + "/tpz.txt"));
    // A line that normalises to nothing ends the paragraph. Further blank lines find back() empty
    // and add nothing, so several blank lines part two paragraphs just as one does.
    for (std::string line; std::getline(tpz, line);) {
        if (!data::normaliseParagraph(line).empty())
            paragraphs.back() += line + "\n";
        else if (!paragraphs.back().empty())
            paragraphs.emplace_back();
    }
    std::vector<std::string> problems;
    for (const std::string& p : paragraphs)
        if (p.rfind("Задача ", 0) == 0)
            problems.push_back(data::normaliseParagraph(p));
    ASSERT_EQ(problems.size(), answers().problems.size());
    for (std::size_t i = 0; i < problems.size(); ++i) {
        const data::SelfCheckProblem& answer = answers().problems[i];
        EXPECT_EQ(problems[i], "Задача " + std::to_string(answer.number) + ". " + u8(answer.text));
    }
}

// A teacher's reading of each problem: every pair it accepts, and a sample of the pairs it
// turns away with the verdict each earns.
struct Grading {
    int problem;
    std::vector<Contradiction> accepted; // the main formulation first
    std::vector<std::pair<Contradiction, Verdict>> rejected;
};
// The accepted pairs have to stand in the order of the file, because the test compares the lists
// as a whole. A rejected pair earns its verdict from the accepted ones: in problem 1, 25 -> 15 has
// the right 15 on the worsening side, and 9 -> 22 the right 9 on the improving side. Verdicts
// belong to their problem: 3 -> 1 is accepted in problem 6 and has just its improving side right
// in problem 18.
const Grading kGradings[] = {
    {1,
     {{9, 15}, {39, 15}, {9, 17}, {39, 17}},
     {{{15, 9}, Verdict::Reversed},
      {{9, 22}, Verdict::ImprovingRight},
      {{25, 15}, Verdict::WorseningRight},
      {{1, 2}, Verdict::Wrong}}},
    {2,
     {{4, 2}, {14, 2}, {4, 14}},
     {{{2, 4}, Verdict::Reversed},
      {{4, 36}, Verdict::ImprovingRight},
      {{1, 2}, Verdict::WorseningRight},
      {{9, 15}, Verdict::Wrong}}},
    {3,
     {{26, 31}, {26, 11}, {1, 11}, {1, 31}, {39, 11}, {39, 31}},
     {{{31, 26}, Verdict::Reversed}, {{26, 3}, Verdict::ImprovingRight}, {{9, 11}, Verdict::WorseningRight}}},
    {4,
     {{39, 31}, {17, 31}, {39, 27}, {9, 31}},
     {{{31, 39}, Verdict::Reversed},
      {{17, 39}, Verdict::ImprovingRight},
      {{22, 31}, Verdict::WorseningRight}}},
    {5,
     {{15, 1}, {19, 1}, {15, 7}},
     {{{1, 15}, Verdict::Reversed}, {{15, 33}, Verdict::ImprovingRight}, {{26, 1}, Verdict::WorseningRight}}},
    {6,
     {{3, 13}, {3, 1}, {39, 13}, {39, 1}},
     {{{13, 3}, Verdict::Reversed}, {{3, 27}, Verdict::ImprovingRight}, {{14, 13}, Verdict::WorseningRight}}},
    {7,
     {{10, 31}, {21, 31}},
     {{{31, 10}, Verdict::Reversed},
      {{10, 19}, Verdict::ImprovingRight},
      {{9, 31}, Verdict::WorseningRight},
      {{1, 2}, Verdict::Wrong}}},
    {8,
     {{5, 22}, {5, 19}},
     {{{22, 5}, Verdict::Reversed}, {{5, 1}, Verdict::ImprovingRight}, {{9, 22}, Verdict::WorseningRight}}},
    {9,
     {{14, 1}, {30, 1}},
     {{{1, 14}, Verdict::Reversed}, {{14, 39}, Verdict::ImprovingRight}, {{26, 1}, Verdict::WorseningRight}}},
    {10,
     {{9, 17}, {39, 17}, {9, 31}},
     {{{17, 9}, Verdict::Reversed}, {{9, 22}, Verdict::ImprovingRight}, {{21, 17}, Verdict::WorseningRight}}},
    {11,
     {{25, 12}, {9, 12}, {17, 12}},
     {{{12, 25}, Verdict::Reversed},
      {{25, 14}, Verdict::ImprovingRight},
      {{1, 12}, Verdict::WorseningRight}}},
    {12,
     {{6, 22}, {18, 22}, {18, 20}, {6, 20}},
     {{{22, 6}, Verdict::Reversed}, {{6, 36}, Verdict::ImprovingRight}, {{17, 22}, Verdict::WorseningRight}}},
    {13,
     {{29, 25}, {29, 39}},
     {{{25, 29}, Verdict::Reversed},
      {{29, 36}, Verdict::ImprovingRight},
      {{28, 25}, Verdict::WorseningRight},
      {{1, 2}, Verdict::Wrong}}},
    {14,
     {{10, 31}, {10, 11}, {39, 31}, {1, 11}, {1, 31}},
     {{{31, 10}, Verdict::Reversed},
      {{10, 19}, Verdict::ImprovingRight},
      {{26, 11}, Verdict::WorseningRight}}},
    {15,
     {{30, 39}, {30, 11}},
     {{{39, 30}, Verdict::Reversed},
      {{30, 23}, Verdict::ImprovingRight},
      {{28, 39}, Verdict::WorseningRight}}},
    {16,
     {{1, 14}},
     {{{14, 1}, Verdict::Reversed}, {{1, 36}, Verdict::ImprovingRight}, {{2, 14}, Verdict::WorseningRight}}},
    {17,
     {{22, 8}, {20, 8}},
     {{{8, 22}, Verdict::Reversed},
      {{22, 36}, Verdict::ImprovingRight},
      {{19, 8}, Verdict::WorseningRight},
      {{1, 2}, Verdict::Wrong}}},
    {18,
     {{3, 13}, {3, 10}},
     {{{13, 3}, Verdict::Reversed}, {{3, 1}, Verdict::ImprovingRight}, {{4, 13}, Verdict::WorseningRight}}},
};

TEST_F(ShippedAnswers, EachProblemAcceptsTheTeachersPairsAndGradesTheOthers) {
    ASSERT_EQ(std::size(kGradings), answers().problems.size());
    for (const Grading& grading : kGradings) {
        const data::SelfCheckProblem& problem =
            answers().problems[static_cast<std::size_t>(grading.problem - 1)];
        SCOPED_TRACE("problem " + std::to_string(grading.problem));
        // The two fields are joined into the form of Grading::accepted, main pair first. A pair
        // added to the file fails the comparison just as a lacking one does.
        std::vector<Contradiction> inFile{problem.expected};
        inFile.insert(inFile.end(), problem.accepted.begin(), problem.accepted.end());
        EXPECT_EQ(inFile, grading.accepted);
        for (const Contradiction& pair : grading.accepted) {
            EXPECT_EQ(data::judge(problem, pair),
                      pair == grading.accepted.front() ? Verdict::Expected : Verdict::Accepted)
                << pair.improving << " -> " << pair.worsening;
            // The check quotes the problem's own words for every right pair.
            const data::PairWords* words = data::wordsFor(problem, pair);
            // Fatal, since words is dereferenced next; it ends the test for the remaining problems
            // as well.
            ASSERT_NE(words, nullptr) << pair.improving << " -> " << pair.worsening;
            // Both strings are Windows-1251 and are compared byte by byte, so a quote has to be
            // copied from the problem's text with its letter case and its blanks.
            EXPECT_NE(problem.text.find(words->improving), std::string::npos) << u8(words->improving);
            EXPECT_NE(problem.text.find(words->worsening), std::string::npos) << u8(words->worsening);
        }
        for (const auto& [pair, verdict] : grading.rejected)
            EXPECT_EQ(data::judge(problem, pair), verdict) << pair.improving << " -> " << pair.worsening;
    }
}

// An empty cell of a right pair is no dead end: the check says what to do. The main pair's
// cell is never empty.
TEST_F(ShippedAnswers, EachRightPairIsANonEmptyCellOrIsToldWhatToDo) {
    for (const data::SelfCheckProblem& problem : answers().problems) {
        EXPECT_NE(cellOf(problem.expected), "0") << "problem " << problem.number;
        for (const Contradiction& pair : problem.accepted) {
            if (cellOf(pair) != "0")
                continue;
            const std::string last = u8(data::checkReport(problem, pair).back());
            EXPECT_EQ(last.rfind("Формулировка верна", 0), 0u)
                << "problem " << problem.number << ", " << pair.improving << " -> " << pair.worsening;
        }
    }
}

// Problem 16 rules out the composite material that its cell offers, and the cell of problem 17
// recommends only the nested construction: their solutions go beyond the cell, and the note says so.
TEST_F(ShippedAnswers, ASolutionBeyondTheCellSaysSoInItsNote) {
    for (const data::SelfCheckProblem& problem : answers().problems) {
        const auto recommended = data::recommendedPrinciples(matrix(), problem.expected, problem.principles);
        const bool used = std::any_of(recommended.begin(), recommended.end(),
                                      [](const data::RecommendedPrinciple& p) { return p.inSolution; });
        // Compared for every problem, so it fails in both directions: when the solution of 16 or
        // 17 comes to use its cell, and when that of another problem no longer does.
        EXPECT_EQ(used, problem.number != 16 && problem.number != 17) << "problem " << problem.number;
        if (!used) {
            EXPECT_NE(u8(problem.note).find("вне клетки"), std::string::npos) << "problem " << problem.number;
        }
    }
}

// One word for each thing: the 39 are "показатели", the 40 "принципы", a place of the matrix a
// "клетка", and "е" stands for "ё" as in the classical texts. The help names the other words
// once; here the words are looked for in the texts the self-check and the reference ship.
std::vector<std::string> otherWords(const std::string& utf8) {
    std::string lower = cp1251::fromUtf8(utf8);
    // In Windows-1251 the capitals А to Я are 0xC0 to 0xDF and each small letter lies 0x20 higher,
    // so П, 0xCF, becomes 0xEF. Ё and ё lie apart, at 0xA8 and 0xB8. ё is not turned into е here,
    // as it is one of the things looked for.
    for (char& c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xC0 && byte <= 0xDF)
            c = static_cast<char>(byte + 0x20);
        else if (byte == 0xA8)
            c = static_cast<char>(0xB8);
    }
    // Whole forms are listed because the stem "прием" would also catch "приемник". The set is
    // built once and kept for later calls.
    static const std::set<std::string> kPrincipleWord = [] {
        std::set<std::string> forms;
        for (const char* form : {"прием", "приема", "приему", "приемом", "приеме", "приемы", "приемов",
                                 "приемам", "приемами", "приемах"})
            forms.insert(cp1251::fromUtf8(form));
        return forms;
    }();
    // "параметр" and "ячейк" are matched as beginnings and so cover the endings; "ячеек" does not
    // begin with "ячейк" and is compared whole. ё counts anywhere in a word.
    const std::string parameter = cp1251::fromUtf8("параметр"), cell = cp1251::fromUtf8("ячейк"),
                      cells = cp1251::fromUtf8("ячеек"), yo = cp1251::fromUtf8("ё");
    std::vector<std::string> found;
    std::string word;
    // Judges the word collected so far and empties it. It is called at each byte that is not a
    // small Cyrillic letter, so word is often empty; an empty word meets none of the conditions.
    const auto take = [&] {
        if (word.rfind(parameter, 0) == 0 || word.rfind(cell, 0) == 0 || word == cells ||
            kPrincipleWord.count(word) > 0 || word.find(yo) != std::string::npos)
            found.push_back(cp1251::toUtf8(word));
        word.clear();
    };
    // The text is lowered by now, so the letters are 0xE0 to 0xFF and 0xB8. Digits, Latin letters
    // and hyphens end a word, and the two halves of a hyphenated word are judged separately.
    for (char c : lower) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0xE0 || byte == 0xB8)
            word += c;
        else
            take();
    }
    // A word that reaches the end of the text has no separator after it and is taken here.
    take();
    return found;
}

TEST(ShippedTexts, UseOneWordForTheParametersThePrinciplesAndTheCell) {
    // Tries the helper first, since an empty result further down means something just when the
    // helper finds what it should. "приемник" and "принципы" are not in the answer, and the words
    // come back in small letters.
    EXPECT_EQ(otherWords("Параметры, ячейка, приемы и ёж; приемник и принципы."),
              (std::vector<std::string>{"параметры", "ячейка", "приемы", "ёж"}));
    const std::string folder = std::string(TARVOSK_PACKAGING);
    for (const std::string& path : {folder + "/" + data::kSelfCheckFileName, folder + "/tpz.txt",
                                    folder + "/../data/resources/parameter_notes.txt",
                                    folder + "/../data/resources/principle_examples.txt",
                                    folder + "/../data/resources/separation.txt"}) {
        std::istringstream lines(fileText(path));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            // Counted before a line can be skipped, so the number in a failure message is that of
            // the line in the file.
            ++number;
            // Comments are the teacher's, and principle 35 keeps its classical name.
            if (line.rfind("#", 0) == 0 || line.rfind("@ 35 ", 0) == 0)
                continue;
            EXPECT_EQ(otherWords(line), std::vector<std::string>{}) << path << ":" << number;
        }
    }
    for (Verdict v : {Verdict::Expected, Verdict::Accepted, Verdict::ImprovingRight, Verdict::WorseningRight,
                      Verdict::Reversed, Verdict::Wrong, Verdict::SameParameter})
        EXPECT_EQ(otherWords(u8(data::verdictText(v))), std::vector<std::string>{});
}

// The messages and help of the rooms that speak to the user, and the desktop's own texts, keep the
// same words. A line that names the letter "ё" itself, as the rule for typed words does, may.
TEST(ShippedTexts, MessagesAndDesktopFilesUseTheSameWords) {
    const std::string root = std::string(TARVOSK_PACKAGING) + "/../";
    // The sources are read as plain text, so their comments are searched as well as their
    // messages; code in Latin letters merely parts the words.
    for (const char* file : {"cli/CommandLine.cpp",
                             "cli/CommandOutput.cpp",
                             "data/Collection.cpp",
                             "data/MatrixFile.cpp",
                             "data/PairList.cpp",
                             "data/EmptyCell.cpp",
                             "data/Variants.cpp",
                             "store/CollectionStore.cpp",
                             "windows/Texts.cpp",
                             "windows/ReferenceForm.cpp",
                             "windows/MainWindowExtras.cpp",
                             "windows/CollectionForm.cpp",
                             "windows/RecordOutput.cpp",
                             "windows/SelfCheckForm.cpp",
                             "data/ConsultationRecord.cpp",
                             "data/Ranking.cpp",
                             "platform/BoundedFile.cpp",
                             "platform/UserFiles.cpp",
                             "platform/qt/Application.cpp",
                             "platform/qt/DialogPeers.cpp",
                             "platform/qt/Dispatch.cpp",
                             "platform/qt/PrinterPeer.cpp",
                             "platform/qt/PrintingModuleFile.cpp",
                             "app/WindowLoader.cpp",
                             "packaging/org.example.tarvosk.metainfo.xml",
                             "packaging/tarvosk.desktop.in",
                             "packaging/tarvosk.ru.1"}) {
        std::istringstream lines(fileText(root + file));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::vector<std::string> found = otherWords(line);
            // Removes a ё that stands alone as a word; a longer word that holds it, such as "ёж",
            // stays and fails the test.
            found.erase(std::remove(found.begin(), found.end(), std::string("ё")), found.end());
            EXPECT_EQ(found, std::vector<std::string>{}) << file << ":" << number;
        }
    }
}

TEST_F(ShippedAnswers, SolutionsAreTwoToFiveSentencesInWindows1251) {
    const std::string file = fileText(std::string(TARVOSK_PACKAGING) + "/" + data::kSelfCheckFileName);
    // The whole file goes there and back at once, so the check covers comments and field names as
    // well as the solutions.
    EXPECT_EQ(cp1251::toUtf8(cp1251::fromUtf8(file)), file) << "a character beyond Windows-1251";
    for (const data::SelfCheckProblem& problem : answers().problems) {
        const std::string& text = problem.solution;
        int sentences = 0;
        // A simpler count than one that looks for capitals: each stop before a blank or at the end
        // adds one, so "т. е." inside a sentence would add two. The end is tested before text[i +
        // 1] is read. The solution can stay in Windows-1251, where these signs are the same bytes
        // as in UTF-8.
        for (std::size_t i = 0; i < text.size(); ++i)
            sentences += (text[i] == '.' || text[i] == '!' || text[i] == '?') &&
                         (i + 1 == text.size() || text[i + 1] == ' ');
        EXPECT_GE(sentences, 2) << "problem " << problem.number;
        EXPECT_LE(sentences, 5) << "problem " << problem.number;
        // A word wrapped at its hyphen reads "опорах- посредниках" once the lines are joined.
        for (std::size_t i = 1; i + 1 < text.size(); ++i)
            EXPECT_FALSE(text[i] == '-' && text[i - 1] != ' ' && text[i + 1] == ' ')
                << "problem " << problem.number << ": " << u8(text.substr(i - 1, 10));
    }
}

} // namespace
