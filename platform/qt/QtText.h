// Every conversion between the program's text and Qt's: Windows-1251 bytes on one side, QString on the other.
#pragma once

#include <QString>

#include <string>
#include <string_view>

QString toQString(std::string_view cp1251Text);
// Characters that Windows-1251 cannot hold become '?'.
std::string fromQString(const QString& text);

// A text of the stored form (UTF-8, as the source is) as the program holds it: through
// Windows-1251, like every text the user sees in a control.
QString storedText(std::string_view utf8Text);

namespace textfile {
struct MemoText;
}

// A file's text as a memo shows it (UTF-8, which may hold characters beyond Windows-1251).
QString fileText(std::string_view utf8Text);
// A file's text for a memo, converted once and validated as it is converted: as UTF-8 where the
// bytes are valid UTF-8 (a malformed byte after a byte-order mark shows as U+FFFD), else as
// Windows-1251.
QString memoFileText(const textfile::MemoText& text);
// A shown text back in UTF-8, every character kept, for output that leaves the program.
std::string shownUtf8(const QString& text);
