// The command line's answers on variant readings, the reverse cell, the separation page and the principles'
// list.
#include "cli/MatrixAnswers.h"

#include "data/Matrix.h"
#include "data/Separation.h"
#include "data/Variants.h"
#include "text/Cp1251.h"

#include <cstdio>

namespace {

using cp1251::literal;

// Builds answers from the variant readings, a reverse cell, the separation page and the
// principles' names, each as one Windows-1251 string. The functions for variants and the reverse
// cell make pieces for a larger answer: their JSON forms are bare values with no line break at the
// end, and their text forms are whole lines to append. The separation page and the principle list
// are complete answers in all three formats. The reverse functions call the variant functions with
// the numbers of the reverse pair, which the CellSide must already hold in swapped order.
std::string joined(const std::vector<std::string>& items, const std::string& separator) {
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i)
        result += (i ? separator : std::string()) + items[i];
    return result;
}

// Keeps the order and any repeats of the numbers; an empty list gives "[]".
std::string jsonNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> items;
    for (int number : numbers)
        items.push_back(std::to_string(number));
    return "[" + joined(items, ", ") + "]";
}

// Writes the PARAMETER shape, which serves for principles too, as both are a number with a name.
std::string jsonNamed(const NamedParameter& named) {
    return "{\"number\": " + std::to_string(named.number) + ", \"name\": " + jsonString(named.name) + "}";
}

// Keeps the whole list on one line, unlike jsonLines(), because these lists sit inside objects
// that are themselves list items.
std::string jsonNamedList(const std::vector<NamedParameter>& items) {
    std::vector<std::string> texts;
    for (const NamedParameter& item : items)
        texts.push_back(jsonNamed(item));
    return "[" + joined(texts, ", ") + "]";
}

// A list of JSON values one a line, two blanks deeper than `indent`, or "[]".
std::string jsonLines(const std::vector<std::string>& items, const std::string& indent) {
    if (items.empty())
        return "[]";
    // The separator carries the line break and the indentation, so only the first item needs them
    // written before it. With an indent of two blanks the items stand at four and the closing
    // bracket at two.
    return "[\n" + indent + "  " + joined(items, ",\n" + indent + "  ") + "\n" + indent + "]";
}

// The program's own principles are the base of the comparison: the added, missing and repeated
// numbers tell how the reading differs from them. The source is put between quotes without
// escaping, so it must be a plain name with no quotes or backslashes.
std::string jsonReading(const char* source, const std::vector<int>& program,
                        const data::CellReading& reading) {
    const data::ReadingDifference difference = data::differenceFrom(program, reading);
    return std::string("{\"source\": \"") + source +
           "\", \"readable\": " + (reading.readable ? "true" : "false") +
           ", \"principles\": " + jsonNumbers(reading.numbers) +
           ", \"added\": " + jsonNumbers(difference.added) +
           ", \"missing\": " + jsonNumbers(difference.missing) +
           ", \"repeated\": " + jsonNumbers(difference.repeated) +
           ", \"text\": " + jsonString(data::readingText(program, reading)) + "}";
}

// Principle N is names[N - 1]. A number outside the list keeps its place with an empty name, so
// the result matches the input in length and order: with 40 names, 41 gives {41, ""}. The lower
// bound matters as much, since 0 would turn into a huge index.
std::vector<NamedParameter> namedPrinciples(const std::vector<int>& numbers,
                                            const std::vector<std::string>& names) {
    std::vector<NamedParameter> named;
    for (int number : numbers)
        named.push_back({number, number >= 1 && number <= static_cast<int>(names.size())
                                     ? names[static_cast<std::size_t>(number - 1)]
                                     : std::string()});
    return named;
}

std::string numberedName(const NamedParameter& named) {
    return std::to_string(named.number) + ". " + named.name;
}

} // namespace

// Gives nothing for JSON, where jsonVariants() supplies the readings, and nothing when there is no
// note, so callers can append the result without a test. In Markdown the line is a list item that
// continues the list before it.
std::string variantsText(OutputFormat format, int improving, int worsening) {
    const std::string note = data::variantNote(improving, worsening);
    if (note.empty() || format == OutputFormat::Json)
        return std::string();
    return (format == OutputFormat::Markdown ? "- " : "") + note + "\n";
}

std::string jsonVariants(int improving, int worsening) {
    // A null pointer means that no differing readings are recorded for the pair, which becomes the
    // empty list.
    const data::VariantCell* cell = data::variantCell(improving, worsening);
    if (!cell)
        return "[]";
    // Both sources are listed once the pair has an entry, in this fixed order, each compared with
    // the same program cell.
    return "[" + jsonReading("english_copies", cell->program, cell->englishCopies) + ", " +
           jsonReading("table_1973", cell->program, cell->table1973) + "]";
}

std::string reverseText(OutputFormat format, const CellSide& reverse, bool withVariants) {
    const std::string item = format == OutputFormat::Markdown ? "- " : "";
    // The numbers are gathered on one line, such as "8, 15, 29", for the summary; the names follow
    // below, one principle a line.
    std::string numbers;
    for (const NamedParameter& principle : reverse.principles)
        numbers += (numbers.empty() ? "" : ", ") + std::to_string(principle.number);
    // The leading line break separates this part from the answer it is appended to.
    std::string answer = format == OutputFormat::Markdown ? "\n## " : "\n";
    answer += literal("Обратное противоречие: ") +
              data::pairNumbers({reverse.improving.number, reverse.worsening.number}) + "\n";
    // Sets the Markdown heading apart from the list that follows.
    if (format == OutputFormat::Markdown)
        answer += "\n";
    answer += item + literal("Что надо изменить: ") + numberedName(reverse.improving) + "\n";
    answer += item + literal("Что недопустимо ухудшается: ") + numberedName(reverse.worsening) + "\n";
    // The test is on the principles and not on the note, so a cell without principles shows
    // emptyNote as the reason on the same line.
    if (reverse.principles.empty()) {
        answer += item + literal("Способы разрешения ТП: нет. ") + reverse.emptyNote + "\n";
    } else {
        answer += item + literal("Способы разрешения ТП: ") + numbers + "\n";
        // In Markdown the two blanks before the dash nest the principles under the item with their
        // numbers.
        for (const NamedParameter& principle : reverse.principles)
            answer += (format == OutputFormat::Markdown ? "  - " : "  ") + numberedName(principle) + "\n";
    }
    // The variant note comes last and, in Markdown, at the outer level of the list, so it belongs
    // to the whole reverse cell and not to its last principle.
    return withVariants ? answer + variantsText(format, reverse.improving.number, reverse.worsening.number)
                        : answer;
}

// Without variants the key stays with an empty list, so readers of the JSON can rely on it. An
// empty emptyNote becomes null and not an empty string.
std::string jsonReverse(const CellSide& reverse, bool withVariants) {
    return "{\"improving\": " + jsonNamed(reverse.improving) +
           ", \"worsening\": " + jsonNamed(reverse.worsening) + ", \"cell\": " + jsonString(reverse.cell) +
           ", \"principles\": " + jsonNamedList(reverse.principles) + ", \"note\": " +
           (reverse.emptyNote.empty() ? std::string("null") : jsonString(reverse.emptyNote)) +
           ", \"variants\": " +
           (withVariants ? jsonVariants(reverse.improving.number, reverse.worsening.number) : "[]") + "}";
}

std::string separationAnswer(OutputFormat format, const std::vector<std::string>& principleNames) {
    // The page is only read, through a reference; the principles' names come from the caller,
    // since the sections hold just numbers.
    const data::SeparationPage& page = data::separationPage();
    std::string answer;
    switch (format) {
    case OutputFormat::Text:
        answer = page.title + "\n";
        for (const data::SeparationSection& section : page.sections) {
            answer += "\n" + section.title + "\n";
            for (const std::string& paragraph : section.paragraphs)
                answer += paragraph + "\n";
            // The captions of the examples and the principles are written only when their list has
            // items, so a section without them shows no bare caption. JSON keeps the keys and
            // gives empty lists instead.
            if (!section.examples.empty())
                answer += literal("Примеры:\n");
            for (const std::string& example : section.examples)
                answer += "  - " + example + "\n";
            if (!section.principles.empty())
                answer += literal("Принципы, которыми его обычно выполняют:\n");
            for (const NamedParameter& principle : namedPrinciples(section.principles, principleNames))
                answer += "  " + numberedName(principle) + "\n";
        }
        return answer;
    case OutputFormat::Markdown:
        answer = "# " + page.title + "\n";
        for (const data::SeparationSection& section : page.sections) {
            answer += "\n## " + section.title + "\n";
            // Markdown needs a blank line between paragraphs; without it they would run together
            // into one.
            for (const std::string& paragraph : section.paragraphs)
                answer += "\n" + paragraph + "\n";
            if (!section.examples.empty())
                answer += literal("\n**Примеры:**\n\n");
            for (const std::string& example : section.examples)
                answer += "- " + example + "\n";
            if (!section.principles.empty())
                answer += literal("\n**Принципы, которыми его обычно выполняют:**\n\n");
            for (const NamedParameter& principle : namedPrinciples(section.principles, principleNames))
                answer += "- " + numberedName(principle) + "\n";
        }
        return answer;
    case OutputFormat::Json: {
        std::vector<std::string> sections;
        for (const data::SeparationSection& section : page.sections) {
            std::vector<std::string> paragraphs, examples;
            for (const std::string& paragraph : section.paragraphs)
                paragraphs.push_back(jsonString(paragraph));
            for (const std::string& example : section.examples)
                examples.push_back(jsonString(example));
            // The indents fit together: the outer jsonLines() puts a section's opening brace at
            // four blanks, its keys are written at six, and the inner lists have their items at
            // eight and their brackets back at six.
            sections.push_back(
                "{\n      \"title\": " + jsonString(section.title) +
                ",\n      \"paragraphs\": " + jsonLines(paragraphs, "      ") +
                ",\n      \"examples\": " + jsonLines(examples, "      ") + ",\n      \"principles\": " +
                jsonNamedList(namedPrinciples(section.principles, principleNames)) + "\n    }");
        }
        return "{\n  \"title\": " + jsonString(page.title) +
               ",\n  \"sections\": " + jsonLines(sections, "  ") + "\n}\n";
    }
    }
    return answer;
}

// The numbers are not stored but come from the position, element 0 being principle 1, so the names
// must be passed complete and in order.
std::string principleListAnswer(OutputFormat format, const std::vector<std::string>& principleNames) {
    std::vector<NamedParameter> principles;
    for (std::size_t i = 0; i < principleNames.size(); ++i)
        principles.push_back({static_cast<int>(i) + 1, principleNames[i]});
    std::string answer;
    switch (format) {
    case OutputFormat::Text:
        for (const NamedParameter& principle : principles) {
            // Padding to two places lines the names up, " 1. " above "40. ".
            char number[8];
            std::snprintf(number, sizeof number, "%2d. ", principle.number);
            answer += number + principle.name + "\n";
        }
        return answer;
    case OutputFormat::Markdown:
        answer = literal("| № | Принцип |\n|---:|---|\n");
        for (const NamedParameter& principle : principles)
            answer += "| " + std::to_string(principle.number) + " | " + principle.name + " |\n";
        return answer;
    case OutputFormat::Json: {
        std::vector<std::string> items;
        for (const NamedParameter& principle : principles)
            items.push_back(jsonNamed(principle));
        // An indent of two blanks sets one principle a line at four blanks, with the closing
        // bracket under the key.
        return "{\n  \"principles\": " + jsonLines(items, "  ") + "\n}\n";
    }
    }
    return answer;
}
