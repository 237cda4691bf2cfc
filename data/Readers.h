// Readers of the data sets: parameter number of an entry, row header search, cell split, principle walk.
//
// They read text by fixed character positions, exactly as the data is laid out, and never
// look further than a line list's Count(). A line list is anything with `int Count() const`
// and `const std::string& operator[](int) const`: a memo's or a list box's lines, or LineVector.
// A list that keeps its lines in one vector may also offer `const std::vector<std::string>&
// AllLines() const`; the readers then index that vector instead of calling the list per line.
// The list must not change while a reader walks it (nor from a walk's emit).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace data {

namespace detail {

// The lines of a list that offers them in one vector, indexed in place.
struct LineSpan {
    const std::vector<std::string>& lines;
    int Count() const { return static_cast<int>(lines.size()); }
    const std::string& operator[](int index) const { return lines[static_cast<std::size_t>(index)]; }
};

template <class LineList, class = void> struct OffersAllLines : std::false_type {};
template <class LineList>
struct OffersAllLines<LineList, std::void_t<decltype(std::declval<const LineList&>().AllLines())>>
    : std::true_type {};

// The list itself, or its one vector when it offers it.
template <class LineList> decltype(auto) directLines(const LineList& lines) {
    if constexpr (OffersAllLines<LineList>::value)
        return LineSpan{lines.AllLines()};
    else
        return (lines);
}

} // namespace detail

// Skips leading blanks, reads an optional sign and decimal digits, and yields the value read
// so far at any other character; an empty text yields 0. Values beyond 32 bits saturate.
std::int32_t decimalParse(std::string_view text);

// The parameter number of a parameter entry (" 9. Скорость" -> 9, "10. Сила" -> 10):
// its first two characters, or the second alone when the first is a blank.
std::int32_t parameterNumber(std::string_view entry);

// A cell line that recommends no principle.
inline bool isEmptyCell(std::string_view cell) {
    return cell == "0";
}

// The row header line of a row ("1)" ... "39)") bears the row text followed by ")".
// Inline: the row header search calls it for every line of the matrix text.
inline bool isRowHeader(std::string_view line, std::string_view rowText) {
    if (line.size() == 2)
        return line[1] == ')' && line.substr(0, 1) == rowText;
    if (line.size() == 3)
        return line[2] == ')' && line.substr(0, 2) == rowText;
    return false;
}

// The index of the first row header line for the row text, or -1 when none bears it.
template <class LineList> int findRowHeader(const LineList& given, std::string_view rowText) {
    const auto& lines = detail::directLines(given);
    const int count = lines.Count();
    for (int i = 0; i < count; ++i)
        if (isRowHeader(lines[i], rowText))
            return i;
    return -1;
}

// A principles-text line that is not a continuation line (the empty line included).
inline bool isHeadingLine(std::string_view line) {
    return line.empty() || line.front() != ' ';
}

// The number of a heading line: its first character when the second is ".", else the first two.
std::int32_t headingNumber(std::string_view line);

// Room for a cell's numbers: slots of at most 15 characters, and 5 numbers.
constexpr std::size_t kCellDigitSlots = 40;
constexpr std::size_t kCellDigitLength = 15;
constexpr std::size_t kCellNumberSlots = 5;
using CellDigitArray = std::array<std::string, kCellDigitSlots>;
using CellNumberArray = std::array<std::int32_t, kCellNumberSlots>;

// Splits a cell line at its "-" into the slots (slot 1 is index 0) and returns how many slots
// it uses. A slot's number is parsed again after each of its characters. Characters past the
// 15th of a slot are dropped, and numbers past the fifth are ignored: the count is at most 5.
int splitCell(std::string_view cell, CellDigitArray& digits, CellNumberArray& numbers);

// No heading bears this number: the walk starts with it as the number read last.
constexpr std::int32_t kNoPrincipleYet = 1000;

// Walks the principles text once, front to back, and hands each line of the wanted
// principles to emit, in order: the heading line and its continuation lines. The numbers
// must ascend; the walk never moves back, and it ends at the end of the text, so a number
// that is not found ends the listing there.
template <class LineList, class Emit>
void walkPrinciples(const LineList& given, const std::int32_t* wanted, int wantedCount, Emit&& emit) {
    const auto& lines = detail::directLines(given);
    const int count = lines.Count();
    int position = 0;
    std::int32_t current = kNoPrincipleYet;
    for (int p = 0; p < wantedCount; ++p) {
        while (current != wanted[p]) {
            if (position >= count)
                return;
            const std::string& line = lines[position];
            if (isHeadingLine(line))
                current = headingNumber(line);
            if (current != wanted[p])
                ++position;
        }
        if (position >= count)
            return;
        emit(lines[position]);
        ++position;
        while (position < count && !isHeadingLine(lines[position])) {
            emit(lines[position]);
            ++position;
        }
    }
}

// A plain vector of lines with the line-list interface, for tools and tests.
struct LineVector {
    std::vector<std::string> lines;
    int Count() const { return static_cast<int>(lines.size()); }
    const std::string& operator[](int index) const { return lines[static_cast<std::size_t>(index)]; }
};

} // namespace data
