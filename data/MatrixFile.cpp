// Checking a user's matrix file and putting it into the program's line format.
#include "data/MatrixFile.h"

#include "data/Matrix.h"
#include "text/Text.h"

#include <algorithm>

namespace data {

namespace {

using cp1251::literal;

// Turns the bytes of a tab-separated matrix into the flat list of lines that the matrix lookups
// read, or throws at the first fault. linesOf splits the bytes into views, readMatrixFile walks
// rows and columns in order, and checkedCell validates each cell and rewrites it in plain form.
// Faults go through fail, which builds the message and throws, so code after a failed check can
// rely on what was checked. The views point into the caller's bytes, which must outlive the call;
// the returned strings are copies.
constexpr int kSide = kParameterCount;
constexpr int kMaxPrinciples = 4;
constexpr std::size_t kShownCharacters = 20;

// A column of 0 means the fault concerns a whole line, and the message then leaves the column out.
[[noreturn]] void fail(int line, int column, const std::string& what) {
    std::string where = literal("строка ") + std::to_string(line);
    if (column > 0)
        where += literal(", столбец ") + std::to_string(column);
    throw MatrixFileError(line, column, where + ": " + what);
}

// The user's cell as the message quotes it: a file may hold anything, so bytes outside
// printable ASCII are shown as "?" and a long cell is cut.
std::string shown(std::string_view cell) {
    std::string text;
    for (char c : cell.substr(0, kShownCharacters))
        text += (c >= ' ' && c <= '~') ? c : '?';
    if (cell.size() > kShownCharacters)
        text += "...";
    return text::quoted(text);
}

std::vector<std::string_view> linesOf(std::string_view bytes) {
    if (bytes.substr(0, 3) == u8"\uFEFF") // the byte order mark
        bytes.remove_prefix(3);
    std::vector<std::string_view> lines;
    // A last line without a line feed is still taken, since find then returns npos and substr runs
    // to the end.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        bytes.remove_prefix(end + 1);
    }
    // Only blank lines at the end are dropped, so they do not count as surplus rows. One in the
    // middle stays, which keeps later row numbers equal to the file's line numbers.
    while (!lines.empty() && text::trimmed(lines.back()).empty())
        lines.pop_back();
    return lines;
}

// The cell in the program's form ("8-15-29-34", "0"); `row` and `column` for the message.
std::string checkedCell(std::string_view raw, int row, int column) {
    const std::string_view cell = text::trimmed(raw);
    if (cell.empty())
        fail(row, column, literal("пустая клетка; клетка без принципов записывается как 0"));
    if (cell == "0")
        return "0";
    // Tested before the cell is parsed, so anything but 0 on the diagonal gets this message, even
    // text that is no number list.
    if (row == column)
        fail(row, column,
             literal("на диагонали показатель стоит против самого себя, клетка должна быть 0, а в ней ") +
                 shown(cell));
    std::vector<int> numbers;
    std::size_t start = 0;
    // The "<=" gives a trailing "-" one more pass: "8-" has size 2 and start becomes 2, so an
    // empty part is read and refused. For "8-15" start goes 0, 2, 5 and the loop ends.
    while (start <= cell.size()) {
        const std::size_t end = std::min(cell.find('-', start), cell.size());
        const std::string_view part = cell.substr(start, end - start);
        // At most two digits are let through, so stoi below can neither throw nor overflow.
        const bool digits =
            !part.empty() && part.size() <= 2 &&
            std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!digits)
            fail(row, column, shown(cell) + literal(" — ожидались номера принципов через «-» или 0"));
        const int number = std::stoi(std::string(part));
        if (!isPrincipleNumber(number))
            fail(row, column, literal("номер принципа ") + std::to_string(number) + literal(" вне 1...40"));
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end())
            fail(row, column, literal("номер принципа ") + std::to_string(number) + literal(" повторен"));
        numbers.push_back(number);
        if (numbers.size() > kMaxPrinciples)
            fail(row, column, literal("больше четырех принципов в клетке"));
        start = end + 1;
    }
    // Rebuilt from the numbers rather than copied, so leading zeros vanish: "08-15" becomes
    // "8-15".
    std::string text;
    for (int number : numbers)
        text += (text.empty() ? "" : "-") + std::to_string(number);
    return text;
}

} // namespace

MatrixFileError::MatrixFileError(int line, int column, const std::string& message)
    : std::runtime_error(message),
      m_line(line),
      m_column(column) {}

std::vector<std::string> readMatrixFile(std::string_view bytes) {
    const std::vector<std::string_view> lines = linesOf(bytes);
    std::vector<std::string> matrix;
    matrix.reserve(kSide * (kSide + 1));
    for (int row = 1; row <= kSide; ++row) {
        if (row > static_cast<int>(lines.size()))
            fail(row, 0, literal("файл кончился, а строк должно быть 39, по одной на улучшаемый показатель"));
        const std::string_view line = lines[static_cast<std::size_t>(row - 1)];
        if (text::trimmed(line).empty())
            fail(row, 0, literal("пустая строка, а в ней должно быть 39 клеток"));
        // With the header in front, the cell of column c stands c lines after it, which is the
        // offset cellText adds.
        matrix.push_back(std::to_string(row) + ")");
        std::size_t start = 0;
        for (int column = 1; column <= kSide; ++column) {
            // After the last cell start is one past the line's size, so a further column has
            // nothing to read. With "0\t8" start is 4 against a size of 3 at column 3, and the
            // message reports 2 cells.
            if (start > line.size())
                fail(row, column,
                     literal("в строке ") + std::to_string(column - 1) +
                         literal(" клеток, а должно быть 39"));
            const std::size_t end = std::min(line.find('\t', start), line.size());
            matrix.push_back(checkedCell(line.substr(start, end - start), row, column));
            start = end + 1;
        }
        // A tab after the 39th cell leaves start within the line, so even a trailing tab counts as
        // a 40th cell.
        if (start <= line.size())
            fail(row, kSide + 1, literal("в строке больше 39 клеток"));
    }
    if (lines.size() > static_cast<std::size_t>(kSide))
        fail(kSide + 1, 0, literal("лишняя строка: строк должно быть 39"));
    return matrix;
}

} // namespace data
