// The reference texts: parsing the parameter notes and the principle examples from their line format.
#include "data/Reference.h"

#include "data/Texts.h"
#include "text/Text.h"

namespace data {

// Parses two line-based texts into numbered blocks and serves their fields by number. parseBlocks
// walks the lines, lets startBlock open a block at each header, and passes every other meaningful
// line to a field reader supplied by the caller. The first malformed line throws and ends the
// parse, so no partial set is returned. The embedded sets are converted and parsed on first use,
// then kept in function-local statics that the lookups by number refer to.
void failReferenceLine(int lineNumber, const std::string& what) {
    throw ReferenceFormatError("line " + std::to_string(lineNumber) + ": " + what);
}

std::string_view nonEmptyValue(std::string_view line, std::string_view prefix, int lineNumber) {
    // Only the prefix's length is used here, so the caller must already have matched it. The
    // result is a view into the line and lives no longer than the line does.
    const std::string_view value = line.substr(prefix.size());
    if (value.empty())
        failReferenceLine(lineNumber, "empty field");
    return value;
}

namespace {

using cp1251::literal;

constexpr auto kDefinition = literal("Определение: ");
constexpr auto kConfusion = literal("Не путать с: ");
constexpr auto kPhrasing = literal("Формулировка: ");
constexpr auto kExample = literal("Пример: ");
constexpr auto kDash = literal(" — ");

// A positive decimal number made of the whole text, or 0.
int wholeNumber(std::string_view text) {
    // Three digits at most keep the sum far from overflow. Since 0 also stands for failure, "000"
    // is refused just like "1a".
    if (text.empty() || text.size() > 3)
        return 0;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// "@ N Name": the number N must be the next one expected; the name follows after one blank.
template <class Block> void startBlock(std::vector<Block>& blocks, std::string_view header, int lineNumber) {
    // Drops the "@ " that parseBlocks has already matched.
    header.remove_prefix(2);
    const std::size_t blank = header.find(' ');
    const int number = wholeNumber(header.substr(0, blank));
    // With two blocks read, only 3 passes. Text that is not a number gives 0, which never equals
    // the expected number, so it fails here too.
    if (number != static_cast<int>(blocks.size()) + 1)
        failReferenceLine(lineNumber, "block " + std::to_string(blocks.size() + 1) + " expected");
    blocks.emplace_back();
    if (blank != std::string_view::npos)
        blocks.back().name = std::string(header.substr(blank + 1));
}

// Walks the lines of a text, skipping comments and empty lines, and hands each field line
// to the block it belongs to.
template <class Block, class FieldReader>
std::vector<Block> parseBlocks(std::string_view text, FieldReader readField) {
    std::vector<Block> blocks;
    int lineNumber = 0;
    for (const std::string& line : text::splitLines(text)) {
        // Counted before comments and empty lines are skipped, so that an error names the line's
        // place in the whole text.
        ++lineNumber;
        if (line.empty() || line.front() == '#')
            continue;
        if (text::startsWith(line, "@ ")) {
            startBlock(blocks, line, lineNumber);
            continue;
        }
        if (blocks.empty())
            failReferenceLine(lineNumber, "field before the first block");
        // The block reference and the line view hold only for this call: a later header may
        // reallocate the vector, and the line belongs to the split list. A field reader must
        // therefore copy what it keeps.
        readField(blocks.back(), std::string_view(line), lineNumber);
    }
    return blocks;
}

template <class T> const T& orEmpty(const std::vector<T>& items, int number) {
    // Static, so that the reference returned for a number out of range stays valid after the call.
    static const T empty{};
    if (number < 1 || number > static_cast<int>(items.size()))
        return empty;
    return items[static_cast<std::size_t>(number - 1)];
}

} // namespace

std::vector<ParameterNote> parseParameterNotes(std::string_view text) {
    return parseBlocks<ParameterNote>(text, [](ParameterNote& note, std::string_view line, int lineNumber) {
        if (text::startsWith(line, kDefinition)) {
            // An empty definition can mean "not read yet" because nonEmptyValue refuses empty
            // ones.
            if (!note.definition.empty())
                failReferenceLine(lineNumber, "second definition");
            note.definition = std::string(nonEmptyValue(line, kDefinition, lineNumber));
        } else if (text::startsWith(line, kConfusion)) {
            const std::string_view value = nonEmptyValue(line, kConfusion, lineNumber);
            const std::size_t dash = value.find(kDash);
            const int other = dash == std::string_view::npos ? 0 : wholeNumber(value.substr(0, dash));
            // A missing dash has made the number 0, so the first test stops before npos enters the
            // sum. For "12 — text" the number is 12 and the explanation starts right after the
            // dash's closing blank.
            if (other == 0 || dash + kDash.size() == value.size())
                failReferenceLine(lineNumber, "expected \"N — explanation\"");
            note.confusions.push_back({other, std::string(value.substr(dash + kDash.size()))});
        } else if (text::startsWith(line, kPhrasing)) {
            note.phrasings.emplace_back(nonEmptyValue(line, kPhrasing, lineNumber));
        } else {
            failReferenceLine(lineNumber, "unknown field");
        }
    });
}

std::vector<PrincipleExamples> parsePrincipleExamples(std::string_view text) {
    return parseBlocks<PrincipleExamples>(
        text, [](PrincipleExamples& principle, std::string_view line, int lineNumber) {
            if (!text::startsWith(line, kExample))
                failReferenceLine(lineNumber, "unknown field");
            principle.examples.emplace_back(nonEmptyValue(line, kExample, lineNumber));
        });
}

const std::vector<ParameterNote>& parameterNotes() {
    // Initialised once, even with several threads calling; if parsing throws, the next call tries
    // again. References handed out from the set stay valid because it is const and lives until the
    // program ends.
    static const std::vector<ParameterNote> notes =
        parseParameterNotes(cp1251::fromUtf8(parameterNotesText()));
    return notes;
}

const std::vector<PrincipleExamples>& principleExamples() {
    static const std::vector<PrincipleExamples> principles =
        parsePrincipleExamples(cp1251::fromUtf8(principleExamplesText()));
    return principles;
}

const std::string& definition(int parameter) {
    return orEmpty(parameterNotes(), parameter).definition;
}

const std::vector<Confusion>& confusions(int parameter) {
    return orEmpty(parameterNotes(), parameter).confusions;
}

const std::vector<std::string>& phrasings(int parameter) {
    return orEmpty(parameterNotes(), parameter).phrasings;
}

const std::vector<std::string>& examples(int principle) {
    return orEmpty(principleExamples(), principle).examples;
}

} // namespace data
