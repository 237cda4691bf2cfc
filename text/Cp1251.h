// Windows-1251 text: the program's inner encoding, and its conversion to and from Unicode.
#pragma once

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

} // namespace cp1251
