// Reading a list of contradictions, one pair a line.
#include "data/PairList.h"

#include "data/Matrix.h"
#include "text/Text.h"

namespace data {

namespace {

using cp1251::literal;

// Reads parameter pairs from text line by line and throws at the first line that does not fit.
// readPairList cuts off the comment and outer blanks, then readNumber takes each number off the
// front of the remaining view, so what is left shows whether the separator and the line's end are
// right. checkParameter judges the range only after the whole line has the right form.
constexpr std::size_t kShownCharacters = 30;

[[noreturn]] void fail(int line, const std::string& what) {
    throw PairListError(line, literal("строка ") + std::to_string(line) + ": " + what);
}

// Control characters become "?" so that they cannot break up the message; other bytes stay as they
// are.
std::string quoted(std::string_view text) {
    std::string shown(text.substr(0, kShownCharacters));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ')
            c = '?';
    if (text.size() > kShownCharacters)
        shown += "...";
    return text::quoted(shown);
}

// Reads a parameter number at the front of the text; false when there is none.
bool readNumber(std::string_view& text, int& number) {
    std::size_t length = 0;
    while (length < text.size() && text[length] >= '0' && text[length] <= '9')
        ++length;
    if (length == 0)
        return false;
    // Any longer run of digits is out of range; reading only the last three keeps the value small.
    number = length > 3 ? 1000 : std::stoi(std::string(text.substr(0, length)));
    text.remove_prefix(length);
    return true;
}

// readNumber gives 1000 for more than three digits, so the message then speaks of such a number
// instead of printing one the user never wrote.
void checkParameter(int line, int number) {
    if (!isParameterNumber(number))
        fail(line, literal("показателя ") +
                       (number >= 1000 ? literal("с таким номером") : std::to_string(number)) +
                       literal(" нет, номера показателей 1...39"));
}

} // namespace

PairListError::PairListError(int line, const std::string& message)
    : std::runtime_error(message),
      m_line(line) {}

std::vector<ListedPair> readPairList(std::string_view text) {
    std::vector<ListedPair> pairs;
    int lineNumber = 0;
    while (!text.empty()) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the text.
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') // a CR LF line break
            line.remove_suffix(1);
        line = text::trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        // readNumber shortens line as it goes; this view keeps the whole pair for the message.
        const std::string_view original = line;
        const std::string expected = quoted(original) + literal(" — ожидалась пара «R C» или «R:C»");
        ListedPair pair;
        pair.line = lineNumber;
        if (!readNumber(line, pair.improving))
            fail(lineNumber, expected);
        // The line was trimmed already, so the difference counts the blanks right after the first
        // number: 1 for "9 15", 0 for "9:15".
        const std::size_t blanks = line.size() - text::trimmed(line).size();
        line = text::trimmed(line);
        const bool colon = !line.empty() && line.front() == ':';
        if (colon)
            line = text::trimmed(line.substr(1));
        // Without a colon at least one blank must part the numbers, so "9-15" fails here. The
        // order matters: the last test sees what the second number left, which refuses "9 15 3".
        if ((!colon && blanks == 0) || !readNumber(line, pair.worsening) || !line.empty())
            fail(lineNumber, expected);
        checkParameter(lineNumber, pair.improving);
        checkParameter(lineNumber, pair.worsening);
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace data
