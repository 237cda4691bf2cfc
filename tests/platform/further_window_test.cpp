// A further window beside Form7: shown, closed and sized on its own; its edit, combo box, wrapping label and
// status bar.
#include "platform/TestForm.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

namespace {

// The main window's state is taken after a row and a column are chosen, so that closing or showing
// the other window would be caught if it reset either.
TEST_F(FurtherWindowTest, OpensAndClosesByEscWithoutTouchingTheMainWindow) {
    chooseRow(1);
    chooseColumn(3);
    const ViewState before = viewState();
    int closes = 0;
    testForm->OnClose = [&](TObject* sender) {
        EXPECT_EQ(sender, testForm);
        ++closes;
    };
    EXPECT_TRUE(testForm->Visible());
    EXPECT_EQ(utf8(testForm->Caption()), "Подборка");
    QTest::keyClick(testWidget("Field"), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(testForm->Visible());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(viewState(), before);
    // Shown again, as it was.
    testForm->List->SetItemIndex(2);
    // Also shows a hidden form. The entry was chosen while the form was closed and must still be
    // chosen now.
    testForm->BringToFront();
    EXPECT_TRUE(testForm->Visible());
    EXPECT_EQ(testForm->List->ItemIndex(), 2);
    EXPECT_EQ(viewState(), before);
}

// The exit codes tell who ended the loop: 7 is a timer's, 0 comes from closing the main form.
TEST_F(FurtherWindowTest, ClosingItLeavesTheMessageLoopRunningAndClosingTheMainFormEndsIt) {
    QTimer::singleShot(0, [&] { testForm->Close(); });
    QTimer::singleShot(50, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 7) << "the loop ended with the further window";
    testForm->Show();
    QTimer::singleShot(0, [] { Form7->Close(); });
    // Only a way out if closing the main form does not end the loop; the test then fails with 7
    // instead of hanging.
    QTimer::singleShot(2000, [] { QCoreApplication::exit(7); });
    EXPECT_EQ(QApplication::exec(), 0);
}

// The form grows by 100 and 50. The memo takes up both, the status bar moves down 50 and widens by
// 100, and the list keeps its place and size.
TEST_F(FurtherWindowTest, ASizeableFormKeepsItsAnchoredControlsToTheirSides) {
    QWidget* form = testWindow();
    const QRect memo = testWidget("Text")->geometry();
    const QRect status = testWidget("Status")->geometry();
    const QRect list = testWidget("List")->geometry();
    form->resize(form->width() + 100, form->height() + 50);
    QApplication::processEvents();
    EXPECT_EQ(testWidget("Text")->geometry(), memo.adjusted(0, 0, 100, 50));
    EXPECT_EQ(testWidget("Status")->geometry(), status.translated(0, 50).adjusted(0, 0, 100, 0));
    EXPECT_EQ(testWidget("List")->geometry(), list);
    // Never below the stored size; the main window is not sizeable at all.
    form->resize(10, 10);
    EXPECT_EQ(form->size(), QSize(400, 300));
    // Equal limits mean the main window has one fixed size.
    EXPECT_EQ(window()->minimumSize(), window()->maximumSize());
}

TEST_F(FurtherWindowTest, APlacementComesBackAndOneOffTheScreensOrTooSmallIsNotTaken) {
    testForm->SetPlacement({30, 40, 500, 350});
    FormPlacement placed = testForm->Placement();
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.top, 40);
    EXPECT_EQ(placed.clientWidth, 500);
    EXPECT_EQ(placed.clientHeight, 350);
    // Position and size are judged apart: the position off the screens is dropped and 30 stays,
    // while 100 by 100 is raised to the smallest size, 400 by 300.
    testForm->SetPlacement({-30000, -30000, 100, 100});
    placed = testForm->Placement();
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.clientWidth, 400);
    EXPECT_EQ(placed.clientHeight, 300);
}

// SetText must stay silent. The handler reads the text back, so the list also shows that the field
// already holds the new text when OnChange runs.
TEST_F(FurtherWindowTest, AnEditReportsTheUsersEditsOnly) {
    std::vector<std::string> seen;
    testForm->Field->OnChange = [&](TObject*) { seen.push_back(utf8(testForm->Field->Text())); };
    testForm->Field->SetText(cp("вес"));
    EXPECT_TRUE(seen.empty());
    auto* field = testWidget<QLineEdit>("Field");
    EXPECT_EQ(field->placeholderText().toStdString(), "Поиск");
    field->setFocus();
    // The letter is passed as the event's text, because the key code alone would not give a
    // Cyrillic one.
    QTest::sendKeyEvent(QTest::Click, field, Qt::Key_S, QString::fromUtf8("ы"), Qt::NoModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_EQ(seen, (std::vector<std::string>{"весы", "вес"}));
}

// Only the Down key counts as a change, so the counter stays at 1 through all that the program
// does itself.
TEST_F(FurtherWindowTest, AComboBoxStartsWithNoChoiceAndReportsTheUsersChoiceOfAnotherItem) {
    int changes = 0;
    testForm->Choice->OnChange = [&](TObject*) { ++changes; };
    auto* choice = testWidget<QComboBox>("Choice");
    EXPECT_EQ(testForm->Choice->Items().Count(), 3);
    EXPECT_EQ(testForm->Choice->ItemIndex(), -1);
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down);
    EXPECT_EQ(testForm->Choice->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
    testForm->Choice->SetItemIndex(2);
    // Past the last of three items: the choice 2 is dropped, not kept.
    testForm->Choice->SetItemIndex(7);
    EXPECT_EQ(testForm->Choice->ItemIndex(), -1);
    testForm->Choice->Items().Clear();
    testForm->Choice->Items().Add(cp("Объём"));
    // A plain QComboBox makes the first item added to an empty list current; this one must still
    // have no choice.
    EXPECT_EQ(testForm->Choice->ItemIndex(), -1);
    EXPECT_EQ(changes, 1);
    // Choosing the chosen item again is no change.
    Q_EMIT choice->activated(-1);
    EXPECT_EQ(changes, 1);
}

TEST_F(FurtherWindowTest, AWrappingLabelKeepsItsBoundsAndAStatusBarTakesANewText) {
    testForm->Wrapped->SetCaption(cp("Что недопустимо ухудшается, если улучшить вес подвижного объекта"));
    auto* label = testWidget<QLabel>("Wrapped");
    EXPECT_EQ(label->size(), QSize(120, 60));
    // More than one line's height at the label's width means the text wraps, while the size
    // checked above has not grown with it.
    EXPECT_GT(label->heightForWidth(120), label->fontMetrics().height()) << "the caption wraps";
    testForm->Status->SetSimpleText(cp("Пара уже в подборке"));
    EXPECT_EQ(utf8(testForm->Status->SimpleText()), "Пара уже в подборке");
}

} // namespace
