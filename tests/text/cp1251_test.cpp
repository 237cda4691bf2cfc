// Windows-1251 text and the error box text.
#include "platform/Errors.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp1251, EveryByteSurvivesARoundTripThroughUnicode) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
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
    for (const auto& c : cases)
        EXPECT_EQ(cp1251::toUnicode(c.byte), c.unicode) << std::hex << int(c.byte);
}

TEST(Cp1251, WhatItCannotHoldBecomesAQuestionMark) {
    EXPECT_EQ(cp1251::fromUtf8("a\xE4\xB8\xADz"), "a?z"); // a CJK character
    EXPECT_EQ(cp1251::fromUtf8("\xF0\x9F\x98\x80"), "?"); // outside the BMP
    EXPECT_EQ(cp1251::fromUtf8("\xD0"), "?");             // truncated sequence
    EXPECT_EQ(cp1251::fromUtf16(u"\U0001F600"), "?");
    EXPECT_EQ(cp1251::fromUtf16(std::u16string{0xD83D, u'a'}), "?a")
        << "a lone surrogate takes nothing with it";
}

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
    EXPECT_EQ(EListError(-1).Message(), "List index out of bounds (-1)");
    EXPECT_EQ(EListError(55).Message(), "List index out of bounds (55)");
    EXPECT_EQ(EFOpenError("tpz.txt").Message(), "Cannot open file tpz.txt");
    EXPECT_EQ(EInvalidOperation(kMemoCapacityMessage).Message(), "Text exceeds memo capacity");
}

} // namespace
