// The articles of the reference window, made once from the reference texts and the principles text.
#include "data/ReferenceArticles.h"

#include "data/DataSets.h"
#include "data/Readers.h"
#include "text/Cp1251.h"

#include <string>

namespace data {

namespace {

using cp1251::literal;

constexpr auto kDash = literal(" — ");
constexpr auto kPhrasingMark = literal("    — ");
const char* const kIndent = "    ";

std::string numbered(int number, const std::string& name) {
    return std::to_string(number) + ". " + name;
}

// The letter in lower case; Windows-1251 has А ... Я at 0xC0 ... 0xDF, а ... я 32 above.
char lowered(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(byte - 'A' + 'a');
    if (byte >= 0xC0 && byte <= 0xDF)
        return static_cast<char>(byte + 32);
    return c;
}

// "количество вещества говорит, ..." begins with the name "Количество вещества" as a word.
bool beginsWithName(const std::string& explanation, const std::string& name) {
    if (name.empty() || explanation.size() <= name.size() || explanation[name.size()] != ' ')
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (lowered(explanation[i]) != lowered(name[i]))
            return false;
    return true;
}

// "    2. Вес неподвижного объекта — если объект ...". An explanation that begins with the other
// parameter's name goes on from its title, so that the name is not read twice:
// "    26. Количество вещества говорит, сколько его есть ...".
std::string confusionLine(int other, const std::string& otherName, const std::string& explanation) {
    const std::string title = kIndent + numbered(other, otherName);
    if (beginsWithName(explanation, otherName))
        return title + explanation.substr(otherName.size());
    return title + kDash + explanation;
}

ReferenceArticle parameterArticle(int number, const std::vector<ParameterNote>& notes) {
    const ParameterNote& note = notes[static_cast<std::size_t>(number - 1)];
    ReferenceArticle article{number, numbered(number, note.name), {}};
    article.lines.push_back(article.title);
    article.lines.push_back("");
    article.lines.push_back(note.definition);
    if (!note.confusions.empty()) {
        article.lines.push_back("");
        article.lines.push_back(literal("Не путать с:"));
        for (const Confusion& confusion : note.confusions) {
            const std::string& other = notes[static_cast<std::size_t>(confusion.parameter - 1)].name;
            article.lines.push_back(confusionLine(confusion.parameter, other, confusion.explanation));
        }
    }
    if (!note.phrasings.empty()) {
        article.lines.push_back("");
        article.lines.push_back(literal("Типичные формулировки:"));
        for (const std::string& phrasing : note.phrasings)
            article.lines.push_back(kPhrasingMark + phrasing);
    }
    return article;
}

std::vector<ReferenceArticle> makeParameterArticles() {
    const std::vector<ParameterNote>& notes = parameterNotes();
    std::vector<ReferenceArticle> articles;
    for (int number = 1; number <= static_cast<int>(notes.size()); ++number)
        articles.push_back(parameterArticle(number, notes));
    return articles;
}

// Each principle's lines of the principles text: its heading line and the continuation lines,
// from the data set's lines.
std::vector<std::vector<std::string>> principleTexts() {
    std::vector<std::vector<std::string>> texts;
    int current = 0;
    for (const std::string& line : principlesLines().lines) {
        if (isHeadingLine(line)) {
            current = line.empty() ? 0 : headingNumber(line);
            if (current > 0 && current > static_cast<int>(texts.size()))
                texts.resize(static_cast<std::size_t>(current));
        }
        if (current > 0)
            texts[static_cast<std::size_t>(current - 1)].push_back(line);
    }
    return texts;
}

std::vector<ReferenceArticle> makePrincipleArticles() {
    const std::vector<PrincipleExamples>& examples = principleExamples();
    const std::vector<std::vector<std::string>> texts = principleTexts();
    std::vector<ReferenceArticle> articles;
    for (int number = 1; number <= static_cast<int>(examples.size()); ++number) {
        const PrincipleExamples& principle = examples[static_cast<std::size_t>(number - 1)];
        ReferenceArticle article{number, numbered(number, principle.name), {}};
        if (number <= static_cast<int>(texts.size()))
            article.lines = texts[static_cast<std::size_t>(number - 1)];
        if (article.lines.empty())
            article.lines.push_back(article.title);
        article.lines.push_back("");
        article.lines.push_back(literal("Примеры применения:"));
        for (std::size_t i = 0; i < principle.examples.size(); ++i)
            article.lines.push_back(kIndent + std::to_string(i + 1) + ") " + principle.examples[i]);
        articles.push_back(std::move(article));
    }
    return articles;
}

} // namespace

const std::vector<ReferenceArticle>& parameterArticles() {
    static const std::vector<ReferenceArticle> articles = makeParameterArticles();
    return articles;
}

const std::vector<ReferenceArticle>& principleArticles() {
    static const std::vector<ReferenceArticle> articles = makePrincipleArticles();
    return articles;
}

} // namespace data
