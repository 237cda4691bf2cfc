// The ranking of several contradictions: by how many cells, then by place in them, then by number.
#include "data/Lookup.h"
#include "data/Ranking.h"
#include "data/Texts.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Number, pair count and position sum of each ranked principle.
using Ranked = std::vector<std::array<int, 3>>;

// Checks how principles from several matrix cells are merged into one ranking. ranked() passes the
// cells to data::rankPrinciples and flattens each result to number, pair count and position sum,
// so whole rankings compare as plain arrays. Small hand-made cells pin the sort keys, and a full
// row of the real matrix then checks that no count is lost.
Ranked ranked(const std::vector<std::vector<int>>& cells) {
    Ranked result;
    for (const data::RankedPrinciple& principle : data::rankPrinciples(cells))
        result.push_back({principle.number, principle.pairCount, principle.positionSum});
    return result;
}

// Positions count from 1 within a cell. In the second case 29 stands third, second and second,
// giving 3 cells and a sum of 7, and it leads although 1 and 8 stand first in theirs. Averages
// only decide between equal cell counts, where comparing sums gives the same order.
TEST(Ranking, OrdersByCellsThenAveragePositionThenNumber) {
    const struct {
        const char* name;
        std::vector<std::vector<int>> cells;
        Ranked expected;
    } cases[] = {
        {"one pair keeps the cell's order",
         {{8, 15, 29, 34}},
         {{8, 1, 1}, {15, 1, 2}, {29, 1, 3}, {34, 1, 4}}},
        {"shared principles first, wherever they stand",
         {{8, 15, 29, 34}, {15, 29}, {1, 29}},
         {{29, 3, 7}, {15, 2, 3}, {1, 1, 1}, {8, 1, 1}, {34, 1, 4}}},
        {"more cells first, even from a later place",
         {{10, 35}, {2, 35}, {35, 10}},
         {{35, 3, 5}, {10, 2, 3}, {2, 1, 1}}},
        {"equal cells: the earlier average place first",
         {{10, 35}, {35, 10}, {35, 10}},
         {{35, 3, 4}, {10, 3, 5}}},
        {"equal cells and places: the lower number first", {{6, 4}, {4, 6}}, {{4, 2, 3}, {6, 2, 3}}},
        {"no pairs, no principles", {}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ranked(c.cells), c.expected) << c.name;
}

TEST(Ranking, RemovingAPairRanksTheRestAsIfItHadNeverBeenThere) {
    const std::vector<std::vector<int>> three = {{1, 19, 35, 39}, {2, 35}, {19, 32}};
    const std::vector<std::vector<int>> withoutFirst = {{2, 35}, {19, 32}};
    // 19 is second in the first cell and first in the third, so its sum is 3; 35 also has two
    // cells but a sum of 5. The outer parentheses keep the macro from splitting the argument at
    // the commas in the braces.
    EXPECT_EQ(ranked(three).front(), (std::array<int, 3>{19, 2, 3}));
    EXPECT_EQ(ranked(withoutFirst), (Ranked{{2, 1, 1}, {19, 1, 1}, {32, 1, 2}, {35, 1, 2}}));
}

TEST(Ranking, EveryCellOfARowCountsEachOfItsPrinciplesOnce) {
    const std::vector<std::string> matrix = text::splitLines(data::matrixText());
    data::LineVector lines{matrix};
    std::vector<std::vector<int>> cells;
    int numbersInCells = 0;
    for (int column = 1; column <= data::kParameterCount; ++column) {
        // The cells of row 23 are gathered column by column, and the size of each list is added up
        // as the total the ranking must account for.
        cells.push_back(data::cellPrinciples(data::cellText(lines, 23, column)));
        numbersInCells += static_cast<int>(cells.back().size());
    }
    const std::vector<data::RankedPrinciple> ranking = data::rankPrinciples(cells);
    int counted = 0;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        counted += ranking[i].pairCount;
        // The first entry has no predecessor, and i - 1 would wrap around at zero because i is
        // unsigned.
        if (i > 0) {
            EXPECT_GE(ranking[i - 1].pairCount, ranking[i].pairCount);
        }
    }
    // The pair counts must add up to the numbers read from the cells, so a principle dropped or
    // counted twice shows here.
    EXPECT_EQ(counted, numbersInCells);
    // Row 23 recommends 10 in 16 cells and 35 in 15, the two most frequent.
    ASSERT_GE(ranking.size(), 2u);
    EXPECT_EQ(ranking[0].number, 10);
    EXPECT_EQ(ranking[0].pairCount, 16);
    EXPECT_EQ(ranking[1].number, 35);
    EXPECT_EQ(ranking[1].pairCount, 15);
}

TEST(Ranking, ShareOfPairs) {
    // The expected bytes are Windows-1251. The blank after \xE2 and after \xE7 ends the escape,
    // which would otherwise take in a following digit.
    EXPECT_EQ(data::shareOfPairs(3, 4), "\xE2 3 \xE8\xE7 4"); // "в 3 из 4"
}

} // namespace
