// Windows-1251 text: one 128-entry table for the upper half, ASCII for the lower.
#include "text/Cp1251.h"

namespace cp1251 {
namespace {

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at bytes[i]; returns its length, or 0 when it is malformed
// (overlong forms, surrogates and values past U+10FFFF included).
std::size_t decodeUtf8(std::string_view bytes, std::size_t i, char32_t& cp) {
    const auto b0 = static_cast<unsigned char>(bytes[i]);
    std::size_t length;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (bytes.size() - i < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(bytes[i + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

char16_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? char16_t(byte) : detail::kUpperHalf[byte - 0x80];
}

std::u16string toUtf16(std::string_view text) {
    std::u16string out(text.size(), u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = toUnicode(static_cast<unsigned char>(text[i]));
    return out;
}

std::string toUtf8(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 2);
    for (char c : text)
        appendUtf8(out, toUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::string fromUtf16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // A surrogate pair is a character outside the BMP: not representable. A lone
        // surrogate is not a character at all; either way one '?' stands for it.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF)
            ++i;
        out += detail::fromCodePoint(cp);
    }
    return out;
}

std::string fromUtf8(std::string_view text) {
    // Never longer than the UTF-8: written in place, then cut to length, without a capacity
    // test at each character (the data sets go through here as the main window is built).
    std::string out(text.size(), '\0');
    char* next = out.data();
    for (std::size_t i = 0; i < text.size();) {
        // The data sets are ASCII and Cyrillic А..я (D0 90 .. D1 8F): those without a decode.
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            *next++ = static_cast<char>(b0);
            ++i;
            continue;
        }
        if ((b0 == 0xD0 || b0 == 0xD1) && i + 1 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const char32_t letter = ((b0 & 0x1F) << 6) | (b1 & 0x3F);
            if ((b1 & 0xC0) == 0x80 && letter >= 0x0410 && letter <= 0x044F) {
                *next++ = static_cast<char>(0xC0 + (letter - 0x0410));
                i += 2;
                continue;
            }
        }
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(text, i, cp);
        *next++ = length ? detail::fromCodePoint(cp) : '?';
        i += length ? length : 1;
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

bool isValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(bytes, i, cp);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string validUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(bytes, i, cp);
        if (length)
            out.append(bytes.substr(i, length));
        else
            appendUtf8(out, 0xFFFD);
        i += length ? length : 1;
    }
    return out;
}

} // namespace cp1251
