// The view states and every transition between them, including those only the training view opens.
#include "support/FormTest.h"

#include <QApplication>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using table::operator<<;

// Drives the main form through short lists of steps and compares the whole view afterwards with an
// expected ViewState. Transitions::run turns each Step into a click or key press on the real
// widgets, and small functions build the expected states from one another, so a table row states
// only where it departs from a known view. The form, its OnClick handlers and the unit variables
// are shared by the steps of one test, so the order of steps decides the outcome. The later tests
// use the same steps to reach a view and then look at one thing in it: marks, right presses,
// focus, closing or the keyboard.
enum class Step {
    Row1,
    Row5,
    Column3,
    Filler,
    Reset,
    Exit,
    Training,
    ClickIntoList2,
    // The keyboard in the first list: Space on the focused entry, Ctrl+Down moves the caret only.
    SpaceInList1,
    CtrlDownInList1,
    // The right button on the entries that Row5 and Column3 choose.
    RightOnRow5,
    RightOnColumn3,
};

class Transitions : public FormTest {
protected:
    // The base builds the form first. The problems file only has to exist before a step opens the
    // training view.
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        scratch->write("tpz.txt", "Задача 1.\nУлучшить одно, не ухудшив другое.\n");
    }
    void TearDown() override {
        // Dropped by hand, because a member would otherwise live until the fixture's destructor,
        // after the base has taken the form down.
        scratch.reset();
        FormTest::TearDown();
    }
    // There is a case for each Step and no default, so a compiler that warns about unhandled
    // enumerators points here when a Step is added. Without a case the new step would silently do
    // nothing.
    void run(Step step) {
        switch (step) {
        case Step::Row1:
            return chooseRow(1);
        case Step::Row5:
            return chooseRow(5);
        case Step::Column3: // "3" is offered by rows 1 and 5 alike
            return chooseColumn(3);
        case Step::Filler:
            // Entries count from zero, so this is the fiftieth. The table expects it to leave the
            // start view as it was.
            return clickEntry("ListBox1", 49);
        case Step::Reset:
            return clickButton("Button1");
        case Step::Exit:
            return clickButton("Button2");
        case Step::Training:
            return clickButton("Button3");
        case Step::ClickIntoList2:
            // A list takes its mouse events in its viewport, not in the outer frame. The point is
            // fixed instead of taken from an entry, because this step also runs when no row has
            // been chosen.
            QTest::mouseClick(list("ListBox2")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
            return;
        case Step::SpaceInList1:
            return pressKey("ListBox1", Qt::Key_Space);
        case Step::CtrlDownInList1:
            return pressKey("ListBox1", Qt::Key_Down, Qt::ControlModifier);
        case Step::RightOnRow5:
            // Index 4 is row 5, since clickEntry counts from zero while chooseRow counts from one.
            return clickEntry("ListBox1", 4, Qt::NoModifier, Qt::RightButton);
        case Step::RightOnColumn3:
            return clickEntry("ListBox2", 0, Qt::NoModifier, Qt::RightButton);
        }
    }
    std::unique_ptr<ScratchDirectory> scratch;
};

// The states on the ordinary road, as a user sees them.
ViewState start() {
    // The default member values of ViewState are the start view, and the other states are written
    // as departures from them.
    return ViewState{};
}
// A reset does not lead back to start() exactly: the third list stays disabled and its label
// carries the plain heading. Tests that go on after a reset have to add these two differences
// again.
ViewState afterReset() {
    ViewState s;
    s.list3Enabled = false;
    s.label3 = "Способы разрешения ТП";
    return s;
}
// The parameter is the number of entries in the second list, which depends on the row: 32 for rows
// 1 and 5, 31 for row 2, 13 for row 20. The first list is locked while the second is open.
ViewState rowChosen(int offered) {
    ViewState s;
    s.list1Enabled = false;
    s.list2Enabled = true;
    s.list2Entries = offered;
    s.label4Visible = true;
    return s;
}
// Column 3 of row 1 is "8-15-29-34" (24 lines); of row 5, "4-14-15-18" (26 lines).
ViewState cellChosen(int row) {
    // The 32 fits both rows that this function serves. Any row other than 1 gets the figures of
    // row 5, so a third row needs its own count, label and number of lines.
    ViewState s = rowChosen(32);
    s.list2Enabled = false;
    s.list3Entries = row == 1 ? 24 : 26;
    s.label5Visible = true;
    s.resetEnabled = true;
    s.label3 = std::string("Способы разрешения ТП     ") + (row == 1 ? "8-15-29-34" : "4-14-15-18");
    return s;
}
// Lays the training view over any other state. Only the two locks, the hidden third list and the
// memo are set; the rest shows through, so training(rowChosen(32)) still has 32 entries in the
// second list and a visible fourth label.
ViewState training(ViewState under) {
    under.list1Enabled = false;
    under.list2Enabled = false;
    under.list3Visible = false;
    under.memo1Visible = true;
    return under;
}
// The state is taken by value, so the change touches a copy and the result can stand directly in a
// table row.
template <class F> ViewState with(ViewState s, F change) {
    change(s);
    return s;
}

using S = Step;

// One row of the table: the steps from a fresh form and the view they must end in. The rows show
// that leaving the training view does not bring back the earlier locks: without a result both
// lists come back enabled, over a result both come back locked. That is how the otherwise closed
// combinations are reached.
struct Sequence {
    std::string name;
    std::vector<Step> steps;
    ViewState expected;
};

// clang-format off: one row a line, as the table reads
const Sequence kSequences[] = {
    {"start", {}, start()},
    {"start, row", {S::Row1}, rowChosen(32)},
    {"start, filler", {S::Filler}, start()},
    {"start, training", {S::Training}, training(start())},
    {"training over start, exit",
     {S::Training, S::Exit},
     with(start(), [](ViewState& s) { s.list2Enabled = true; })},
    {"training over start, twice", {S::Training, S::Training}, training(start())},
    {"row, training", {S::Row1, S::Training}, training(rowChosen(32))},
    {"training over row, exit",
     {S::Row1, S::Training, S::Exit},
     with(rowChosen(32), [](ViewState& s) { s.list1Enabled = true; })},
    {"row, cell", {S::Row1, S::Column3}, cellChosen(1)},
    {"cell, reset", {S::Row1, S::Column3, S::Reset}, afterReset()},
    {"cell, training", {S::Row1, S::Column3, S::Training}, training(cellChosen(1))},
    {"training over cell, exit", {S::Row1, S::Column3, S::Training, S::Exit}, cellChosen(1)},
    {"training over cell, reset", {S::Row1, S::Column3, S::Training, S::Reset}, afterReset()},
    // Reachable only through the training view:
    {"start with the second list enabled, a click into it",
     {S::Training, S::Exit, S::ClickIntoList2},
     with(start(), [](ViewState& s) { s.list2Enabled = true; })},
    {"row with the first list enabled, another row", {S::Row1, S::Training, S::Exit, S::Row5}, rowChosen(32)},
    {"row with the first list enabled, a cell",
     {S::Row1, S::Training, S::Exit, S::Column3},
     with(cellChosen(1), [](ViewState& s) { s.list1Enabled = true; })},
    {"cell with the first list enabled, another row: over the previous result",
     {S::Row1, S::Training, S::Exit, S::Column3, S::Row5},
     with(cellChosen(1),
          [](ViewState& s) {
              // The base is the cell of row 1, not of row 5, because the third list and its label
              // still show the earlier answer, "8-15-29-34" with 24 lines. Choosing row 5 only
              // swaps the locks of the first two lists.
              s.list1Enabled = false;
              s.list2Enabled = true;
          })},
    {"row over the previous result, a cell",
     {S::Row1, S::Training, S::Exit, S::Column3, S::Row5, S::Column3},
     cellChosen(5)},
    {"row over the previous result, reset",
     {S::Row1, S::Training, S::Exit, S::Column3, S::Row5, S::Reset},
     with(afterReset(), [](ViewState& s) { s.list2Enabled = true; })},
    {"row over the previous result, training, exit",
     {S::Row1, S::Training, S::Exit, S::Column3, S::Row5, S::Training, S::Exit},
     with(cellChosen(1), [](ViewState& s) { s.list2Enabled = false; })},
    {"cell with the first list enabled, training, exit",
     {S::Row1, S::Training, S::Exit, S::Column3, S::Training, S::Exit},
     cellChosen(1)},
    // The entry that keeps its mark through a reset is chosen again by a click or Space.
    {"reset, a click on the entry still marked",
     {S::Row5, S::Column3, S::Reset, S::Row5},
     with(rowChosen(32),
          [](ViewState& s) {
              // rowChosen starts from the start view, so the traces of the reset are put back
              // here. They last until a column is chosen, which enables the third list again.
              s.list3Enabled = false;
              s.label3 = "Способы разрешения ТП";
          })},
    {"reset, Space on the entry still marked",
     {S::Row5, S::Column3, S::Reset, S::SpaceInList1},
     with(rowChosen(32),
          [](ViewState& s) {
              s.list3Enabled = false;
              s.label3 = "Способы разрешения ТП";
          })},
    // Row 2 offers 31 columns.
    {"row with the first list enabled, Ctrl+Down: the caret's row",
     {S::Row1, S::Training, S::Exit, S::CtrlDownInList1},
     rowChosen(31)},
    // The right button chooses nothing.
    {"start, the right button on a row", {S::RightOnRow5}, start()},
    {"reset, the right button on the entry still marked",
     {S::Row5, S::Column3, S::Reset, S::RightOnRow5},
     afterReset()},
    {"row, the right button on a column", {S::Row1, S::RightOnColumn3}, rowChosen(32)},
};
// clang-format on

class EachSequenceOfChoices : public Transitions, public ::testing::WithParamInterface<Sequence> {};

// The whole state is compared at once, so a step that changes something no row mentions also
// fails.
TEST_P(EachSequenceOfChoices, LeavesTheWindowInItsState) {
    for (Step step : GetParam().steps)
        run(step);
    EXPECT_EQ(viewState(), GetParam().expected);
    EXPECT_TRUE(errors.empty());
    // Both ways of asking are checked: what the window really shows and what the form's own
    // property says. The two memos supply data lines and must stay hidden in each of these views.
    EXPECT_FALSE(shownInWindow("Memo2") || shownInWindow("Memo3"));
    EXPECT_FALSE(Form7->Memo2->Visible() || Form7->Memo3->Visible());
}

INSTANTIATE_TEST_SUITE_P(Transitions, EachSequenceOfChoices, ::testing::ValuesIn(kSequences), ByRowName());

// The row to choose before the reset, counted from one, and whether its entry is still selected
// afterwards.
struct ResetMark {
    std::string name;
    int row;
    bool stillMarked;
};

class ResetRemovesOnlyTheMarkOfTheFirstEntry : public Transitions,
                                               public ::testing::WithParamInterface<ResetMark> {};

TEST_P(ResetRemovesOnlyTheMarkOfTheFirstEntry, AndLeavesTheOthers) {
    const ResetMark& c = GetParam();
    chooseRow(c.row);
    chooseColumn(3);
    clickButton("Button1");
    // Row 1 is item 0 and loses its mark; row 5 is item 4 and keeps it.
    EXPECT_EQ(list("ListBox1")->item(c.row - 1)->isSelected(), c.stillMarked);
    // The count shows that no other entry has gained a mark: 0 after row 1, 1 after row 5.
    EXPECT_EQ(list("ListBox1")->selectedItems().size(), c.stillMarked ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Transitions, ResetRemovesOnlyTheMarkOfTheFirstEntry,
                         ::testing::Values(ResetMark{"row 1", 1, false}, ResetMark{"row 5", 5, true}),
                         ByRowName());

// The steps that lead to the view, then the list to press on and the entry in it. Unlike in
// ResetMark, the row here counts from zero.
struct RightPress {
    std::string name;
    std::vector<Step> steps;
    const char* list;
    int row;
};

class ARightPressOnAnEntry : public Transitions, public ::testing::WithParamInterface<RightPress> {};

// Sent through the window, as the window system delivers it, so that Qt also makes the
// context-menu event of the press.
TEST_P(ARightPressOnAnEntry, LeavesTheCurrentEntryAndTheMarksAndLetsTheContextMenuThrough) {
    const RightPress& c = GetParam();
    for (Step step : c.steps)
        run(step);
    QListWidget* target = list(c.list);
    // Taken after the steps and just before the press, so the comparison covers the press alone.
    const int current = target->currentRow();
    const QList<QListWidgetItem*> marked = target->selectedItems();
    int clicks = 0;
    // The counters replace the form's own handlers, so they may be set only after the steps, which
    // need those handlers to reach the view.
    Form7->ListBox1->OnClick = [&](TObject*) { ++clicks; };
    Form7->ListBox2->OnClick = [&](TObject*) { ++clicks; };
    // With this policy Qt emits a signal for the context-menu event instead of passing it to the
    // widget's handler, so the request can be counted without a menu opening.
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    int menuRequests = 0;
    QObject::connect(target, &QWidget::customContextMenuRequested, target, [&] { ++menuRequests; });
    // The rectangle of an entry lies inside the viewport only when the entry is scrolled into
    // sight.
    target->scrollToItem(target->item(c.row));
    // The press goes to the native window, so the point is converted from viewport to window
    // coordinates.
    const QPoint at =
        target->viewport()->mapTo(window(), target->visualItemRect(target->item(c.row)).center());
    QTest::mouseClick(window()->windowHandle(), Qt::RightButton, {}, at);
    QApplication::processEvents();
    EXPECT_EQ(target->currentRow(), current);
    EXPECT_EQ(target->selectedItems(), marked);
    EXPECT_EQ(clicks, 0);
    // Exactly one request shows that the press was ignored as a choice but not swallowed.
    EXPECT_EQ(menuRequests, 1);
}

// In the second row the mark left by the reset is on index 4 and the press lands on index 7, so a
// press that moved the mark would be noticed.
INSTANTIATE_TEST_SUITE_P(Transitions, ARightPressOnAnEntry,
                         ::testing::Values(RightPress{"at the start", {}, "ListBox1", 4},
                                           RightPress{"after a reset that left a mark, on another entry",
                                                      {S::Row5, S::Column3, S::Reset},
                                                      "ListBox1",
                                                      7},
                                           RightPress{"row chosen, on a column", {S::Row1}, "ListBox2", 2}),
                         ByRowName());

TEST_F(Transitions, ResetFiresNoClickAndLeavesTheUnitVariables) {
    chooseRow(5);
    chooseColumn(3);
    int clicks = 0;
    // Set after both choices, because it takes the place of the handlers that make them. From here
    // on a click fired by clearing a selection would be counted.
    Form7->ListBox1->OnClick = [&](TObject*) { ++clicks; };
    Form7->ListBox2->OnClick = [&](TObject*) { ++clicks; };
    clickButton("Button1");
    EXPECT_EQ(clicks, 0);
    // The unit variables still describe the pair chosen last, so after a reset they do not tell
    // whether a result is shown.
    EXPECT_EQ(SelectedRow, 5);
    EXPECT_EQ(RowStart, 160);
    EXPECT_EQ(SelectedColumn, 3);
    EXPECT_EQ(NumberCaption, "3");
    // The inner parentheses keep the commas in the braces from being read as separators of macro
    // arguments.
    EXPECT_EQ(CellNumbers, (data::CellNumberArray{4, 14, 15, 18, 0}));
    EXPECT_EQ(utf8(Form7->Label4->Caption()), "Выбрано    N°5") << "hidden labels keep their texts";
    EXPECT_EQ(utf8(Form7->Label5->Caption()), "->    N°3");
}

TEST_F(Transitions, AfterResetANewConsultationRunsAsTheFirst) {
    chooseRow(1);
    chooseColumn(3);
    clickButton("Button1");
    chooseRow(20);
    // Row 20 offers 13 columns. The view is that of a first choice apart from the two traces of
    // the reset.
    EXPECT_EQ(viewState(), with(rowChosen(13), [](ViewState& s) {
                  s.list3Enabled = false;
                  s.label3 = "Способы разрешения ТП";
              }));
    chooseColumn(10);
    EXPECT_EQ(entries("ListBox3").size(), 10u); // principles 36 and 37
    // The reset had disabled this list; choosing a column must enable it again.
    EXPECT_TRUE(Form7->ListBox3->Enabled());
}

struct PlainView {
    std::string name;
    std::vector<Step> steps;
};

class ExitOutsideTheTrainingView : public Transitions, public ::testing::WithParamInterface<PlainView> {};

// The same button has two meanings: in the training view it leads back to the lists, elsewhere it
// closes the window. These rows cover the views outside the training view.
TEST_P(ExitOutsideTheTrainingView, ClosesTheWindow) {
    for (Step step : GetParam().steps)
        run(step);
    // Without this check a window that was never shown would pass the last line.
    ASSERT_TRUE(window()->isVisible());
    clickButton("Button2");
    EXPECT_FALSE(window()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Transitions, ExitOutsideTheTrainingView,
                         ::testing::Values(PlainView{"at the start", {}}, PlainView{"row chosen", {S::Row1}},
                                           PlainView{"cell chosen", {S::Row1, S::Column3}}),
                         ByRowName());

// After the steps the widget named by pressedWithSpace gets the focus and a Space, and focused
// names the widget that must hold the focus once the handler has run.
struct FocusAfterwards {
    std::string name;
    std::vector<Step> steps;
    const char* pressedWithSpace;
    const char* focused;
};

class TheFocusAfterAHandler : public Transitions, public ::testing::WithParamInterface<FocusAfterwards> {};

// Where the next step begins; never on "Выход", which would end the program at the next Enter.
TEST_P(TheFocusAfterAHandler, GoesWhereTheNextStepBegins) {
    const FocusAfterwards& c = GetParam();
    for (Step step : c.steps)
        run(step);
    // QApplication::focusWidget() is null while no window of the program is active, so activation
    // comes before the focus is set.
    activateWindow();
    widget(c.pressedWithSpace)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // Lets queued events run, so a focus change that a handler only posts is also seen.
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), c.focused);
}

// A choice disables the list it was made in, and a reset moves on from its button, so the focus
// has to be given to a widget that can take it. The training view's button stays usable and keeps
// it.
INSTANTIATE_TEST_SUITE_P(
    Transitions, TheFocusAfterAHandler,
    ::testing::Values(FocusAfterwards{"a row", {}, "ListBox1", "ListBox2"},
                      FocusAfterwards{"a cell", {S::Row1}, "ListBox2", "Button1"},
                      FocusAfterwards{"a reset", {S::Row1, S::Column3}, "Button1", "ListBox1"},
                      FocusAfterwards{"a reset over the training view",
                                      {S::Row1, S::Column3, S::Training},
                                      "Button1",
                                      "ListBox1"},
                      FocusAfterwards{"a reset with the first list enabled already",
                                      {S::Row1, S::Training, S::Exit, S::Column3},
                                      "Button1",
                                      "ListBox1"},
                      FocusAfterwards{"another row with the second list enabled already",
                                      {S::Row1, S::Training, S::Exit},
                                      "ListBox1",
                                      "ListBox2"},
                      FocusAfterwards{"a cell over the previous result",
                                      {S::Row1, S::Training, S::Exit, S::Column3, S::Row5},
                                      "ListBox2",
                                      "Button1"},
                      FocusAfterwards{"the training view", {S::Row1}, "Button3", "Button3"}),
    ByRowName());

TEST_F(Transitions, AResetByTheMouseLeavesTheFocusOnTheFirstList) {
    run(S::Row1);
    run(S::Column3);
    // The choices before do not depend on the focus; the reset does, so the window is active by
    // then.
    activateWindow();
    run(S::Reset);
    EXPECT_EQ(QApplication::focusWidget(), widget("ListBox1"));
}

// The whole road with the keyboard alone: arrows choose, Tab moves on, Space and Enter press.
TEST_F(Transitions, AConsultationRunsWithTheKeyboardAlone) {
    activateWindow();
    widget("ListBox1")->setFocus();
    // Looks up the focus widget at each press, so the keys follow the focus wherever a handler has
    // moved it, as a user's keys would.
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
    };
    press(Qt::Key_Down); // the first entry: parameter 1
    EXPECT_EQ(SelectedRow, 1);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "ListBox2") << "focus leaves the locked list";
    // Row 1 offers column 3 first, so one press is enough to choose it.
    press(Qt::Key_Down);
    EXPECT_EQ(SelectedColumn, 3);
    EXPECT_EQ(entries("ListBox3").size(), 24u);
    const QString focused = QApplication::focusWidget()->objectName();
    // Tabs until the button is reached instead of counting presses, so the test does not fix the
    // tab order. It ends only if Tab can reach the button from here.
    while (QApplication::focusWidget()->objectName() != "Button1")
        press(Qt::Key_Tab);
    press(Qt::Key_Return);
    EXPECT_EQ(viewState(), afterReset());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "ListBox1") << "where the next consultation begins";
    while (QApplication::focusWidget()->objectName() != "Button3")
        press(Qt::Key_Tab);
    press(Qt::Key_Space);
    EXPECT_TRUE(Form7->Memo1->Visible());
    while (QApplication::focusWidget()->objectName() != "Button2")
        press(Qt::Key_Tab);
    // In the training view this button leads back, so the window is still there for the last two
    // checks.
    press(Qt::Key_Space);
    EXPECT_FALSE(Form7->Memo1->Visible());
    EXPECT_TRUE(Form7->ListBox1->Enabled());
}

// Closing the window itself differs from pressing Button2 here, which would only leave the
// training view.
TEST_F(Transitions, ClosingTheWindowInTheTrainingViewClosesIt) {
    run(S::Training);
    window()->close();
    EXPECT_FALSE(window()->isVisible());
}

} // namespace
