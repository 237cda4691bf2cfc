// The reference window's articles and their search: what each holds, and words found in definitions and
// examples.
#include "data/Lookup.h"
#include "data/ReferenceArticles.h"
#include "data/TextSearch.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The articles are Windows-1251; the checks are written in UTF-8.
std::string joined(const std::vector<std::string>& lines) {
    // Each line, the last one too, gets a line break after it, so a string found in the result
    // lies within one article line unless it holds a break itself. No lines give an empty string.
    std::string text;
    for (const std::string& line : lines)
        text += cp1251::toUtf8(line) + "\n";
    return text;
}

std::string u8(const std::string& programText) {
    return cp1251::toUtf8(programText);
}

// The numbers of a page's articles that the query finds, searched as the window searches them.
std::vector<int> found(const std::vector<data::ReferenceArticle>& page, const char* utf8Query) {
    std::vector<std::string> texts;
    for (const data::ReferenceArticle& article : page)
        texts.push_back(cp1251::fromUtf8(joined(article.lines))); // as the window joins them
    // texts was filled in page order, so an index that textsMatching returns picks the same
    // article in page. The number is read from the article and not counted from the index.
    std::vector<int> numbers;
    for (int index : data::textsMatching(texts, cp1251::fromUtf8(utf8Query)))
        numbers.push_back(page[static_cast<std::size_t>(index)].number);
    return numbers;
}

bool holds(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// Folding goes byte by byte, so the argument has to be Windows-1251, where a letter is one byte;
// in UTF-8 a Cyrillic letter would be torn in two.
std::string folded(const std::string& programText) {
    std::string result;
    for (char c : programText)
        result += data::foldForSearch(c);
    return result;
}

// A confusion is a line of its own that begins with the other parameter's title and holds the
// explanation; the other's name is read once, never again right after the title.
void expectConfusionLine(const data::ReferenceArticle& article, const data::Confusion& confusion) {
    // Confusion numbers start at 1, the articles at index 0. The number is used unchecked here;
    // its range is checked by the ParameterNotes test of mutual confusions.
    const data::ReferenceArticle& other = data::parameterArticles()[std::size_t(confusion.parameter - 1)];
    const std::string start = "    " + other.title;
    const auto line = std::find_if(article.lines.begin(), article.lines.end(),
                                   [&](const std::string& l) { return l.rfind(start, 0) == 0; });
    // A fatal assertion in a helper leaves the helper and not the test, so the caller goes on with
    // its next confusion. It has to come before *line is read, which would otherwise dereference
    // the end.
    ASSERT_NE(line, article.lines.end()) << u8(other.title);
    const std::string& explanation = confusion.explanation;
    // The second half alone is compared, since the beginning may differ: where the explanation
    // opens with the other's name, the article drops that name after the title. An explanation of
    // 80 bytes is looked for by its last 40.
    const std::string tail = explanation.substr(explanation.size() / 2);
    EXPECT_NE(line->find(tail), std::string::npos) << u8(*line);
    // "Потери вещества — потери энергии ..." compares with the article's own parameter: it is not
    // the name again.
    const std::string name = data::parameterNotes()[std::size_t(confusion.parameter - 1)].name;
    const std::string own = data::parameterNotes()[std::size_t(article.number - 1)].name;
    const std::string dash = folded(cp1251::fromUtf8(" — "));
    const std::string rest = folded(line->substr(start.size()));
    // rfind with position 0 is a test for a prefix. Both sides are folded, so a capital at the
    // start of a name makes no difference.
    if (rest.rfind(dash + folded(own), 0) != 0) {
        // The first word of the name is enough to show a repetition: for "Количество вещества" it
        // is "Количество". A name of one word has no blank, so find gives npos and substr takes it
        // whole.
        EXPECT_NE(rest.rfind(dash + folded(name.substr(0, name.find(' '))), 0), 0u)
            << "read twice: " << u8(*line);
    }
}

TEST(ReferenceArticles, AnExplanationThatBeginsWithTheOtherNameGoesOnFromItsTitle) {
    // Index 22 is parameter 23, whose article has to list parameter 26 among its confusions.
    const data::ReferenceArticle& article = data::parameterArticles()[22];
    const auto line = std::find_if(article.lines.begin(), article.lines.end(), [](const std::string& l) {
        return u8(l).rfind("    26. Количество вещества", 0) == 0;
    });
    ASSERT_NE(line, article.lines.end());
    EXPECT_EQ(
        u8(*line).rfind("    26. Количество вещества говорит, сколько его есть или нужно, а потери — ", 0),
        0u)
        << u8(*line);
}

TEST(ReferenceArticles, ParametersHoldTheNameDefinitionConfusionsByNameAndPhrasings) {
    const std::vector<data::ReferenceArticle>& articles = data::parameterArticles();
    ASSERT_EQ(articles.size(), 39u);
    const std::vector<std::string> entries = text::splitLines(data::parameterListText());
    for (const data::ReferenceArticle& article : articles) {
        SCOPED_TRACE(u8(article.title));
        // The title is the list's entry without its leading blank.
        std::string entry = entries[static_cast<std::size_t>(article.number - 1)];
        // " 9. Скорость" becomes "9. Скорость". The list is UTF-8 already, which is why the title
        // is converted for the comparison and the entry is not.
        entry.erase(0, entry.find_first_not_of(' '));
        EXPECT_EQ(u8(article.title), entry);
        EXPECT_EQ(article.lines.front(), article.title);
        const std::string text = joined(article.lines);
        EXPECT_NE(text.find(u8(data::definition(article.number))), std::string::npos);
        for (const data::Confusion& confusion : data::confusions(article.number))
            expectConfusionLine(article, confusion);
        for (const std::string& phrasing : data::phrasings(article.number))
            EXPECT_NE(text.find(u8(phrasing)), std::string::npos);
    }
}

TEST(ReferenceArticles, PrinciplesHoldTheirWholeTextThenTheirExamples) {
    const std::vector<data::ReferenceArticle>& articles = data::principleArticles();
    ASSERT_EQ(articles.size(), 40u);
    const std::vector<std::string> lines = text::splitLines(data::principlesText());
    int textLines = 0;
    for (const data::ReferenceArticle& article : articles) {
        SCOPED_TRACE(u8(article.title));
        EXPECT_EQ(data::headingNumber(article.lines.front()), article.number);
        const auto examples =
            std::find(article.lines.begin(), article.lines.end(), cp1251::fromUtf8("Примеры применения:"));
        ASSERT_NE(examples, article.lines.end());
        // One line for each example is expected from here to the end of the article; a wrapped
        // example or a trailing blank line would break the count.
        EXPECT_EQ(article.lines.end() - examples - 1,
                  static_cast<long>(data::examples(article.number).size()));
        // With a heading, two lines of text, a blank line and the examples' heading, examples
        // stands at index 4, and 4 - 1 = 3 lines are added.
        textLines += static_cast<int>(examples - article.lines.begin()) - 1; // the blank line before
    }
    // Every heading and continuation line of the principles text is in one article.
    const int principleLines =
        static_cast<int>(std::find(lines.begin(), lines.end(), std::string()) - lines.begin());
    // principleLines counts up to the first empty line of the principles text, so what follows
    // that line is left out. A line dropped or taken twice would change the sum.
    EXPECT_EQ(textLines, principleLines);
}

TEST(ReferenceArticles, SearchFindsWordsInNamesDefinitionsPhrasingsAndExamples) {
    const struct {
        const char* name;
        bool principles;
        const char* query;
        int found;    // an article the query must find
        int notFound; // and one it must not
    } cases[] = {
        {"a name", false, "скорость", 9, 1},
        {"a definition", false, "ньютонах", 1, 9},
        {"a confusion's explanation", false, "станина", 1, 9},
        {"a phrasing, in capitals", false, "ПЕРФОРАТОР", 1, 2},
        {"ё typed for е", false, "тяжёл", 1, 9},
        {"two words, both needed", false, "перфоратор устает", 1, 2},
        {"a principle's text", true, "разборным", 1, 2},
        {"an example", true, "гусеница", 1, 2},
        {"an example's word start", true, "катализ", 1, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::vector<int> numbers =
            found(row.principles ? data::principleArticles() : data::parameterArticles(), row.query);
        EXPECT_TRUE(holds(numbers, row.found));
        EXPECT_FALSE(holds(numbers, row.notFound));
    }
    EXPECT_EQ(found(data::parameterArticles(), " , ").size(), 39u) << "no words: every article";
    EXPECT_TRUE(found(data::principleArticles(), "абракадабра").empty());
}

TEST(PrincipleOfLine, ALineBelongsToTheHeadingBeforeIt) {
    const data::LineVector shown{{"1.   Принцип дробления:", "  а) Разделить объект", "     объекта.",
                                  "35.  Изменение физико-химических", "     параметров объекта:", ""}};
    const struct {
        int line;
        int principle;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 35}, {4, 35}, {5, 0}, {-1, 0}, {6, 0}};
    for (const auto& row : cases)
        EXPECT_EQ(data::principleOfLine(shown, row.line), row.principle) << "line " << row.line;
    EXPECT_EQ(data::principleOfLine(data::LineVector{{"  a line before any heading"}}, 0), 0);
}

} // namespace
