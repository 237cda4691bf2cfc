// The command line's answers in its three formats.
#include "cli/CommandOutput.h"

#include "text/Cp1251.h"

#include <cstdio>

namespace {

// Each public function here builds a whole answer as one string, picking the layout with a switch
// on the format, and keeps no state between calls. JSON is assembled by hand: small helpers return
// complete values, joined() or jsonList() strings them together, and jsonString() quotes free text
// on the way in. Values that arrive as ready JSON, such as those in CellExtras, are pasted in
// unchanged. All text stays in Windows-1251, so Russian literals pass through cp1251::literal()
// before they are mixed with data.
std::string joined(const std::vector<std::string>& items, std::string_view separator) {
    std::string text;
    // The separator goes before each item but the first, so an empty list gives an empty string
    // and a single item comes back unchanged.
    for (std::size_t i = 0; i < items.size(); ++i)
        text += (i > 0 ? std::string(separator) : std::string()) + items[i];
    return text;
}

// A list of JSON values, one a line under the key's indentation, or "[]".
std::string jsonList(const std::vector<std::string>& items, std::string_view indent) {
    if (items.empty())
        return "[]";
    std::string text = "[\n";
    // JSON allows no comma after the last item, hence the look ahead. With an empty indent the
    // items stand four blanks in and the closing bracket two; with an indent of four blanks they
    // stand at eight and six.
    for (std::size_t i = 0; i < items.size(); ++i)
        text += std::string(indent) + "    " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
    return text + std::string(indent) + "  ]";
}

// Gives the list on one line: 8 and 15 become "[8, 15]", and an empty list becomes "[]".
std::string jsonNumbers(const std::vector<int>& numbers) {
    std::vector<std::string> items;
    for (int number : numbers)
        items.push_back(std::to_string(number));
    return "[" + joined(items, ", ") + "]";
}

// The closing brace must stay the last character: describedParametersAnswer() removes it with
// pop_back() to add more keys to the same object.
std::string jsonParameter(const NamedParameter& parameter) {
    return "{\"number\": " + std::to_string(parameter.number) + ", \"name\": " + jsonString(parameter.name) +
           "}";
}

// The heading is used twice: the number and name are taken from it, and it also stays as the first
// entry of "lines". The result must end in its closing brace, which principleAnswer() takes off to
// append the examples.
std::string jsonPrinciple(const std::vector<std::string>& lines) {
    std::vector<std::string> texts;
    for (const std::string& line : lines)
        texts.push_back(jsonString(line));
    // Calling front() on an empty vector is undefined, so an empty list passes an empty view to
    // headingNumber() instead.
    const std::string_view heading = lines.empty() ? std::string_view() : std::string_view(lines.front());
    return "{\"number\": " + std::to_string(data::headingNumber(heading)) +
           ", \"name\": " + jsonString(data::principleName(lines)) + ", \"lines\": [" + joined(texts, ", ") +
           "]}";
}

// The consultation holds the lines of all its principles in one flat list; groupByPrinciple()
// splits it, and each group becomes one object.
std::string jsonPrinciples(const std::vector<std::string>& lines) {
    std::vector<std::string> items;
    for (const std::vector<std::string>& group : data::groupByPrinciple(lines))
        items.push_back(jsonPrinciple(group));
    return jsonList(items, "");
}

// Only the cell and the two names are quoted here. The principles, the note and both extras go in
// as they are, so each must already be a JSON value: a note is either the bare word null or the
// result of jsonString().
std::string jsonCell(const NamedParameter& improving, const NamedParameter& worsening, std::string_view cell,
                     const std::string& principles, const std::string& note, const CellExtras& extras) {
    return "{\n  \"improving\": " + jsonParameter(improving) +
           ",\n  \"worsening\": " + jsonParameter(worsening) + ",\n  \"cell\": " + jsonString(cell) +
           ",\n  \"principles\": " + principles + ",\n  \"note\": " + note +
           ",\n  \"variants\": " + extras.variantsJson + ",\n  \"reverse\": " + extras.reverseJson + "\n}\n";
}

// Matches two blanks, one character, a closing bracket and at least one character more, as in "
// а) текст". The length test comes first so that the indexing stays inside the line. Testing
// line[3] for the bracket works because a Cyrillic letter is a single byte in Windows-1251.
bool isSubItemLine(std::string_view line) {
    return line.size() > 4 && line[0] == ' ' && line[1] == ' ' && line[2] != ' ' && line[3] == ')';
}

// Strips blanks only, not tabs. The result points into the caller's characters, so it must not
// outlive them; a line of nothing but blanks gives an empty view.
std::string_view withoutLeadingBlanks(std::string_view line) {
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

// A principle as Markdown: its heading, then its sub-items as a list or its text as a
// paragraph, with the display's line breaks joined.
std::string markdownPrinciple(const std::vector<std::string>& lines) {
    // Both this and the front() below use the heading, so the group must have at least one line.
    const data::PrincipleTitle title = data::principleTitle(lines);
    std::string text = "## " + std::to_string(data::headingNumber(lines.front())) + ". " + title.text + "\n";
    std::string paragraph;
    // The title may be wrapped over several display lines; starting after lineCount keeps its
    // continuation out of the body.
    for (std::size_t i = static_cast<std::size_t>(title.lineCount); i < lines.size(); ++i) {
        // The paragraph holds the item being gathered until the next one starts. Body lines "  а)
        // one", "     two", "  б) three" give a blank line, then "- а) one two", then "- б)
        // three". At the first body line nothing is pending, so only the blank line that separates
        // the heading from the body is written.
        if (isSubItemLine(lines[i]) || paragraph.empty()) {
            if (!paragraph.empty())
                text += paragraph + "\n";
            else
                text += "\n";
            paragraph = (isSubItemLine(lines[i]) ? "- " : "") + std::string(withoutLeadingBlanks(lines[i]));
        } else {
            // A continuation line loses its indentation and joins with one blank, which undoes the
            // wrapping made for the display.
            paragraph += " " + std::string(withoutLeadingBlanks(lines[i]));
        }
    }
    // The loop writes an item only when the next one begins, so the last is written here. A
    // principle with a heading alone has nothing pending and adds nothing.
    if (!paragraph.empty())
        text += paragraph + "\n";
    return text;
}

// Each principle is preceded by a blank line, which sets its heading apart from the list or
// principle above it.
std::string markdownPrinciples(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::vector<std::string>& group : data::groupByPrinciple(lines))
        text += "\n" + markdownPrinciple(group);
    return text;
}

// The heading's lines as a Markdown list.
std::string markdownList(std::string_view lines) {
    std::string text;
    while (!lines.empty()) {
        // Without a line break find() gives npos, and substr(0, npos) then takes all that is left.
        const std::size_t end = lines.find('\n');
        text += "- " + std::string(lines.substr(0, end)) + "\n";
        // The last line has to leave the loop here: npos + 1 wraps round to 0, so remove_prefix()
        // would remove nothing and the loop would never end. Text that ends in a line break stops
        // at the loop condition instead, with no empty item added.
        if (end == std::string_view::npos)
            break;
        lines.remove_prefix(end + 1);
    }
    return text;
}

} // namespace

std::string jsonString(std::string_view text) {
    std::string quoted = "\"";
    for (char c : text) {
        // Plain char may be signed, and Cyrillic bytes would then be negative and pass the test
        // for values under 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// The two parameters are used only for JSON; in text and Markdown the pair is described by
// consultationHeading(). The extras must have been made for the same format, since they are
// appended or pasted in without conversion.
std::string cellAnswer(OutputFormat format, const NamedParameter& improving, const NamedParameter& worsening,
                       const data::Consultation& consultation, const CellExtras& extras) {
    switch (format) {
    case OutputFormat::Text: {
        std::string text = data::consultationHeading(consultation) + "\n";
        for (const std::string& line : consultation.lines)
            text += line + "\n";
        return text + extras.reverse;
    }
    case OutputFormat::Markdown:
        return markdownList(data::consultationHeading(consultation)) +
               markdownPrinciples(consultation.lines) + extras.reverse;
    // The note is the bare word null, not a quoted string, because a cell with principles has
    // nothing to explain.
    case OutputFormat::Json:
        return jsonCell(improving, worsening, consultation.cell, jsonPrinciples(consultation.lines), "null",
                        extras);
    }
    // Each format returns inside the switch; this covers a value outside the enumeration, so that
    // the function still returns a string.
    return std::string();
}

// Text and Markdown share one form, the note as a plain line followed by the reverse
// contradiction. The note comes in unquoted and is quoted here for JSON.
std::string emptyCellAnswer(OutputFormat format, const NamedParameter& improving,
                            const NamedParameter& worsening, std::string_view cell, std::string_view note,
                            const CellExtras& extras) {
    if (format == OutputFormat::Json)
        return jsonCell(improving, worsening, cell, "[]", jsonString(note), extras);
    return std::string(note) + "\n" + extras.reverse;
}

std::string rankAnswer(OutputFormat format, const data::CollectionSummary& summary) {
    // The number of collected pairs is the denominator for each ranked principle, both in the
    // Markdown share and as "pair_total".
    const int pairTotal = static_cast<int>(summary.pairs.size());
    switch (format) {
    case OutputFormat::Text:
        return data::collectionTable(summary);
    case OutputFormat::Markdown: {
        std::string text = "## " + std::string(data::kPairsSection) + "\n\n";
        for (const data::CollectedPair& pair : summary.pairs)
            text += "- " + data::pairLine(pair) + "\n";
        text += "\n## " + std::string(data::kRankingSection) + "\n\n";
        text += cp1251::literal("| № | Принцип | Рекомендуют |\n|---:|---|---|\n");
        // ranking and rankedLines run in parallel: element i of the second holds the lines of the
        // principle at element i of the first. Reordering one without the other would put wrong
        // names beside the numbers.
        for (std::size_t i = 0; i < summary.ranking.size(); ++i)
            text += "| " + std::to_string(summary.ranking[i].number) + " | " +
                    data::principleName(summary.rankedLines[i]) + " | " +
                    data::shareOfPairs(summary.ranking[i].pairCount, pairTotal) + " |\n";
        return text;
    }
    case OutputFormat::Json: {
        std::vector<std::string> pairs;
        for (const data::CollectedPair& pair : summary.pairs)
            pairs.push_back("{\"improving\": " + jsonParameter({pair.improving, pair.improvingName}) +
                            ", \"worsening\": " + jsonParameter({pair.worsening, pair.worseningName}) +
                            ", \"principles\": " + jsonNumbers(pair.principles) + "}");
        std::vector<std::string> ranking;
        for (std::size_t i = 0; i < summary.ranking.size(); ++i) {
            const data::RankedPrinciple& principle = summary.ranking[i];
            char average[32];
            // Four significant digits without trailing zeros: 1.5 stays 1.5 and 4/3 becomes 1.333.
            // The value goes into the JSON as a number, unquoted.
            std::snprintf(average, sizeof average, "%.4g", principle.averagePosition());
            ranking.push_back("{\"number\": " + std::to_string(principle.number) +
                              ", \"name\": " + jsonString(data::principleName(summary.rankedLines[i])) +
                              ", \"pair_count\": " + std::to_string(principle.pairCount) +
                              ", \"pair_total\": " + std::to_string(pairTotal) +
                              ", \"average_position\": " + average + "}");
        }
        return "{\n  \"pairs\": " + jsonList(pairs, "") + ",\n  \"ranking\": " + jsonList(ranking, "") +
               "\n}\n";
    }
    }
    return std::string();
}

// With no parameters, text gives an empty string, Markdown only the table's head and JSON an empty
// list.
std::string parametersAnswer(OutputFormat format, const std::vector<NamedParameter>& parameters) {
    std::string text;
    switch (format) {
    case OutputFormat::Text:
        for (const NamedParameter& parameter : parameters) {
            // The number is padded to two places so that the names line up, " 1. " above "39. ".
            // Eight bytes hold a number of up to five digits with its dot, blank and terminating
            // zero.
            char number[8];
            std::snprintf(number, sizeof number, "%2d. ", parameter.number);
            text += number + parameter.name + "\n";
        }
        return text;
    case OutputFormat::Markdown:
        text = cp1251::literal("| № | Показатель |\n|---:|---|\n");
        for (const NamedParameter& parameter : parameters)
            text += "| " + std::to_string(parameter.number) + " | " + parameter.name + " |\n";
        return text;
    case OutputFormat::Json: {
        std::vector<std::string> items;
        for (const NamedParameter& parameter : parameters)
            items.push_back(jsonParameter(parameter));
        return "{\n  \"parameters\": " + jsonList(items, "") + "\n}\n";
    }
    }
    return text;
}

std::string describedParametersAnswer(OutputFormat format,
                                      const std::vector<DescribedParameter>& parameters) {
    const std::string dash = cp1251::literal(" — ");
    std::string text;
    switch (format) {
    case OutputFormat::Text:
        for (const DescribedParameter& described : parameters) {
            char number[8];
            std::snprintf(number, sizeof number, "%2d. ", described.parameter.number);
            // The text is empty only before the first parameter, so the blank line falls between
            // entries and not at the top.
            text += (text.empty() ? "" : "\n") + std::string(number) + described.parameter.name + "\n";
            text += cp1251::literal("Определение: ") + described.definition + "\n";
            text += cp1251::literal("Не путать с:\n");
            for (const DescribedParameter::Confusion& confusion : described.confusions)
                text += "  " + std::to_string(confusion.parameter.number) + ". " + confusion.parameter.name +
                        dash + confusion.explanation + "\n";
            text += cp1251::literal("Типичные формулировки:\n");
            for (const std::string& phrasing : described.phrasings)
                text += "  - " + phrasing + "\n";
        }
        return text;
    case OutputFormat::Markdown:
        for (const DescribedParameter& described : parameters) {
            text += (text.empty() ? "" : "\n") + std::string("## ") +
                    std::to_string(described.parameter.number) + ". " + described.parameter.name + "\n\n" +
                    described.definition + "\n\n";
            text += cp1251::literal("**Не путать с:**\n\n");
            for (const DescribedParameter::Confusion& confusion : described.confusions)
                text += "- " + std::to_string(confusion.parameter.number) + ". " + confusion.parameter.name +
                        dash + confusion.explanation + "\n";
            text += cp1251::literal("\n**Типичные формулировки:**\n\n");
            for (const std::string& phrasing : described.phrasings)
                text += "- " + phrasing + "\n";
        }
        return text;
    case OutputFormat::Json: {
        std::vector<std::string> items;
        for (const DescribedParameter& described : parameters) {
            std::vector<std::string> confusions, phrasings;
            for (const DescribedParameter::Confusion& confusion : described.confusions) {
                // Removing the closing brace reopens the object, so {"number": 2, "name": "..."}
                // continues with "explanation" as a third key and is closed again by hand.
                std::string item = jsonParameter(confusion.parameter);
                item.pop_back();
                confusions.push_back(item + ", \"explanation\": " + jsonString(confusion.explanation) + "}");
            }
            for (const std::string& phrasing : described.phrasings)
                phrasings.push_back(jsonString(phrasing));
            std::string item = jsonParameter(described.parameter);
            item.pop_back();
            // Four blanks of indent put the list items at eight and the closing brackets at six,
            // level with the keys written here.
            items.push_back(item + ",\n      \"definition\": " + jsonString(described.definition) +
                            ",\n      \"confusions\": " + jsonList(confusions, "    ") +
                            ",\n      \"phrasings\": " + jsonList(phrasings, "    ") + "}");
        }
        return "{\n  \"parameters\": " + jsonList(items, "") + "\n}\n";
    }
    }
    return text;
}

// A null pointer leaves the examples out altogether, while an empty list still prints their
// heading, or "examples": [] in JSON. Markdown needs at least the heading line, because
// markdownPrinciple() reads the first line.
std::string principleAnswer(OutputFormat format, const std::vector<std::string>& lines,
                            const std::vector<std::string>* examples) {
    switch (format) {
    case OutputFormat::Text: {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        if (examples) {
            text += cp1251::literal("\nПримеры применения:\n");
            for (const std::string& example : *examples)
                text += "  - " + example + "\n";
        }
        return text;
    }
    case OutputFormat::Markdown: {
        std::string text = markdownPrinciple(lines);
        if (examples) {
            text += cp1251::literal("\n**Примеры применения:**\n\n");
            for (const std::string& example : *examples)
                text += "- " + example + "\n";
        }
        return text;
    }
    case OutputFormat::Json: {
        std::string text = jsonPrinciple(lines);
        if (examples) {
            std::vector<std::string> items;
            for (const std::string& example : *examples)
                items.push_back(jsonString(example));
            // Takes off the object's closing brace so that "examples" becomes one more key of the
            // principle; the next line puts the brace back.
            text.pop_back();
            text += ", \"examples\": [" + joined(items, ", ") + "]}";
        }
        return text + "\n";
    }
    }
    return std::string();
}
