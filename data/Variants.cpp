// The variant readings of the classical matrix and the notes on them.
#include "data/Variants.h"

#include "data/Matrix.h"
#include "text/Cp1251.h"

#include <algorithm>

namespace data {

namespace {

using cp1251::literal;

// Compares each source's reading of a matrix cell with the program's own and words the difference
// as one line. A pair is looked up by variantCell(); variantNote() then calls readingText() once
// for each source, and that chooses its wording from what differenceFrom() finds. The table is
// built on the first call of variantCells() and only read afterwards. Numbers stay in the source's
// order throughout, since that order is part of what is compared and shown.
CellReading reads(std::vector<int> numbers) {
    return {std::move(numbers), true};
}

// Both have an empty list; only the flag tells a cell without principles from one that cannot be
// read, and readingText() words them differently.
const CellReading kNoPrinciple{{}, true};
const CellReading kUnreadable{{}, false};

// Each line: the pair, the program's reading, the English-language copies, the 1973 table.
std::vector<VariantCell> makeVariantCells() {
    // The program's list is kept ascending, so a source counts as being in the same order only
    // when it lists its numbers ascending too. For 2, 29 the English-language copies hold the same
    // numbers in another order, while the 1973 table has 27 in place of 17.
    return {
        {2, 29, {1, 10, 17, 35}, reads({10, 1, 35, 17}), reads({10, 1, 35, 27})},
        {4, 16, {1, 35, 40}, reads({1, 10, 35}), reads({1, 10, 40})},
        {5, 11, {10, 15, 28, 36}, reads({10, 15, 36, 28}), reads({10, 15, 36, 35})},
        {9, 1, {8, 13, 28, 38}, reads({2, 28, 13, 38}), reads({8, 28, 13, 38})},
        {9, 29, {10, 28, 32, 35}, reads({10, 28, 32, 25}), reads({10, 28, 32, 35})},
        {12, 11, {10, 14, 15, 34}, reads({34, 15, 10, 14}), reads({34, 35, 10, 14})},
        {12, 19, {2, 6, 14, 34}, reads({2, 6, 34, 14}), reads({2, 26, 34, 14})},
        {13, 18, {3, 15, 27, 32}, reads({32, 3, 27, 16}), reads({32, 3, 27, 15})},
        {14, 33, {2, 28, 32, 40}, reads({32, 40, 25, 2}), reads({32, 40, 28, 2})},
        {14, 36, {2, 13, 28}, reads({2, 13, 25, 28}), reads({2, 13, 28})},
        {15, 36, {4, 10, 15, 29}, reads({10, 4, 29, 15}), reads({10, 4, 28, 15})},
        {17, 23, {21, 31, 36, 39}, reads({21, 36, 29, 31}), reads({21, 36, 39, 31})},
        {18, 22, {1, 6, 13, 16}, reads({13, 16, 1, 6}), reads({19, 16, 1, 6})},
        {19, 9, {8, 15, 35}, reads({8, 35}), reads({8, 15, 35})},
        {20, 18, {2, 19, 35}, reads({2, 19, 32, 35}), reads({2, 19, 32, 35})},
        {21, 12, {2, 14, 29, 40}, reads({29, 14, 2, 40}), reads({29, 14, 3, 40})},
        {21, 23, {18, 27, 28, 38}, reads({28, 27, 18, 38}), reads({28, 37, 18, 38})},
        {25, 5, {4, 5, 16, 26}, reads({26, 4, 5, 16}), reads({28, 4, 5, 16})},
        {26, 28, {2, 3, 28}, reads({13, 2, 28}), reads({3, 2, 28})},
        {28, 31, {3, 10, 33, 39}, reads({3, 33, 39, 10}), reads({3, 3, 29, 10})},
        {29, 7, {2, 28, 32}, reads({32, 23, 2}), reads({32, 28, 2})},
        {29, 22, {2, 13, 32}, reads({13, 32, 2}), reads({13, 22, 2})},
        {32, 4, {15, 17, 27}, reads({15, 17, 27}), reads({13, 17, 27})},
        {35, 37, {1}, reads({1}), kNoPrinciple},
        {35, 39, {6, 28, 35, 37}, reads({35, 28, 6, 37}), reads({35, 26, 6, 37})},
        {36, 10, {16, 26}, reads({26, 16}), reads({26, 18})},
        {36, 39, {12, 17, 28}, reads({12, 17, 28}), kUnreadable},
        {37, 10, {19, 28, 36, 40}, reads({30, 28, 40, 19}), reads({36, 28, 40, 19})},
        {37, 21, {1, 10, 16, 19}, reads({18, 1, 16, 10}), reads({19, 1, 16, 10})},
        {39, 30, {13, 22, 24, 35}, reads({22, 35, 13, 24}), reads({22, 35, 13, 14})},
        {39, 33, {1, 7, 19, 28}, reads({1, 28, 7, 10}), reads({1, 28, 7, 19})},
    };
}

bool holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace

ReadingDifference differenceFrom(const std::vector<int>& program, const CellReading& reading) {
    ReadingDifference difference;
    // An unreadable cell leaves the lists empty and both "same" flags false, so a caller has to
    // look at `readable` before the rest.
    difference.readable = reading.readable;
    if (!reading.readable)
        return difference;
    std::vector<int> seen;
    for (int number : reading.numbers) {
        // Only the first occurrence is compared with the program, so a repeated number is never
        // added twice, and it is listed once in `repeated` however often it recurs. For cell 28,
        // 31 the 1973 reading 3, 3, 29, 10 against 3, 10, 33, 39 gives added 29, missing 33 and
        // 39, repeated 3.
        if (holds(seen, number)) {
            if (!holds(difference.repeated, number))
                difference.repeated.push_back(number);
            continue;
        }
        seen.push_back(number);
        if (!holds(program, number))
            difference.added.push_back(number);
    }
    for (int number : program)
        if (!holds(seen, number))
            difference.missing.push_back(number);
    std::sort(difference.missing.begin(), difference.missing.end());
    // A repetition alone breaks sameness: 3, 3 against 3 has nothing added or missing, yet the
    // slip must still reach the note.
    difference.sameNumbers =
        difference.added.empty() && difference.missing.empty() && difference.repeated.empty();
    difference.sameOrder = difference.sameNumbers && reading.numbers == program;
    return difference;
}

const std::vector<VariantCell>& variantCells() {
    static const std::vector<VariantCell> cells = makeVariantCells();
    return cells;
}

const VariantCell* variantCell(int improving, int worsening) {
    // The order of the pair matters: 2, 29 is found, 29, 2 is not. The pointer refers to the
    // static table, so it stays valid and the caller does not own it.
    for (const VariantCell& cell : variantCells())
        if (cell.improving == improving && cell.worsening == worsening)
            return &cell;
    return nullptr;
}

std::string readingText(const std::vector<int>& program, const CellReading& reading) {
    const ReadingDifference difference = differenceFrom(program, reading);
    if (!difference.readable)
        return literal("клетка не читается");
    // Tested before the comparisons, because an empty reading would otherwise leave only the
    // remark on missing numbers with no list in front of it, as for 35, 37 in the 1973 table.
    if (reading.numbers.empty())
        return literal("принципов нет");
    if (difference.sameOrder)
        return literal("те же принципы");
    if (difference.sameNumbers)
        return literal("те же принципы в порядке ") + numbersText(reading.numbers);
    std::string text;
    for (int number : reading.numbers) {
        text += text.empty() ? "" : ", ";
        // For cell 14, 36 the English-language copies give "2, 13, +25, 28"; nothing is missing or
        // repeated there, so no brackets follow.
        if (!holds(program, number))
            text += "+";
        text += std::to_string(number);
    }
    std::vector<std::string> remarks;
    if (!difference.missing.empty())
        remarks.push_back(literal("без ") + numbersText(difference.missing));
    for (int number : difference.repeated)
        remarks.push_back(std::to_string(number) + literal(" повторен — описка публикации"));
    // The first remark opens the bracket and later ones follow a semicolon; the bracket is closed
    // below only if there was a remark.
    for (std::size_t i = 0; i < remarks.size(); ++i)
        text += (i == 0 ? " (" : "; ") + remarks[i];
    if (!remarks.empty())
        text += ")";
    return text;
}

std::string variantNote(const VariantCell& cell) {
    return literal("Разночтения: в англоязычных копиях таблицы — ") +
           readingText(cell.program, cell.englishCopies) + literal("; в таблице 1973 г. — ") +
           readingText(cell.program, cell.table1973);
}

std::string variantNote(int improving, int worsening) {
    const VariantCell* cell = variantCell(improving, worsening);
    return cell ? variantNote(*cell) : std::string();
}

} // namespace data
