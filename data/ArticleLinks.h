// The places of a reference article that lead to another article: "Не путать с: 26. Количество
// вещества" leads to parameter 26, "по принципу 27" and the line "    15. Принцип динамичности"
// to those principles.
//
// Text is Windows-1251, as the reference window shows it. An article names another by a line
// that begins, after its indent, with that article's title, or, in running text, by a form of
// "принцип" or "прием" followed by numbers ("принципы 1, 2 и 15").
#pragma once

#include <string>
#include <vector>

namespace data {

enum class LinkTarget { Parameter, Principle };

struct ArticleLink {
    int line = 0;   // of the article's lines
    int start = 0;  // the first character of the link in that line
    int length = 0; // in characters
    LinkTarget target = LinkTarget::Parameter;
    int number = 0; // 1..39 for a parameter, 1..40 for a principle
    bool operator==(const ArticleLink& other) const {
        return line == other.line && start == other.start && length == other.length &&
               target == other.target && number == other.number;
    }
};

// The titles of the articles that can be linked to, "1. Вес подвижного объекта" as the window's
// list shows them; element N-1 is the title of article N.
struct LinkTitles {
    std::vector<std::string> parameters;
    std::vector<std::string> principles;
};

// The links of an article's lines, in the order they stand. A title line is linked whole; in
// running text the number alone is. The first line, the article's own title, links nothing.
std::vector<ArticleLink> articleLinks(const std::vector<std::string>& lines, const LinkTitles& titles);

} // namespace data
