// The result list's reverse contradiction and the note on other copies' readings, through the real widgets.
#include "support/FormTest.h"

#include "data/Variants.h"
#include "windows/MainWindowExtras.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <memory>

namespace {

class ReverseTest : public FormTest {
protected:
    // The base class runs first because the extras are built on Form7, which they take by
    // reference.
    void SetUp() override {
        FormTest::SetUp();
        extras = std::make_unique<MainWindowExtras>(*Form7);
        window()->activateWindow();
    }
    void TearDown() override {
        // A test that stops at a failed assertion can leave its menu open, so the menu is closed
        // first. The extras then go before the base class tears down.
        closeMenu();
        extras.reset();
        FormTest::TearDown();
    }

    // The result list's menu, opened by the right button over its first entry.
    QMenu* openResultMenu() {
        QListWidget* result = list("ListBox3");
        // With entries, the point is the centre of the first row. An empty list has no row to aim
        // at, so a fixed point inside it is used, which lets the same helper open the menu when
        // there is no result.
        const QPoint at =
            result->count() > 0 ? result->visualItemRect(result->item(0)).center() : QPoint(20, 20);
        // The event carries the point twice, in the viewport's coordinates and on the screen. It
        // goes to the viewport because that is the widget of a scroll area that gets the mouse.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, result->viewport()->mapToGlobal(at));
        QApplication::sendEvent(result->viewport(), &request);
        return shownMenu();
    }
    QAction* item(QMenu& menu, const char* name) {
        QAction* action = menu.findChild<QAction*>(name);
        // A missing item is recorded as a failure but does not stop the test, and null is
        // returned. Callers that go on to use the pointer assert on it themselves.
        EXPECT_NE(action, nullptr) << name;
        return action;
    }

    std::unique_ptr<MainWindowExtras> extras;
};

// A snapshot of what the window shows, so that two routes to the same pair can be compared with a
// single ==. A new field has to be added to operator== as well, or a difference in it goes
// unnoticed.
struct Shown {
    ViewState state;
    std::vector<std::string> parameters, columns, result;
    int row = 0, column = 0;
    bool operator==(const Shown& other) const {
        return state == other.state && parameters == other.parameters && columns == other.columns &&
               result == other.result && row == other.row && column == other.column;
    }
};

Shown shownIn(const FormTest&, const ViewState& state, const std::vector<std::string>& result) {
    // ItemIndex gives one row per list. The loop below also gathers the index of each selected row
    // of ListBox1, so an extra row left selected by one route makes the snapshots differ.
    Shown shown{state, {}, {}, result, Form7->ListBox1->ItemIndex(), Form7->ListBox2->ItemIndex()};
    for (int i = 0; i < Form7->ListBox1->Items().Count(); ++i)
        if (Form7->ListBox1->Selected(i))
            shown.parameters.push_back(std::to_string(i));
    for (int i = 0; i < Form7->ListBox2->Items().Count(); ++i)
        shown.columns.push_back(Form7->ListBox2->Items()[i]);
    return shown;
}

// The item leaves the window as "Сброс" and the two choices by the mouse leave it, for a pair
// whose cell differs from its reverse's and for one whose cell is the same.
TEST_F(ReverseTest, TheItemRunsTheReversePairAsTheUsersClicksWould) {
    for (const auto& [improving, worsening] : std::vector<std::pair<int, int>>{{1, 3}, {14, 36}, {10, 9}}) {
        const std::string where = std::to_string(improving) + " -> " + std::to_string(worsening);
        chooseRow(improving);
        chooseColumn(worsening);
        QMenu* menu = openResultMenu();
        ASSERT_NE(menu, nullptr);
        QAction* reverse = item(*menu, "ReverseContradictionItem");
        ASSERT_NE(reverse, nullptr);
        // For 1 -> 3 the text has to end in "3 -> 1": the numbers change places.
        EXPECT_EQ(reverse->text().toStdString(),
                  "Обратное противоречие: " + std::to_string(worsening) + " -> " + std::to_string(improving));
        EXPECT_TRUE(reverse->isEnabled()) << where;
        reverse->trigger();
        closeMenu(menu);
        const Shown byMenu = shownIn(*this, viewState(), entries("ListBox3"));

        // The reset wipes what the menu item left, so the second snapshot comes from the clicks
        // alone.
        clickButton("Button1");
        chooseRow(worsening);
        chooseColumn(improving);
        const Shown byHand = shownIn(*this, viewState(), entries("ListBox3"));
        EXPECT_TRUE(byMenu == byHand) << where << ": " << byMenu.state << " / " << byHand.state;
        // Two empty results would compare equal, so the match above proves something only if there
        // is a result.
        EXPECT_FALSE(byMenu.result.empty());
        EXPECT_EQ(utf8(Form7->Label3->Caption()).find(std::to_string(worsening) + " -> "), std::string::npos);
        clickButton("Button1");
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReverseTest, AnEmptyReverseCellIsNamedAndTheItemIsOff) {
    chooseRow(4);
    chooseColumn(18); // 18 -> 4 recommends nothing
    QMenu* menu = openResultMenu();
    ASSERT_NE(menu, nullptr);
    QAction* reverse = item(*menu, "ReverseContradictionItem");
    ASSERT_NE(reverse, nullptr);
    EXPECT_EQ(reverse->text().toStdString(),
              "Обратное противоречие: для пары 18 -> 4 матрица не дает принципов");
    EXPECT_FALSE(reverse->isEnabled());
    closeMenu(menu);
    // Without a result the item is there, plain and off.
    clickButton("Button1");
    // The reset emptied the list, so this menu opens at the fixed point, and the item falls back
    // to its text without a pair.
    menu = openResultMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(item(*menu, "ReverseContradictionItem")->text().toStdString(), "Обратное противоречие");
    EXPECT_FALSE(item(*menu, "ReverseContradictionItem")->isEnabled());
}

// Every variant cell shows its note in the menu and carries it in the copied record; another cell neither.
TEST_F(ReverseTest, AVariantCellsNoteIsInTheMenuAndInTheRecord) {
    // The cells come from the data itself, so a variant added there is tested here with no change
    // to this loop.
    for (const data::VariantCell& cell : data::variantCells()) {
        const std::string where = std::to_string(cell.improving) + "/" + std::to_string(cell.worsening);
        clickButton("Button1");
        chooseRow(cell.improving);
        chooseColumn(cell.worsening);
        QMenu* menu = openResultMenu();
        ASSERT_NE(menu, nullptr) << where;
        QAction* note = item(*menu, "VariantNoteItem");
        ASSERT_NE(note, nullptr) << where;
        EXPECT_TRUE(note->isVisible()) << where;
        // The note is there to be read, not chosen: visible but disabled.
        EXPECT_FALSE(note->isEnabled()) << where;
        EXPECT_EQ(note->text().toStdString(), utf8(data::variantNote(cell))) << where;
        item(*menu, "copyRecord")->trigger();
        closeMenu(menu);
        EXPECT_NE(QApplication::clipboard()->text().toStdString().find(utf8(data::variantNote(cell))),
                  std::string::npos)
            << where;
    }
    clickButton("Button1");
    chooseRow(1);
    chooseColumn(3);
    QMenu* menu = openResultMenu();
    ASSERT_NE(menu, nullptr);
    // findChild is called directly because item() would record a failure for the null that is
    // expected here.
    EXPECT_EQ(menu->findChild<QAction*>("VariantNoteItem"), nullptr)
        << "a hidden item is not in the shown menu";
    // The clipboard still holds the last variant cell's record, so this copy has to replace it
    // before the text is searched.
    item(*menu, "copyRecord")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString().find("Разночтения"), std::string::npos);
}

} // namespace
