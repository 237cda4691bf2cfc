// The links of the reference articles: which places lead where, on a table of lines and over every shipped
// article.
#include "data/ArticleLinks.h"
#include "data/Reference.h"
#include "data/ReferenceArticles.h"
#include "data/Separation.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using data::ArticleLink;
using data::LinkTarget;

// The articles' lines as the window shows them.
const std::vector<std::string>& shown(const std::vector<std::string>& lines) {
    return lines;
}

// The lambda runs once, on the first call, and later calls return the same object by reference.
// Parameter and principle titles go into separate lists in article order, so the title of
// parameter 1 comes first. The tests pass these shipped titles to articleLinks, so rewording an
// article's title also changes what the table below has to contain.
const data::LinkTitles& shippedTitles() {
    static const data::LinkTitles titles = [] {
        data::LinkTitles all;
        for (const data::ReferenceArticle& article : data::parameterArticles())
            all.parameters.push_back(article.title);
        for (const data::ReferenceArticle& article : data::principleArticles())
            all.principles.push_back(article.title);
        return all;
    }();
    return titles;
}

// A link as the table writes it: what it leads to and the text it covers, in UTF-8.
struct Shown {
    LinkTarget target;
    int number;
    std::string text;
    // EXPECT_EQ on two vectors of Shown needs this operator. The line and start of a link are not
    // part of Shown, so a misplaced link shows up through the text it covers.
    bool operator==(const Shown& other) const {
        return target == other.target && number == other.number && text == other.text;
    }
};
// GoogleTest finds this operator through the namespace of Shown and uses it to print a failed
// comparison, for example principle 27 "27". Without it the struct would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const Shown& link) {
    return out << (link.target == LinkTarget::Parameter ? "parameter " : "principle ") << link.number << " \""
               << link.text << "\"";
}

// Keeps the order in which articleLinks returns the links. Start and length count Windows-1251
// bytes, one per character, so the piece is cut out first and converted afterwards. Cutting the
// UTF-8 text instead would land in the wrong place, because a Cyrillic letter takes two bytes
// there.
std::vector<Shown> linksOf(const std::vector<std::string>& lines) {
    std::vector<Shown> result;
    for (const ArticleLink& link : data::articleLinks(lines, shippedTitles()))
        result.push_back({link.target, link.number,
                          cp1251::toUtf8(lines[std::size_t(link.line)].substr(std::size_t(link.start),
                                                                              std::size_t(link.length)))});
    return result;
}

struct LinkCase {
    const char* name;
    const char* line; // UTF-8, the second line of an article
    std::vector<Shown> links;
};

// An indented line gives one link over number and title, and the explanation after the title stays
// outside it. In running text the link covers the number alone, so "Принципы 1, 2 и 15" gives
// three links. The numbers 0, 41 and 100 give none, since principles run from 1 to 40. "Принципы
// клетки 16 -> 2" gives none either: a word stands between "Принципы" and the number.
const LinkCase kLinkCases[] = {
    {"a confusion line",
     "    2. Вес неподвижного объекта — если объект не меняет положения",
     {{LinkTarget::Parameter, 2, "2. Вес неподвижного объекта"}}},
    {"a confusion line whose explanation follows the name",
     "    26. Количество вещества говорит, сколько его",
     {{LinkTarget::Parameter, 26, "26. Количество вещества"}}},
    {"a separation's principle line",
     "    15. Принцип динамичности",
     {{LinkTarget::Principle, 15, "15. Принцип динамичности"}}},
    {"a title not indented is text", "2. Вес неподвижного объекта — так", {}},
    {"a longer name is not the title", "    2. Вес неподвижного объектами", {}},
    {"a principle named in running text",
     "Идея по принципу 27 (дешевая недолговечность)",
     {{LinkTarget::Principle, 27, "27"}}},
    {"a list of principles",
     "Принципы 1, 2 и 15 помогают здесь",
     {{LinkTarget::Principle, 1, "1"}, {LinkTarget::Principle, 2, "2"}, {LinkTarget::Principle, 15, "15"}}},
    {"a technique and capitals",
     "ПРИЕМОМ 10,3 и приемы 40",
     {{LinkTarget::Principle, 10, "10"}, {LinkTarget::Principle, 3, "3"}, {LinkTarget::Principle, 40, "40"}}},
    {"numbers that are no principle", "принцип 41, прием 0 и принципы 100", {}},
    {"a word that only begins like one", "принципиально 5 раз", {}},
    {"numbers of a cell", "Принципы клетки 16 -> 2: 6, 16, 19, 27.", {}},
};

TEST(ArticleLinks, LeadWhereTheLineNamesAnotherArticle) {
    for (const LinkCase& row : kLinkCases) {
        // The row's text goes second because the first line is the article's own title. That title
        // has the form of a link to parameter 1, yet no row expects one, so each row also checks
        // that the heading stays plain.
        const std::vector<std::string> lines = {cp1251::fromUtf8("1. Вес подвижного объекта"),
                                                cp1251::fromUtf8(row.line)};
        EXPECT_EQ(linksOf(lines), row.links) << row.name;
    }
    // The same words are a link in the table above, where they are indented on the second line.
    EXPECT_TRUE(linksOf({cp1251::fromUtf8("15. Принцип динамичности")}).empty()) << "the article's own title";
}

// Every "Не путать с" of every parameter is a link to that parameter, in order, and nothing else is.
TEST(ArticleLinks, EachConfusionOfTheShippedParametersLeadsToItsParameter) {
    for (int parameter = 1; parameter <= 39; ++parameter) {
        // Parameters are numbered from 1 and the articles are indexed from 0, so parameter 39 is
        // at index 38.
        const data::ReferenceArticle& article = data::parameterArticles()[std::size_t(parameter - 1)];
        std::vector<int> expected;
        for (const data::Confusion& confusion : data::confusions(parameter))
            expected.push_back(confusion.parameter);
        std::vector<int> linked;
        for (const ArticleLink& link : data::articleLinks(shown(article.lines), shippedTitles())) {
            EXPECT_EQ(link.target, LinkTarget::Parameter) << parameter;
            linked.push_back(link.number);
        }
        // Comparing whole vectors makes a missing, an extra, a repeated or a reordered link fail
        // alike.
        EXPECT_EQ(linked, expected) << parameter;
    }
}

// The separation page links every principle it uses; the principles' own articles link no parameter.
TEST(ArticleLinks, TheSeparationSectionsLinkTheirPrinciples) {
    const std::vector<data::ReferenceArticle> sections = data::separationArticles();
    // The same index is used for separationArticles() and separationPage().sections, so both must
    // list the sections in the same order.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        std::vector<int> linked;
        for (const ArticleLink& link : data::articleLinks(shown(sections[i].lines), shippedTitles())) {
            EXPECT_EQ(link.target, LinkTarget::Principle) << i;
            linked.push_back(link.number);
        }
        // This looks one way: a principle of the section must be among the links, while order,
        // repeats and additional links are not compared.
        for (int principle : data::separationPage().sections[i].principles)
            EXPECT_NE(std::find(linked.begin(), linked.end(), principle), linked.end())
                << i << " " << principle;
    }
    for (const data::ReferenceArticle& article : data::principleArticles())
        for (const ArticleLink& link : data::articleLinks(shown(article.lines), shippedTitles()))
            EXPECT_EQ(link.target, LinkTarget::Principle) << article.number;
}

} // namespace
