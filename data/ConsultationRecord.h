// The record of a consultation that leaves the window: copied, saved as text or HTML, printed.
//
// A consultation record names the contradiction (the two parameters and the cell), then gives
// each recommended principle, heading and full text, exactly the lines the result list shows,
// then the program's name and the date. A collection record gives the problem, the collected
// pairs each with its note, the ranked principles each with the pairs that recommend it, then
// each principle's full text once.
//
// All text is Windows-1251, lines end in LF. The HTML page declares UTF-8: whoever writes it
// converts it to UTF-8 at the file's edge, as every file the program writes.
#pragma once

#include "text/Cp1251.h"

#include "data/Lookup.h"
#include "data/Ranking.h"
#include "data/Variants.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

struct Consultation {
    std::string improvingEntry;     // the parameter entry, " 1. Вес подвижного объекта"
    std::string worseningEntry;     // " 3. Длина подвижного объекта"
    std::string cell;               // the cell line, "8-15-29-34"
    std::vector<std::string> lines; // the result list's lines
    std::string variantNote;        // how other copies of the matrix read the cell; empty where they agree
};

struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The date as Russian text writes it: "18.12.2026".
std::string russianDate(CalendarDate date);

// The principle numbers of a cell line as a reader reads them: "8-15-29-34" -> "8, 15, 29, 34".
std::string cellNumbersText(std::string_view cell);

// The three lines that name the contradiction, and the variant note as a fourth where there is one:
//   Что надо изменить: 1. Вес подвижного объекта
//   Что недопустимо ухудшается: 3. Длина подвижного объекта
//   Способы разрешения ТП: 8, 15, 29, 34
std::string consultationHeading(const Consultation& consultation);

// Whether each principle of a record is followed by the examples of its use
// (principle_examples.txt), as the reference window gives them.
enum class WithExamples { No, Yes };

// The heading, an empty line, the result list's lines, an empty line, "TARVOSK, 18.12.2026".
// With examples, each principle's lines are followed by "Примеры применения:" and its numbered
// examples, and an empty line parts one principle from the next.
std::string consultationText(const Consultation& consultation, CalendarDate date,
                             WithExamples examples = WithExamples::No);

// One self-contained page: the heading, the principles as a list, the program and the date.
std::string consultationHtml(const Consultation& consultation, CalendarDate date,
                             WithExamples examples = WithExamples::No);

// A principle's whole heading from its lines, number first: "27. Дешевая недолговечность взамен
// дорогой долговечности:", though the text wraps it over two lines.
std::string principleHeading(const std::vector<std::string>& lines);

// The page as it goes to paper or PDF: without the screen page's font and column, and without
// its dated footer, since each printed page's own footer carries the date.
std::string printedPage(std::string_view html);

// One line of the result list, copied alone: the line as shown, ending in LF.
std::string selectedLineText(std::string_view line);

// The name a save offers for the pair: "ТП 01-03.txt" for extension "txt".
std::string suggestedFileName(int improving, int worsening, std::string_view extension);

// The name a save offers for a collection: "Подборка ТП.txt".
std::string suggestedCollectionFileName(std::string_view extension);

// The consultation of a pair, looked up as the window looks it up.
template <class Entries, class Matrix, class Principles>
Consultation consultationOf(const Entries& parameterList, const Matrix& matrix, const Principles& principles,
                            int improving, int worsening) {
    Consultation consultation;
    consultation.improvingEntry = parameterList[improving - 1];
    consultation.worseningEntry = parameterList[worsening - 1];
    consultation.cell = cellText(matrix, improving, worsening);
    consultation.lines = principleLines(principles, cellPrinciples(consultation.cell));
    consultation.variantNote = variantNote(improving, worsening);
    return consultation;
}

// The section titles of a collection record.
inline constexpr auto kProblemSection = cp1251::literal("Задача");
inline constexpr auto kPairsSection = cp1251::literal("Противоречия");
inline constexpr auto kRankingSection = cp1251::literal("Принципы по всем противоречиям");
inline constexpr auto kTextsSection = cp1251::literal("Тексты принципов");

struct CollectedPair {
    int improving = 0;
    int worsening = 0;
    std::string improvingName; // "Вес подвижного объекта"
    std::string worseningName;
    std::vector<int> principles; // in the cell's order
    std::string note;            // the contradiction in the user's words; may be empty
};

struct CollectionSummary {
    std::string problem; // the user's words; may be empty
    std::vector<CollectedPair> pairs;
    std::vector<RankedPrinciple> ranking;
    std::vector<std::vector<std::string>> rankedLines; // each ranked principle's lines, in ranking order
};

// "1 -> 3   Вес подвижного объекта -> Длина подвижного объекта   (8, 15, 29, 34)"
std::string pairLine(const CollectedPair& pair);

// "15. Принцип динамичности — в 3 из 4", from the principle's lines.
std::string rankedLine(const RankedPrinciple& principle, const std::vector<std::string>& lines,
                       int pairTotal);

// The pairs whose cells recommend the ranked principle at the index: "1 -> 14, 1 -> 27".
std::string recommendingPairs(const CollectionSummary& summary, std::size_t index);

// The pairs section and the ranking section of a collection record, with their titles; each
// pair's note under it, indented; each ranked principle followed by the pairs that recommend it.
std::string collectionTable(const CollectionSummary& summary);

// The title, the problem where there is one, the pairs, the ranked principles, each principle's
// full text, the program and the date.
std::string collectionText(const CollectionSummary& summary, CalendarDate date);
std::string collectionHtml(const CollectionSummary& summary, CalendarDate date);

// Looks up and ranks the pairs (anything with `improving` and `worsening` parameter numbers);
// the problem and the notes are the caller's to fill in.
template <class Entries, class Matrix, class Principles, class Pairs>
CollectionSummary summarizeCollection(const Entries& parameterList, const Matrix& matrix,
                                      const Principles& principles, const Pairs& pairs) {
    CollectionSummary summary;
    std::vector<std::vector<int>> cells;
    for (const auto& pair : pairs) {
        CollectedPair collected;
        collected.improving = pair.improving;
        collected.worsening = pair.worsening;
        collected.improvingName = std::string(parameterName(parameterList[pair.improving - 1]));
        collected.worseningName = std::string(parameterName(parameterList[pair.worsening - 1]));
        collected.principles = cellPrinciples(cellText(matrix, pair.improving, pair.worsening));
        cells.push_back(collected.principles);
        summary.pairs.push_back(std::move(collected));
    }
    summary.ranking = rankPrinciples(cells);
    for (const RankedPrinciple& principle : summary.ranking)
        summary.rankedLines.push_back(principleLines(principles, {principle.number}));
    return summary;
}

// Text for an HTML page: "&", "<", ">", '"' and "'" as character references.
std::string htmlEscape(std::string_view text);

} // namespace data
