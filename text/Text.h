// The program's text, the ground every other folder stands on.
//
// The rule: every std::string of text inside the program is Windows-1251, one byte per
// character, so that positions in a line are exact and any byte of a file survives. UTF-8
// exists only at the edges: the sources and their resources, files, argv and stdout; it is
// converted there (cp1251::fromUtf8, cp1251::toUtf8, cp1251::literal for a literal of the
// sources), and nowhere else. Where the user's own words must come back exactly (an
// argument echoed, a character beyond Windows-1251), the original is kept beside its
// converted text.
//
// Here: the codec (text/Cp1251.h), and the line splitting, trimming and quoting that every
// folder shares.
#pragma once

#include "text/Cp1251.h"

#include <string>
#include <string_view>
#include <vector>

namespace text {

// The LF-terminated lines of a text; a last line without LF counts too. The data sets and a
// memo's text are split so.
std::vector<std::string> splitLines(std::string_view text);

// The lines of a file whatever its line breaks: LF, CR LF or a lone CR; a last line without a
// break counts too. The views point into the text.
std::vector<std::string_view> fileLines(std::string_view text);

// True when the text begins with the prefix.
inline bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Without blanks and tabs at either end.
std::string_view trimmed(std::string_view text);

// «text»: the guillemets Russian text quotes with, in Windows-1251.
std::string quoted(std::string_view text);

} // namespace text
