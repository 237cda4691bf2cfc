// A matrix the user supplies in a file, checked before the command line answers from it.
//
// The file holds 39 lines, one for each improving parameter; each line holds 39 cells separated
// by tabs, one for each worsening parameter. A cell is 0 (no principle) or one to four
// different principle numbers 1 ... 40 joined by "-", in the order the user wants them ranked.
// Every cell of the diagonal is 0: a parameter against itself is no technical contradiction.
// The window never reads such a file; it keeps the program's own matrix.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// The first fault of a matrix file: its line (1 ... 40) and cell column (1 ... 40), and a
// Windows-1251 message that names both.
class MatrixFileError : public std::runtime_error {
public:
    MatrixFileError(int line, int column, const std::string& message);
    int line() const { return m_line; }
    int column() const { return m_column; }

private:
    int m_line;
    int m_column;
};

// The matrix in the program's own line format, as the window's matrix text lays it out (a row
// header "1)" then its 39 cell lines, for each row), so that every reader of the matrix reads it.
// The bytes may start with a UTF-8 byte order mark, end lines in CR LF, and end in empty lines.
// Throws MatrixFileError at the first fault, in reading order.
std::vector<std::string> readMatrixFile(std::string_view bytes);

} // namespace data
