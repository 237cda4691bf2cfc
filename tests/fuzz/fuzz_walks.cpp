// The row header search and the principle walk over arbitrary line lists.
//
// Input: a first line "row text|n1 n2 ..." naming the row to find and the principle numbers
// wanted (at most 8), then the lines of the list.
#include "data/Readers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs data::findRowHeader and data::walkPrinciples over lines cut from arbitrary bytes. The lines
// sit in a CheckedLines, which aborts on a read outside the list. The row found is checked against
// a plain scan with isRowHeader, and the lines the walk hands over are turned back into indices so
// that their order can be checked.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// A line list that stops the run at any read outside it.
struct CheckedLines {
    data::LineVector text;
    int Count() const { return text.Count(); }
    // Gives a reference to the stored string and not a copy, because indexOf works from its
    // address.
    const std::string& operator[](int index) const {
        require(index >= 0 && index < Count(), "reads stay within the line list");
        return text[index];
    }
    // Finds the index from the address, so line must be an element of text.lines itself, and the
    // vector must not have grown since the reference was taken.
    int indexOf(const std::string& line) const { return static_cast<int>(&line - text.lines.data()); }
};

std::vector<std::int32_t> wantedNumbers(std::string_view numbers) {
    std::vector<std::int32_t> wanted;
    // Two spaces in a row enclose an empty piece that counts as a number as well: "3  5" gives
    // three entries. A single space at the end adds none.
    while (!numbers.empty() && wanted.size() < 8) {
        const std::size_t end = numbers.find(' ');
        wanted.push_back(data::decimalParse(numbers.substr(0, end)));
        numbers.remove_prefix(end == std::string_view::npos ? numbers.size() : end + 1);
    }
    return wanted;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a line break the whole input is the header and the list stays empty.
    const std::string_view header = input.substr(0, input.find('\n'));
    input.remove_prefix(std::min(input.size(), header.size() + 1));
    // Without a bar the whole header is the row text, and the min below then leaves no numbers
    // wanted.
    const std::string_view rowText = header.substr(0, header.find('|'));
    const std::vector<std::int32_t> wanted =
        wantedNumbers(header.substr(std::min(header.size(), rowText.size() + 1)));
    CheckedLines lines;
    // Empty lines are kept, but a break at the very end opens no further line: "a\n\nb\n" gives a,
    // an empty line and b.
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        lines.text.lines.emplace_back(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }

    const int row = data::findRowHeader(lines, rowText);
    require(row >= -1 && row < lines.Count(), "the row header is a line of the list");
    // When no row was found, no line at all may be a header; otherwise none before the one found.
    for (int i = 0; i < (row < 0 ? lines.Count() : row); ++i)
        require(!data::isRowHeader(lines[i], rowText), "the first row header is found");
    if (row >= 0)
        require(data::isRowHeader(lines[row], rowText), "the line found is a row header");

    std::vector<int> listed;
    data::walkPrinciples(lines, wanted.data(), static_cast<int>(wanted.size()),
                         [&](const std::string& line) { listed.push_back(lines.indexOf(line)); });
    for (std::size_t k = 0; k < listed.size(); ++k) {
        require(listed[k] >= 0 && listed[k] < lines.Count(), "listed lines are lines of the list");
        // Strictly greater, so a line is not listed twice either.
        require(k == 0 || listed[k] > listed[k - 1], "the walk never moves back");
    }
    // With ascending numbers each principle comes whole: its heading, then its continuation lines.
    bool ascending = true;
    // Numbers such as 5 2 or 3 3 skip the stricter check, as does a list containing
    // kNoPrincipleYet. An empty list counts as ascending, and then any listed line breaks a
    // property.
    for (std::size_t p = 0; p < wanted.size(); ++p)
        ascending = ascending && wanted[p] != data::kNoPrincipleYet && (p == 0 || wanted[p] > wanted[p - 1]);
    if (ascending) {
        std::size_t principle = 0;
        for (std::size_t k = 0; k < listed.size(); ++k) {
            const std::string& line = lines[listed[k]];
            if (data::isHeadingLine(line)) {
                // The size is tested first so that wanted is not read past its end. No wanted
                // number may be passed over: with 2 3 5 wanted, heading 5 straight after heading 2
                // fails.
                require(principle < wanted.size() && data::headingNumber(line) == wanted[principle],
                        "each heading listed is the next wanted principle's");
                ++principle;
            } else {
                // Also requires the first listed line to be a heading, since k is 0 there.
                require(k > 0 && listed[k] == listed[k - 1] + 1, "continuation lines follow their heading");
            }
        }
    }
    return 0;
}
