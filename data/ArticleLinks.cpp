// The places of a reference article that lead to another article.
#include "data/ArticleLinks.h"

#include "data/TextSearch.h"
#include "text/Cp1251.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace data {

namespace {

constexpr int kPrincipleCount = 40;

// The forms of "принцип" and "прием" that a number of a principle follows, folded.
bool namesPrinciples(std::string_view foldedWord) {
    static const std::set<std::string, std::less<>> forms = [] {
        std::set<std::string, std::less<>> folded;
        for (const char* stem : {"принцип", "прием"})
            for (const char* ending : {"", "а", "у", "ом", "е", "ы", "ов", "ам", "ами", "ах"})
                folded.insert(cp1251::fromUtf8(std::string(stem) + ending));
        return folded;
    }();
    return forms.count(foldedWord) != 0;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number of the title the text begins with, 0 for none. A title is followed by the end of
// the line or by a character that is no part of a word ("2. Вес неподвижного объекта —").
int titleAt(std::string_view text, const std::vector<std::string>& titles) {
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string& title = titles[i];
        if (title.empty() || text.substr(0, title.size()) != title)
            continue;
        if (text.size() == title.size() || !isWordCharacter(text[title.size()]))
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// The numbers of principles in running text: each number 1..40 of a list ("1, 2 и 15") that
// follows a form of "принцип" or "прием".
void mentionedPrinciples(const std::string& line, int lineIndex, std::vector<ArticleLink>& links) {
    static const std::string conjunction = cp1251::fromUtf8("и");
    std::size_t i = 0;
    while (i < line.size()) {
        if (!isWordCharacter(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        while (i < line.size() && isWordCharacter(line[i]))
            word += foldForSearch(line[i++]);
        if (!namesPrinciples(word))
            continue;
        // The list: numbers between blanks, commas and "и".
        for (;;) {
            std::size_t at = i;
            while (at < line.size() && (line[at] == ' ' || line[at] == ','))
                ++at;
            if (line.compare(at, conjunction.size(), conjunction) == 0 && at + 1 < line.size() &&
                line[at + 1] == ' ')
                at += 2;
            std::size_t end = at;
            while (end < line.size() && isDigit(line[end]))
                ++end;
            if (end == at || end - at > 2)
                break;
            const int number = std::stoi(line.substr(at, end - at));
            if (number >= 1 && number <= kPrincipleCount)
                links.push_back({lineIndex, static_cast<int>(at), static_cast<int>(end - at),
                                 LinkTarget::Principle, number});
            i = end;
        }
    }
}

} // namespace

std::vector<ArticleLink> articleLinks(const std::vector<std::string>& lines, const LinkTitles& titles) {
    std::vector<ArticleLink> links;
    for (std::size_t index = 1; index < lines.size(); ++index) {
        const std::string& line = lines[index];
        const int lineIndex = static_cast<int>(index);
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent != std::string::npos && indent > 0) {
            const std::string_view text = std::string_view(line).substr(indent);
            if (const int parameter = titleAt(text, titles.parameters)) {
                links.push_back({lineIndex, static_cast<int>(indent),
                                 static_cast<int>(titles.parameters[std::size_t(parameter - 1)].size()),
                                 LinkTarget::Parameter, parameter});
                continue;
            }
            if (const int principle = titleAt(text, titles.principles)) {
                links.push_back({lineIndex, static_cast<int>(indent),
                                 static_cast<int>(titles.principles[std::size_t(principle - 1)].size()),
                                 LinkTarget::Principle, principle});
                continue;
            }
        }
        mentionedPrinciples(line, lineIndex, links);
    }
    return links;
}

} // namespace data
