// The cells of the classical matrix that published copies read differently, and the note a user reads beside
// them.
//
// The program answers with its own reading of every cell; for the cells below it also says
// how the English-language spreadsheet copies and the 1973 Russian table read them, so that a
// user who compares with a printed copy sees why the two differ. Nothing here changes an answer.
#pragma once

#include <string>
#include <vector>

namespace data {

// How one source reads a cell: its numbers in its own order. An empty list is a cell without
// principles; an unreadable cell is one the source's publication does not let anyone read.
struct CellReading {
    std::vector<int> numbers;
    bool readable = true;
};

struct VariantCell {
    int improving = 0;
    int worsening = 0;
    std::vector<int> program; // the program's own reading, ascending, as its matrix holds it
    CellReading englishCopies;
    CellReading table1973;
};

// How a source's reading differs from the program's.
struct ReadingDifference {
    bool readable = true;
    bool sameNumbers = false;  // the same principles, whatever the order
    bool sameOrder = false;    // and in the program's order
    std::vector<int> added;    // in the source, not in the program's reading; in the source's order
    std::vector<int> missing;  // in the program's reading, not in the source; ascending
    std::vector<int> repeated; // listed twice in the source: a slip of that publication
};

ReadingDifference differenceFrom(const std::vector<int>& program, const CellReading& reading);

// Every variant cell, by row and then column.
const std::vector<VariantCell>& variantCells();

// The variant cell of the pair, or nullptr where the copies agree with the program.
const VariantCell* variantCell(int improving, int worsening);

// One line, Windows-1251: "Разночтения: в англоязычных копиях таблицы — 2, 13, +25, 28; в таблице
// 1973 г. — те же принципы". A number marked "+" is not in the program's reading; "без N" names the
// program's numbers that the source lacks. Empty for a pair whose copies agree.
std::string variantNote(int improving, int worsening);
std::string variantNote(const VariantCell& cell);

// The part of the note on one source, without its lead-in: "2, 13, +25, 28", "те же принципы".
std::string readingText(const std::vector<int>& program, const CellReading& reading);

} // namespace data
