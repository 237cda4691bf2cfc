// The collection of contradictions: the model, the pair check against the matrix, the stored format.
#include "data/Collection.h"

#include "data/DataSets.h"
#include "data/Readers.h"
#include "text/Text.h"

#include <algorithm>

namespace data {
namespace {

// parseCollection matches this name byte for byte at the start of the header, and
// serializeCollection writes it, so changing it makes every collection already stored read as
// Foreign.
constexpr std::string_view kFormatName = "tarvosk-collection";
// Version 1: pair lines alone. Version 2: a problem line, and a note after a pair's numbers.
constexpr int kPairsVersion = 1;
constexpr int kFormatVersion = 2;
constexpr std::string_view kClosingLine = "end";
constexpr std::string_view kProblemKey = "problem:";
constexpr char kNoteMark = ':';
// note() returns a reference, so the answer for a pair that is not there needs a string that
// outlives the call.
const std::string kNoText;

bool isBlank(char c) {
    return c == ' ' || c == '	';
}

// A parameter number written as one or two digits; 0 for anything else.
int parameterField(std::string_view field) {
    // At most two digits reach decimalParse, so "39" passes, while "", "039", "+3" and "3a" give
    // 0, which no caller takes as valid.
    if (field.empty() || field.size() > 2 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return decimalParse(field);
}

// "1 3" -> {1, 3}; {0, 0} unless the line is exactly two numbers 1 .. 39 apart by blanks.
Contradiction pairLine(std::string_view line) {
    // Only the first run of blanks divides the line: "1 3 5" gives "1" and "3 5", and the second
    // fails in parameterField. Without a blank the whole line is the first field and the second is
    // empty, which also ends as {0, 0}.
    const auto blank = std::find_if(line.begin(), line.end(), isBlank);
    const std::string_view first = line.substr(0, static_cast<std::size_t>(blank - line.begin()));
    const std::string_view second = text::trimmed(line.substr(first.size()));
    const Contradiction pair{parameterField(first), parameterField(second)};
    return isParameterNumber(pair.improving) && isParameterNumber(pair.worsening) ? pair : Contradiction{};
}

bool isBinary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, the bytes of Cyrillic text are negative and would pass for control
        // characters without the cast.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

// The text a line gives after its key or its numbers, converted; false when it is not UTF-8 or too long.
StoredProblem storedText(std::string_view utf8, std::size_t capacity, std::string& text) {
    utf8 = text::trimmed(utf8);
    if (!cp1251::isValidUtf8(utf8))
        return StoredProblem::NotUtf8;
    text = cp1251::fromUtf8(utf8);
    // The length is measured after the conversion, where one character is one byte; in UTF-8 a
    // Cyrillic letter takes two and would count double. The check must also come before keptText,
    // which cuts a long text without a word.
    if (text.size() > capacity)
        return StoredProblem::TextTooLong;
    text = keptText(text, capacity);
    return StoredProblem::None;
}

// The result starts afresh instead of reusing the one being filled, so pairs read before the
// faulty line are dropped and the collection comes back empty.
ParsedCollection problem(StoredProblem kind, int line = 0, Contradiction pair = {}) {
    ParsedCollection result;
    result.problem = kind;
    result.line = line;
    result.pair = pair;
    return result;
}

} // namespace

// The cut comes before the trimming, so the result can be shorter than the capacity when blanks
// end up at the edge. One byte is one character in Windows-1251, so the cut cannot split a letter.
std::string keptText(std::string_view text, std::size_t capacity) {
    std::string kept(text.substr(0, std::min(text.size(), capacity)));
    for (char& c : kept)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return std::string(text::trimmed(kept));
}

// The order of the checks decides the answer: a pair already held in a full collection gives
// AlreadyThere, not Full. parseCollection relies on this to accept a repeated pair after the 200th
// distinct one.
Collection::AddResult Collection::add(Contradiction pair) {
    if (checkPair(pair) != PairCheck::Collectable)
        return AddResult::NotCollectable;
    if (contains(pair))
        return AddResult::AlreadyThere;
    if (m_pairs.size() >= kCollectionCapacity)
        return AddResult::Full;
    m_pairs.push_back(pair);
    // m_notes runs parallel to m_pairs, so each new pair brings an empty note; note() and
    // setNote() index one by a position in the other.
    m_notes.emplace_back();
    return AddResult::Added;
}

bool Collection::remove(Contradiction pair) {
    const auto found = std::find(m_pairs.begin(), m_pairs.end(), pair);
    if (found == m_pairs.end())
        return false;
    // The note goes first because its index is computed from found, an iterator that erasing from
    // m_pairs invalidates.
    m_notes.erase(m_notes.begin() + (found - m_pairs.begin()));
    m_pairs.erase(found);
    return true;
}

void Collection::clear() {
    m_pairs.clear();
    m_notes.clear();
}

bool Collection::setProblem(std::string_view text) {
    std::string kept = keptText(text, kProblemCapacity);
    // The kept form is compared, not the text as given, so a text that differs only by blanks at
    // its ends reports no change.
    if (kept == m_problem)
        return false;
    m_problem = std::move(kept);
    return true;
}

const std::string& Collection::note(Contradiction pair) const {
    const auto found = std::find(m_pairs.begin(), m_pairs.end(), pair);
    return found == m_pairs.end() ? kNoText : m_notes[static_cast<std::size_t>(found - m_pairs.begin())];
}

bool Collection::setNote(Contradiction pair, std::string_view text) {
    const auto found = std::find(m_pairs.begin(), m_pairs.end(), pair);
    if (found == m_pairs.end())
        return false;
    std::string& note = m_notes[static_cast<std::size_t>(found - m_pairs.begin())];
    std::string kept = keptText(text, kNoteCapacity);
    if (kept == note)
        return false;
    note = std::move(kept);
    return true;
}

bool Collection::hasTexts() const {
    return !m_problem.empty() ||
           std::any_of(m_notes.begin(), m_notes.end(), [](const std::string& note) { return !note.empty(); });
}

bool Collection::contains(Contradiction pair) const {
    return std::find(m_pairs.begin(), m_pairs.end(), pair) != m_pairs.end();
}

// The whole text and its header are judged first, then the body line by line. The first problem
// found ends the reading, so the order of the checks decides which one is reported.
ParsedCollection parseCollection(std::string_view text) {
    if (text.empty())
        return {};
    if (isBinary(text))
        return problem(StoredProblem::Binary);
    constexpr std::string_view kByteOrderMark = u8"\uFEFF";
    // The mark is the three bytes EF BB BF; left in place, they would make the header fail the
    // name comparison.
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> lines = text::splitLines(text);
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    const std::string header = lines.empty() ? std::string() : lines.front();
    const bool headerComplete = text.find('\n') != std::string_view::npos;
    // A single unfinished line that is a beginning of the format name, such as "tarvosk-col", is a
    // cut collection rather than a foreign file. A longer line cannot match here, because compare
    // takes no more characters than the name has.
    if (!headerComplete && std::string(kFormatName).compare(0, header.size(), header) == 0)
        return problem(StoredProblem::Truncated, 1);
    const std::string_view headerName = std::string_view(header).substr(0, kFormatName.size());
    // The name must be followed by a blank and at least one more character. The name has 18
    // characters, so "tarvosk-collection 2", with 20, is the shortest header that passes.
    if (headerName != kFormatName || header.size() <= kFormatName.size() + 1 ||
        header[kFormatName.size()] != ' ')
        return problem(StoredProblem::Foreign, 1);
    const std::string_view version = text::trimmed(std::string_view(header).substr(kFormatName.size() + 1));
    const int versionNumber = parameterField(version);
    if (versionNumber < 1)
        return problem(StoredProblem::Foreign, 1);
    // The version is judged before the body and the last line break, so a later format is reported
    // as such, whatever its lines look like.
    if (versionNumber > kFormatVersion)
        return problem(StoredProblem::NewerVersion, 1);
    // A last line without its line break may have lost characters: "1 3" could be the start of "1
    // 35". Even a final "end" must therefore be followed by one.
    if (text.back() != '\n')
        return problem(StoredProblem::Truncated, static_cast<int>(lines.size()));

    ParsedCollection result;
    bool closed = false, problemRead = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        const std::string_view line = text::trimmed(lines[i]);
        // Blank and comment lines are skipped before the closed check, so they may also follow
        // "end".
        if (line.empty() || line.front() == '#')
            continue;
        if (closed)
            return problem(StoredProblem::WrongNumbers, lineNumber);
        if (line == kClosingLine) {
            closed = true;
            continue;
        }
        // It stays empty for a pair line without a colon, which then sets no note below.
        std::string text;
        // The key holds a colon itself, so it is tested before the search for the note mark;
        // otherwise the line would be read as a pair named "problem".
        if (line.substr(0, kProblemKey.size()) == kProblemKey) {
            if (problemRead)
                return problem(StoredProblem::SecondProblem, lineNumber);
            problemRead = true;
            if (const StoredProblem bad = storedText(line.substr(kProblemKey.size()), kProblemCapacity, text);
                bad != StoredProblem::None)
                return problem(bad, lineNumber);
            result.collection.setProblem(text);
            continue;
        }
        // Only the first colon divides the line: "14 7: a: b" is the pair 14 7 with the note "a:
        // b". Without a colon, mark is npos and the substr below takes the whole line.
        const std::size_t mark = line.find(kNoteMark);
        if (mark != std::string_view::npos) {
            if (const StoredProblem bad = storedText(line.substr(mark + 1), kNoteCapacity, text);
                bad != StoredProblem::None)
                return problem(bad, lineNumber);
        }
        const Contradiction pair = pairLine(text::trimmed(line.substr(0, mark)));
        switch (checkPair(pair)) {
        case PairCheck::OutOfRange:
            return problem(StoredProblem::WrongNumbers, lineNumber);
        case PairCheck::Diagonal:
            return problem(StoredProblem::Diagonal, lineNumber, pair);
        case PairCheck::EmptyCell:
            return problem(StoredProblem::EmptyCell, lineNumber, pair);
        case PairCheck::Collectable:
            break;
        }
        // The switch has let only collectable pairs through, and a repeated pair is allowed, so
        // Full is the only answer that stops the reading.
        if (result.collection.add(pair) == Collection::AddResult::Full)
            return problem(StoredProblem::TooManyPairs, lineNumber);
        // The first note that is not empty wins: after "1 3", "1 3: a" and "1 3: b" the note is
        // "a".
        if (result.collection.note(pair).empty())
            result.collection.setNote(pair, text);
    }
    if (!closed)
        return problem(StoredProblem::Truncated, static_cast<int>(lines.size()));
    return result;
}

std::string serializeCollection(const Collection& collection) {
    // The version follows from the content, not from the version once read: a version 2 text whose
    // problem and notes are all empty is written back as version 1.
    const bool texts = collection.hasTexts();
    std::string text =
        std::string(kFormatName) + ' ' + std::to_string(texts ? kFormatVersion : kPairsVersion) + '\n';
    if (texts)
        text += "# Подборка противоречий. Строка problem: — задача, для которой она собрана.\n"
                "# В строке пары — номер улучшаемого показателя и номер ухудшающегося (от 1 до 39),\n"
                "# после двоеточия — противоречие словами; строка end завершает список.\n";
    else
        text += "# Подборка противоречий: в каждой строке номер улучшаемого показателя\n"
                "# и номер ухудшающегося (от 1 до 39); строка end завершает список.\n";
    // keptText has left no line breaks in the problem or the notes, so each stays on its own line
    // and cannot be taken for a pair or for "end".
    if (!collection.problem().empty())
        text += std::string(kProblemKey) + ' ' + cp1251::toUtf8(collection.problem()) + '\n';
    for (const Contradiction& pair : collection.pairs()) {
        text += std::to_string(pair.improving) + ' ' + std::to_string(pair.worsening);
        if (const std::string& note = collection.note(pair); !note.empty())
            text += std::string(1, kNoteMark) + ' ' + cp1251::toUtf8(note);
        text += '\n';
    }
    text += std::string(kClosingLine) + '\n';
    return text;
}

} // namespace data
