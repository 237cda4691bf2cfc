// Windows-1251 text: the program's inner encoding, and its conversion to and from Unicode.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace cp1251 {

// Every byte maps to one code point; the one unassigned byte 0x98 maps to U+0098,
// so that any byte of a file survives a round trip.
char16_t toUnicode(unsigned char byte);

std::u16string toUtf16(std::string_view text);
std::string toUtf8(std::string_view text);

// Characters that Windows-1251 cannot hold become '?'; so do malformed UTF-8 sequences.
std::string fromUtf16(std::u16string_view text);
std::string fromUtf8(std::string_view text);

bool isValidUtf8(std::string_view bytes);
// The bytes with each one that starts no valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view bytes);

namespace detail {

inline constexpr std::array<char16_t, 128> kUpperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F};

// Reached only when a literal holds a character outside Windows-1251: not constexpr, so such
// a literal in a constant expression fails to compile.
inline char notInWindows1251() {
    return '?';
}

constexpr char fromCodePoint(char32_t cp) {
    if (cp < 0x80)
        return static_cast<char>(cp);
    // Cyrillic А..я is contiguous in both encodings: the common case without a search.
    if (cp >= 0x0410 && cp <= 0x044F)
        return static_cast<char>(0xC0 + (cp - 0x0410));
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
        if (kUpperHalf[i] == cp)
            return static_cast<char>(0x80 + i);
    return notInWindows1251();
}

} // namespace detail

// A literal of the sources (UTF-8) as program text, converted when the program is compiled:
//   constexpr cp1251::Literal kWord = cp1251::literal("Задача");
// The sources stay readable in any editor, and no Windows-1251 byte is written by hand.
template <std::size_t N> struct Literal {
    char bytes[N] = {};
    std::size_t length = 0;

    constexpr std::size_t size() const { return length; }
    constexpr std::string_view view() const { return std::string_view(bytes, length); }
    constexpr operator std::string_view() const { return view(); }
    operator std::string() const { return str(); }
    std::string str() const { return std::string(bytes, length); }
};

// A UTF-8 literal has at least as many bytes as its Windows-1251 text: N bounds the result.
template <std::size_t N> constexpr Literal<N> literal(const char (&utf8)[N]) {
    Literal<N> out;
    for (std::size_t i = 0; i + 1 < N;) {
        const auto b0 = static_cast<unsigned char>(utf8[i]);
        char32_t cp = b0;
        std::size_t length = 1;
        if (b0 >= 0xF0)
            cp = b0 & 0x07, length = 4;
        else if (b0 >= 0xE0)
            cp = b0 & 0x0F, length = 3;
        else if (b0 >= 0xC0)
            cp = b0 & 0x1F, length = 2;
        for (std::size_t k = 1; k < length && i + k + 1 < N; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.bytes[out.length++] = detail::fromCodePoint(cp);
        i += length;
    }
    return out;
}

template <std::size_t N> std::string operator+(const Literal<N>& left, const std::string& right) {
    return left.str() + right;
}
template <std::size_t N> std::string operator+(std::string left, const Literal<N>& right) {
    return left.append(right.bytes, right.length);
}
template <std::size_t N, std::size_t M>
std::string operator+(const Literal<N>& left, const Literal<M>& right) {
    return left.str() + right;
}

} // namespace cp1251
