// A consultation through the real widgets: the improving parameter, the worsening one, the principles.
#include "support/FormTest.h"

#include "data/Texts.h"
#include "text/Text.h"

#include <QApplication>
#include <QTest>

#include <fstream>
#include <initializer_list>
#include <sstream>

namespace {

using table::operator<<;

// Reads the second list back as column numbers, so that the tests can compare it with the matrix.
class Consultation : public FormTest {
protected:
    // The number stands in the first two characters of an entry. std::stoi stops at the first
    // character that is no digit, so a one-digit number reads correctly too; an entry without a
    // number throws and fails the test.
    std::vector<int> offeredColumns() const {
        std::vector<int> columns;
        for (const std::string& entry : entries("ListBox2"))
            columns.push_back(std::stoi(entry.substr(0, 2)));
        return columns;
    }
};

// Both ends are included: range(9, 15) gives seven numbers. A range with from above to is empty.
std::vector<int> range(int from, int to) {
    std::vector<int> numbers;
    for (int n = from; n <= to; ++n)
        numbers.push_back(n);
    return numbers;
}

// Joins the parts in the order given, without sorting, so the caller lists them in ascending order
// to match the list box.
std::vector<int> concat(std::initializer_list<std::vector<int>> parts) {
    std::vector<int> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The columns are counted from 1 and stand in the order in which ListBox2 must offer them.
struct OfferedColumns {
    std::string name;
    int row;
    std::vector<int> columns;
};

class ChoosingAParameter : public Consultation, public ::testing::WithParamInterface<OfferedColumns> {};

// Columns count from 1 and list entries from 0, hence the minus one: column 3 is entry 2 of
// ListBox1.
TEST_P(ChoosingAParameter, OffersTheColumnsWithNonEmptyCells) {
    const OfferedColumns& c = GetParam();
    chooseRow(c.row);
    EXPECT_EQ(offeredColumns(), c.columns);
    // Each entry is a byte-exact copy of the parameter's entry in ListBox1.
    for (int i = 0; i < Form7->ListBox2->Items().Count(); ++i)
        EXPECT_EQ(Form7->ListBox2->Items()[i], Form7->ListBox1->Items()[c.columns[i] - 1]);
}

// Row 1 offers 3 + 7 + 3 + 19 = 32 columns and row 20 offers 13, the same counts that the
// RowChosen cases expect.
INSTANTIATE_TEST_SUITE_P(
    Consultation, ChoosingAParameter,
    ::testing::Values(OfferedColumns{"row 1", 1,
                                     concat({{3, 5, 7}, range(9, 15), range(17, 19), range(21, 39)})},
                      OfferedColumns{"row 20", 20, {2, 10, 13, 14, 18, 23, 26, 27, 30, 31, 32, 37, 39}}),
    ByRowName());

// Here offered is the number of entries that ListBox2 must hold once the row is chosen.
struct ChosenRow {
    std::string name;
    int row;
    int offered;
};

class RowChosen : public Consultation, public ::testing::WithParamInterface<ChosenRow> {};

TEST_P(RowChosen, ShowsTheRowAndLocksTheFirstList) {
    const ChosenRow& c = GetParam();
    chooseRow(c.row);
    // A default ViewState is the window at program start, so what is set here is the state after
    // choosing a row. A field left alone must still have its starting value.
    ViewState expected;
    expected.list1Enabled = false;
    expected.list2Enabled = true;
    expected.list2Entries = c.offered;
    expected.label4Visible = true;
    EXPECT_EQ(viewState(), expected);
    EXPECT_EQ(utf8(Form7->Label4->Caption()), "Выбрано    N°" + std::to_string(c.row));
    // Counted in Windows-1251 bytes: the word before takes bytes 0 to 6, then come four spaces, N
    // and the degree sign 0xB0. The check on the raw bytes would catch a caption left in UTF-8.
    EXPECT_EQ(Form7->Label4->Caption().substr(7, 6), "    N\xB0");
    EXPECT_EQ(Form7->ListBox2->ItemIndex(), -1) << "no entry of the second list is current";
    EXPECT_TRUE(list("ListBox2")->selectedItems().isEmpty());
    EXPECT_TRUE(list("ListBox1")->item(c.row - 1)->isSelected());
    EXPECT_EQ(SelectedRow, c.row);
    // Rows lie 40 positions apart in the matrix text's numbering, from 0: row 20 starts at 760.
    EXPECT_EQ(RowStart, 40 * (c.row - 1));
    EXPECT_EQ(NumberCaption, std::to_string(c.row));
}

INSTANTIATE_TEST_SUITE_P(Consultation, RowChosen,
                         ::testing::Values(ChosenRow{"row 1", 1, 32}, ChosenRow{"row 10", 10, 35},
                                           ChosenRow{"row 20", 20, 13}, ChosenRow{"row 23", 23, 37},
                                           ChosenRow{"row 30", 30, 37}, ChosenRow{"row 37", 37, 37},
                                           ChosenRow{"row 39", 39, 36}),
                         ByRowName());

// The cell is the text of the matrix with its principle numbers joined by hyphens, and lines is
// the total of the lines of those principles in ListBox3.
struct ChosenCell {
    std::string name;
    int row, column;
    std::string cell;
    int lines;
    std::string firstLine;
};

class CellChosen : public Consultation, public ::testing::WithParamInterface<ChosenCell> {};

TEST_P(CellChosen, ListsThePrinciplesOfTheCell) {
    const ChosenCell& c = GetParam();
    chooseRow(c.row);
    // Taken before the column is chosen, to show that the choice locks the second list but leaves
    // its entries in place.
    const int offered = Form7->ListBox2->Items().Count();
    chooseColumn(c.column);
    ViewState expected;
    expected.list1Enabled = false;
    expected.list2Enabled = false;
    expected.list2Entries = offered;
    expected.list3Entries = c.lines;
    expected.label4Visible = true;
    expected.label5Visible = true;
    expected.resetEnabled = true;
    expected.label3 = "Способы разрешения ТП     " + c.cell;
    EXPECT_EQ(viewState(), expected);
    EXPECT_EQ(entries("ListBox3").front(), c.firstLine);
    EXPECT_EQ(utf8(Form7->Label5->Caption()), "->    N°" + std::to_string(c.column));
    // The Latin C, 0x43, looks the same on screen, so the byte itself is checked.
    EXPECT_EQ(static_cast<unsigned char>(Form7->Label3->Caption()[0]), 0xD1) << "Cyrillic Es";
    EXPECT_EQ(SelectedColumn, c.column);
    EXPECT_EQ(NumberCaption, std::to_string(c.column));
    EXPECT_EQ(list("ListBox2")->selectedItems().size(), 1) << "the chosen entry stays selected";
}

// The cases range from one principle to four: "40" gives 2 lines, "10-17-26-34" gives 37.
INSTANTIATE_TEST_SUITE_P(
    Consultation, CellChosen,
    ::testing::Values(ChosenCell{"row 1 column 3", 1, 3, "8-15-29-34", 24, "8.   Принцип антивеса:"},
                      ChosenCell{"row 6 column 14", 6, 14, "40", 2,
                                 "40.  Применение композиционных материалов."},
                      ChosenCell{"row 4 column 34", 4, 34, "3", 6, "3.   Принцип местного качества:"},
                      ChosenCell{"row 1 column 13", 1, 13, "1-19-35-39", 20, "1.   Принцип дробления:"},
                      ChosenCell{"row 12 column 39", 12, 39, "10-17-26-34", 37,
                                 "10.  Принцип предварительного исполнения:"}),
    ByRowName());

// Two consultations in a row, the longer cell first. The cell 8-15-29-34 fills four of the five
// places; the cell 40 then fills one, and a 15 left in the second place would show that the old
// values were not cleared.
TEST_F(Consultation, TheCellSplitLeavesItsDigitsAndNumbersInTheUnitVariables) {
    chooseRow(1);
    chooseColumn(3);
    EXPECT_EQ(CellNumbers, (data::CellNumberArray{8, 15, 29, 34, 0}));
    EXPECT_EQ(CellDigits[0], "8");
    EXPECT_EQ(CellDigits[1], "15");
    EXPECT_EQ(CellDigits[3], "34");
    EXPECT_EQ(CellDigits[4], "");
    clickButton("Button1"); // which leaves the unit variables as they are
    chooseRow(6);
    chooseColumn(14);
    EXPECT_EQ(CellNumbers, (data::CellNumberArray{40, 0, 0, 0, 0})) << "emptied at every run";
    EXPECT_EQ(CellDigits[1], "");
}

// The first click locks ListBox1, so it is enabled again by hand before the key can move from row
// 1 to row 2. In ListBox2 the first Down lands on the first entry, which for row 2 is column 4,
// and choosing it locks that list as a click would.
TEST_F(Consultation, ArrowKeysChooseLikeAClick) {
    clickEntry("ListBox1", 0);
    Form7->ListBox1->SetEnabled(true); // as after leaving the training view
    pressKey("ListBox1", Qt::Key_Down);
    EXPECT_EQ(SelectedRow, 2);
    EXPECT_EQ(Form7->ListBox2->Items().Count(), 31);
    EXPECT_EQ(utf8(Form7->Label4->Caption()), "Выбрано    N°2");
    list("ListBox2")->setFocus();
    pressKey("ListBox2", Qt::Key_Down); // no current entry yet: the first becomes current
    EXPECT_FALSE(Form7->ListBox2->Enabled());
    EXPECT_EQ(SelectedColumn, 4);
    EXPECT_EQ(entries("ListBox3").front(), "1.   Принцип дробления:");
}

// The position counts from 1. Positions past 39 hold no parameter, and the cases take both the
// first one after the parameters and later ones.
struct FillerEntry {
    std::string name;
    int position;
};

class AFillerEntry : public Consultation, public ::testing::WithParamInterface<FillerEntry> {};

TEST_P(AFillerEntry, IsIgnoredAndTheUserCanChooseAtOnce) {
    clickEntry("ListBox1", GetParam().position - 1);
    // The window must look as it did at program start: nothing locked, shown or listed by the
    // ignored click.
    EXPECT_EQ(viewState(), ViewState{});
    EXPECT_TRUE(errors.empty());
    // Entry 4 is parameter 5, which has 32 non-empty cells.
    clickEntry("ListBox1", 4);
    EXPECT_EQ(Form7->ListBox2->Items().Count(), 32) << "a parameter can be chosen right after";
}

INSTANTIATE_TEST_SUITE_P(Consultation, AFillerEntry,
                         ::testing::Values(FillerEntry{"position 40", 40}, FillerEntry{"position 51", 51},
                                           FillerEntry{"position 52", 52}, FillerEntry{"position 55", 55}),
                         ByRowName());

TEST_F(Consultation, AFillerEntryKeepsTheFocusInTheList) {
    // Qt reports a focus widget just for an active window, so the window is activated before the
    // focus is set and read.
    activateWindow();
    widget("ListBox1")->setFocus();
    clickEntry("ListBox1", 44);
    EXPECT_EQ(QApplication::focusWidget(), widget("ListBox1"))
        << "a Space or Enter now must not press a button";
}

// The filler click empties and locks the second list and hides the row number, but the 24 lines of
// cell 1/3 and the reset button stay. RowStart is 0 because row 1 starts at 40 * (1 - 1).
TEST_F(Consultation, AFillerEntryAfterAnEarlierRowHidesItsNumberAndLeavesTheResultAlone) {
    chooseRow(1);
    chooseColumn(3);
    Form7->ListBox1->SetEnabled(true); // as after leaving the training view over a result
    clickEntry("ListBox1", 45);
    const ViewState state = viewState();
    EXPECT_TRUE(state.list1Enabled);
    EXPECT_FALSE(state.list2Enabled);
    EXPECT_EQ(state.list2Entries, 0);
    EXPECT_FALSE(state.label4Visible);
    EXPECT_EQ(state.list3Entries, 24);
    EXPECT_TRUE(state.resetEnabled);
    EXPECT_EQ(RowStart, 0) << "the last row found stays";
}

TEST_F(Consultation, AClickOnTheSecondListWithNoCurrentEntryDoesNothing) {
    chooseRow(1);
    // The handler is called directly, since a mouse click on an entry would make that entry
    // current first. With an index of -1 it must return before reading an entry.
    Form7->ListBox2Click(nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(Form7->ListBox2->Enabled());
    EXPECT_EQ(Form7->ListBox3->Items().Count(), 0);
}

// The principles' lines as the text holds them, found here without the program's walk.
std::vector<std::string> linesOfPrinciple(int number) {
    // Split once and kept for the later calls: the matrix test below asks for principles thousands
    // of times.
    static const std::vector<std::string> text = text::splitLines(data::principlesText());
    // The period belongs to the prefix, so that 1 finds "1." and not "10." or "19.".
    const std::string prefix = std::to_string(number) + ".";
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i].compare(0, prefix.size(), prefix) != 0)
            continue;
        lines.push_back(text[i]);
        // Lines that begin with a space continue the principle; an empty line or one that begins
        // otherwise ends it. A number that is not found gives no lines, which then fails the
        // comparison of the caller.
        while (++i < text.size() && !text[i].empty() && text[i][0] == ' ')
            lines.push_back(text[i]);
        break;
    }
    return lines;
}

// Every row and every non-empty cell, against the classical figures kept as a fixture.
TEST_F(Consultation, EveryCellListsTheClassicalPrinciplesByteExact) {
    // One line for each row and a tab between cells; "0" marks an empty cell.
    std::ifstream figures(TARVOSK_FIXTURES "/classical_matrix.tsv");
    ASSERT_TRUE(figures);
    std::vector<std::vector<std::string>> matrix;
    for (std::string line; std::getline(figures, line);) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            cells.push_back(cell);
        matrix.push_back(cells);
    }
    // Stops here on a wrong row count, because the loops below index the rows directly.
    ASSERT_EQ(matrix.size(), 39u);
    int cellsChecked = 0;
    for (int row = 1; row <= 39; ++row) {
        // Resets the window through the handler itself, so that ListBox1 is free for the next row.
        // Before row 1 this meets a window still at its start, which the handler must also accept.
        Form7->Button1Click(nullptr);
        chooseRow(row);
        std::vector<int> expectedColumns;
        for (int column = 1; column <= 39; ++column)
            if (matrix[row - 1][column - 1] != "0")
                expectedColumns.push_back(column);
        ASSERT_EQ(offeredColumns(), expectedColumns) << "row " << row;
        for (std::size_t i = 0; i < expectedColumns.size(); ++i) {
            const int column = expectedColumns[i];
            // Offer the row again without a reset, as after the training view.
            Form7->ListBox2->SetEnabled(true);
            clickEntry("ListBox2", static_cast<int>(i));
            const std::string& cell = matrix[row - 1][column - 1];
            std::vector<std::string> expected;
            std::stringstream numbers(cell);
            // A cell such as 3-17 splits into 3 and 17, and the lines of the principles are joined
            // in that order, which is also the order that ListBox3 must show.
            for (std::string number; std::getline(numbers, number, '-');) {
                const std::vector<std::string> lines = linesOfPrinciple(std::stoi(number));
                expected.insert(expected.end(), lines.begin(), lines.end());
            }
            ASSERT_EQ(entries("ListBox3"), expected) << row << "/" << column;
            ASSERT_EQ(utf8(Form7->Label3->Caption()), "Способы разрешения ТП     " + cell);
            ++cellsChecked;
        }
    }
    // Guards against loops that pass because they checked too little: it is the total of non-empty
    // cells over all 39 rows.
    EXPECT_EQ(cellsChecked, 1248);
}

} // namespace
