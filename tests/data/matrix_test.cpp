// The matrix text: its layout, the invariants the handlers rely on, and its figures.
#include "data/Readers.h"
#include "data/Texts.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

namespace {

// Splits the matrix text on the first call and keeps the lines in a function-local static, so
// every test reads the same vector and the returned reference stays valid until the program ends.
const std::vector<std::string>& matrix() {
    static const std::vector<std::string> lines = text::splitLines(data::matrixText());
    return lines;
}

std::string cell(int row, int column) {
    return matrix()[static_cast<std::size_t>(40 * (row - 1) + column)];
}

// Splits on the dash, so "2-28-29-40" gives {2, 28, 29, 40}. An empty part, as in "3--5", makes
// std::stoi throw, and "0" gives one number, 0, not an empty list. Callers therefore deal with "0"
// before they call this.
std::vector<int> numbersOf(const std::string& cellText) {
    std::vector<int> numbers;
    std::stringstream in(cellText);
    for (std::string part; std::getline(in, part, '-');)
        numbers.push_back(std::stoi(part));
    return numbers;
}

TEST(MatrixText, Has39RowBlocksOf40LinesThenThreeEmptyAndTwoBlankLines) {
    // 39 blocks of 40 lines make 1560, and the five trailing lines bring it to 1565. This must be
    // an ASSERT, because the indexing and the iterator arithmetic below rely on the size.
    ASSERT_EQ(matrix().size(), 1565u);
    for (int row = 1; row <= 39; ++row)
        EXPECT_EQ(matrix()[40 * (row - 1)], std::to_string(row) + ")");
    const std::vector<std::string> trailing(matrix().begin() + 1560, matrix().end());
    EXPECT_EQ(trailing, (std::vector<std::string>{"", "", "", " ", " "}));
}

TEST(MatrixText, CellLinesFollowTheirGrammar) {
    // Collects the numbers of all cells, for the check after the loops.
    std::set<int> principlesUsed;
    for (int row = 1; row <= 39; ++row) {
        for (int column = 1; column <= 39; ++column) {
            const std::string text = cell(row, column);
            // The longest legal cell is four two-digit numbers with three dashes, 4 * 2 + 3 = 11
            // characters.
            ASSERT_LE(text.size(), 11u);
            // Only the row labels carry a parenthesis, so one found here means that the blocks
            // have shifted against the 40-line step.
            ASSERT_EQ(text.find(')'), std::string::npos) << row << "/" << column;
            if (row == column) {
                EXPECT_EQ(text, "0") << "diagonal " << row;
            }
            // "0" marks an empty cell off the diagonal too. It has to leave the loop here, since
            // the leading-zero and range checks below would reject it.
            if (text == "0")
                continue;
            // Fatal, so that numbersOf never hands letters or blanks to std::stoi.
            ASSERT_EQ(text.find_first_not_of("0123456789-"), std::string::npos) << text;
            EXPECT_TRUE(text[0] != '0' && text.find("-0") == std::string::npos) << "leading zero: " << text;
            const std::vector<int> numbers = numbersOf(text);
            // An empty line gets through the character checks above and is caught here, because it
            // splits into no numbers.
            ASSERT_GE(numbers.size(), 1u);
            ASSERT_LE(numbers.size(), 4u);
            for (std::size_t i = 0; i < numbers.size(); ++i) {
                EXPECT_GE(numbers[i], 1) << text;
                EXPECT_LE(numbers[i], 40) << text;
                // The comparison is strict, so a repeated number such as "10-10" fails as well as
                // a descending pair.
                EXPECT_TRUE(i == 0 || numbers[i - 1] < numbers[i]) << "not ascending: " << text;
                principlesUsed.insert(numbers[i]);
            }
        }
    }
    // The range check above allows only 1 to 40, so a set of 40 members has to hold each of those
    // numbers once.
    EXPECT_EQ(principlesUsed.size(), 40u) << "every principle occurs in some cell";
}

TEST(MatrixText, KindCountsAndRowCountsAreThoseOfTheClassicalMatrix) {
    // Slot 0 is padding, so that the row number can be used as the index directly.
    const int nonEmptyPerRow[40] = {0,  32, 31, 32, 27, 32, 27, 32, 23, 30, 35, 34, 34, 36,
                                    36, 31, 21, 36, 32, 30, 13, 36, 29, 37, 23, 36, 35, 36,
                                    34, 31, 37, 32, 35, 34, 34, 33, 35, 37, 34, 36};
    // kinds[n] counts the cells that hold n numbers. Its five slots, 0 to 4, rest on the limit of
    // four numbers per cell that the grammar test asserts.
    int kinds[5] = {};
    for (int row = 1; row <= 39; ++row) {
        int nonEmpty = 0;
        for (int column = 1; column <= 39; ++column) {
            const std::string text = cell(row, column);
            // "0" is tested before splitting, because numbersOf would return one number for it and
            // the cell would be counted under kinds[1].
            const int count = text == "0" ? 0 : static_cast<int>(numbersOf(text).size());
            ++kinds[count];
            nonEmpty += count > 0;
        }
        EXPECT_EQ(nonEmpty, nonEmptyPerRow[row]) << "row " << row;
    }
    // The 273 include the 39 diagonal cells. The five figures add up to 39 * 39 = 1521, and the
    // other four to 1248, which is also the sum of nonEmptyPerRow, so an edit to one table has to
    // be carried into the other.
    EXPECT_EQ(kinds[0], 273);
    EXPECT_EQ(kinds[1], 58);
    EXPECT_EQ(kinds[2], 151);
    EXPECT_EQ(kinds[3], 315);
    EXPECT_EQ(kinds[4], 724);
}

TEST(MatrixText, RowsOneTwentyAndTwentyThreeInFull) {
    const std::vector<std::string> row1 = {
        "0",           "0",           "8-15-29-34",  "0",           "17-29-34-38", "0",
        "2-28-29-40",  "0",           "2-8-15-38",   "8-10-18-37",  "10-36-37-40", "10-14-35-40",
        "1-19-35-39",  "18-27-28-40", "5-31-34-35",  "0",           "4-6-29-38",   "1-19-32",
        "12-31-34-35", "0",           "12-18-31-36", "2-6-19-34",   "3-5-31-35",   "10-24-35",
        "10-20-28-35", "3-18-26-31",  "1-3-11-27",   "26-27-28-35", "18-26-28-35", "18-21-22-27",
        "22-31-35-39", "1-27-28-36",  "2-3-24-35",   "2-11-27-28",  "5-8-15-29",   "26-30-34-36",
        "26-28-29-32", "18-19-26-35", "3-24-35-37"};
    const std::vector<std::string> row20 = {
        "0", "6-9-19-27", "0",        "0", "0",           "0",          "0",           "0",
        "0", "36-37",     "0",        "0", "4-18-27-29",  "35",         "0",           "0",
        "0", "2-19-35",   "0",        "0", "0",           "0",          "18-27-28-31", "0",
        "0", "3-31-35",   "10-23-36", "0", "0",           "2-10-22-37", "18-19-22",    "1-4",
        "0", "0",         "0",        "0", "16-19-25-35", "0",          "1-6"};
    const std::vector<std::string> row23 = {
        "6-23-35-40",  "6-22-32-35",  "10-14-29-39", "10-24-28",    "2-10-31-35",  "10-18-31-39",
        "1-29-30-36",  "3-18-31-39",  "10-13-28-38", "14-15-18-40", "3-10-36-37",  "3-5-29-35",
        "2-14-30-40",  "28-31-35-40", "3-18-27-28",  "16-18-27-38", "21-31-36-39", "1-6-13",
        "5-18-24-35",  "12-27-28-31", "18-27-28-38", "2-27-31-35",  "0",           "0",
        "10-15-18-35", "3-6-10-24",   "10-29-35-39", "16-28-31-34", "10-24-31-35", "22-30-33-40",
        "1-10-29-34",  "15-33-34",    "2-24-28-32",  "2-27-34-35",  "2-10-15",     "10-24-28-35",
        "10-13-18-35", "10-18-35",    "10-23-28-35"};
    // Columns count from 1 and the vectors from 0, hence column - 1.
    for (int column = 1; column <= 39; ++column) {
        EXPECT_EQ(cell(1, column), row1[column - 1]) << "1/" << column;
        EXPECT_EQ(cell(20, column), row20[column - 1]) << "20/" << column;
        EXPECT_EQ(cell(23, column), row23[column - 1]) << "23/" << column;
    }
}

// The resource is written from the figures of the classical matrix; compare them cell by cell.
TEST(MatrixText, AgreesWithTheClassicalFigures) {
    // TARVOSK_FIXTURES has to be a string literal supplied by the build, as it is joined to the
    // file name at compile time.
    std::ifstream figures(TARVOSK_FIXTURES "/classical_matrix.tsv");
    ASSERT_TRUE(figures) << "fixture missing";
    int row = 0;
    // Reading stops after 39 rows, so further lines in the fixture are not compared.
    for (std::string line; std::getline(figures, line) && row < 39;) {
        ++row;
        std::stringstream cells(line);
        int column = 0;
        for (std::string value; std::getline(cells, value, '\t');)
            EXPECT_EQ(cell(row, ++column), value) << row << "/" << column;
        // Catches a line with too few or too many values, which comparing the values alone would
        // not report clearly: a 40th value would be held against the next row's label.
        EXPECT_EQ(column, 39) << "row " << row;
    }
    // A fixture that ends early leaves row below 39 and fails here, instead of passing on the rows
    // it has.
    EXPECT_EQ(row, 39);
}

} // namespace
