// The reason of a system error in Russian, as every message of the program gives it.
#pragma once

#include <string>

namespace systemerrors {

// The reason for an errno value in Russian, Windows-1251, beginning in lower case ("нет доступа"),
// to follow a colon or stand in brackets. A value the table does not know keeps its number
// ("системная ошибка 1234"), so that nothing falls back to the system's English.
std::string reason(int error);

// The same reason in UTF-8, for the command line and other outputs at the edge.
std::string reasonUtf8(int error);

} // namespace systemerrors
