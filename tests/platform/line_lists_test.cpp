// The controls' line lists at their edges, and which selection changes count as the user's.
#include "support/FormTest.h"
#include "text/Text.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// Three controls that do not overlap, so a click in the middle of an entry reaches the intended
// list. The line break at the end of the lines closes the last one and adds no empty entry:
// "a\nb\nc\n" is three entries.
FormSpec smallForm() {
    FormSpec form;
    form.name = "SmallForm";
    form.clientWidth = 300, form.clientHeight = 300;
    ControlSpec multi;
    multi.name = "Multi", multi.controlClass = ControlClass::ListBox, multi.multiSelect = true;
    multi.width = 100, multi.height = 100, multi.tabOrder = 0;
    multi.lines = "a\nb\nc\n";
    // Copies size and lines too, so the two lists differ only in name, place, tab order and kind
    // of selection.
    ControlSpec single = multi;
    single.name = "Single", single.multiSelect = false, single.left = 150, single.tabOrder = 1;
    ControlSpec memo;
    memo.name = "Memo", memo.controlClass = ControlClass::Memo, memo.top = 150;
    memo.width = 100, memo.height = 100, memo.tabOrder = 2;
    memo.lines = "one\ntwo\n";
    form.controls = {multi, single, memo};
    return form;
}

class LineLists : public ::testing::Test {
protected:
    // The handlers only count, so a test can tell whether a change was reported. The form is shown
    // and its events handled before the test starts, because the clicks need widgets that are laid
    // out.
    void SetUp() override {
        form = std::make_unique<TForm>(smallForm());
        multi = form->FindControl<TListBox>("Multi");
        single = form->FindControl<TListBox>("Single");
        memo = form->FindControl<TMemo>("Memo");
        multi->OnClick = [this](TObject*) { ++multiClicks; };
        single->OnClick = [this](TObject*) { ++singleClicks; };
        form->Show();
        QApplication::processEvents();
    }
    QListWidget* widgetOf(TListBox* list) const {
        return QApplication::topLevelWidgets().first()->findChild<QListWidget*>(
            QString::fromStdString(list->Name()));
    }
    // Looks through all top-level windows and gives null if none has such a list.
    QListWidget* widgetNamed(const char* name) const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* w = top->findChild<QListWidget*>(name))
                return w;
        return nullptr;
    }
    // The row must exist, since its item is used unchecked. The rectangle is in the viewport's
    // coordinates, so the click goes to the viewport and not to the list itself.
    void click(const char* name, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QListWidget* w = widgetNamed(name);
        QTest::mouseClick(w->viewport(), Qt::LeftButton, modifiers, w->visualItemRect(w->item(row)).center());
    }

    // Owns the controls; the pointers below are good only as long as it lives.
    std::unique_ptr<TForm> form;
    TListBox* multi = nullptr;
    TListBox* single = nullptr;
    TMemo* memo = nullptr;
    int multiClicks = 0;
    int singleClicks = 0;
};

// Reading is allowed from 0 to Count() - 1, writing up to Count() itself, where it appends. With
// three entries Put(3) makes a fourth; after that Put(5) would leave a gap and raises.
TEST_F(LineLists, ListBoxItemsRaiseOutsideTheirEntriesAndAppendAtTheCount) {
    TListBoxStrings& items = single->Items();
    ASSERT_EQ(items.Count(), 3);
    for (int index : {-1, 3, 100}) {
        try {
            (void)items[index];
            ADD_FAILURE() << "no error for " << index;
        } catch (const EListError& error) {
            EXPECT_EQ(error.Message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    items.Put(1, "B");
    items.Put(3, "d");
    EXPECT_EQ(items[1], "B");
    EXPECT_EQ(items[3], "d");
    EXPECT_EQ(widgetNamed("Single")->count(), 4);
    EXPECT_EQ(widgetNamed("Single")->item(1)->text(), "B");
    EXPECT_THROW(items.Put(5, "x"), EListError);
    EXPECT_THROW(items.Put(-1, "x"), EListError);
    items.Clear();
    EXPECT_EQ(items.Count(), 0);
    EXPECT_EQ(widgetNamed("Single")->count(), 0);
}

// Unlike a list box, a memo raises nothing for an index outside its lines, negative or far past
// the end.
TEST_F(LineLists, MemoLinesGiveAnEmptyLinePastTheirEnd) {
    TMemoStrings& lines = memo->Lines();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_EQ(lines[0], "one");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[-1], "");
    EXPECT_EQ(lines[1000000], "");
    memo->Clear();
    EXPECT_EQ(lines.Count(), 0);
    EXPECT_EQ(lines[0], "");
}

// The line is read before the edit as well, so a copy kept from that first reading would show as
// "two" in the second check.
TEST_F(LineLists, MemoLinesFollowTheUsersEdits) {
    QPlainTextEdit* edit = QApplication::topLevelWidgets().first()->findChild<QPlainTextEdit*>("Memo");
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(memo->Lines()[1], "two");
    // Typing goes in at the cursor, which has to be moved behind "two" first.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClicks(edit, "s");
    EXPECT_EQ(memo->Lines()[1], "twos");
}

// A hidden memo keeps the lines it is given without a widget: they must be the lines its
// widget gives back once the memo is shown, whatever the widget makes of the text.
TEST(HiddenMemo, KeepsTheLinesItsWidgetGivesBackOnceShown) {
    // Texts that do not come back from the widget line for line: Qt takes a carriage return or a
    // line feed inside a line as a break, and toPlainText() turns a no-break space into an
    // ordinary one. The literal with \xA0 is split because the "b" after it would be read as
    // another hex digit.
    const std::vector<std::vector<std::string>> cases = {
        {"one", "two"},
        {"a\rb"},
        {"no\xA0"
         "break"},
        {"a\nb", "c"},
        {"last", ""},
        {""},
        {},
        {"", "", "x"},
    };
    FormSpec hiddenMemoForm;
    hiddenMemoForm.name = "HiddenMemoForm";
    hiddenMemoForm.clientWidth = 200, hiddenMemoForm.clientHeight = 200;
    ControlSpec hidden;
    hidden.name = "Hidden", hidden.controlClass = ControlClass::Memo, hidden.visible = false;
    hidden.width = 100, hidden.height = 100, hidden.tabOrder = 0;
    hiddenMemoForm.controls = {hidden};
    for (const auto& given : cases) {
        SCOPED_TRACE(testing::PrintToString(given));
        // A new form for each case, so that the memo is hidden again and has not been shown
        // before.
        TForm form(hiddenMemoForm);
        form.Show();
        auto* memo = form.FindControl<TMemo>("Hidden");
        memo->Lines().Assign(given);
        // Must be read before SetVisible, while there are still only the memo's own lines to give.
        const std::vector<std::string> before = memo->Lines().AllLines();
        memo->SetVisible(true);
        QPlainTextEdit* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "HiddenMemoForm")
                shown = top->findChild<QPlainTextEdit*>("Hidden");
        ASSERT_NE(shown, nullptr);
        // The widget holds Unicode, so its text goes back to the program's code page before it is
        // split and compared.
        const std::vector<std::string> readBack =
            text::splitLines(cp1251::fromUtf8(shown->toPlainText().toStdString()));
        EXPECT_EQ(before, readBack);
        EXPECT_EQ(memo->Lines().AllLines(), readBack);
    }
}

// Setting the current entry, marking, unmarking, adding and clearing all change the selection or
// the current row in the widget, yet neither counter may move.
TEST_F(LineLists, TheProgramsOwnChangesFireNoClick) {
    multi->SetItemIndex(2);
    multi->SetSelected(0, true);
    multi->SetSelected(0, false);
    single->SetItemIndex(1);
    single->Items().Add("x");
    single->Items().Clear();
    single->SetItemIndex(0); // on an empty list: nothing becomes current, and no error
    EXPECT_EQ(single->ItemIndex(), -1);
    EXPECT_EQ(multiClicks, 0);
    EXPECT_EQ(singleClicks, 0);
}

// An arrow key counts like a click, and ItemIndex must already give the new entry: 1 and then 2 in
// the first list, 2 and then 1 in the second.
TEST_F(LineLists, TheUsersClicksAndArrowKeysFireOneClickEach) {
    click("Multi", 1);
    EXPECT_EQ(multiClicks, 1);
    EXPECT_EQ(multi->ItemIndex(), 1);
    QTest::keyClick(widgetNamed("Multi"), Qt::Key_Down);
    EXPECT_EQ(multiClicks, 2);
    EXPECT_EQ(multi->ItemIndex(), 2) << "the handler sees the entry moved to";
    click("Single", 2);
    EXPECT_EQ(singleClicks, 1);
    EXPECT_EQ(single->ItemIndex(), 2);
    QTest::keyClick(widgetNamed("Single"), Qt::Key_Up);
    EXPECT_EQ(singleClicks, 2);
    EXPECT_EQ(single->ItemIndex(), 1);
}

// The entries begin with a blank: Space must choose the focused entry, not search for the next.
TEST_F(LineLists, SpaceChoosesTheFocusedEntry) {
    single->Items().Assign({" 1. a", " 2. b", " 3. c"});
    QListWidget* w = widgetNamed("Single");
    // NoUpdate moves the focus without selecting, so entry 1 is chosen by the key alone and the
    // single click counted is the key's.
    w->setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QTest::keyClick(w, Qt::Key_Space);
    EXPECT_EQ(single->ItemIndex(), 1);
    EXPECT_EQ(singleClicks, 1);
}

// In Qt's own single-selection mode, Ctrl with a click or with Space on the selected entry takes
// the selection away; here it must stay on entry 1.
TEST_F(LineLists, ASingleSelectionListCannotBeLeftWithoutASelection) {
    click("Single", 1);
    click("Single", 1, Qt::ControlModifier);
    EXPECT_EQ(single->ItemIndex(), 1);
    EXPECT_TRUE(single->Selected(1));
    QTest::keyClick(widgetNamed("Single"), Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(single->ItemIndex(), 1);
}

// The Ctrl click adds entry 2 to entry 0 and makes it current. Unmarking 0 must disturb neither.
// Index 3 is one past the last entry and raises even when the call would only unmark.
TEST_F(LineLists, SelectionMarksOfAMultipleSelectionList) {
    click("Multi", 0);
    click("Multi", 2, Qt::ControlModifier);
    EXPECT_TRUE(multi->Selected(0));
    EXPECT_TRUE(multi->Selected(2));
    multi->SetSelected(0, false);
    EXPECT_FALSE(multi->Selected(0));
    EXPECT_TRUE(multi->Selected(2)) << "only that one entry's mark changes";
    EXPECT_EQ(multi->ItemIndex(), 2) << "and the current entry stays";
    EXPECT_THROW(multi->SetSelected(3, false), EListError);
    EXPECT_THROW(single->SetSelected(0, true), EListError) << "a single-selection list refuses marks";
}

} // namespace
