// The collection of contradictions: the user's pairs of parameters with their problem and
// notes, and the text format that keeps them.
//
// A pair is collectable when the matrix recommends principles for it: both numbers 1 .. 39,
// not on the diagonal, and a cell that is not "0". Beside the pairs the user writes the
// problem the collection is for and, for each pair, the contradiction in words. The stored
// format is a text (UTF-8) a person can read and edit:
//
//   tarvosk-collection 2
//   # a comment line
//   problem: Автокран опрокидывается при большом вылете стрелы.
//   1 3
//   14 7: если удлинить стрелу, вылет растет, но кран опрокидывается
//   end
//
// The header names the format and its version; the closing "end" shows that nothing was cut
// off. Version 1 has the pair lines alone; a collection without problem and notes is still
// written as version 1, so that a program that reads only version 1 keeps working with it,
// and one with them as version 2, which such a program refuses and puts aside, saying so,
// rather than dropping the texts at its next change.
#pragma once

#include "data/Matrix.h" // Contradiction, and checkPair: whether a pair is collectable

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

constexpr std::size_t kCollectionCapacity = 200;
// Characters of the problem and of a pair's note; a problem is a paragraph, a note one sentence.
constexpr std::size_t kProblemCapacity = 1000;
constexpr std::size_t kNoteCapacity = 200;

// A text the user wrote (Windows-1251) as the collection keeps it: one line, each control
// character (a tab, a line break) a blank, no blanks at either end, at most `capacity` characters.
std::string keptText(std::string_view text, std::size_t capacity);

// An ordered list of distinct collectable pairs, at most kCollectionCapacity of them, each with
// its note, and the problem they are collected for. Texts are Windows-1251.
class Collection {
public:
    enum class AddResult { Added, AlreadyThere, Full, NotCollectable };

    AddResult add(Contradiction pair);
    // False when the pair was not there. Its note goes with it.
    bool remove(Contradiction pair);
    // Every pair and its note; the problem stays.
    void clear();

    const std::string& problem() const { return m_problem; }
    // The text as keptText keeps it; false when that is the problem already.
    bool setProblem(std::string_view text);
    // The pair's note; empty for a pair without one, or not there.
    const std::string& note(Contradiction pair) const;
    // The text as keptText keeps it; false when the pair is not there or has that note already.
    bool setNote(Contradiction pair, std::string_view text);
    // A problem or a note is written: the stored text needs version 2.
    bool hasTexts() const;

    bool contains(Contradiction pair) const;
    const std::vector<Contradiction>& pairs() const { return m_pairs; }
    std::size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }

private:
    std::vector<Contradiction> m_pairs;
    std::vector<std::string> m_notes; // one for each pair, in the same order
    std::string m_problem;
};

// Why a stored text is not a collection this program can take as it is.
enum class StoredProblem {
    None,
    Foreign,       // no header of this format
    NewerVersion,  // the header of a later version of the format
    Truncated,     // no closing line, or the last line has no line break
    Binary,        // control characters other than tab, CR and LF
    WrongNumbers,  // a line that is not two parameter numbers 1 .. 39, or text after "end"
    EmptyCell,     // a pair whose matrix cell recommends nothing
    Diagonal,      // a parameter against itself
    TooManyPairs,  // more than kCollectionCapacity distinct pairs
    TextTooLong,   // a problem over kProblemCapacity characters, a note over kNoteCapacity
    NotUtf8,       // a problem or a note that is not UTF-8 text
    SecondProblem, // a second "problem:" line
};

struct ParsedCollection {
    Collection collection; // empty unless problem is None
    StoredProblem problem = StoredProblem::None;
    int line = 0;       // 1-based line of the problem, 0 when it concerns the whole text
    Contradiction pair; // the pair of an EmptyCell or Diagonal problem
};

// An empty text (a file of no bytes) is an empty collection. A pair given twice counts once,
// with the first note written for it. Lines may end in LF or CR LF; a UTF-8 byte-order mark
// before the header is skipped. Version 1 and version 2 are read alike. The texts come back in
// Windows-1251: a character beyond it becomes '?'.
ParsedCollection parseCollection(std::string_view text);

// The stored text of the collection, UTF-8; parseCollection gives the same pairs and texts back.
std::string serializeCollection(const Collection& collection);

} // namespace data
