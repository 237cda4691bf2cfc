// Russian word forms: which words of a text a query word meets, where, and how far apart two words are.
#include "data/WordForms.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks how Russian words are split into forms, matched by form or by beginning, located in a
// text and compared by edit distance. The literals are UTF-8 while the data functions work on
// Windows-1251, so Cyrillic goes through cp first and positions then count one byte per letter.
// match compares a one-word query with a one-word text; the later tests go on to whole texts and
// lists of texts.
std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

data::WordMatch match(const char* query, const char* word) {
    const std::vector<data::WordForm> q = data::wordForms(cp(query));
    const std::vector<data::WordForm> w = data::wordForms(cp(word));
    // Only one word on each side is compared. If either literal splits into none or several, the
    // answer is None, so q[0] and w[0] are never read from an empty vector.
    return q.size() == 1 && w.size() == 1 ? data::matchWord(q[0], w[0]) : data::WordMatch::None;
}

TEST(WordForms, AQueryWordMeetsTheFormsOfAWordAndTheWordsItBegins) {
    using data::WordMatch;
    // Each row runs one way, query against word. Start needs the query to be the beginning of the
    // word, as темп in Температура whatever the capitals; ператур stands only inside it and gives
    // None, and so does the longer температурами against Темп.
    const struct {
        const char* name;
        const char* query;
        const char* word;
        WordMatch expected;
    } cases[] = {
        {"another case of a noun", "трение", "трения", WordMatch::Form},
        {"adjective and noun of one root", "надежный", "Надежность", WordMatch::Form},
        {"comparative and short form", "тяжелее", "тяжел", WordMatch::Form},
        {"plural of a verb's form", "изнашивается", "изнашиваются", WordMatch::Form},
        {"a stem the stemmer cuts short", "время", "времени", WordMatch::Form},
        {"the same, the other way round", "объема", "объем", WordMatch::Form},
        {"capitals", "ТРЕНИЕ", "трения", WordMatch::Form},
        {"ё typed for е", "освещённость", "Освещенности", WordMatch::Form},
        {"the start of a word, as before", "темп", "Температура", WordMatch::Start},
        {"a word that only shares a short stem", "объем", "объекта", WordMatch::None},
        {"another root", "износ", "изнашивается", WordMatch::None},
        {"a slip in the word is no form of it", "надежнсть", "надежность", WordMatch::None},
        {"inside a word", "ператур", "Температура", WordMatch::None},
        {"longer than the word and no form of it", "температурами", "Темп", WordMatch::None},
        {"Latin words by their start", "pdf", "PDFview", WordMatch::Start},
        {"digits", "22", "220", WordMatch::Start},
    };
    // The rows share one check, so the row's name in the message tells which of them failed.
    for (const auto& c : cases)
        EXPECT_EQ(match(c.query, c.word), c.expected) << c.name;
}

TEST(WordForms, WordsKeepTheirPlaceInTheTextForHighlighting) {
    // In Windows-1251 bytes Трение takes 0 to 5, the space 6 and the bracket 7, so трения starts
    // at 8. The lone и is at 16, темп at 19 to 22 between its quotes, the dash at 25 and ТРЕНИЮ at
    // 27 to 32.
    const std::string text = cp("Трение (трения) и «темп» — ТРЕНИЮ");
    const std::vector<data::WordForm> forms = data::wordForms(text);
    // Fatal on failure, because elements 1 and 4 are read next. The lone и counts as a word too,
    // which makes five.
    ASSERT_EQ(forms.size(), 5u);
    EXPECT_EQ(forms[1].position, 8u);
    EXPECT_EQ(forms[1].length, 6u);
    // The form holds the word in small letters although the text has capitals.
    EXPECT_EQ(forms[4].word, cp("трению"));

    const std::vector<data::TextRange> hits = data::wordFormHits(text, data::wordForms(cp("трение темп")));
    // Start and length of each hit, in the order of the text and not of the query: темп falls
    // between the forms of трение. The и meets neither query word and gives no range.
    const std::vector<data::TextRange> expected = {{0, 6}, {8, 6}, {19, 4}, {27, 6}};
    EXPECT_EQ(hits, expected);
    // A query without words marks nothing, although the same query keeps every text in the list
    // search.
    EXPECT_TRUE(data::wordFormHits(text, {}).empty());
}

TEST(WordForms, ATextMatchesWhenEveryQueryWordMeetsOneOfItsWords) {
    const std::vector<std::string> texts = {cp("Потери энергии на трение"), cp("Трение скольжения"),
                                            cp("Потери времени")};
    // The result holds ascending indices into texts.
    EXPECT_EQ(data::textsMatchingForms(texts, cp("трения")), (std::vector<int>{0, 1}));
    // Every query word must be met: потерь meets texts 0 and 2, трения meets 0 and 1, so 0 alone
    // remains.
    EXPECT_EQ(data::textsMatchingForms(texts, cp("потерь трения")), (std::vector<int>{0}));
    // Text 0 lacks времени and text 2 lacks энергии, so no single text has all three words.
    EXPECT_EQ(data::textsMatchingForms(texts, cp("потеря времени энергии")), (std::vector<int>{}));
    EXPECT_EQ(data::textsMatchingForms(texts, cp(" ,.- ")), (std::vector<int>{0, 1, 2}))
        << "no words keep all";
    // Must answer the same two queries as textsMatchingForms does, and a second search on the same
    // object must still work.
    const data::SearchableTexts searchable(texts);
    EXPECT_EQ(searchable.matching(cp("трения")), (std::vector<int>{0, 1})) << "the forms made once";
    EXPECT_EQ(searchable.matching(cp("потерь трения")), (std::vector<int>{0}));
}

TEST(WordForms, AnyBytesAreWordsOrSeparatorsAndNothingElse) {
    std::string text;
    // Repeating the run puts byte 255 next to byte 0, a pair of neighbours that a single round
    // would not contain.
    for (int round = 0; round < 3; ++round)
        for (int byte = 0; byte < 256; ++byte)
            text += static_cast<char>(byte);
    const std::vector<data::WordForm> forms = data::wordForms(text);
    // With no forms the loop below would pass without checking anything.
    ASSERT_FALSE(forms.empty());
    for (const data::WordForm& form : forms) {
        EXPECT_LE(form.position + form.length, text.size());
        EXPECT_FALSE(form.stem.empty());
        // Fails only for a stem made up entirely of question marks; one other character is enough
        // to pass.
        EXPECT_NE(form.stem.find_first_not_of('?'), std::string::npos) << "a stem came back unconverted";
    }
    EXPECT_EQ(data::wordStem(""), "");
}

TEST(WordForms, FunctionWordsAreTheCommonOnesOnly) {
    for (const char* word : {"и", "не", "при", "который", "чтобы"})
        EXPECT_TRUE(data::isFunctionWord(cp(word))) << word;
    // Short words with a meaning of their own, such as вес, must not count, and neither must the
    // empty string.
    for (const char* word : {"сила", "вес", "износ", ""})
        EXPECT_FALSE(data::isFunctionWord(cp(word))) << word;
}

TEST(WordForms, EditDistanceCountsInsertionsDeletionsAndReplacements) {
    // Letters are compared as single Windows-1251 bytes. Swapping two neighbours is no single
    // step, so ab to ba costs 2. From длина to площадь the л and the а stay, three letters are
    // replaced and two added, which makes 5.
    const struct {
        const char* a;
        const char* b;
        int distance;
    } cases[] = {
        {"надежность", "надежность", 0},
        {"надежнсть", "надежность", 1},
        {"скорасть", "скорость", 1},
        {"сила", "сило", 1},
        {"", "вес", 3},
        {"вес", "", 3},
        {"ab", "ba", 2},
        {"длина", "площадь", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::editDistance(cp(c.a), cp(c.b)), c.distance) << c.a << " / " << c.b;
}

} // namespace
