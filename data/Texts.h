// The three data sets the window carries: parameter list, matrix text and principles text.
#pragma once

#include <string_view>

namespace data {

// Each is UTF-8, as the sources keep it, one line per LF-terminated line, exactly as the
// controls hold them once converted to Windows-1251 (data/DataSets.h has them so).
std::string_view parameterListText(); // 55 entries of ListBox1
std::string_view matrixText();        // 1565 lines of Memo3
std::string_view principlesText();    // 239 lines of Memo2

} // namespace data
