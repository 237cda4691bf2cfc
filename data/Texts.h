// The three data sets the window carries: parameter list, matrix text and principles text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

// Each is UTF-8, one line per LF-terminated line, exactly as the controls hold them once
// converted to Windows-1251.
std::string_view parameterListText(); // 55 entries of ListBox1
std::string_view matrixText();        // 1565 lines of Memo3
std::string_view principlesText();    // 239 lines of Memo2

// The LF-terminated lines of a text; a last line without LF counts too.
std::vector<std::string> splitLines(std::string_view text);

} // namespace data
