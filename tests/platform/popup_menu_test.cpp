// Popup menus and keys: opened over a control without touching its selection, items' states set in OnPopup,
// keys dispatched like clicks.
#include "platform/TestForm.h"

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>

namespace {

// The right button pressed and released, then the request that the window system sends after
// the press: a list widget selects nothing on the right button.
void rightClick(QWidget* viewport, QPoint at) {
    QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, at);
    // sendEvent delivers at once and takes no ownership, so the event can live on the stack. The
    // same point is given twice, in the viewport's coordinates and in the screen's.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
}

struct Way {
    std::string name;
    std::function<void(QListWidget*)> open;
};
using table::operator<<;

// The TEST_P cases run once for each Way; the TEST_F ones share the set-up but must not call
// GetParam(), which has a value only in a TEST_P.
class PopupMenu : public FurtherWindowTest, public ::testing::WithParamInterface<Way> {
protected:
    void SetUp() override {
        FurtherWindowTest::SetUp();
        menu = testForm->AddPopupMenu("ListMenu");
        copy = menu->Add(cp("Копировать"), [this](TObject* sender) { copiedBy = sender; }, "Ctrl+C");
        menu->AddSeparator();
        save = menu->Add(cp("Сохранить…"), [this](TObject*) { ++saves; }, "Ctrl+S");
        hidden = menu->Add(cp("Скрытый"));
        hidden->SetVisible(false);
        // Runs before the menu is shown and also before an item's key takes effect. It sets the
        // save from the selection each time: index 0 or more enables it, -1 disables it.
        menu->OnPopup = [this](TObject* sender) {
            ++popups;
            EXPECT_EQ(sender, menu);
            EXPECT_EQ(menu->PopupComponent(), testForm->List);
            save->SetEnabled(testForm->List->ItemIndex() >= 0);
        };
        testForm->List->SetPopupMenu(menu);
        testForm->List->OnClick = [this](TObject*) { ++listClicks; };
        list = testWidget<QListWidget>("List");
        list->setFocus();
    }
    void TearDown() override {
        // A test that stops at an ASSERT leaves its menu open, so it is closed here, before the
        // base's tear-down. When none is open, shownMenu() gives null.
        closeMenu(shownMenu());
        FurtherWindowTest::TearDown();
    }

    TPopupMenu* menu = nullptr;
    TMenuItem* copy = nullptr;
    TMenuItem* save = nullptr;
    TMenuItem* hidden = nullptr;
    TObject* copiedBy = nullptr;
    int saves = 0, popups = 0, listClicks = 0;
    QListWidget* list = nullptr;
};

// The right-button way clicks entry 2 while entry 1 is chosen, so an index still at 1 and no list
// click show that opening moved nothing.
TEST_P(PopupMenu, OpensOverTheListWithItsStatesAndLeavesTheSelectionAlone) {
    testForm->List->SetItemIndex(1);
    GetParam().open(list);
    QMenu* shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), "ListMenu");
    // An entry reads as its text and key, a separator as "-", and a disabled entry ends in
    // "(off)". The hidden item must not appear.
    EXPECT_EQ(menuEntries(*shown, EntryKeys::Shown),
              (std::vector<std::string>{"Копировать Ctrl+C", "-", "Сохранить… Ctrl+S"}));
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(testForm->List->ItemIndex(), 1);
    EXPECT_EQ(listClicks, 0);
    closeMenu(shown);

    // With nothing chosen, OnPopup disables the save.
    testForm->List->SetItemIndex(-1);
    GetParam().open(list);
    shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(menuEntries(*shown, EntryKeys::Shown),
              (std::vector<std::string>{"Копировать Ctrl+C", "-", "Сохранить… Ctrl+S (off)"}));
    EXPECT_EQ(testForm->List->ItemIndex(), -1);
    EXPECT_EQ(listClicks, 0);
    shown->actions().front()->trigger();
    EXPECT_EQ(copiedBy, copy);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PopupMenu,
    ::testing::Values(Way{"right button",
                          [](QListWidget* list) {
                              // visualItemRect gives viewport coordinates, so the click goes to
                              // the viewport; the keys of the other two ways go to the list
                              // itself, which holds the focus.
                              rightClick(list->viewport(), list->visualItemRect(list->item(2)).center());
                          }},
                      Way{"menu key", [](QListWidget* list) { QTest::keyClick(list, Qt::Key_Menu); }},
                      Way{"shift f10",
                          [](QListWidget* list) { QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier); }}),
    ByRowName());

TEST_F(PopupMenu, TellsWhereItOpenedAndADisabledListOpensItToo) {
    // The list's three entries, then room below them: ItemAtPos of the place it opened at.
    const struct {
        const char* name;
        bool enabled;
        int pointedRow; // -1: below the last entry
        // What ItemAtPos gives with true and with false as its second argument. Below the three
        // entries, 0 to 2, the first gives -1 and the second 3, one past the last.
        int existing, any;
    } cases[] = {
        {"an entry", true, 2, 2, 2},
        {"an entry of a disabled list", false, 1, 1, 1},
        {"below the last entry", true, -1, -1, 3},
        {"below the last entry of a disabled list", false, -1, -1, 3},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Set on each row, so the third row enables the list that the second disabled.
        testForm->List->SetEnabled(row.enabled);
        // An entry is hit in its middle; for -1 the point is 5 pixels above the viewport's bottom,
        // which needs the list to be taller than its three entries.
        const QPoint at = row.pointedRow >= 0 ? list->visualItemRect(list->item(row.pointedRow)).center()
                                              : QPoint(10, list->viewport()->height() - 5);
        rightClick(list->viewport(), at);
        QMenu* shown = shownMenu();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isEnabled());
        // PopupPoint() is in screen coordinates; turned back into the list's, it must be the very
        // point clicked.
        const TPoint client = testForm->List->ScreenToClient(menu->PopupPoint());
        EXPECT_EQ(client.X, at.x());
        EXPECT_EQ(client.Y, at.y());
        EXPECT_EQ(testForm->List->ItemAtPos(client, true), row.existing);
        EXPECT_EQ(testForm->List->ItemAtPos(client, false), row.any);
        closeMenu(shown);
    }
    EXPECT_EQ(listClicks, 0);
    EXPECT_EQ(testForm->List->ItemIndex(), -1);
}

TEST_F(PopupMenu, AnItemsKeyWorksWhileTheControlHasTheFocusAndOnlyWhenTheItemIsEnabled) {
    testForm->List->SetItemIndex(0);
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // No menu was shown, yet OnPopup ran once: the key runs it first, so the save's state fits the
    // present selection rather than the last opening.
    EXPECT_EQ(popups, 1);
    testForm->List->SetItemIndex(-1);
    QTest::keyClick(list, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1) << "the item is disabled";
    // Elsewhere the key is not the list's.
    auto* field = testWidget("Field");
    field->setFocus();
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(popups, 2);
    EXPECT_EQ(listClicks, 0);
}

TEST_F(PopupMenu, AnErrorInOnPopupReachesTheErrorBoxAndTheMenuStaysClosed) {
    menu->OnPopup = [](TObject*) { throw Exception("broken"); };
    // The exception must not leave the key event: it ends up in errors as one entry, its text
    // closed with a full stop, "broken" becoming "broken.".
    QTest::keyClick(list, Qt::Key_Menu);
    EXPECT_EQ(shownMenu(), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "broken.");
}

TEST_F(PopupMenu, AMemoKeepsItsOwnEditingMenuAndShowsTheItemsAfterIt) {
    TPopupMenu* memoMenu = testForm->AddPopupMenu("MemoMenu");
    int prints = 0;
    memoMenu->Add(cp("Печать…"), [&](TObject*) { ++prints; });
    testForm->Text->SetPopupMenu(memoMenu);
    auto* memo = testWidget<QPlainTextEdit>("Text");
    rightClick(memo->viewport(), QPoint(5, 5));
    QMenu* shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    const QList<QAction*> actions = shown->actions();
    // Room for an entry of the memo's, the separator and the added item. With n actions the
    // separator is at n - 2 and the added item at n - 1.
    ASSERT_GE(actions.size(), 3);
    EXPECT_NE(shown->findChild<QAction*>("select-all"), nullptr) << "the memo's own menu";
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    EXPECT_EQ(actions.back()->text().toStdString(), "Печать…");
    actions.back()->trigger();
    EXPECT_EQ(prints, 1);
}

TEST_F(PopupMenu, WithoutAMenuAMemoShowsItsOwn) {
    auto* memo = testWidget<QPlainTextEdit>("Text");
    rightClick(memo->viewport(), QPoint(5, 5));
    QMenu* shown = shownMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->objectName(), "MemoMenu");
}

// --- keys of the form and of a control -----------------------------------------------------

class ShortCuts : public FurtherWindowTest {};

TEST_F(ShortCuts, AFormsKeyFiresItsHandlerAndAnErrorInItReachesTheErrorBox) {
    TObject* sender = nullptr;
    testForm->AddShortCut("Ctrl+K", [&](TObject* s) { sender = s; });
    testForm->AddShortCut("F1", [](TObject*) { throw EFOpenError("help"); });
    testWindow()->activateWindow();
    QTest::keyClick(testWidget("Field"), Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(sender, testForm);
    QTest::keyClick(testWidget("List"), Qt::Key_F1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Cannot open file help.");
}

TEST_F(ShortCuts, AControlsKeyComesBeforeTheFormsOnlyWhileItHasTheFocus) {
    TObject* sender = nullptr;
    testForm->AddShortCut("Ctrl+D", [&](TObject* s) { sender = s; });
    // With the list given, the key is registered apart from the form's, so Ctrl+D is accepted
    // twice. The three handlers write one variable, which each key below overwrites: first the
    // list, then the form, then the memo.
    testForm->AddShortCut("Ctrl+D", [&](TObject* s) { sender = s; }, *testForm->List);
    testForm->AddShortCut("Ctrl+C", [&](TObject* s) { sender = s; }, *testForm->Text);
    testWindow()->activateWindow();
    testForm->List->SetFocus();
    QTest::keyClick(testWidget("List"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(sender, testForm->List);
    testForm->Field->SetFocus();
    QTest::keyClick(testWidget("Field"), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(sender, testForm);
    // Before the memo's own copy.
    testForm->Text->SetFocus();
    QTest::keyClick(testWidget("Text"), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(sender, testForm->Text);
}

TEST_F(ShortCuts, AKeyThatIsNoneOrTakenIsRefused) {
    EXPECT_THROW(testForm->AddShortCut("Ctrl+Nothing", [](TObject*) {}), Exception);
    // Two key strokes in sequence are refused as well. The refusal registers nothing: Ctrl+K is
    // still free for the next line, and only its repetition throws.
    EXPECT_THROW(testForm->AddShortCut("Ctrl+K, Ctrl+L", [](TObject*) {}), Exception);
    testForm->AddShortCut("Ctrl+K", [](TObject*) {});
    EXPECT_THROW(testForm->AddShortCut("Ctrl+K", [](TObject*) {}), Exception);
}

} // namespace
