// The principles text: the layout of the 40 principles that the result list copies line by line.
#include "data/Readers.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Checks the layout of the principles text against a hand-kept table and a set of line rules.
// principles() splits the UTF-8 text and converts each line to Windows-1251 once, and the tests
// index into that shared list by zero-based line number. In that encoding a character is one byte,
// so byte positions and size() stand for columns and widths. The table fixes where a principle
// starts and ends, and the tests after it cover line width, the empty tail, stored wording and
// encoding.
const std::vector<std::string>& principles() {
    static const std::vector<std::string> lines = [] {
        std::vector<std::string> inner;
        for (const std::string& line : text::splitLines(data::principlesText()))
            inner.push_back(cp1251::fromUtf8(line));
        return inner;
    }();
    return lines;
}

// One row of the expected layout. The strings here are UTF-8 while the lines are Windows-1251, so
// a comparison has to convert the line back first.
struct Principle {
    // Zero-based index of the heading in principles().
    int firstLine;
    // Counts the heading too: principle 1 has 5 lines, at 0 to 4, so the next one starts at 5.
    int lineCount;
    const char* subItems; // the letters of the sub-item lines, in order
    // Just the first line of the heading, up to its line end; in principle 27 the title runs on
    // into the next line.
    const char* heading;
};

// Rows are in principle order and leave no gaps: firstLine plus lineCount gives the next row's
// firstLine, as in 9 + 6 = 15, and the last row ends at 217 + 2 = 219. Adding a line to one
// principle therefore shifts firstLine in all the rows after it.
const Principle kPrinciples[40] = {
    {0, 5, "абв", "1.   Принцип дробления:"},
    {5, 4, "", "2.   Принцип вынесения."},
    {9, 6, "абв", "3.   Принцип местного качества:"},
    {15, 3, "", "4.   Принцип асимметрии."},
    {18, 5, "аб", "5.   Принцип объединения:"},
    {23, 4, "", "6.   Принцип универсальности."},
    {27, 5, "аб", "7.   Принцип \"матрешки\":"},
    {32, 6, "аб", "8.   Принцип антивеса:"},
    {38, 3, "", "9.   Принцип предварительного напряжения."},
    {41, 6, "аб", "10.  Принцип предварительного исполнения:"},
    {47, 4, "", "11.  Принцип \"заранее подложенной подушки\"."},
    {51, 3, "", "12.  Принцип эквипотенциальности."},
    {54, 7, "абв", "13.  Принцип \"наоборот\":"},
    {61, 8, "абв", "14.  Принцип сфероидальности:"},
    {69, 6, "аб", "15.  Принцип динамичности"},
    {75, 4, "", "16.  Принцип частичного или избыточного решения."},
    {79, 14, "абвгд", "17.  Принцип перехода в другое измерение:"},
    {93, 9, "абвгд", "18.  Использование механических колебаний:"},
    {102, 7, "абв", "19.  Принцип периодического действия:"},
    {109, 4, "аб", "20.  Принцип непрерывности полезного действия:"},
    {113, 3, "", "21.  Принцип проскока."},
    {116, 8, "абв", "22.  Принцип \"обратить вред в пользу\":"},
    {124, 3, "аб", "23.  Принцип обратной связи:"},
    {127, 2, "", "24.  Принцип \"посредника\"."},
    {129, 4, "аб", "25.  Принцип самообслуживания:"},
    {133, 10, "абв", "26.  Принцип копирования:"},
    {143, 5, "", "27.  Дешевая недолговечность взамен дорогой"},
    {148, 8, "абв", "28.  Замена механической схемы:"},
    {156, 5, "", "29.  Использование пневмоконструкций и гидроконструкций."},
    {161, 5, "аб", "30.  Использование гибких оболочек и тонких пленок."},
    {166, 6, "аб", "31.  Применение пористых материалов:"},
    {172, 8, "абвг", "32.  Принцип изменения окраски:"},
    {180, 4, "", "33.  Принцип однородности."},
    {184, 7, "аб", "34.  Принцип отброса и регенерации частей:"},
    {191, 5, "абвг", "35.  Изменение физико-химических параметров объекта:"},
    {196, 4, "", "36.  Применение фазовых переходов."},
    {200, 6, "аб", "37.  Применение термического расширения:"},
    {206, 8, "абвгд", "38.  Использование сильных окислителей:"},
    {214, 3, "аб", "39.  Применение инертной среды:"},
    {217, 2, "", "40.  Применение композиционных материалов."},
};

// Matches two blanks, one other character, ")" and a blank. The length test comes first because
// line[2] to line[4] are read directly. It works on Windows-1251 bytes: in UTF-8 a Cyrillic letter
// takes two bytes, and ")" would no longer be at index 3.
bool isSubItemLine(const std::string& line) {
    return line.size() >= 5 && line.compare(0, 2, "  ") == 0 && line[2] != ' ' && line[3] == ')' &&
           line[4] == ' ';
}

TEST(PrinciplesText, EachPrincipleHasItsHeadingLinesAndSubItems) {
    // An assertion rather than an expectation, since the indexing below is unchecked. 239 is 219
    // lines of principles, 9 empty lines and 11 single blanks.
    ASSERT_EQ(principles().size(), 239u);
    for (int number = 1; number <= 40; ++number) {
        const Principle& p = kPrinciples[number - 1];
        SCOPED_TRACE("principle " + std::to_string(number));
        const std::string& heading = principles()[p.firstLine];
        EXPECT_EQ(cp1251::toUtf8(heading), p.heading);
        EXPECT_TRUE(data::isHeadingLine(heading));
        EXPECT_EQ(data::headingNumber(heading), number);
        std::string letters;
        // Starts after the heading, so the remaining lineCount - 1 lines must be sub-item or
        // continuation lines.
        for (int i = p.firstLine + 1; i < p.firstLine + p.lineCount; ++i) {
            const std::string& line = principles()[i];
            ASSERT_FALSE(data::isHeadingLine(line)) << "line " << i;
            if (isSubItemLine(line))
                letters += line[2];
            else if (line.compare(0, 5, "     ") != 0) {
                // A line that is neither a sub-item nor indented by five blanks passes only in
                // principle 26, and only with four blanks.
                EXPECT_TRUE(number == 26 && line.compare(0, 4, "    ") == 0) << "line " << i;
            }
        }
        // Comparing the collected letters as one string checks their number and their order
        // together.
        EXPECT_EQ(cp1251::toUtf8(letters), p.subItems);
        // An empty subItems string means the principle has plain continuation lines, so there is
        // no first item to look for.
        if (*p.subItems) {
            EXPECT_TRUE(isSubItemLine(principles()[p.firstLine + 1])) << "the first continuation is item а";
        }
        // The next line is the next principle's heading, or the empty line that ends principle 40.
        EXPECT_TRUE(data::isHeadingLine(principles()[p.firstLine + p.lineCount]));
    }
}

// Sorts the 219 lines into sub-items, five-blank lines and four-blank lines. Headings fall into
// none of the three: 219 - 73 - 105 - 1 leaves the 40 of them.
TEST(PrinciplesText, LinesAreDisplayLinesOfAtMost58CharactersWithoutTrailingBlanks) {
    std::size_t longest = 0;
    int subItems = 0, wrapped = 0, fourBlankLines = 0;
    for (int i = 0; i < 219; ++i) {
        const std::string& line = principles()[i];
        longest = std::max(longest, line.size());
        // Must stop the test on an empty line, because back() on an empty string is undefined.
        ASSERT_FALSE(line.empty()) << "line " << i;
        EXPECT_NE(line.back(), ' ') << "line " << i;
        EXPECT_EQ(line.find('\t'), std::string::npos) << "line " << i;
        // The order of the branches matters for the last two: a line with five leading blanks also
        // starts with four, so the longer indent is tested first.
        if (isSubItemLine(line))
            ++subItems;
        else if (line.compare(0, 5, "     ") == 0)
            ++wrapped;
        else if (line.compare(0, 4, "    ") == 0)
            ++fourBlankLines;
    }
    // Exact, not an upper bound: shortening the longest line fails here as well as lengthening it.
    EXPECT_EQ(longest, 58u);
    EXPECT_EQ(subItems, 73);
    EXPECT_EQ(wrapped, 105);
    EXPECT_EQ(fourBlankLines, 1) << "one wrapped line, in principle 26, has four blanks";
}

TEST(PrinciplesText, EndsWithNineEmptyLinesThenElevenSingleBlanks) {
    // Empty lines and single blanks are told apart because isHeadingLine accepts an empty line but
    // not a line of one blank.
    for (int i = 219; i < 228; ++i)
        EXPECT_EQ(principles()[i], "") << "line " << i;
    for (int i = 228; i < 239; ++i)
        EXPECT_EQ(principles()[i], " ") << "line " << i;
}

// Lines whose wording follows the classical text word for word, quotes and brackets included.
TEST(PrinciplesText, LinesAsStored) {
    const struct {
        int index;
        const char* text;
    } lines[] = {
        {6, "     Отделить от объекта \"мешающую\" часть (\"мешающее\""},
        {7, "     свойство) или, наоборот, выделить единственно нужную"},
        {15, "4.   Принцип асимметрии."},
        {16, "     Перейти от симметричной формы объекта к"},
        {17, "     асимметричной."},
        {58, "  б) Сделать движущуюся часть объекта (или внешней среды)"},
        {59, "     неподвижной, а неподвижную - движущейся."},
    };
    for (const auto& line : lines)
        EXPECT_EQ(cp1251::toUtf8(principles()[line.index]), line.text) << "line " << line.index;
}

TEST(PrinciplesText, EveryLineIsRepresentableInWindows1251) {
    // Reads the source text itself instead of principles(), which is already converted: a
    // character lost on the way to Windows-1251 would be missing there from the start and could
    // not show up.
    for (const std::string& line : text::splitLines(data::principlesText()))
        EXPECT_EQ(cp1251::toUtf8(cp1251::fromUtf8(line)), line);
}

// A training file in Windows-1251 must never be taken for UTF-8: the program's own Russian
// text, so encoded, is not valid UTF-8 as a whole, nor in any line with a Cyrillic letter.
TEST(PrinciplesText, InWindows1251IsNeverValidUtf8) {
    std::string whole;
    for (const std::string& line : principles()) {
        whole += line + "\r\n";
        // The letters А to я occupy 0xC0 to 0xFF in Windows-1251. The cast is needed where char is
        // signed, since such a byte would then be negative and never reach 0xC0.
        const bool hasCyrillic = std::any_of(line.begin(), line.end(),
                                             [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
        // Pure ASCII lines, such as the empty ones at the end, are valid UTF-8 too, so they are
        // left out of the per-line check.
        if (hasCyrillic) {
            EXPECT_FALSE(cp1251::isValidUtf8(line)) << cp1251::toUtf8(line);
        }
    }
    EXPECT_FALSE(cp1251::isValidUtf8(whole));
}

} // namespace
