// Windows-1251 text and the error box text.
#include "platform/Errors.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, EveryByteSurvivesARoundTripThroughUnicode) {
    // A std::string also holds the NUL of byte 0, so the comparisons below cover all 256 bytes by
    // length, not up to a terminator.
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    // Equality needs a one-to-one mapping: two bytes sharing a code point, or an unassigned byte
    // turned into a question mark, would come back changed.
    EXPECT_EQ(cp1251::fromUtf16(cp1251::toUtf16(all)), all);
    EXPECT_EQ(cp1251::fromUtf8(cp1251::toUtf8(all)), all);
    EXPECT_TRUE(cp1251::isValidUtf8(cp1251::toUtf8(all)));
}

TEST(Cp1251, MapsTheLettersAndSignsTheTextsUse) {
    const struct {
        unsigned char byte;
        char16_t unicode;
    } cases[] = {
        {0x43, u'C'}, {0xD1, u'С'}, {0xC0, u'А'}, {0xFF, u'я'}, {0xA8, u'Ё'},   {0xB8, u'ё'},
        {0xB0, u'°'}, {0xB9, u'№'}, {0x96, u'–'}, {0x88, u'€'}, {0x98, 0x0098}, // unassigned: kept as the C1
                                                                                // control of the same value
    };
    // The byte goes to the failure text as an int, in hex, since an unsigned char would be printed
    // as a raw character.
    for (const auto& c : cases)
        EXPECT_EQ(cp1251::toUnicode(c.byte), c.unicode) << std::hex << int(c.byte);
}

// One question mark stands for one lost character, not for one byte or one UTF-16 unit: the three
// bytes, the four bytes and the surrogate pair give a single mark each.
TEST(Cp1251, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp1251::fromUtf8("a\xE4\xB8\xADz"), "a?z"); // a CJK character
    EXPECT_EQ(cp1251::fromUtf8("\xF0\x9F\x98\x80"), "?"); // outside the BMP
    EXPECT_EQ(cp1251::fromUtf8("\xD0"), "?");             // truncated sequence
    EXPECT_EQ(cp1251::fromUtf16(u"\U0001F600"), "?");
    EXPECT_EQ(cp1251::fromUtf16(std::u16string{0xD83D, u'a'}), "?a")
        << "a lone surrogate takes nothing with it";
}

// The bytes travel as C strings, which works because no case holds a NUL byte: the overlong form
// is C0 80.
TEST(Cp1251, Utf8Validity) {
    const struct {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"plain ASCII", true},       {"\xD0\x9F\xD1\x80\xD0\xB8", true}, // "При"
        {"\xCF\xF0\xE8", false},                                         // "При" in Windows-1251
        {"\xC0\x80", false},                                             // overlong NUL
        {"\xED\xA0\x80", false},                                         // a surrogate
        {"\xF4\x90\x80\x80", false},                                     // past U+10FFFF
        {"\xE2\x82", false},                                             // truncated
    };
    for (const auto& c : cases)
        EXPECT_EQ(cp1251::isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(Cp1251, ALiteralOfTheSourcesIsConvertedAsAtRunTime) {
    // The letters of both cases with Ё, the signs the texts use, ASCII and the empty literal.
    static constexpr auto kLetters = cp1251::literal("АаБЯяЁё Ъъ Ўў Ґґ");
    static constexpr auto kSigns = cp1251::literal("«»—–№…€ ‰‹›•");
    static constexpr auto kAscii = cp1251::literal("cell 1:3\t-> \"x\"");
    static constexpr auto kEmpty = cp1251::literal("");
    // The constants are converted at compile time and fromUtf8() converts the same text at run
    // time, so a difference between the two paths shows here.
    EXPECT_EQ(kLetters.str(), cp1251::fromUtf8("АаБЯяЁё Ъъ Ўў Ґґ"));
    EXPECT_EQ(kSigns.str(), cp1251::fromUtf8("«»—–№…€ ‰‹›•"));
    EXPECT_EQ(kAscii.str(), "cell 1:3\t-> \"x\"");
    EXPECT_EQ(kEmpty.size(), 0u);
    // Thirteen letters and three spaces: 29 bytes in UTF-8 become 16 in Windows-1251.
    static_assert(kLetters.size() == 16, "one byte per character");
    EXPECT_EQ(cp1251::literal("Задача ") + std::to_string(7) + cp1251::literal("."),
              cp1251::fromUtf8("Задача 7."));
}

// CR LF counts as one break, and a break at the very end opens no further line. So "\n\r\n\r" is
// LF, CR LF, CR and gives three empty lines, while "a\r\r\nb" is a lone CR and then CR LF, with
// one empty line between them.
TEST(Text, FileLinesEndAtEachKindOfBreak) {
    const struct {
        const char* text;
        std::vector<std::string_view> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"\n\r\n\r", {"", "", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\r\nb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::fileLines(c.text), c.lines) << '"' << c.text << '"';
    // The data sets break at LF alone: a CR stays part of its line.
    EXPECT_EQ(text::splitLines("a\r\nb\n\nc"), (std::vector<std::string>{"a\r", "b", "", "c"}));
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(text::splitLines(""), std::vector<std::string>{});
}

TEST(Text, TrimmingAndQuoting) {
    // Spaces and tabs go at both ends while the inner space stays.
    EXPECT_EQ(text::trimmed(" \t a b \t"), "a b");
    EXPECT_EQ(text::trimmed(" \t "), "");
    EXPECT_EQ(text::trimmed("\na\n"), "\na\n") << "line breaks are no blanks here";
    EXPECT_EQ(text::quoted(cp1251::fromUtf8("Задача 1.")), cp1251::fromUtf8("«Задача 1.»"));
}

// The cases fit a comparison of the last byte with the period, 0x2E, as unsigned values: ")" 0x29,
// "-" 0x2D and the space 0x20 sort before it and get no period, "/" 0x2F gets one. A signed
// comparison would put 0xD1 below zero and lose the period after Cyrillic text.
TEST(ErrorBoxText, AppendsAPeriodAfterCharactersThatSortAfterIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Cannot open file tpz.txt", "Cannot open file tpz.txt."},
        {"Text exceeds memo capacity", "Text exceeds memo capacity."},
        {"Error 7", "Error 7."},
        {"List index out of bounds (3)", "List index out of bounds (3)"},
        {"Done.", "Done."},
        {"a-", "a-"},
        {"a ", "a "},
        {"a/", "a/."}, // the first sign after "."
        {"", ""},
        {"\xD1", "\xD1."}, // a Cyrillic letter
    };
    for (const auto& c : cases)
        EXPECT_EQ(errorBoxText(c.message), c.shown) << '"' << c.message << '"';
}

TEST(Errors, MessagesOfTheClassLibrary) {
    // These messages carry no final period; errorBoxText() adds one for display where its rule
    // asks for it.
    EXPECT_EQ(EListError(-1).Message(), "List index out of bounds (-1)");
    EXPECT_EQ(EListError(55).Message(), "List index out of bounds (55)");
    EXPECT_EQ(EFOpenError("tpz.txt").Message(), "Cannot open file tpz.txt");
    EXPECT_EQ(EInvalidOperation(kMemoCapacityMessage).Message(), "Text exceeds memo capacity");
}

} // namespace
