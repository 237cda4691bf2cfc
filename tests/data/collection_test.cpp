// The collection of contradictions: which pairs it takes, and its stored text read back and refused.
#include "data/Collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using data::Collection;
using data::Contradiction;
using data::StoredProblem;

// The first `count` collectable pairs, row by row.
std::vector<Contradiction> collectablePairs(std::size_t count) {
    std::vector<Contradiction> pairs;
    for (int improving = 1; improving <= 39 && pairs.size() < count; ++improving)
        for (int worsening = 1; worsening <= 39 && pairs.size() < count; ++worsening)
            if (data::checkPair({improving, worsening}) == data::PairCheck::Collectable)
                pairs.push_back({improving, worsening});
    return pairs;
}

Collection firstPairs(std::size_t count) {
    Collection collection;
    for (const Contradiction& pair : collectablePairs(count))
        collection.add(pair);
    return collection;
}

std::string pairLines(const std::vector<Contradiction>& pairs) {
    std::string text;
    for (const Contradiction& pair : pairs)
        text += std::to_string(pair.improving) + " " + std::to_string(pair.worsening) + "\n";
    return text;
}

std::string pairLines(const Collection& collection) {
    return pairLines(collection.pairs());
}

TEST(CollectablePair, IsAMatrixCellThatRecommendsPrinciples) {
    const struct {
        Contradiction pair;
        data::PairCheck check;
    } cases[] = {
        {{1, 3}, data::PairCheck::Collectable},   // 8-15-29-34
        {{39, 38}, data::PairCheck::Collectable}, // the last row, read by its own header
        {{10, 1}, data::PairCheck::Collectable},  // row 10, not row 1
        {{1, 2}, data::PairCheck::EmptyCell},     {{5, 5}, data::PairCheck::Diagonal},
        {{0, 3}, data::PairCheck::OutOfRange},    {{3, 40}, data::PairCheck::OutOfRange},
        {{-1, 3}, data::PairCheck::OutOfRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::checkPair(c.pair), c.check) << c.pair.improving << " " << c.pair.worsening;
}

TEST(CollectionModel, KeepsDistinctPairsInTheOrderAdded) {
    Collection collection;
    EXPECT_EQ(collection.add({14, 7}), Collection::AddResult::Added);
    EXPECT_EQ(collection.add({1, 3}), Collection::AddResult::Added);
    EXPECT_EQ(collection.add({3, 1}), Collection::AddResult::Added); // the other way round is another pair
    EXPECT_EQ(collection.add({1, 3}), Collection::AddResult::AlreadyThere);
    EXPECT_EQ(collection.add({1, 2}), Collection::AddResult::NotCollectable);
    EXPECT_EQ(collection.add({2, 2}), Collection::AddResult::NotCollectable);
    EXPECT_EQ(pairLines(collection), "14 7\n1 3\n3 1\n");

    EXPECT_TRUE(collection.remove({1, 3}));
    EXPECT_FALSE(collection.remove({1, 3}));
    EXPECT_EQ(pairLines(collection), "14 7\n3 1\n");
    collection.clear();
    EXPECT_TRUE(collection.empty());
}

TEST(CollectionModel, TakesAtMost200Pairs) {
    Collection collection = firstPairs(200);
    ASSERT_EQ(collection.size(), 200u);
    const Contradiction last = collection.pairs().back();
    const Contradiction next = collectablePairs(201).back();
    EXPECT_EQ(collection.add(next), Collection::AddResult::Full);
    EXPECT_EQ(collection.add(last), Collection::AddResult::AlreadyThere);
    EXPECT_EQ(collection.size(), 200u);
}

TEST(StoredFormat, GivesThePairsBackInTheirOrder) {
    for (const std::size_t count : {0u, 1u, 3u, 200u}) {
        const Collection collection = firstPairs(count);
        const std::string text = data::serializeCollection(collection);
        const data::ParsedCollection parsed = data::parseCollection(text);
        EXPECT_EQ(parsed.problem, StoredProblem::None) << count;
        EXPECT_EQ(pairLines(parsed.collection), pairLines(collection)) << count;
    }
    EXPECT_EQ(data::serializeCollection(firstPairs(1)).substr(0, 21), "tarvosk-collection 1\n");
}

TEST(StoredFormat, ReadsWhatAPersonMayWrite) {
    const struct {
        const char* name;
        std::string text;
        const char* pairs;
    } cases[] = {
        {"no bytes at all", "", ""},
        {"header and end only", "tarvosk-collection 1\nend\n", ""},
        {"comments and blank lines",
         "tarvosk-collection 1\n# мои пары\n\n1 3\n  # ещё\n14 7\nend\n# конец\n\n", "1 3\n14 7\n"},
        {"blanks and tabs around the numbers", "tarvosk-collection 1\n  1\t 3 \n01 03\nend\n", "1 3\n"},
        {"CR LF line breaks", "tarvosk-collection 1\r\n1 3\r\nend\r\n", "1 3\n"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBFtarvosk-collection 1\n1 3\nend\n", "1 3\n"},
        {"a pair twice counts once", "tarvosk-collection 1\n1 3\n14 7\n1 3\nend\n", "1 3\n14 7\n"},
    };
    for (const auto& c : cases) {
        const data::ParsedCollection parsed = data::parseCollection(c.text);
        EXPECT_EQ(parsed.problem, StoredProblem::None) << c.name;
        EXPECT_EQ(pairLines(parsed.collection), c.pairs) << c.name;
    }
}

TEST(StoredFormat, RefusesADamagedOrForeignTextWithItsReason) {
    const std::string header = "tarvosk-collection 1\n";
    const std::string full = data::serializeCollection(firstPairs(3));
    const struct {
        const char* name;
        std::string text;
        StoredProblem problem;
        int line;
        Contradiction pair;
    } cases[] = {
        {"cut inside a pair line", full.substr(0, full.size() - 6), StoredProblem::Truncated, 6, {}},
        {"cut before the closing line", full.substr(0, full.size() - 4), StoredProblem::Truncated, 6, {}},
        {"cut inside the header", "tarvosk-coll", StoredProblem::Truncated, 1, {}},
        {"closing line without its line break", header + "1 3\nend", StoredProblem::Truncated, 3, {}},
        {"NUL bytes", header + std::string("1 3\n\0\0\0\nend\n", 12), StoredProblem::Binary, 0, {}},
        {"an image", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", StoredProblem::Binary, 0, {}},
        {"no header", "1 3\nend\n", StoredProblem::Foreign, 1, {}},
        {"another program's text", "[Desktop Entry]\nName=x\n", StoredProblem::Foreign, 1, {}},
        {"header without a version", "tarvosk-collection\nend\n", StoredProblem::Foreign, 1, {}},
        {"a later version", "tarvosk-collection 2\n1 3\nend\n", StoredProblem::NewerVersion, 1, {}},
        {"a number past 39", header + "1 3\n1 40\nend\n", StoredProblem::WrongNumbers, 3, {}},
        {"a zero", header + "0 3\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"one number", header + "13\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"three numbers", header + "1 3 5\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"a sign", header + "+1 3\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"words", header + "один три\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"a pair after the closing line", header + "end\n1 3\n", StoredProblem::WrongNumbers, 3, {}},
        {"an empty cell", header + "1 3\n1 2\nend\n", StoredProblem::EmptyCell, 3, {1, 2}},
        {"a diagonal pair", header + "7 7\nend\n", StoredProblem::Diagonal, 2, {7, 7}},
        {"201 pairs",
         header + pairLines(collectablePairs(201)) + "end\n",
         StoredProblem::TooManyPairs,
         202,
         {}},
    };
    for (const auto& c : cases) {
        const data::ParsedCollection parsed = data::parseCollection(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.name;
        EXPECT_EQ(parsed.line, c.line) << c.name;
        EXPECT_EQ(parsed.pair, c.pair) << c.name;
        EXPECT_TRUE(parsed.collection.empty()) << c.name;
    }
}

} // namespace
