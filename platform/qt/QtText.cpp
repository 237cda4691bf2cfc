// Every conversion between the program's text and Qt's: Windows-1251 bytes on one side, QString on the other.
#include "platform/qt/QtText.h"

#include "platform/BoundedFile.h"
#include "text/Cp1251.h"

#include <array>

// Straight into the QString's own buffer, one table look-up a character: the handlers convert
// every entry they list.
QString toQString(std::string_view cp1251Text) {
    static const std::array<char16_t, 256> unicodeOf = [] {
        std::array<char16_t, 256> table{};
        for (std::size_t byte = 0; byte < table.size(); ++byte)
            table[byte] = cp1251::toUnicode(static_cast<unsigned char>(byte));
        return table;
    }();
    QString text(static_cast<qsizetype>(cp1251Text.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : cp1251Text)
        *out++ = QChar(unicodeOf[static_cast<unsigned char>(byte)]);
    return text;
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

QString memoFileText(const textfile::MemoText& text) {
    const std::string_view bytes = text.bytes;
    if (text.byteOrderMark)
        return fileText(cp1251::validUtf8(bytes));
    // Qt's conversion is the validation: it puts U+FFFD for each malformed sequence. Only a
    // text with U+FFFD in it is looked at again, since the character may stand in the file.
    QString decoded = fileText(bytes);
    if (!decoded.contains(QChar::ReplacementCharacter) || cp1251::isValidUtf8(bytes))
        return decoded;
    return toQString(bytes);
}

std::string shownUtf8(const QString& text) {
    return text.toStdString();
}
