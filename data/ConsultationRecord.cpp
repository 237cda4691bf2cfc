// The record of a consultation that leaves the window, and of a collection.
#include "data/ConsultationRecord.h"

#include "data/Matrix.h"
#include "data/Reference.h"
#include "text/Cp1251.h"

#include <algorithm>
#include <cstdio>

namespace data {

namespace {

// The record's own words, in Windows-1251.
constexpr auto kImprovingLabel = cp1251::literal("Что надо изменить: ");
constexpr auto kWorseningLabel = cp1251::literal("Что недопустимо ухудшается: ");
constexpr auto kCellLabel = cp1251::literal("Способы разрешения ТП: ");
constexpr auto kConsultationTitle = cp1251::literal("Разрешение технического противоречия");
constexpr auto kCollectionTitle = cp1251::literal("Подборка противоречий");
constexpr auto kPairFilePrefix = cp1251::literal("ТП ");
constexpr auto kCollectionFileName = cp1251::literal("Подборка ТП");
constexpr auto kDash = cp1251::literal(" — ");
constexpr auto kExamplesTitle = cp1251::literal("Примеры применения:");
// Under a principle's continuation lines, as the classical text indents them.
const char* const kExampleIndent = "     ";
// A pair's note under its line in a collection record.
const char* const kNoteIndent = "    ";
const char* const kProgramName = "TARVOSK";

std::string trimmedEntry(std::string_view entry) {
    while (!entry.empty() && entry.front() == ' ')
        entry.remove_prefix(1);
    return std::string(entry);
}

std::string footer(CalendarDate date) {
    return std::string(kProgramName) + ", " + russianDate(date) + "\n";
}

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// A screen page: its own font, a column of reading width. The printed page keeps the rest:
// the printer sets the font, the paper the margins, and its footer carries the date.
const char* const kScreenStyle =
    "body { font-family: sans-serif; max-width: 44em; margin: 2em auto; padding: 0 1em;"
    " line-height: 1.4; }\n"
    "footer { margin-top: 2em; color: #555; }\n";
// These rules stay in the printed page, since printedPage removes only kScreenStyle; a rule meant
// for the screen alone belongs there.
const char* const kPageStyle = "h1 { font-size: 16pt; }\n"
                               "ul.principles { list-style: none; padding: 0; }\n"
                               "p.heading { font-weight: bold; margin: 1em 0 0.2em 0; }\n"
                               "p.text { white-space: pre-wrap; margin: 0; }\n"
                               "p.examples { font-style: italic; margin: 0.4em 0 0.1em 1.5em; }\n"
                               "ol.examples { list-style-type: decimal; margin: 0 0 0 1.5em; }\n"
                               "span.note { font-style: italic; }\n"
                               "table { border-collapse: collapse; }\n"
                               "td { padding: 0.1em 0.8em 0.1em 0; vertical-align: top; }\n";
// printedPage finds the footer by these two strings, so pageEnd must write them exactly; an
// attribute added to the tag in one place only would leave the footer on paper.
const char* const kFooterStart = "<footer>";
const char* const kFooterEnd = "</footer>\n";

// The title goes in twice, as the document's title and as the visible heading. The screen style is
// inserted unchanged and in one piece, because printedPage searches for that exact text.
std::string pageStart(std::string_view title) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
    html += htmlEscape(title);
    html += "</title>\n<style>\n";
    html += kScreenStyle;
    html += kPageStyle;
    html += "</style>\n</head>\n<body>\n<h1>" + htmlEscape(title) + "</h1>\n";
    return html;
}

std::string pageEnd(CalendarDate date) {
    return kFooterStart + htmlEscape(std::string(kProgramName) + ", " + russianDate(date)) + kFooterEnd +
           "</body>\n</html>\n";
}

// The examples of the principle whose lines these are; none for lines that are not a principle's.
std::vector<std::string> examplesOf(const std::vector<std::string>& group) {
    // The tests run in this order because front() needs a group that is not empty, and
    // headingNumber is asked only about a line that is a heading.
    if (group.empty() || group.front().empty() || !isHeadingLine(group.front()))
        return {};
    return examples(headingNumber(group.front()));
}

// Without examples the lines pass through as they are. With them, the lines are split by
// principle, so that each one's examples can follow its own text, and a blank line parts the
// groups.
std::string principleLinesText(const std::vector<std::string>& lines, WithExamples withExamples) {
    if (withExamples == WithExamples::No)
        return joinedLines(lines);
    std::string text;
    for (const std::vector<std::string>& group : groupByPrinciple(lines)) {
        if (!text.empty())
            text += "\n";
        text += joinedLines(group);
        const std::vector<std::string> examples = examplesOf(group);
        if (examples.empty())
            continue;
        // Numbering starts at 1 for each principle, so the first example reads "     1) ..." under
        // the title line.
        text += kExampleIndent + std::string(kExamplesTitle) + "\n";
        for (std::size_t i = 0; i < examples.size(); ++i)
            text += kExampleIndent + std::to_string(i + 1) + ") " + examples[i] + "\n";
    }
    return text;
}

// The principles as a list: each whole heading (27's runs over two lines), then its
// continuation lines as they stand, then, when asked for, its examples.
std::string principleList(const std::vector<std::string>& lines,
                          WithExamples withExamples = WithExamples::No) {
    std::string html = "<ul class=\"principles\">\n";
    for (const std::vector<std::string>& group : groupByPrinciple(lines)) {
        // At least one line counts as the heading, because principleHeading falls back to the
        // first line when there is no title; a count of 0 would print that line again as text. For
        // a heading over two lines the text starts at index 2.
        const std::size_t headingLines =
            static_cast<std::size_t>(std::max(1, principleTitle(group).lineCount));
        html += "<li><p class=\"heading\">" + htmlEscape(principleHeading(group)) + "</p>";
        if (group.size() > headingLines) {
            html += "<p class=\"text\">";
            // The line breaks go between the lines only. The p.text style has white-space:
            // pre-wrap, which makes the browser keep these breaks and the lines' indents.
            for (std::size_t i = headingLines; i < group.size(); ++i)
                html += (i > headingLines ? "\n" : "") + htmlEscape(group[i]);
            html += "</p>";
        }
        const std::vector<std::string> examples =
            withExamples == WithExamples::Yes ? examplesOf(group) : std::vector<std::string>();
        if (!examples.empty()) {
            html +=
                "\n<p class=\"examples\">" + htmlEscape(kExamplesTitle) + "</p>\n<ol class=\"examples\">\n";
            for (const std::string& example : examples)
                html += "<li>" + htmlEscape(example) + "</li>\n";
            html += "</ol>";
        }
        html += "</li>\n";
    }
    return html + "</ul>\n";
}

} // namespace

// A title that runs over several lines comes back as one, with its number in front. When there is
// no title, or the first line is not a heading, that first line is returned as it stands, so only
// an empty input gives an empty heading.
std::string principleHeading(const std::vector<std::string>& lines) {
    if (lines.empty())
        return {};
    const PrincipleTitle title = principleTitle(lines);
    if (title.text.empty() || !isHeadingLine(lines.front()) || lines.front().empty())
        return lines.front();
    return std::to_string(headingNumber(lines.front())) + ". " + title.text;
}

// This works on a finished page by cutting out exact pieces of text, so it depends on pageStart
// and pageEnd building the page from the same constants. A page without those pieces comes back
// unchanged.
std::string printedPage(std::string_view html) {
    std::string page(html);
    const std::size_t screen = page.find(kScreenStyle);
    if (screen != std::string::npos)
        page.erase(screen, std::string_view(kScreenStyle).size());
    // The search runs from the end because pageEnd writes the footer last. Text from the articles
    // or the user cannot match the tag, since htmlEscape has turned its "<" into "&lt;".
    const std::size_t footer = page.rfind(kFooterStart);
    if (footer != std::string::npos) {
        const std::size_t end = page.find(kFooterEnd, footer);
        if (end != std::string::npos)
            page.erase(footer, end + std::string_view(kFooterEnd).size() - footer);
    }
    return page;
}

std::string russianDate(CalendarDate date) {
    // Day 5, month 3, year 2024 gives "05.03.2024", ten characters; snprintf keeps any longer
    // result within the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", date.day, date.month, date.year);
    return text;
}

std::string cellNumbersText(std::string_view cell) {
    return numbersText(cellPrinciples(cell));
}

// Every part ends with its own line break, and an empty variant note adds no line at all.
// consultationText adds one more break to set the principles apart.
std::string consultationHeading(const Consultation& consultation) {
    return kImprovingLabel + trimmedEntry(consultation.improvingEntry) + "\n" + kWorseningLabel +
           trimmedEntry(consultation.worseningEntry) + "\n" + kCellLabel +
           cellNumbersText(consultation.cell) + "\n" +
           (consultation.variantNote.empty() ? std::string() : consultation.variantNote + "\n");
}

std::string consultationText(const Consultation& consultation, CalendarDate date, WithExamples examples) {
    return consultationHeading(consultation) + "\n" + principleLinesText(consultation.lines, examples) +
           "\n" + footer(date);
}

std::string consultationHtml(const Consultation& consultation, CalendarDate date, WithExamples examples) {
    std::string html = pageStart(kConsultationTitle);
    // The same lines as in consultationHeading, built separately because each must be escaped
    // before the <br> tags are added; escaping the joined text would turn the tags into visible
    // characters.
    html += "<p>" + htmlEscape(kImprovingLabel + trimmedEntry(consultation.improvingEntry)) + "<br>\n";
    html += htmlEscape(kWorseningLabel + trimmedEntry(consultation.worseningEntry)) + "<br>\n";
    html += htmlEscape(kCellLabel + cellNumbersText(consultation.cell));
    if (!consultation.variantNote.empty())
        html += "<br>\n" + htmlEscape(consultation.variantNote);
    html += "</p>\n";
    html += principleList(consultation.lines, examples);
    return html + pageEnd(date);
}

std::string selectedLineText(std::string_view line) {
    return std::string(line) + "\n";
}

std::string suggestedFileName(int improving, int worsening, std::string_view extension) {
    char numbers[32];
    // The numbers are padded to two digits, so pair 1 and 14 gives "01-14." and names sort by
    // number in a folder. The dot is already here, so the extension is passed without one.
    std::snprintf(numbers, sizeof numbers, "%02d-%02d.", improving, worsening);
    return kPairFilePrefix + std::string(numbers) + std::string(extension);
}

std::string suggestedCollectionFileName(std::string_view extension) {
    return std::string(kCollectionFileName) + "." + std::string(extension);
}

std::string pairLine(const CollectedPair& pair) {
    // The pair is written by pairNumbers here and in recommendingPairs alike, so a reader can find
    // a pair named in the ranking among the pair lines.
    return pairNumbers({pair.improving, pair.worsening}) + "   " +
           pairText(pair.improvingName, pair.worseningName) + "   (" + numbersText(pair.principles) + ")";
}

std::string rankedLine(const RankedPrinciple& principle, const std::vector<std::string>& lines,
                       int pairTotal) {
    return std::to_string(principle.number) + ". " + principleName(lines) + kDash +
           shareOfPairs(principle.pairCount, pairTotal);
}

namespace {

// ranking and rankedLines are parallel: the same index gives a principle's number and count in one
// and its article lines in the other. The total for the share is the number of pairs in the
// collection.
std::string rankedLineAt(const CollectionSummary& summary, std::size_t index) {
    return rankedLine(summary.ranking[index], summary.rankedLines[index],
                      static_cast<int>(summary.pairs.size())) +
           ": " + recommendingPairs(summary, index);
}

} // namespace

std::string recommendingPairs(const CollectionSummary& summary, std::size_t index) {
    std::string text;
    // An index past the ranking gives an empty text instead of reading outside the vector.
    if (index >= summary.ranking.size())
        return text;
    const int number = summary.ranking[index].number;
    // The pairs are searched anew for the principle's number, so they are listed in the
    // collection's order. The separator is added only once something has been written, which
    // leaves no comma at either end.
    for (const CollectedPair& pair : summary.pairs)
        if (std::find(pair.principles.begin(), pair.principles.end(), number) != pair.principles.end())
            text += (text.empty() ? "" : ", ") + pairNumbers({pair.improving, pair.worsening});
    return text;
}

// The pairs and the ranking without title, problem, principle texts or date; collectionText puts
// those around it.
std::string collectionTable(const CollectionSummary& summary) {
    std::string text = std::string(kPairsSection) + "\n";
    for (const CollectedPair& pair : summary.pairs) {
        text += pairLine(pair) + "\n";
        if (!pair.note.empty())
            text += kNoteIndent + pair.note + "\n";
    }
    text += "\n" + std::string(kRankingSection) + "\n";
    for (std::size_t i = 0; i < summary.ranking.size(); ++i)
        text += rankedLineAt(summary, i) + "\n";
    return text;
}

std::string collectionText(const CollectionSummary& summary, CalendarDate date) {
    std::string text = std::string(kCollectionTitle) + "\n\n";
    // Without a problem the section's title is left out too, so the record goes straight from its
    // title to the pairs.
    if (!summary.problem.empty())
        text += std::string(kProblemSection) + "\n" + summary.problem + "\n\n";
    text += collectionTable(summary);
    text += "\n" + std::string(kTextsSection) + "\n";
    for (const std::vector<std::string>& lines : summary.rankedLines)
        text += joinedLines(lines);
    return text + "\n" + footer(date);
}

// The sections come in the same order as in collectionText, but they are built from the summary
// again, so a section added to one must be added to the other by hand.
std::string collectionHtml(const CollectionSummary& summary, CalendarDate date) {
    std::string html = pageStart(kCollectionTitle);
    if (!summary.problem.empty())
        html += "<h2>" + htmlEscape(kProblemSection) + "</h2>\n<p class=\"problem\">" +
                htmlEscape(summary.problem) + "</p>\n";
    html += "<h2>" + htmlEscape(kPairsSection) + "</h2>\n<ul>\n";
    for (const CollectedPair& pair : summary.pairs) {
        html += "<li>" + htmlEscape(pairLine(pair));
        if (!pair.note.empty())
            html += "<br>\n<span class=\"note\">" + htmlEscape(pair.note) + "</span>";
        html += "</li>\n";
    }
    html += "</ul>\n<h2>" + htmlEscape(kRankingSection) + "</h2>\n<table>\n";
    // This row holds the same facts as rankedLineAt, split into four cells: number, name, share
    // and recommending pairs. rankedLines is read at the ranking's index, so it must have at least
    // as many elements.
    for (std::size_t i = 0; i < summary.ranking.size(); ++i) {
        const RankedPrinciple& principle = summary.ranking[i];
        html += "<tr><td>" + std::to_string(principle.number) + "</td><td>" +
                htmlEscape(principleName(summary.rankedLines[i])) + "</td><td>" +
                htmlEscape(shareOfPairs(principle.pairCount, static_cast<int>(summary.pairs.size()))) +
                "</td><td>" + htmlEscape(recommendingPairs(summary, i)) + "</td></tr>\n";
    }
    html += "</table>\n<h2>" + htmlEscape(kTextsSection) + "</h2>\n";
    // The principles' lines are joined into one list because principleList makes a single <ul> and
    // divides the lines again with groupByPrinciple. The ranking's order is kept, and the default
    // WithExamples::No leaves the examples out.
    std::vector<std::string> allLines;
    for (const std::vector<std::string>& lines : summary.rankedLines)
        allLines.insert(allLines.end(), lines.begin(), lines.end());
    html += principleList(allLines);
    return html + pageEnd(date);
}

// Each character of the input is looked at once, so the "&" of a replacement is not escaped again:
// "a<b" becomes "a&lt;b", not "a&amp;lt;b". Escaping a text that is already escaped would do just
// that, so callers apply it once, before adding tags.
std::string htmlEscape(std::string_view text) {
    std::string escaped;
    // This reserves room for a text without special characters; the string grows by itself when
    // replacements make it longer.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        // Both kinds of quotes are replaced as well, so the result can also stand inside a quoted
        // attribute value.
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace data
