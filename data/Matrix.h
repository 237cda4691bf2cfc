// The contradiction matrix's rules, once: the parameters' range, the diagonal, the empty cell
// and the lookup of a pair's cell.
//
// The 39 parameters are numbered 1 .. 39 and make the matrix's rows (what is to be changed)
// and columns (what worsens unacceptably). A parameter against itself is no technical
// contradiction: the diagonal holds no principles. A cell "0" recommends none.
#pragma once

#include "data/Readers.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

constexpr int kParameterCount = 39;
constexpr int kPrincipleCount = 40;

constexpr bool isParameterNumber(int number) {
    return number >= 1 && number <= kParameterCount;
}
constexpr bool isPrincipleNumber(int number) {
    return number >= 1 && number <= kPrincipleCount;
}

// A technical contradiction: improving a parameter worsens another.
struct Contradiction {
    int improving = 0;
    int worsening = 0;
};

inline bool operator==(Contradiction a, Contradiction b) {
    return a.improving == b.improving && a.worsening == b.worsening;
}
inline bool operator!=(Contradiction a, Contradiction b) {
    return !(a == b);
}

// A pair written "9 -> 15", by numbers or by names. Windows-1251 has no arrow sign, and the
// main window's column label writes "->" as well.
inline std::string pairText(std::string_view improving, std::string_view worsening) {
    return std::string(improving) + " -> " + std::string(worsening);
}
inline std::string pairNumbers(Contradiction pair) {
    return pairText(std::to_string(pair.improving), std::to_string(pair.worsening));
}

// Numbers as a list to read, "8, 15, 29, 34": a cell's principles, a source's reading of it.
inline std::string numbersText(const std::vector<int>& numbers) {
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : ", ") + std::to_string(number);
    return text;
}

// The cell line of the pair, or the empty text when the matrix has no such row or column.
template <class LineList> std::string cellText(const LineList& matrix, int improving, int worsening) {
    if (!isParameterNumber(improving) || !isParameterNumber(worsening))
        return std::string();
    const int rowHeader = findRowHeader(matrix, std::to_string(improving));
    if (rowHeader < 0 || rowHeader + worsening >= matrix.Count())
        return std::string();
    return matrix[rowHeader + worsening];
}

// The principle numbers of a cell line in the cell's order; none for an empty cell.
inline std::vector<int> cellPrinciples(std::string_view cell) {
    if (cell.empty() || isEmptyCell(cell))
        return {};
    CellDigitArray digits;
    CellNumberArray numbers = {};
    const int count = splitCell(cell, digits, numbers);
    return std::vector<int>(numbers.begin(), numbers.begin() + count);
}

enum class PairCheck { Collectable, OutOfRange, Diagonal, EmptyCell };

// Whether the matrix recommends principles for the pair, and if not, why.
template <class LineList> PairCheck checkPair(const LineList& matrix, Contradiction pair) {
    if (!isParameterNumber(pair.improving) || !isParameterNumber(pair.worsening))
        return PairCheck::OutOfRange;
    if (pair.improving == pair.worsening)
        return PairCheck::Diagonal;
    if (cellPrinciples(cellText(matrix, pair.improving, pair.worsening)).empty())
        return PairCheck::EmptyCell;
    return PairCheck::Collectable;
}

// The same over the matrix of the data sets (data/DataSets.h).
PairCheck checkPair(Contradiction pair);

} // namespace data
