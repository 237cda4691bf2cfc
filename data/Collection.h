// The collection of contradictions: the user's pairs of parameters, and the text format that keeps them.
//
// A pair is collectable when the matrix recommends principles for it: both numbers 1 .. 39,
// not on the diagonal, and a cell that is not "0". The stored format is a text a person can
// read and edit:
//
//   tarvosk-collection 1
//   # a comment line
//   1 3
//   14 7
//   end
//
// The header names the format and its version; the closing "end" shows that nothing was cut off.
#pragma once

#include "data/Matrix.h" // Contradiction, and checkPair: whether a pair is collectable

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

constexpr std::size_t kCollectionCapacity = 200;

// An ordered list of distinct collectable pairs, at most kCollectionCapacity of them.
class Collection {
public:
    enum class AddResult { Added, AlreadyThere, Full, NotCollectable };

    AddResult add(Contradiction pair);
    // False when the pair was not there.
    bool remove(Contradiction pair);
    void clear() { m_pairs.clear(); }

    bool contains(Contradiction pair) const;
    const std::vector<Contradiction>& pairs() const { return m_pairs; }
    std::size_t size() const { return m_pairs.size(); }
    bool empty() const { return m_pairs.empty(); }

private:
    std::vector<Contradiction> m_pairs;
};

// Why a stored text is not a collection this program can take as it is.
enum class StoredProblem {
    None,
    Foreign,      // no header of this format
    NewerVersion, // the header of a later version of the format
    Truncated,    // no closing line, or the last line has no line break
    Binary,       // control characters other than tab, CR and LF
    WrongNumbers, // a line that is not two parameter numbers 1 .. 39, or text after "end"
    EmptyCell,    // a pair whose matrix cell recommends nothing
    Diagonal,     // a parameter against itself
    TooManyPairs, // more than kCollectionCapacity distinct pairs
};

struct ParsedCollection {
    Collection collection; // empty unless problem is None
    StoredProblem problem = StoredProblem::None;
    int line = 0;       // 1-based line of the problem, 0 when it concerns the whole text
    Contradiction pair; // the pair of an EmptyCell or Diagonal problem
};

// An empty text (a file of no bytes) is an empty collection. A pair given twice counts once.
// Lines may end in LF or CR LF; a UTF-8 byte-order mark before the header is skipped.
ParsedCollection parseCollection(std::string_view text);

// The stored text of the collection; parseCollection gives the same pairs back.
std::string serializeCollection(const Collection& collection);

} // namespace data
