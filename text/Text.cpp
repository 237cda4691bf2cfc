// The program's text: lines, trimming and quoting, once for every folder.
#include "text/Text.h"

#include <algorithm>

namespace text {

// Cuts text into lines, trims blanks and adds guillemets, byte by byte in Windows-1251. splitLines
// copies its lines and breaks at LF alone, so a CR stays at the end of a line; fileLines also
// breaks at CR and CR LF, and its views, like the one from trimmed, are valid only while the
// caller's text lives. In both, a final break adds no empty line.
std::vector<std::string> splitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Counted first: the matrix's 1565 lines would otherwise move the vector a dozen times.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string_view> fileLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
        // CR LF is one break: in "a\r\nb" end is 1 and start moves to 2, then 3, so no empty line
        // comes between.
        if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string quoted(std::string_view text) {
    static constexpr auto kOpen = cp1251::literal("«");
    static constexpr auto kClose = cp1251::literal("»");
    std::string out = kOpen;
    out += text;
    out += kClose;
    return out;
}

} // namespace text
