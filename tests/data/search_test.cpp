// Finding parameters by the start of their words: case, "ё" as "е", and word starts only.
#include "data/Lookup.h"
#include "data/TextSearch.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

// The numbers of the parameters whose names hold every word of the query.
std::vector<int> parametersFound(const char* utf8Query) {
    // Split once and kept for later calls. The list is UTF-8, so each name is converted below
    // before it is matched with the Windows-1251 words.
    static const std::vector<std::string> entries = text::splitLines(data::parameterListText());
    const std::vector<std::string> words = data::searchWords(cp1251::fromUtf8(utf8Query));
    std::vector<int> found;
    // The first four bytes of an entry are its number, as in " 9. " and "10. "; cutting them
    // leaves the name.
    for (int number = 1; number <= data::kParameterCount; ++number)
        if (data::matchesAllWords(cp1251::fromUtf8(std::string(entries[number - 1]).substr(4)), words))
            found.push_back(number);
    return found;
}

TEST(TextSearch, FindsParametersByTheStartOfAnyWordOfTheirNames) {
    // "вес подв" finds 1 but not 2, because "неподвижного" holds "подв" inside the word and not at
    // its start. The expected numbers are in ascending order, as parametersFound collects them.
    const struct {
        const char* name;
        const char* query;
        std::vector<int> found;
    } cases[] = {
        {"one word start", "темп", {17}},
        {"two words, each a start", "потер энерг", {22}},
        {"words in any order", "энерг потер", {22}},
        {"capitals", "ТЕМП", {17}},
        {"mixed case", "ТеМпЕрАтУрА", {17}},
        {"ё typed for е", "освещённость", {18}},
        {"Ё typed for Е", "ОСВЕЩЁН", {18}},
        {"several parameters", "вес", {1, 2}},
        {"all words must match", "вес подв", {1}},
        {"inside a word is no match", "ператур", {}},
        {"a word of its own, not the end of another", "неподв", {2, 4, 6, 8, 16, 20}},
        {"punctuation separates words", "потер,энерг", {22}},
        {"a word longer than any name", "температурами", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parametersFound(c.query), c.found) << c.name;
    // An empty query gives no words, and a condition on all words of an empty list holds for every
    // name.
    EXPECT_EQ(parametersFound("").size(), 39u) << "no words match every name";
}

TEST(TextSearch, WordsStartAfterQuotesAndHyphens) {
    const std::string text = cp1251::fromUtf8("Принцип \"матрешки\" и физико-химических");
    for (const char* word : {"матр", "хим", "физ", "принц"})
        EXPECT_TRUE(data::matchesAllWords(text, data::searchWords(cp1251::fromUtf8(word)))) << word;
    // "решки" is the end of "матрешки": the quote starts a word, a place inside it does not.
    EXPECT_FALSE(data::matchesAllWords(text, data::searchWords(cp1251::fromUtf8("решки"))));
}

} // namespace
