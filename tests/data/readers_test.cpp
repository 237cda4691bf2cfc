// The readers over the data sets: row header search, cell split and the principle walk.
#include "data/Readers.h"
#include "data/Texts.h"
#include "support/DataLines.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

// Tests the low-level readers: number parsing, the search for a row header, splitting a cell into
// numbers, and the walk that lists whole principles. The real matrix and principles texts are
// converted to Windows-1251 lines once, on first use, and shared by the tests. Small made-up
// inputs cover the edges that the real data does not reach. The walk relies on the heading rules
// tested just before it.
const data::LineVector& matrix() {
    static const data::LineVector text = cp1251Lines(data::matrixText());
    return text;
}

const data::LineVector& principles() {
    static const data::LineVector text = cp1251Lines(data::principlesText());
    return text;
}

// Parsing does not fail: text without a leading number gives 0, and a value out of range is held
// at the nearest 32-bit limit. A blank after the sign ends the number, so "- 3" is 0, not -3.
TEST(DecimalParse, SkipsBlanksTakesASignAndStopsAtTheFirstOtherCharacter) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"", 0},
        {"7", 7},
        {"  42", 42},
        {"-5", -5},
        {"+8", 8},
        {"12x4", 12},
        {"x12", 0},
        {"- 3", 0},
        {"3 4", 3},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::decimalParse(c.text), c.value) << '"' << c.text << '"';
}

// The expected lines are 40 apart: row 9 is at 8 * 40 = 320 and row 39 at 38 * 40 = 1520. The
// caller passes the bare number; the header line itself ends in ")".
TEST(RowHeaderSearch, FindsTheExactHeaderOfEachRow) {
    const struct {
        const char* rowText;
        int line;
    } cases[] = {
        {"1", 0},                              // not "10)" ... "19)"
        {"9", 320},  {"10", 360},              // not "1)"
        {"20", 760}, {"39", 1520}, {"40", -1}, // a filler position: no row bears it, and the search ends
        {"55", -1},  {"0", -1},    {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::findRowHeader(matrix(), c.rowText), c.line) << '"' << c.rowText << '"';
}

// Searching for "1" must pass over "11)", "1) " with its trailing blank and the bare "1" before it
// matches "1)" at index 3. An empty text gives -1.
TEST(RowHeaderSearch, ComparesWholeLinesOnly) {
    const data::LineVector text{{"11)", "1) ", "1", "1)"}};
    EXPECT_EQ(data::findRowHeader(text, "1"), 3);
    EXPECT_EQ(data::findRowHeader(text, "11"), 0);
    EXPECT_EQ(data::findRowHeader(data::LineVector{}, "1"), -1);
}

// The count is one more than the number of hyphens, up to five slots. An empty slot still counts
// and reads as 0, so "1--2" gives 3, and both "" and "0" give a count of 1 with number 0. A count
// of 1 is therefore no proof that the cell names a principle.
TEST(CellSplit, FillsOneSlotPerNumber) {
    const struct {
        const char* cell;
        int count;
        data::CellNumberArray numbers;
    } cases[] = {
        {"8-15-29-34", 4, {8, 15, 29, 34, 0}},
        {"40", 1, {40, 0, 0, 0, 0}},
        {"3", 1, {3, 0, 0, 0, 0}},
        {"1-19-35-39", 4, {1, 19, 35, 39, 0}},
        {"0", 1, {0, 0, 0, 0, 0}},
        {"", 1, {0, 0, 0, 0, 0}},
        {"1-2-3-4-5", 5, {1, 2, 3, 4, 5}},
        // More numbers than slots: the ones past the fifth are dropped.
        {"1-2-3-4-5-6-7", 5, {1, 2, 3, 4, 5}},
        {"1--2", 3, {1, 0, 2, 0, 0}},
    };
    for (const auto& c : cases) {
        data::CellDigitArray digits;
        // Zeroed before each call, so the slots past the count have a known value to compare with.
        data::CellNumberArray numbers = {};
        EXPECT_EQ(data::splitCell(c.cell, digits, numbers), c.count) << c.cell;
        EXPECT_EQ(numbers, c.numbers) << c.cell;
    }
}

// The surplus digits are dropped and do not spill into the next slot: 20 digits are cut to 15, and
// the hyphen still starts slot 1 with 7. The 15 digits kept exceed 32 bits, so the number is
// INT32_MAX.
TEST(CellSplit, KeepsAtMost15CharactersOfASlot) {
    data::CellDigitArray digits;
    data::CellNumberArray numbers = {};
    data::splitCell("12345678901234567890-7", digits, numbers);
    EXPECT_EQ(digits[0], "123456789012345");
    EXPECT_EQ(numbers[0], INT32_MAX);
    EXPECT_EQ(digits[1], "7");
    EXPECT_EQ(numbers[1], 7);
}

// An empty line counts as a heading with number 0, while a single blank does not. That is how the
// empty line after principle 40 can close it just as a next heading would.
TEST(HeadingNumber, ReadsOneOrTwoDigitsBeforeThePeriod) {
    const struct {
        const char* line;
        bool heading;
        std::int32_t number;
    } cases[] = {
        {"4.   Принцип асимметрии.", true, 4},
        {"9.   Принцип предварительного напряжения.", true, 9},
        {"10.  Принцип предварительного исполнения:", true, 10},
        {"40.  Применение композиционных материалов.", true, 40},
        {"", true, 0},
        {" ", false, 0},
        {"     асимметричной.", false, 0},
    };
    for (const auto& c : cases) {
        const std::string line = cp1251::fromUtf8(c.line);
        EXPECT_EQ(data::isHeadingLine(line), c.heading) << '"' << c.line << '"';
        // The number is checked for headings only; what headingNumber gives for other lines is
        // left open here.
        if (c.heading) {
            EXPECT_EQ(data::headingNumber(line), c.number) << '"' << c.line << '"';
        }
    }
}

// Collects the lines that the walk hands to its callback. The list is taken by value, so the
// pointer given to walkPrinciples refers to an array belonging to this call.
std::vector<std::string> walk(const data::LineVector& text, std::vector<std::int32_t> wanted) {
    std::vector<std::string> listed;
    data::walkPrinciples(text, wanted.data(), static_cast<int>(wanted.size()),
                         [&](const std::string& line) { listed.push_back(line); });
    return listed;
}

// The line counts are sums from the text's layout: 8, 15, 29 and 34 have 6 + 6 + 5 + 7 = 24 lines.
// firstLine is the index of the first wanted heading.
TEST(PrincipleWalk, ListsEachWantedPrincipleWholeInTheCellsOrder) {
    const struct {
        std::vector<std::int32_t> wanted;
        std::size_t lines;
        int firstLine;
    } cases[] = {
        {{8, 15, 29, 34}, 24, 32},  {{40}, 2, 217}, {{3}, 6, 9}, {{1, 19, 35, 39}, 20, 0},
        {{10, 17, 26, 34}, 37, 41},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> listed = walk(principles(), c.wanted);
        // Asserted before front(), which needs a non-empty list.
        ASSERT_EQ(listed.size(), c.lines);
        EXPECT_EQ(listed.front(), principles()[c.firstLine]);
    }
}

// The walk goes forward through the text and does not turn back, so wanted numbers must ascend.
// With {30, 8} the 5 lines of principle 30 are listed, then the search for 8 runs to the end.
TEST(PrincipleWalk, EndsAtTheEndOfTheTextWhenANumberIsNotFound) {
    // Out of order: 30 is passed before 8 is wanted; the listing stops after principle 30.
    EXPECT_EQ(walk(principles(), {30, 8}).size(), 5u);
    EXPECT_TRUE(walk(principles(), {41}).empty());
    EXPECT_TRUE(walk(data::LineVector{}, {1}).empty());
    // A repeated number lists what follows the principle just listed, and stays in bounds.
    const data::LineVector oneLine{{"1.   x"}};
    EXPECT_EQ(walk(oneLine, {1, 1}), std::vector<std::string>{"1.   x"});
}

} // namespace
