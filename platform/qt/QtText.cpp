// Every conversion between the program's text and Qt's: Windows-1251 bytes on one side, QString on the other.
#include "platform/qt/QtText.h"

#include "text/Cp1251.h"

QString toQString(std::string_view cp1251Text) {
    const std::u16string utf16 = cp1251::toUtf16(cp1251Text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string fromQString(const QString& text) {
    return cp1251::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

QString storedText(std::string_view utf8Text) {
    return toQString(cp1251::fromUtf8(utf8Text));
}

QString fileText(std::string_view utf8Text) {
    return QString::fromUtf8(utf8Text.data(), static_cast<qsizetype>(utf8Text.size()));
}
