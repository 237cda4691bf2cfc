// The collection of contradictions: which pairs it takes, and its stored text read back and refused.
#include "data/Collection.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using data::Collection;
using data::Contradiction;
using data::StoredProblem;

// The first `count` collectable pairs, row by row.
std::vector<Contradiction> collectablePairs(std::size_t count) {
    // Both loops test the size, so the search ends as soon as enough pairs are found, and a count
    // beyond what the matrix holds gives a shorter list. The order is fixed, so the list for 201
    // is the list for 200 with one more pair at its end; the test of the limit relies on this.
    std::vector<Contradiction> pairs;
    for (int improving = 1; improving <= 39 && pairs.size() < count; ++improving)
        for (int worsening = 1; worsening <= 39 && pairs.size() < count; ++worsening)
            if (data::checkPair({improving, worsening}) == data::PairCheck::Collectable)
                pairs.push_back({improving, worsening});
    return pairs;
}

// The results of add are not looked at, so a count above 200 would give a collection of 200. Tests
// that need 201 pairs take them from collectablePairs.
Collection firstPairs(std::size_t count) {
    Collection collection;
    for (const Contradiction& pair : collectablePairs(count))
        collection.add(pair);
    return collection;
}

// Writes pairs in the form of the stored pair lines, for example "1 3" and a line break. The same
// text therefore serves to compare collections and to build the body of a stored file.
std::string pairLines(const std::vector<Contradiction>& pairs) {
    std::string text;
    for (const Contradiction& pair : pairs)
        text += std::to_string(pair.improving) + " " + std::to_string(pair.worsening) + "\n";
    return text;
}

std::string pairLines(const Collection& collection) {
    return pairLines(collection.pairs());
}

// The checks have an order of precedence: 5/5 holds no principles either, but is reported as
// Diagonal and not as EmptyCell. Numbers outside 1 to 39 give OutOfRange on either side, including
// negative ones.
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
    // Pairs stay in the order of adding, 14 7 before 1 3, and the three refused calls have left
    // nothing behind.
    EXPECT_EQ(pairLines(collection), "14 7\n1 3\n3 1\n");

    EXPECT_TRUE(collection.remove({1, 3}));
    // The result tells whether something was removed, so a second call for the same pair answers
    // false and does no harm.
    EXPECT_FALSE(collection.remove({1, 3}));
    EXPECT_EQ(pairLines(collection), "14 7\n3 1\n");
    collection.clear();
    EXPECT_TRUE(collection.empty());
}

std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

// Control characters become blanks one for one: in "a\nb\r\nc\td" the CR LF gives two blanks,
// hence "a b  c d". The text with a NUL is built with an explicit length of 5, as the literal
// would otherwise end at the NUL. In the last row 199 letters, two blanks and a letter are cut to
// 200, which leaves one blank at the end. The trimming after the cut removes it, and 199 remain.
TEST(CollectionModel, KeepsTheUsersTextsAsOneTrimmedBoundedLine) {
    const struct {
        const char* name;
        std::string text;
        std::size_t capacity;
        std::string kept;
    } cases[] = {
        {"as typed", cp("если …, то …, но …"), 200, cp("если …, то …, но …")},
        {"blanks at the ends", "  a b \t", 200, "a b"},
        {"line breaks and tabs", "a\nb\r\nc\td", 200, "a b  c d"},
        {"other control characters", std::string("a\0b\x1F\x7F", 5), 200, "a b"},
        {"cut at the capacity", std::string(250, 'x'), 200, std::string(200, 'x')},
        {"cut, then trimmed", std::string(199, 'x') + "  y", 200, std::string(199, 'x')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::keptText(c.text, c.capacity), c.kept) << c.name;
}

TEST(CollectionModel, APairsNoteGoesWithItAndTheProblemStays) {
    Collection collection;
    collection.add({1, 3});
    collection.add({14, 7});
    EXPECT_FALSE(collection.hasTexts());
    // The blanks at both ends are dropped before the note is kept. The next call passes the
    // trimmed text and gets false, so the comparison is made with what is kept, and true means
    // that something changed.
    EXPECT_TRUE(collection.setNote({14, 7}, cp(" стрела длиннее — кран неустойчивее ")));
    EXPECT_FALSE(collection.setNote({14, 7}, cp("стрела длиннее — кран неустойчивее"))) << "the same as kept";
    EXPECT_FALSE(collection.setNote({3, 1}, "x")) << "a pair not there";
    EXPECT_EQ(collection.note({14, 7}), cp("стрела длиннее — кран неустойчивее"));
    EXPECT_EQ(collection.note({1, 3}), "");
    // An empty string comes back for a pair that has no note and for a pair that is not in the
    // collection. A caller who needs to tell these apart must look at the pairs.
    EXPECT_EQ(collection.note({3, 1}), "");
    EXPECT_TRUE(collection.hasTexts());
    // A text that is too long is cut here, not refused: of the 1200 characters kProblemCapacity
    // are kept. Reading a stored file is stricter and refuses such a text as TextTooLong.
    EXPECT_TRUE(collection.setProblem(std::string(1200, 'z')));
    EXPECT_EQ(collection.problem().size(), data::kProblemCapacity);

    // Removing the first pair moves the second one forward. Its note must move along, which would
    // fail if notes were found by an old position.
    collection.remove({1, 3});
    EXPECT_EQ(collection.note({14, 7}), cp("стрела длиннее — кран неустойчивее"))
        << "notes keep to their pairs";
    // Removal drops the note together with the pair, so the pair added next has no memory of it.
    collection.remove({14, 7});
    collection.add({14, 7});
    EXPECT_EQ(collection.note({14, 7}), "") << "a pair added again starts without a note";
    collection.setNote({14, 7}, "x");
    collection.clear();
    // empty() speaks of the pairs alone: it is true here although the problem's text is still
    // kept. Code that decides whether there is anything to save has to ask hasTexts() as well.
    EXPECT_TRUE(collection.empty());
    EXPECT_EQ(collection.problem().size(), data::kProblemCapacity);
}

TEST(CollectionModel, TakesAtMost200Pairs) {
    Collection collection = firstPairs(200);
    ASSERT_EQ(collection.size(), 200u);
    const Contradiction last = collection.pairs().back();
    // The longer list starts with the same 200 pairs, so its last entry is a collectable pair that
    // the full collection does not hold yet. That leaves the limit as the one reason to refuse it.
    const Contradiction next = collectablePairs(201).back();
    EXPECT_EQ(collection.add(next), Collection::AddResult::Full);
    // In a full collection a pair already held is still answered with AlreadyThere, so the search
    // for a duplicate takes precedence over the limit.
    EXPECT_EQ(collection.add(last), Collection::AddResult::AlreadyThere);
    EXPECT_EQ(collection.size(), 200u);
}

TEST(StoredFormat, GivesThePairsBackInTheirOrder) {
    // The counts cover the empty collection, a single pair, a few pairs and the largest size
    // allowed.
    for (const std::size_t count : {0u, 1u, 3u, 200u}) {
        const Collection collection = firstPairs(count);
        const std::string text = data::serializeCollection(collection);
        const data::ParsedCollection parsed = data::parseCollection(text);
        EXPECT_EQ(parsed.problem, StoredProblem::None) << count;
        EXPECT_EQ(pairLines(parsed.collection), pairLines(collection)) << count;
    }
    // 21 is the length of the header line with its line break: 18 characters for the name, a
    // blank, the version digit and the break.
    EXPECT_EQ(data::serializeCollection(firstPairs(1)).substr(0, 21), "tarvosk-collection 1\n");
}

// Version 2 only where there is a text to keep; the texts come back as they were, whatever
// characters of the format's own they hold.
TEST(StoredFormat, GivesTheProblemAndTheNotesBackInVersion2) {
    Collection collection = firstPairs(3);
    const std::vector<Contradiction> pairs = collection.pairs();
    // The problem contains a colon, a hash sign and the word end, which have a meaning of their
    // own in the format. They must come back unchanged, because behind the colon of its line a
    // text is no longer read as format.
    const std::string problem = cp("Задача: «кран» # не комментарий; end — не конец");
    const std::string note = cp("если L ↑, то M ↑: кран опрокидывается");
    collection.setProblem(problem);
    collection.setNote(pairs[1], note);
    // The note is exactly the word that closes a file. The first pair is left without a note, so
    // the test also shows that notes do not slip from one pair to another.
    collection.setNote(pairs[2], "end");
    const std::string text = data::serializeCollection(collection);
    EXPECT_EQ(text.substr(0, 21), "tarvosk-collection 2\n");
    // The collection keeps its texts in Windows-1251 and the stored form is UTF-8, so the problem
    // is converted before it is searched for.
    EXPECT_NE(text.find("problem: " + cp1251::toUtf8(problem) + "\n"), std::string::npos) << text;
    const data::ParsedCollection parsed = data::parseCollection(text);
    ASSERT_EQ(parsed.problem, StoredProblem::None) << text;
    EXPECT_EQ(pairLines(parsed.collection), pairLines(collection));
    EXPECT_EQ(parsed.collection.problem(), problem);
    EXPECT_EQ(parsed.collection.note(pairs[0]), "");
    EXPECT_EQ(parsed.collection.note(pairs[1]), note);
    EXPECT_EQ(parsed.collection.note(pairs[2]), "end");
    // Writing the parsed collection again must give the same bytes, so reading and saving an
    // untouched file does not alter it.
    EXPECT_EQ(data::serializeCollection(parsed.collection), text);

    // Setting an empty text removes it. Once the problem and the notes are empty the version falls
    // back to 1, and the result equals that of a collection that never had texts.
    collection.setProblem("");
    for (const Contradiction& pair : pairs)
        collection.setNote(pair, "");
    EXPECT_EQ(data::serializeCollection(collection), data::serializeCollection(firstPairs(3)))
        << "without texts, version 1 as before";
}

// Reading is more lenient than writing. Having no bytes counts as an empty collection and not as a
// cut file, "01 03" is the pair 1 3, and a repeated pair is skipped without complaint. After the
// closing line, comments and blank lines are still accepted, whereas another pair there is refused
// in the test of damaged texts. A note is taken under a version 1 header too.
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
        {"version 2 without texts", "tarvosk-collection 2\n1 3\nend\n", "1 3\n"},
        {"a note in a version 1 file", "tarvosk-collection 1\n1 3: x\nend\n", "1 3\n"},
    };
    for (const auto& c : cases) {
        const data::ParsedCollection parsed = data::parseCollection(c.text);
        EXPECT_EQ(parsed.problem, StoredProblem::None) << c.name;
        EXPECT_EQ(pairLines(parsed.collection), c.pairs) << c.name;
    }
}

// The first colon separates the pair from its note and later ones belong to the note, so "1 3: а:
// б" gives "а: б". When a pair is repeated, the first line that has a note sets it: "1 3" alone
// leaves it open, "первая" fills it and "вторая" is ignored. A character outside Windows-1251
// becomes a question mark and does not make the file unreadable.
TEST(StoredFormat, ReadsTheTextsAPersonMayWrite) {
    const std::string header = "tarvosk-collection 2\n";
    const struct {
        const char* name;
        std::string text;
        const char* problem; // UTF-8
        const char* note;    // of the pair 1 -> 3
    } cases[] = {
        {"blanks around the colon and the text", header + "problem:   задача  \n1 3 :  если …  \nend\n",
         "задача", "если …"},
        {"a colon inside the note", header + "1 3: а: б\nend\n", "", "а: б"},
        {"an empty problem and note", header + "problem:\n1 3:\nend\n", "", ""},
        {"a pair twice: the first note written", header + "1 3\n1 3: первая\n1 3: вторая\nend\n", "",
         "первая"},
        {"a character beyond Windows-1251", header + "1 3: ≥ 5 Ω\nend\n", "", "? 5 ?"},
        {"tabs inside", header + "1 3: a\tb\nend\n", "", "a b"},
        {"CR LF", "tarvosk-collection 2\r\nproblem: п\r\n1 3: н\r\nend\r\n", "п", "н"},
    };
    for (const auto& c : cases) {
        const data::ParsedCollection parsed = data::parseCollection(c.text);
        // ASSERT, because a refused text returns an empty collection and the comparisons below
        // would then say nothing about the texts.
        ASSERT_EQ(parsed.problem, StoredProblem::None) << c.name;
        EXPECT_EQ(parsed.collection.problem(), cp(c.problem)) << c.name;
        EXPECT_EQ(parsed.collection.note({1, 3}), cp(c.note)) << c.name;
    }
}

TEST(StoredFormat, RefusesADamagedOrForeignTextWithItsReason) {
    const std::string header = "tarvosk-collection 1\n";
    // The closing line with its break is 4 bytes. Cutting 6 also takes the break and the last
    // digit of the last pair, while cutting 4 leaves the pair lines whole. The line expected for
    // both cuts depends on how many lines serializeCollection writes, so a change to its layout
    // changes that number.
    const std::string full = data::serializeCollection(firstPairs(3));
    const struct {
        const char* name;
        std::string text;
        StoredProblem problem;
        int line;
        // Filled for an empty cell and for a diagonal pair, where the numbers are valid but the
        // matrix recommends nothing. For the other reasons it keeps its default value.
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
        {"a later version", "tarvosk-collection 3\n1 3\nend\n", StoredProblem::NewerVersion, 1, {}},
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
        {"a note over 200 characters",
         header + "1 3: " + std::string(201, 'x') + "\nend\n",
         StoredProblem::TextTooLong,
         2,
         {}},
        {"a note of 200 Cyrillic letters and more",
         header + "1 3: " +
             [] {
                 // Built in a loop because the string constructor repeats a single char, and this
                 // letter takes two bytes in UTF-8. The result is 201 letters in 402 bytes, one
                 // letter over the limit for a note.
                 std::string letters;
                 for (int i = 0; i < 201; ++i)
                     letters += "ж";
                 return letters;
             }() +
             "\nend\n",
         StoredProblem::TextTooLong,
         2,
         {}},
        {"a problem over 1000 characters",
         header + "problem: " + std::string(1001, 'x') + "\nend\n",
         StoredProblem::TextTooLong,
         2,
         {}},
        {"a note in Windows-1251", header + "1 3: \xE5\xF1\xEB\xE8\nend\n", StoredProblem::NotUtf8, 2, {}},
        {"a problem cut inside a letter", header + "problem: \xD0\nend\n", StoredProblem::NotUtf8, 2, {}},
        {"two problems", header + "problem: а\n1 3\nproblem: б\nend\n", StoredProblem::SecondProblem, 4, {}},
        {"three numbers and a note", header + "1 3 5: x\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"a note without its pair", header + ": x\nend\n", StoredProblem::WrongNumbers, 2, {}},
        {"a note on an empty cell", header + "1 2: x\nend\n", StoredProblem::EmptyCell, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        const data::ParsedCollection parsed = data::parseCollection(c.text);
        EXPECT_EQ(parsed.problem, c.problem) << c.name;
        EXPECT_EQ(parsed.line, c.line) << c.name;
        EXPECT_EQ(parsed.pair, c.pair) << c.name;
        // A refused text gives no pairs at all, even when correct ones came before the faulty
        // line, as with "1 3" before "1 40". A caller never receives half a collection and can
        // rely on the reported problem alone.
        EXPECT_TRUE(parsed.collection.empty()) << c.name;
    }
}

} // namespace
