// The reference page on physical contradictions: its four separation principles, their links to
// the principles, the worked problem, and the reader of its format.
#include "data/Lookup.h"
#include "data/Separation.h"
#include "support/DataLines.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The page's text is Windows-1251; the cases are written in UTF-8.
std::string u8(const std::string& programText) {
    return cp1251::toUtf8(programText);
}

// Section fields and the parser's input are Windows-1251, so a literal written here has to pass
// through this before it is parsed or compared; u8 goes the other way, for expected titles and
// messages.
std::string cp(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

TEST(SeparationPage, DescribesTheFourSeparationsEachWithMeaningExamplesAndPrinciples) {
    const data::SeparationPage& page = data::separationPage();
    std::vector<std::string> separations;
    for (const data::SeparationSection& section : page.sections) {
        SCOPED_TRACE(section.title);
        EXPECT_FALSE(section.paragraphs.empty());
        // The list of principles is what marks a section as one of the separations. A section
        // without it is plain text: it must carry no examples, and its title stays out of the
        // collected list.
        if (section.principles.empty()) {
            EXPECT_TRUE(section.examples.empty()) << "examples belong to a separation principle";
            continue;
        }
        separations.push_back(u8(section.title));
        EXPECT_GE(section.examples.size(), 2u);
        EXPECT_LE(section.examples.size(), 3u);
    }
    const std::vector<std::string> expected = {"Разделение в пространстве", "Разделение во времени",
                                               "Разделение в структуре: между системой и ее частями",
                                               "Разделение по условию"};
    // Comparing whole vectors fixes the order of the titles as well as their number, so a fifth
    // section with principles would fail here.
    EXPECT_EQ(separations, expected);
}

// The links are checked in both directions: each number in the page must produce its line in the
// article, and the article may hold no further lines that look like links.
TEST(SeparationPage, EveryPrincipleLinkNamesThatPrinciplesArticle) {
    const data::ReferenceArticle article = data::separationArticle();
    const std::vector<data::ReferenceArticle>& principles = data::principleArticles();
    std::size_t links = 0;
    for (const data::SeparationSection& section : data::separationPage().sections)
        for (int number : section.principles) {
            // Principle numbers start at 1 and the vector at 0, so number 1 takes principles[0].
            // The link must equal the article's title exactly, after four spaces.
            const std::string line = "    " + principles[static_cast<std::size_t>(number - 1)].title;
            EXPECT_NE(std::find(article.lines.begin(), article.lines.end(), line), article.lines.end())
                << u8(line);
            ++links;
        }
    const auto linkLines =
        std::count_if(article.lines.begin(), article.lines.end(), [](const std::string& line) {
            // A link is told from other indented text by the digit that opens the principle's
            // title. The size test comes first, because line[4] is read only if the line is long
            // enough.
            return line.size() > 5 && line.substr(0, 4) == "    " && line[4] >= '1' && line[4] <= '9';
        });
    // The search above would be content with a single line for a number listed in two sections;
    // equal counts demand a line for each mention.
    EXPECT_EQ(static_cast<std::size_t>(linkLines), links);
    EXPECT_EQ(article.lines.front(), data::separationPage().title);
}

TEST(SeparationPage, TheWorkedProblemQuotesItsCellAsTheMatrixHoldsIt) {
    const data::SeparationPage& page = data::separationPage();
    // The worked problem has to stay the last section of the page; a section added after it would
    // be tested in its place.
    const data::SeparationSection& worked = page.sections.back();
    std::string text;
    for (const std::string& paragraph : worked.paragraphs)
        text += u8(paragraph) + "\n";
    const data::LineVector matrix = cp1251Lines(data::matrixText());
    std::string numbers;
    // The numbers are joined as the page prints them: a cell with principles 3 and 7 gives "3, 7".
    for (int number : data::cellPrinciples(data::cellText(matrix, 16, 2)))
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(number);
    // The colon before the list and the full stop after it pin both ends, so a page quoting "3, 7,
    // 9" does not pass for a cell of "3, 7".
    EXPECT_NE(text.find("клетки 16 -> 2: " + numbers + "."), std::string::npos) << text;
    // The three fragments are the "if, then, but" of a stated contradiction; each is searched for
    // on its own, so their order is not checked.
    EXPECT_NE(text.find("если "), std::string::npos);
    EXPECT_NE(text.find(", то "), std::string::npos);
    EXPECT_NE(text.find(", но "), std::string::npos);
}

// The reference window lists the page by its sections; together they are the whole page.
TEST(SeparationPage, TheWindowsSectionsMakeTheWholePage) {
    const std::vector<data::ReferenceArticle> sections = data::separationArticles();
    // This must stop the test on a mismatch, since the loop uses one index for both lists.
    ASSERT_EQ(sections.size(), data::separationPage().sections.size());
    std::vector<std::string> lines = {data::separationPage().title};
    for (std::size_t i = 0; i < sections.size(); ++i) {
        EXPECT_EQ(sections[i].number, static_cast<int>(i) + 1);
        EXPECT_EQ(sections[i].title, data::separationPage().sections[i].title);
        lines.push_back("");
        lines.insert(lines.end(), sections[i].lines.begin(), sections[i].lines.begin() + 1);
        // A section's own article has a second line that the whole page lacks, so index 1 is left
        // out: lines A, B, C, D add an empty line, then A, C, D. Each section therefore needs at
        // least two lines.
        lines.insert(lines.end(), sections[i].lines.begin() + 2, sections[i].lines.end());
    }
    EXPECT_EQ(lines, data::separationArticle().lines);
}

// The resource is UTF-8 in the repository: a character beyond Windows-1251 would read as "?".
TEST(SeparationPage, TheResourceIsRepresentableInWindows1251) {
    EXPECT_EQ(cp1251::toUtf8(cp1251::fromUtf8(data::separationText())), data::separationText());
}

TEST(SeparationFormat, RejectsALineOutOfFormatNamingIt) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Lines are counted from 1. In "3, 2" both numbers are in range and only their order is wrong;
    // "1, 41" rises but passes the limit of 40. The last case has no line to name, as its only
    // line is a comment.
    const Case cases[] = {
        {"@ Раздел\n", "line 1: the title expected first"},
        {"= Страница\nТекст: абзац\n", "line 2: field before the first section"},
        {"= Страница\n= Еще\n", "line 2: the title comes once, first"},
        {"= Страница\n@ Раздел\nЗаметка: x\n", "line 3: unknown field"},
        {"= Страница\n@ Раздел\nПример: \n", "line 3: empty field"},
        {"= Страница\n@ Раздел\nПринципы: 3, 2\n", "line 3: principle numbers"},
        {"= Страница\n@ Раздел\nПринципы: 1, 41\n", "line 3: principle numbers"},
        {"= Страница\n@ Раздел\nПринципы: 1,2\n", "line 3: \", \" between"},
        {"= Страница\n@ Раздел\nПринципы: 1, 2\nПринципы: 3\n", "line 4: second list"},
        {"# только комментарий\n", "no title"},
    };
    for (const Case& c : cases) {
        // Reaching ADD_FAILURE means the text was parsed without an error. It does not end the
        // test, so the remaining cases still run.
        try {
            data::parseSeparationPage(cp(c.text));
            ADD_FAILURE() << c.text << ": accepted";
        } catch (const data::ReferenceFormatError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
                << c.text << ": " << error.what();
        }
    }
    // The accepted page has a comment and an empty line between its parts, and its principles
    // include both ends of the range, 1 and 40.
    const data::SeparationPage page = data::parseSeparationPage(
        cp("# x\n= Страница\n\n@ Раздел\nТекст: абзац\nПример: один\nПринципы: 1, 15, 40\n"));
    ASSERT_EQ(page.sections.size(), 1u);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(page.sections[0].principles, (std::vector<int>{1, 15, 40}));
    EXPECT_EQ(page.sections[0].examples, std::vector<std::string>{cp("один")});
}

} // namespace
