// What a user gives the command line as files: a matrix of their own, and a list of pairs.
#include "data/Lookup.h"
#include "data/MatrixFile.h"
#include "data/PairList.h"
#include "support/DataLines.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// Error messages arrive in Windows-1251, so expected fragments are converted before the search,
// and what() is converted back for the test's output.
std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

using Grid = std::vector<std::vector<std::string>>;

// A matrix that passes: 0 on the diagonal, "1-2" elsewhere.
Grid validGrid() {
    Grid grid(39, std::vector<std::string>(39, "1-2"));
    for (int i = 0; i < 39; ++i)
        grid[static_cast<std::size_t>(i)][static_cast<std::size_t>(i)] = "0";
    return grid;
}

// Rows are written at whatever length they have, so a spoiled grid keeps its fault in the file: a
// row of 38 cells gives 37 tabs, and a row holding one empty string gives an empty line.
std::string fileOf(const Grid& grid) {
    std::string text;
    for (const std::vector<std::string>& row : grid) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i ? "\t" : "") + row[i];
        text += "\n";
    }
    return text;
}

// Row and column count from 1, as in the error messages. Nothing checks the range: a 0 would wrap
// to a huge index.
std::string& at(Grid& grid, int row, int column) {
    return grid[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
}

TEST(MatrixFile, TheClassicalMatrixReadsAsTheProgramsOwn) {
    // The path is joined by the compiler, so the macro must be a string literal. Binary mode keeps
    // the line ends as they are on disk. If the file does not open, the text stays empty and
    // readMatrixFile refuses it.
    std::ifstream in(TARVOSK_FIXTURES "/classical_matrix.tsv", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const data::LineVector read{data::readMatrixFile(bytes.str())};
    const data::LineVector own = cp1251Lines(data::matrixText());
    // The result has 1560 lines, 39 more than the 1521 cells, so cells are compared through
    // cellText and not by position.
    ASSERT_EQ(read.Count(), 39 * 40);
    for (int row = 1; row <= 39; ++row)
        for (int column = 1; column <= 39; ++column)
            ASSERT_EQ(data::cellText(read, row, column), data::cellText(own, row, column))
                << row << "/" << column;
}

TEST(MatrixFile, AcceptsByteOrderMarkCrLfBlanksAndTheUsersOrder) {
    Grid grid = validGrid();
    // The blanks around the cell go, but the order stays: 15 is still before 8 in the result.
    at(grid, 3, 7) = " 15-8 ";
    // A leading zero is accepted and dropped, so "05" comes back as "5".
    at(grid, 4, 1) = "05-40";
    std::string text = "\xEF\xBB\xBF" + fileOf(grid);
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const data::LineVector read{data::readMatrixFile(crlf + "\r\n\n")};
    EXPECT_EQ(data::cellText(read, 3, 7), "15-8");
    EXPECT_EQ(data::cellText(read, 4, 1), "5-40");
    // The last row was not edited, so its values show that the mark at the start and the changed
    // line ends shifted nothing.
    EXPECT_EQ(data::cellText(read, 39, 38), "1-2");
    EXPECT_EQ(data::cellText(read, 39, 39), "0");
}

TEST(MatrixFile, RefusesTheFirstFaultWithItsLineAndColumn) {
    struct Case {
        const char* name;
        std::function<void(Grid&)> spoil;
        // Both count from 1; column 0 stands for a fault of the whole line, such as a missing or
        // an extra one.
        int line, column;
        const char* message;
    };
    const Case cases[] = {
        {"too few lines", [](Grid& g) { g.pop_back(); }, 39, 0, "строка 39: файл кончился"},
        {"a line too many", [](Grid& g) { g.push_back(g.back()); }, 40, 0, "строка 40: лишняя строка"},
        {"a cell missing", [](Grid& g) { g[4].pop_back(); }, 5, 39,
         "строка 5, столбец 39: в строке 38 клеток"},
        {"a cell too many", [](Grid& g) { g[4].push_back("0"); }, 5, 40,
         "строка 5, столбец 40: в строке больше 39"},
        {"an empty line", [](Grid& g) { g[6] = {""}; }, 7, 0, "строка 7: пустая строка"},
        {"an empty cell", [](Grid& g) { at(g, 2, 9) = ""; }, 2, 9, "строка 2, столбец 9: пустая клетка"},
        {"a number past 40", [](Grid& g) { at(g, 8, 3) = "3-41"; }, 8, 3, "номер принципа 41 вне 1...40"},
        {"the number 0", [](Grid& g) { at(g, 8, 3) = "0-3"; }, 8, 3, "номер принципа 0 вне 1...40"},
        {"not a number", [](Grid& g) { at(g, 9, 1) = "1-x"; }, 9, 1, "«1-x» — ожидались номера"},
        {"a dangling dash", [](Grid& g) { at(g, 9, 1) = "12-"; }, 9, 1, "«12-» — ожидались номера"},
        {"three digits", [](Grid& g) { at(g, 9, 1) = "100"; }, 9, 1, "«100» — ожидались номера"},
        {"a repeated number", [](Grid& g) { at(g, 10, 2) = "4-4"; }, 10, 2, "номер принципа 4 повторен"},
        {"five numbers", [](Grid& g) { at(g, 1, 2) = "1-2-3-4-5"; }, 1, 2, "больше четырех"},
        {"a filled diagonal", [](Grid& g) { at(g, 12, 12) = "7"; }, 12, 12,
         "строка 12, столбец 12: на диагонали"},
        {"two faults", [](Grid& g) { at(g, 20, 1) = "99", at(g, 3, 30) = "x"; }, 3, 30,
         "строка 3, столбец 30"},
        {"bytes off ASCII", [](Grid& g) { at(g, 2, 1) = "\xD0\xB0\x01"; }, 2, 1, "«???» — ожидались номера"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh grid, because spoil changes it in place and an earlier fault
        // would be reported instead.
        Grid grid = validGrid();
        c.spoil(grid);
        try {
            data::readMatrixFile(fileOf(grid));
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const data::MatrixFileError& error) {
            EXPECT_EQ(error.line(), c.line) << c.name;
            EXPECT_EQ(error.column(), c.column) << c.name;
            EXPECT_NE(std::string(error.what()).find(cp(c.message)), std::string::npos)
                << c.name << ": " << cp1251::toUtf8(error.what());
        }
    }
}

TEST(MatrixFile, AnEmptyFileLacksItsFirstLine) {
    for (const char* text : {"", "\n\n", "\xEF\xBB\xBF"}) {
        try {
            data::readMatrixFile(text);
            ADD_FAILURE() << "accepted";
        } catch (const data::MatrixFileError& error) {
            EXPECT_EQ(error.line(), 1);
        }
    }
}

TEST(PairList, ReadsBothFormsCommentsAndBlankLines) {
    const std::vector<data::ListedPair> pairs =
        data::readPairList("# the pairs of one problem\n"
                           "1 3\n"
                           "\n"
                           "  14:27   # strength against reliability\r\n"
                           "\t9 : 10\n"
                           "2 5 \r\n"
                           "39\t1");
    // The loop below indexes expected by the number of pairs, so a longer result must stop the
    // test here.
    ASSERT_EQ(pairs.size(), 5u);
    const int expected[][3] = {{1, 3, 2}, {14, 27, 4}, {9, 10, 5}, {2, 5, 6}, {39, 1, 7}};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        EXPECT_EQ(pairs[i].improving, expected[i][0]);
        EXPECT_EQ(pairs[i].worsening, expected[i][1]);
        EXPECT_EQ(pairs[i].line, expected[i][2]);
    }
    // A list without pairs is not an error; the result is just empty.
    EXPECT_TRUE(data::readPairList("").empty());
    EXPECT_TRUE(data::readPairList("# nothing\n\n   \n").empty());
}

TEST(PairList, RefusesTheFirstFaultyLineNamingIt) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {"1 3\n13\n", 2, "строка 2: «13» — ожидалась пара «R C» или «R:C»"},
        {"1 3 5", 1, "строка 1: «1 3 5» — ожидалась пара"},
        {"1-3", 1, "«1-3» — ожидалась пара"},
        {"1:", 1, "«1:» — ожидалась пара"},
        {":3", 1, "«:3» — ожидалась пара"},
        {"a b", 1, "«a b» — ожидалась пара"},
        {"1 3\n\n# x\n1 40\n", 4, "строка 4: показателя 40 нет, номера показателей 1...39"},
        {"0:5", 1, "показателя 0 нет"},
        {"99999999999 1", 1, "показателя с таким номером нет"},
        {"1 2\n2 x\n3 y\n", 2, "строка 2: «2 x»"},
    };
    for (const Case& c : cases) {
        try {
            data::readPairList(cp(c.text));
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const data::PairListError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text;
            // Both sides are Windows-1251 here; the expected text is only a part of the message,
            // so some cases leave out the line prefix.
            EXPECT_NE(std::string(error.what()).find(cp(c.message)), std::string::npos)
                << c.text << ": " << cp1251::toUtf8(error.what());
        }
    }
}

} // namespace
