// A list of contradictions given as text: one pair of parameter numbers a line.
//
// A line holds "R C" or "R:C" (the improving and the worsening parameter, 1 ... 39); "#" starts
// a comment to the end of the line; blank lines and blanks around the numbers are skipped.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

struct ListedPair {
    int improving = 0;
    int worsening = 0;
    int line = 0; // where the pair stands, from 1
};

// The first line that is not a pair; the message (Windows-1251) names the line.
class PairListError : public std::runtime_error {
public:
    PairListError(int line, const std::string& message);
    int line() const { return m_line; }

private:
    int m_line;
};

// The pairs in the order of their lines; the text is Windows-1251 (only digits, blanks, tabs,
// ":" and comments matter). Throws PairListError at the first faulty line.
std::vector<ListedPair> readPairList(std::string_view text);

} // namespace data
