// Reading a list of contradictions, one pair a line.
#include "data/PairList.h"

#include "data/Matrix.h"
#include "text/Cp1251.h"

namespace data {

namespace {

constexpr std::size_t kShownCharacters = 30;

std::string utf8(const char* text) {
    return cp1251::fromUtf8(text);
}

[[noreturn]] void fail(int line, const std::string& what) {
    throw PairListError(line, utf8("строка ") + std::to_string(line) + ": " + what);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) {
    std::string shown(text.substr(0, kShownCharacters));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < ' ')
            c = '?';
    if (text.size() > kShownCharacters)
        shown += "...";
    return utf8("«") + shown + utf8("»");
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

void checkParameter(int line, int number) {
    if (!isParameterNumber(number))
        fail(line, utf8("показателя ") + (number >= 1000 ? utf8("с таким номером") : std::to_string(number)) +
                       utf8(" нет, номера показателей 1...39"));
}

} // namespace

PairListError::PairListError(int line, const std::string& message)
    : std::runtime_error(message),
      m_line(line) {}

std::vector<ListedPair> readPairList(std::string_view text) {
    std::vector<ListedPair> pairs;
    int lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty())
            continue;
        const std::string_view original = line;
        const std::string expected = quoted(original) + utf8(" — ожидалась пара «R C» или «R:C»");
        ListedPair pair;
        pair.line = lineNumber;
        if (!readNumber(line, pair.improving))
            fail(lineNumber, expected);
        const std::size_t blanks = line.size() - trimmed(line).size();
        line = trimmed(line);
        const bool colon = !line.empty() && line.front() == ':';
        if (colon)
            line = trimmed(line.substr(1));
        if ((!colon && blanks == 0) || !readNumber(line, pair.worsening) || !line.empty())
            fail(lineNumber, expected);
        checkParameter(lineNumber, pair.improving);
        checkParameter(lineNumber, pair.worsening);
        pairs.push_back(pair);
    }
    return pairs;
}

} // namespace data
