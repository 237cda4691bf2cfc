// The page on physical contradictions: its reader and its lines for the reference window.
#include "data/Separation.h"

#include "data/Lookup.h"
#include "data/Texts.h"
#include "text/Text.h"

#include <string>

namespace data {

namespace {

using cp1251::literal;

// Turns the page's text into titled sections and then into lines ready for display.
// separationPage() converts the embedded UTF-8 text to Windows-1251 and passes it to
// parseSeparationPage(), which goes line by line and adds each field to the section opened last.
// Both article builders read that one cached page and share addSection(), so a change to a
// section's lines shows in the whole page and in the separate articles alike. The field prefixes
// are Windows-1251 too, so the text must be converted before it is parsed.
constexpr auto kParagraph = literal("Текст: ");
constexpr auto kExample = literal("Пример: ");
constexpr auto kPrinciples = literal("Принципы: ");

// "1, 2, 3": principle numbers 1..40, ascending.
std::vector<int> principleNumbers(std::string_view text, int lineNumber) {
    std::vector<int> numbers;
    while (!text.empty()) {
        // At most three digits are taken, so std::stoi cannot overflow: "1234" gives 123, which
        // the range check refuses. No digit at all gives 0, refused the same way.
        std::size_t length = 0;
        while (length < text.size() && length < 3 && text[length] >= '0' && text[length] <= '9')
            ++length;
        const int number = length == 0 ? 0 : std::stoi(std::string(text.substr(0, length)));
        if (number < 1 || number > kPrincipleCount || (!numbers.empty() && number <= numbers.back()))
            failReferenceLine(lineNumber, "principle numbers 1..40, ascending, expected");
        numbers.push_back(number);
        text.remove_prefix(length);
        if (text.empty())
            break;
        // A separator must have something after it: without the size test, "1, " would end the
        // loop as a complete list.
        if (!text::startsWith(text, ", ") || text.size() == 2)
            failReferenceLine(lineNumber, "\", \" between principle numbers expected");
        text.remove_prefix(2);
    }
    return numbers;
}

} // namespace

SeparationPage parseSeparationPage(std::string_view text) {
    SeparationPage page;
    int lineNumber = 0;
    for (const std::string& line : text::splitLines(text)) {
        // Counted before blank and "#" lines are skipped, so that an error names the line as it
        // stands in the text.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        if (text::startsWith(line, "= ")) {
            if (!page.title.empty() || !page.sections.empty())
                failReferenceLine(lineNumber, "the title comes once, first");
            page.title = std::string(nonEmptyValue(line, "= ", lineNumber));
            continue;
        }
        // Past this point a title exists, so neither a section nor a field can come before it.
        if (page.title.empty())
            failReferenceLine(lineNumber, "the title expected first");
        if (text::startsWith(line, "@ ")) {
            page.sections.push_back({std::string(nonEmptyValue(line, "@ ", lineNumber)), {}, {}, {}});
            continue;
        }
        if (page.sections.empty())
            failReferenceLine(lineNumber, "field before the first section");
        // Taken afresh for each line, because adding a section may move the vector's elements.
        SeparationSection& section = page.sections.back();
        if (text::startsWith(line, kParagraph)) {
            section.paragraphs.emplace_back(nonEmptyValue(line, kParagraph, lineNumber));
        } else if (text::startsWith(line, kExample)) {
            section.examples.emplace_back(nonEmptyValue(line, kExample, lineNumber));
        } else if (text::startsWith(line, kPrinciples)) {
            // An empty list can stand for "not given yet" because principleNumbers() returns at
            // least one number for a value that is not empty.
            if (!section.principles.empty())
                failReferenceLine(lineNumber, "second list of principles");
            section.principles = principleNumbers(nonEmptyValue(line, kPrinciples, lineNumber), lineNumber);
        } else {
            failReferenceLine(lineNumber, "unknown field");
        }
    }
    if (page.title.empty())
        failReferenceLine(lineNumber, "no title");
    return page;
}

const SeparationPage& separationPage() {
    // If parsing throws, the static stays uninitialised and the next call parses again.
    static const SeparationPage page = parseSeparationPage(cp1251::fromUtf8(separationText()));
    return page;
}

namespace {

// A section's lines after its title.
void addSection(std::vector<std::string>& lines, const SeparationSection& section) {
    const std::vector<ReferenceArticle>& principles = principleArticles();
    for (const std::string& paragraph : section.paragraphs)
        lines.push_back(paragraph);
    if (!section.examples.empty()) {
        lines.push_back(literal("Примеры:"));
        for (const std::string& example : section.examples)
            lines.push_back(literal("    — ") + example);
    }
    if (!section.principles.empty()) {
        lines.push_back(literal("Принципы, которыми его обычно выполняют:"));
        // Numbers count from 1 and the vector from 0, so principle 15 is principles[14]. A number
        // beyond the loaded articles is left out.
        for (int number : section.principles)
            if (number <= static_cast<int>(principles.size()))
                lines.push_back("    " + principles[static_cast<std::size_t>(number - 1)].title);
    }
}

} // namespace

ReferenceArticle separationArticle() {
    const SeparationPage& page = separationPage();
    ReferenceArticle article{0, page.title, {page.title}};
    for (const SeparationSection& section : page.sections) {
        article.lines.push_back("");
        article.lines.push_back(section.title);
        addSection(article.lines, section);
    }
    return article;
}

std::vector<ReferenceArticle> separationArticles() {
    std::vector<ReferenceArticle> articles;
    for (const SeparationSection& section : separationPage().sections) {
        // The size is read before the push, so the first section gets number 1.
        ReferenceArticle article{static_cast<int>(articles.size()) + 1, section.title, {section.title, ""}};
        addSection(article.lines, section);
        articles.push_back(std::move(article));
    }
    return articles;
}

} // namespace data
