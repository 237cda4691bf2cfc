// One consultation's data looked up in the three data sets: a parameter's name, a cell, a principle.
//
// Each lookup goes through the readers exactly as the window's handlers do, over any line
// list (the controls' lines, or a LineVector of the same text), so an answer given here is
// the answer the window shows.
#pragma once

#include "data/Matrix.h"
#include "data/Readers.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The name of a parameter entry (" 1. Вес подвижного объекта" -> "Вес подвижного объекта").
inline std::string_view parameterName(std::string_view entry) {
    return entry.size() > 4 ? entry.substr(4) : std::string_view();
}

// A principle's title and the lines it takes: the heading line from its sixth character, joined
// with the next line when the heading breaks off without ":" or "." and a wrapped line carries
// it on ("Дешевая недолговечность взамен дорогой" / "долговечности:"). The lines are a
// principle's lines, heading first.
struct PrincipleTitle {
    std::string text;  // "Принцип антивеса:"
    int lineCount = 0; // 1, or 2 for a title that wraps
};
PrincipleTitle principleTitle(const std::vector<std::string>& lines);

// The title without the ":" or "." that leads into the text ("Принцип антивеса").
std::string principleName(const std::vector<std::string>& lines);

// The name of principle 1..40 in the program's principles text (data/DataSets.h), read from its
// own lines only.
std::string principleNameOf(int number);

// The lines the result list shows for the numbers: each principle's heading line and its
// continuation lines, by the one forward walk of the principles text.
template <class LineList>
std::vector<std::string> principleLines(const LineList& principles, const std::vector<int>& numbers) {
    std::vector<std::int32_t> wanted(numbers.begin(), numbers.end());
    std::vector<std::string> lines;
    walkPrinciples(principles, wanted.data(), static_cast<int>(wanted.size()),
                   [&](const std::string& line) { lines.push_back(line); });
    return lines;
}

// The number of the principle that a line of listed principles belongs to: that of the
// nearest heading line at or before it; 0 for none, or for an index outside the lines.
template <class LineList> int principleOfLine(const LineList& lines, int index) {
    if (index < 0 || index >= lines.Count())
        return 0;
    for (int i = index; i >= 0; --i)
        if (isHeadingLine(lines[i]))
            return lines[i].empty() ? 0 : headingNumber(lines[i]);
    return 0;
}

// The lines of listed principles grouped by principle: each group starts with a heading line.
std::vector<std::vector<std::string>> groupByPrinciple(const std::vector<std::string>& lines);

} // namespace data
