// The collection through the real widgets: adding from the main window, the collection window by the
// keyboard, its record.
#include "support/FormTest.h"

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "windows/CollectionCommands.h"
#include "windows/CollectionForm.h"
#include "windows/MainWindowExtras.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using table::operator<<;

// Pair 1 -> 3 as one row of PairList, and word for word as its line in the record. The numbers in
// brackets are its principles, so with this pair alone the ranking must hold exactly 8, 15, 29 and
// 34.
const char* const kPair13 = "1 -> 3   Вес подвижного объекта -> Длина подвижного объекта   (8, 15, 29, 34)";

// A plain function rather than a lambda at each use, so that EXPECT_PRED2 can take it and print
// both texts on failure. A text shorter than the start compares unequal; an empty start matches
// everything.
bool startsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A file that does not exist reads as "", which the tests use to show that nothing was stored.
// Binary mode keeps the bytes as they are, so a saved record can be compared exactly and a PDF can
// be read by its first bytes.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The table rows reach the fixture from lambdas outside the class, so the steps they call are
// public. What only the tests themselves use is protected, which the classes made by TEST_F and
// TEST_P can still reach.
class Collection : public FormTest {
public:
    // The steps that the tables take, through the widgets.
    void row(int r) { chooseRow(r); }
    void column(int c) { chooseColumn(c); }
    void click(const char* button) { clickButton(button); }
    // A key as the user presses it: into the widget that has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Qt has a focus widget only while a window of the program is active, so a test that has
        // opened or closed a window calls activate() before it presses keys. Without a focus
        // widget the failure is recorded and no key is sent; the calling test goes on.
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
        QApplication::processEvents();
    }
    // The result list's menu, opened by the Menu key; the entry of that object name in it.
    QAction* resultMenuItem(const char* name) {
        // The menu stays open on return, because the entry belongs to it: the caller triggers the
        // entry or closes the popup, and TearDown closes one that is left. The checks are EXPECT,
        // since ASSERT cannot be used in a function that returns a value. A null result means no
        // menu or no entry of that name.
        Form7->ListBox3->SetFocus();
        QTest::keyClick(list("ListBox3"), Qt::Key_Menu);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        EXPECT_NE(menu, nullptr);
        return menu ? menu->findChild<QAction*>(name) : nullptr;
    }

protected:
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        scratch->write("tpz.txt", "Задача 1.\nУлучшить одно, не ухудшив другое.\n");
        // Set before the extras are made, so that whenever the collection looks for its data
        // folder it finds the scratch one and not that of the user running the tests. storePath()
        // must name the same place.
        setenv("XDG_DATA_HOME", (scratch->path() + "/data").c_str(), 1);
        extras = std::make_unique<MainWindowExtras>(*Form7);
        activate(window());
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        // The forms go first: the collection window keeps its place as it goes.
        FormTest::TearDown();
        // The extras go before the scratch directory, as closing down may still write to the
        // store. In a test that has already ended the session the pointer is null, and the reset
        // does nothing.
        extras.reset();
        scratch.reset();
        unsetenv("XDG_DATA_HOME");
    }

    // Activation is asynchronous: the window system grants it later. Waiting here is what lets the
    // next press() find its focus widget in this window and not in the one that was in front
    // before.
    static void activate(QWidget* top) {
        top->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(top));
    }
    // Null until the window is first opened, which is how a refused addition is recognised.
    // Closing only hides the window, so the pointer and the widgets in it can still be used
    // afterwards.
    TCollectionForm* collectionWindow() const { return extras->collection().window(); }
    // The same window as a Qt widget, for focus, titles and child lookup. Qt lists hidden
    // top-level widgets as well, so it is found after Close() too.
    QWidget* collectionTop() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "CollectionWindow")
                return top;
        return nullptr;
    }
    // A missing window and a missing child end alike: a failure that names the control, and null.
    // The default type is enough for comparing with the focus widget; a caller that reads the
    // control names its class.
    template <class W = QWidget> W* collectionWidget(const char* name) const {
        QWidget* top = collectionTop();
        W* found = top ? top->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // With no such list the result is empty, but collectionWidget() has recorded a failure by
    // then, so a check for an empty list cannot pass by mistake.
    std::vector<std::string> collectionEntries(const char* name) const {
        std::vector<std::string> texts;
        const auto* target = collectionWidget<QListWidget>(name);
        for (int i = 0; target && i < target->count(); ++i)
            texts.push_back(target->item(i)->text().toStdString());
        return texts;
    }
    // Reads through the window without a check, so the window must have been opened before.
    std::string status() const { return utf8(collectionWindow()->StatusBar->SimpleText()); }
    std::string principleText() const {
        return collectionWidget<QPlainTextEdit>("PrincipleText")->toPlainText().toStdString();
    }
    std::string storePath() const { return scratch->path() + "/data/tarvosk/collection.txt"; }
    // The stored file as another copy of the program, or a damage, leaves it.
    void storeBytes(const std::string& bytes) const {
        // An output stream does not create folders, and the program may not have stored anything
        // yet. The stream is a temporary: it closes at the end of its statement, so the program
        // finds the whole file at its next step.
        std::filesystem::create_directories(scratch->path() + "/data/tarvosk");
        std::ofstream(storePath(), std::ios::binary) << bytes;
    }
    // A cell chosen, its pair added with Insert, and a reset to choose the next.
    void collect(int row, int column) {
        // Adding brings up the collection window, so the main window is made active both before
        // the key and before the reset. It is also the active one on return: a test that goes on
        // in the collection window has to activate that first.
        activate(window());
        chooseRow(row);
        chooseColumn(column);
        press(Qt::Key_Insert);
        activate(window());
        // While a result is shown the first list is locked; without this reset the next
        // chooseRow() would change nothing.
        clickButton("Button1");
    }

    std::unique_ptr<ScratchDirectory> scratch;
    std::unique_ptr<MainWindowExtras> extras;
};

// --- adding from the main window -------------------------------------------------------------

struct AddWay {
    std::string name;
    std::function<void(Collection&)> add;
};

// Every row runs on a fixture of its own with a fresh scratch store, so a pair added in one way is
// not already there for the next.
class AddingTheShownPair : public Collection, public ::testing::WithParamInterface<AddWay> {};

TEST_P(AddingTheShownPair, AddsItOnceAndOpensTheWindowAndLeavesTheMainWindowAlone) {
    chooseRow(1);
    chooseColumn(3);
    // Taken with the cell shown and compared after both additions: neither the new pair nor the
    // refused duplicate may change what the main window shows.
    const ViewState cell = viewState();
    GetParam().add(*this);
    ASSERT_NE(collectionWindow(), nullptr);
    EXPECT_TRUE(collectionWindow()->Visible());
    EXPECT_EQ(collectionEntries("PairList"), std::vector<std::string>{kPair13});
    // One pair, so each of its four principles counts 1 of 1. With the counts equal they stand by
    // number.
    EXPECT_EQ(
        collectionEntries("RankingList"),
        (std::vector<std::string>{"8. Принцип антивеса — в 1 из 1", "15. Принцип динамичности — в 1 из 1",
                                  "29. Использование пневмоконструкций и гидроконструкций — в 1 из 1",
                                  "34. Принцип отброса и регенерации частей — в 1 из 1"}));
    // The first ranked principle is chosen without a step from the user. The number is padded to a
    // fixed width: "8." is followed by three spaces, "15." by two.
    EXPECT_PRED2(startsWith, principleText(), "8.   Принцип антивеса");
    EXPECT_EQ(status(), "Пара 1 -> 3 добавлена в подборку");
    // The line feeds on both sides make this a whole line: "11 3" does not match, nor does a pair
    // with a note, which is stored as "1 3: ...".
    EXPECT_NE(fileText(storePath()).find("\n1 3\n"), std::string::npos);
    EXPECT_EQ(viewState(), cell);

    // The first addition put the collection window in front; the second has to start from the main
    // window again.
    activate(window());
    GetParam().add(*this);
    EXPECT_EQ(collectionEntries("PairList"), std::vector<std::string>{kPair13});
    EXPECT_EQ(status(), "Пара 1 -> 3 уже есть в подборке");
    EXPECT_EQ(viewState(), cell);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AddingTheShownPair,
    ::testing::Values(AddWay{"insert", [](Collection& t) { t.press(Qt::Key_Insert); }},
                      AddWay{"ctrl d", [](Collection& t) { t.press(Qt::Key_D, Qt::ControlModifier); }},
                      AddWay{"ctrl d in the result list",
                             [](Collection& t) {
                                 // The list has the focus here, so the shortcut must also work
                                 // from inside it and not be taken by the list as a key of its
                                 // own.
                                 Form7->ListBox3->SetFocus();
                                 t.press(Qt::Key_D, Qt::ControlModifier);
                             }},
                      AddWay{"the result list's menu",
                             [](Collection& t) {
                                 QAction* add = t.resultMenuItem("AddToCollectionItem");
                                 // ASSERT leaves only this lambda; the test goes on and fails at
                                 // its next check of the window.
                                 ASSERT_NE(add, nullptr);
                                 EXPECT_EQ(add->text().toStdString(), "Добавить в подборку");
                                 EXPECT_TRUE(add->isEnabled());
                                 add->trigger();
                                 QApplication::processEvents();
                             }}),
    ByRowName());

// The states where the result list shows no chosen cell's principles: steps through the widgets.
struct NoCell {
    std::string name;
    std::function<void(Collection&)> reach;
    bool menuReachable; // the result list is shown and enabled, so its menu can open
};

class AddingWithoutAChosenCell : public Collection, public ::testing::WithParamInterface<NoCell> {};

// Tries each way to add and expects no trace of it: no window, no stored text and an unchanged
// main window. The keys are tried in every state, the menu only where it can open, since
// resultMenuItem() counts a menu that does not appear as a failure.
TEST_P(AddingWithoutAChosenCell, DoesNothing) {
    GetParam().reach(*this);
    const ViewState before = viewState();
    press(Qt::Key_Insert);
    press(Qt::Key_D, Qt::ControlModifier);
    if (GetParam().menuReachable) {
        QAction* add = resultMenuItem("AddToCollectionItem");
        ASSERT_NE(add, nullptr);
        EXPECT_FALSE(add->isEnabled());
        // Opening the collection needs no chosen cell, so this entry stays enabled beside the
        // disabled one.
        QAction* show = resultMenuItem("ShowCollectionItem");
        ASSERT_NE(show, nullptr);
        EXPECT_TRUE(show->isEnabled());
        // An open popup takes the keyboard; it has to be gone before the list is given the focus
        // and its key is tried.
        QApplication::activePopupWidget()->close();
        // The item's own key on the result list is refused as well.
        Form7->ListBox3->SetFocus();
        press(Qt::Key_D, Qt::ControlModifier);
    }
    EXPECT_EQ(collectionWindow(), nullptr);
    // Empty text stands for a store that was not written, as fileText() gives "" for a missing
    // file.
    EXPECT_EQ(fileText(storePath()), "");
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    States, AddingWithoutAChosenCell,
    ::testing::Values(NoCell{"start", [](Collection&) {}, true},
                      NoCell{"row chosen", [](Collection& t) { t.row(1); }, true},
                      NoCell{"training over a cell",
                             [](Collection& c) {
                                 // A full cell is chosen, but Button3 puts the training view over
                                 // it. What counts is what is shown, not what was chosen before.
                                 c.row(1);
                                 c.column(3);
                                 c.click("Button3");
                             },
                             false},
                      NoCell{"after a reset",
                             [](Collection& c) {
                                 c.row(1);
                                 c.column(3);
                                 c.click("Button1");
                             },
                             false}, // the result list is disabled
                      // Through the training view a new row can be chosen while the previous result shows.
                      NoCell{"a new row over the previous result",
                             [](Collection& c) {
                                 // Entering and leaving the training with only row 1 chosen leaves
                                 // the first list open to choice. Column 3 then shows the result
                                 // of 1 -> 3, and row 5 can be chosen over it. The list shows
                                 // principles of row 1 while row 5 is chosen, so there is no one
                                 // pair to add.
                                 c.row(1);
                                 c.click("Button3");
                                 c.click("Button2");
                                 c.column(3);
                                 c.row(5);
                             },
                             true},
                      NoCell{"a new row over the previous result, training, exit",
                             [](Collection& c) {
                                 c.row(1);
                                 c.click("Button3");
                                 c.click("Button2");
                                 c.column(3);
                                 c.row(5);
                                 // The same mismatch, taken once more through the training view:
                                 // coming back from it must not make the old result count as a
                                 // chosen cell.
                                 c.click("Button3");
                                 c.click("Button2");
                             },
                             true}),
    ByRowName());

TEST_F(Collection, CtrlKOpensTheWindowInEveryStateAndTheMainWindowStaysAsItWas) {
    // The steps build on each other: nothing chosen, then row 1, then cell 1 -> 3, then the
    // training over that cell. Their order matters, since none of them resets the window.
    const std::vector<std::function<void()>> steps = {
        [] {},
        [this] { chooseRow(1); },
        [this] { chooseColumn(3); },
        [this] { clickButton("Button3"); },
    };
    for (const auto& step : steps) {
        activate(window());
        step();
        const ViewState before = viewState();
        press(Qt::Key_K, Qt::ControlModifier);
        ASSERT_NE(collectionWindow(), nullptr);
        EXPECT_TRUE(collectionWindow()->Visible());
        EXPECT_EQ(viewState(), before);
        // Closed in each round, so that Visible() in the next one proves that the key opened the
        // window and not that it was still there.
        collectionWindow()->Close();
    }
    // The training memo's own Ctrl+K (cut to the line's end) gives way.
    activate(window());
    // The last step left the training view on, so the memo can take the focus. Its text is
    // compared before and after to show that the key did not edit it.
    const std::string training = widget<QPlainTextEdit>("Memo1")->toPlainText().toStdString();
    Form7->Memo1->SetFocus();
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(collectionWindow()->Visible());
    EXPECT_EQ(widget<QPlainTextEdit>("Memo1")->toPlainText().toStdString(), training);
    EXPECT_TRUE(errors.empty());
}

// --- the collection window --------------------------------------------------------------------

TEST_F(Collection, IsUsedWithTheKeyboardAloneAndNeverTouchesTheMainWindow) {
    collect(1, 3);
    collect(1, 5);
    collect(1, 7);
    collectionWindow()->Close();
    activate(window());
    const ViewState before = viewState();
    std::vector<std::string> questions;
    // The reply is captured by reference, so one handler first answers "Нет" and later, once this
    // is set to true, "Да". The questions are collected to check their wording.
    bool answer = false;
    Application->SetConfirmDisplay([&](const std::string&, const std::string& question) {
        questions.push_back(utf8(question));
        return answer;
    });

    press(Qt::Key_K, Qt::ControlModifier);
    activate(collectionTop());
    EXPECT_EQ(collectionEntries("PairList").size(), 3u);
    EXPECT_EQ(status(), "В подборке 3 пары");
    // Principle 29 belongs to all three pairs, so it leads the ranking. Once 1 -> 5 is removed it
    // counts 2 of 2: both numbers are worked out anew from the pairs that remain.
    EXPECT_EQ(collectionEntries("RankingList").front(),
              "29. Использование пневмоконструкций и гидроконструкций — в 3 из 3");
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("PairList"));

    // The pair added last is chosen. Delete takes the chosen pair; the next one takes its place.
    EXPECT_EQ(collectionWindow()->PairList->ItemIndex(), 2);
    // From index 2 to index 1, which is 1 -> 5. After Delete the list has two rows and 1 -> 7 has
    // moved from index 2 to 1, where it is the chosen pair.
    press(Qt::Key_Up);
    press(Qt::Key_Delete);
    EXPECT_EQ(status(), "Пара 1 -> 5 удалена из подборки");
    ASSERT_EQ(collectionEntries("PairList").size(), 2u);
    EXPECT_EQ(collectionWindow()->PairList->ItemIndex(), 1);
    EXPECT_PRED2(startsWith, collectionEntries("PairList")[1], "1 -> 7");
    EXPECT_EQ(collectionEntries("RankingList").front(),
              "29. Использование пневмоконструкций и гидроконструкций — в 2 из 2");

    // Tab past the pair's note to "Удалить": Space removes the chosen pair too.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("NoteEdit"));
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("RemoveButton"));
    // Removes 1 -> 7, which took the choice after the Delete; only 1 -> 3 is left.
    press(Qt::Key_Space);
    EXPECT_EQ(collectionEntries("PairList"), std::vector<std::string>{kPair13});

    // The ranked list chooses the text below it.
    press(Qt::Key_Tab);
    // The first Tab stops at "Очистить", the second reaches the ranked list.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("RankingList"));
    // Principle 8 is the chosen entry to begin with, so one step down shows the text of 15.
    press(Qt::Key_Down);
    EXPECT_PRED2(startsWith, principleText(), "15.  Принцип динамичности");

    // "Очистить" asks first; "Нет" keeps the pair.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("ClearButton"));
    press(Qt::Key_Space);
    EXPECT_EQ(questions, std::vector<std::string>{"Удалить из подборки все противоречия (1)?"});
    EXPECT_EQ(collectionEntries("PairList").size(), 1u);
    answer = true;
    // The focus is still on "Очистить" after the refusal, so the same key asks again.
    press(Qt::Key_Space);
    EXPECT_TRUE(collectionEntries("PairList").empty());
    EXPECT_TRUE(collectionEntries("RankingList").empty());
    EXPECT_EQ(principleText(), "");
    EXPECT_EQ(status(), "Подборка очищена");
    EXPECT_FALSE(collectionWindow()->RemoveButton->Enabled());
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("PairList")) << "off the disabled button";

    press(Qt::Key_Escape);
    EXPECT_FALSE(collectionWindow()->Visible());
    // The state was taken before the window was opened, so this covers all that was removed,
    // ranked and cleared in between.
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(Collection, ItsControlsAreNamedForAScreenReader) {
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(collectionTop()->windowTitle().toStdString(), "Подборка противоречий");
    // Object name on the left, the name that assistive technology reads out on the right.
    const std::pair<const char*, const char*> names[] = {
        {"PairList", "Противоречия"},
        {"RemoveButton", "Удалить"},
        {"ClearButton", "Очистить"},
        {"RankingList", "Принципы по всем противоречиям"},
        {"PrincipleText", "Текст принципа"},
        {"ProblemEdit", "Задача"},
        {"NoteEdit", "Формулировка противоречия"},
    };
    for (const auto& [control, name] : names) {
        // Qt owns the interface it returns and keeps it in its own cache, so it is not deleted
        // here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(collectionWidget(control));
        ASSERT_NE(accessible, nullptr) << control;
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), name) << control;
    }
}

// What the user types is kept when they are done with the field: Enter, Tab, a click on the
// list, another window, Esc; each pair's note is its own, and the record carries them all.
TEST_F(Collection, TheProblemAndEachPairsNoteAreKeptAsTheUserLeavesTheirFieldAndGoIntoTheRecord) {
    collect(1, 3);
    collect(1, 5);
    activate(collectionTop());
    // Both pointers are used until the end of the test, after Esc and a second opening too. That
    // holds because closing hides the window and keeps its widgets.
    auto* problem = collectionWidget<QLineEdit>("ProblemEdit");
    auto* note = collectionWidget<QLineEdit>("NoteEdit");
    const auto type = [](QLineEdit* field, const char* utf8Text) {
        // Taking the focus also makes the user leave the field used before, which is itself a
        // moment for keeping that text. Selecting all makes the typed text replace the old one
        // instead of joining it.
        field->setFocus();
        field->selectAll();
        // Letter by letter, as a keyboard types them (keyClicks takes ASCII alone).
        for (const QChar letter : QString::fromUtf8(utf8Text))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    };
    EXPECT_EQ(note->text().toStdString(), "") << "the pair added last, 1 -> 5, has no note yet";

    type(problem, "Автокран опрокидывается при большом вылете стрелы");
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), collectionWidget("PairList"));
    EXPECT_EQ(status(), "Задача сохранена в подборке");

    type(note, "если удлинить стрелу, вылет растет, но кран опрокидывается");
    // Enter keeps the note without moving the focus. The note goes to 1 -> 5, which is chosen as
    // the pair added last.
    press(Qt::Key_Return);
    EXPECT_EQ(status(), "Формулировка пары 1 -> 5 сохранена");
    EXPECT_NE(
        fileText(storePath()).find("\n1 5: если удлинить стрелу, вылет растет, но кран опрокидывается\n"),
        std::string::npos)
        << fileText(storePath());

    // Another pair chosen with the mouse: the field shows its note, and the one typed is kept.
    QListWidget* pairs = collectionWidget<QListWidget>("PairList");
    const auto clickPair = [pairs](int row) {
        // Item rectangles are in the coordinates of the viewport, and it is the viewport that
        // receives the mouse in a Qt item view; a click sent to the list itself would miss the
        // row.
        QTest::mouseClick(pairs->viewport(), Qt::LeftButton, {},
                          pairs->visualItemRect(pairs->item(row)).center());
        QApplication::processEvents();
    };
    clickPair(0);
    EXPECT_EQ(note->text().toStdString(), "");
    type(note, "вес растет");
    // The note must be stored under the pair being left, not the one clicked: the status names 1
    // -> 3 although 1 -> 5 is chosen by then.
    clickPair(1);
    EXPECT_EQ(status(), "Формулировка пары 1 -> 3 сохранена");
    EXPECT_EQ(collectionWindow()->PairList->ItemIndex(), 1);
    EXPECT_EQ(note->text().toStdString(), "если удлинить стрелу, вылет растет, но кран опрокидывается");
    // The click left the focus in the list, so Up goes there and returns to 1 -> 3, whose own note
    // comes back.
    press(Qt::Key_Up);
    EXPECT_EQ(note->text().toStdString(), "вес растет");

    // The record takes the fields as they stand: Ctrl+S pressed in the field, before it is left.
    const std::string folder = scratch->path() + "/";
    // Answers the save dialog in place of the user: a name in the scratch directory, the text
    // format, and true for accepted.
    Application->SetSaveDialogDisplay([&](TSaveDialog& dialog) {
        dialog.FileName = folder + "подборка.txt";
        dialog.FilterIndex = 1;
        return true;
    });
    type(note, "вес растет, а длина нет");
    press(Qt::Key_S, Qt::ControlModifier);
    const std::string record = fileText(folder + "подборка.txt");
    // rfind from position 0 tries that position alone, so a result of 0 means that the record
    // starts with this text. The "Задача" section stands first because a problem has been typed.
    EXPECT_EQ(record.rfind("Подборка противоречий\n\nЗадача\nАвтокран опрокидывается при большом вылете "
                           "стрелы\n\nПротиворечия\n" +
                               std::string(kPair13) + "\n",
                           0),
              0u)
        << record;
    // One unbroken stretch, from the numbers of the first pair to the heading after the last. It
    // shows that each note is indented by four spaces under its own pair and that the note of 1 ->
    // 3 is the one just typed, not the "вес растет" stored before.
    EXPECT_NE(record.find("(8, 15, 29, 34)\n    вес растет, а длина нет\n1 -> 5   Вес подвижного объекта -> "
                          "Площадь подвижного объекта   (17, 29, 34, 38)\n    если удлинить стрелу, вылет "
                          "растет, но кран опрокидывается\n\nПринципы"),
              std::string::npos)
        << record;

    // Esc closes the window with the note typed last kept; the next session shows it all.
    type(note, "вес растет, а длина — нет");
    press(Qt::Key_Escape);
    EXPECT_FALSE(collectionWindow()->Visible());
    const std::string stored = fileText(storePath());
    EXPECT_NE(stored.find("problem: Автокран опрокидывается при большом вылете стрелы\n"), std::string::npos);
    EXPECT_NE(stored.find("\n1 3: вес растет, а длина — нет\n"), std::string::npos) << stored;
    activate(window());
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(problem->text().toStdString(), "Автокран опрокидывается при большом вылете стрелы");
    EXPECT_EQ(note->text().toStdString(), "вес растет, а длина — нет");
    EXPECT_TRUE(errors.empty());
}

// A store that cannot take the text (its lock is a folder): the text stays in its field as
// typed, the status line says why, and a click on another pair still chooses that pair.
TEST_F(Collection, ATextTheStoreCannotKeepStaysInItsFieldAndTheListStillChooses) {
    collect(1, 3);
    collect(1, 5);
    activate(collectionTop());
    // The additions above created the store's folder. A folder in place of the lock file cannot be
    // opened as a file, so from here on each attempt to store fails, whatever rights the tests run
    // with.
    std::filesystem::remove(scratch->path() + "/data/tarvosk/collection.lock");
    std::filesystem::create_directory(scratch->path() + "/data/tarvosk/collection.lock");
    auto* problem = collectionWidget<QLineEdit>("ProblemEdit");
    auto* note = collectionWidget<QLineEdit>("NoteEdit");
    const auto type = [](QLineEdit* field, const char* utf8Text) {
        field->setFocus();
        for (const QChar letter : QString::fromUtf8(utf8Text))
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    };
    type(problem, "задача");
    press(Qt::Key_Tab);
    EXPECT_PRED2(startsWith, status(), "Не удалось открыть файл блокировки подборки");
    EXPECT_EQ(problem->text().toStdString(), "задача");

    type(note, "вес растет");
    QListWidget* pairs = collectionWidget<QListWidget>("PairList");
    QTest::mouseClick(pairs->viewport(), Qt::LeftButton, {}, pairs->visualItemRect(pairs->item(0)).center());
    QApplication::processEvents();
    EXPECT_PRED2(startsWith, status(), "Не удалось открыть файл блокировки подборки");
    EXPECT_EQ(collectionWindow()->PairList->ItemIndex(), 0) << "the click chose the other pair";
    // The field now shows the note of 1 -> 3, which has none; the text typed for 1 -> 5 must not
    // pass over to it.
    EXPECT_EQ(note->text().toStdString(), "");
    EXPECT_EQ(fileText(storePath()).find("вес растет"), std::string::npos);
    EXPECT_TRUE(errors.empty());
}

// The program ends over the open window with a note still in its field: the note is kept.
TEST_F(Collection, ANoteStillInItsFieldIsKeptWhenTheProgramEnds) {
    collect(1, 3);
    activate(collectionTop());
    auto* note = collectionWidget<QLineEdit>("NoteEdit");
    note->setFocus();
    for (const QChar letter : QString::fromUtf8("вес растет"))
        QTest::sendKeyEvent(QTest::Click, note, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    // Ends the session as the program does, with no Enter, Tab or Esc before it. The extras
    // follow, and the store is read only once both are gone.
    Application->DestroyForms();
    extras.reset();
    EXPECT_NE(fileText(storePath()).find("\n1 3: вес растет\n"), std::string::npos) << fileText(storePath());
    EXPECT_TRUE(errors.empty());
}

TEST_F(Collection, ShowsWhatAnotherRunningCopyStoredAtTheNextStep) {
    chooseRow(1);
    chooseColumn(3);
    press(Qt::Key_Insert);
    // Replaces the file behind the program's back: the program knows 1 -> 3 alone, while the file
    // now holds 1 -> 5 too.
    storeBytes("tarvosk-collection 1\n1 3\n1 5\nend\n");
    activate(window());
    chooseRow(1); // nothing: the first list is locked
    clickButton("Button1");
    chooseRow(1);
    chooseColumn(7);
    // The addition has to start from the stored file, which gives 1 -> 3, 1 -> 5 and 1 -> 7.
    // Starting from the pairs already in memory would give two and lose the other copy's 1 -> 5.
    press(Qt::Key_Insert);
    const std::vector<std::string> pairs = collectionEntries("PairList");
    ASSERT_EQ(pairs.size(), 3u);
    EXPECT_PRED2(startsWith, pairs[1], "1 -> 5");
    EXPECT_PRED2(startsWith, pairs[2], "1 -> 7");
    EXPECT_EQ(collectionWindow()->PairList->ItemIndex(), 2) << "the pair just added is chosen";
}

TEST_F(Collection, ADamagedFileIsSetAsideAndTheStatusLineSaysWhere) {
    // The file has its first line and its end; what makes it damaged is the pair 1 1, a parameter
    // against itself.
    storeBytes("tarvosk-collection 1\n1 1\nend\n");
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(collectionEntries("PairList").empty());
    const std::string text = status();
    EXPECT_NE(text.find("Файл подборки поврежден"), std::string::npos) << text;
    EXPECT_NE(text.find(storePath() + ".damaged-"), std::string::npos) << text;
    // Wider than the line: the part that matters, where the file went, is in the line's tip whole.
    const auto* panel = collectionWidget<QLabel>("StatusBarSimplePanel");
    ASSERT_NE(panel, nullptr);
    // Measured in the label's own font, so it holds whatever font the machine has: the text needs
    // more room than the label offers.
    EXPECT_GT(panel->fontMetrics().horizontalAdvance(panel->text()), panel->width());
    EXPECT_EQ(panel->toolTip().toStdString(), text);
    EXPECT_TRUE(errors.empty());

    // A short text needs no tip.
    collectionWindow()->open();
    EXPECT_LT(panel->fontMetrics().horizontalAdvance(panel->text()), panel->width()) << status();
    EXPECT_TRUE(panel->toolTip().isEmpty()) << status();
}

TEST_F(Collection, KeepsItsPlaceAndSizeForTheNextSession) {
    press(Qt::Key_K, Qt::ControlModifier);
    collectionWindow()->SetPlacement({40, 30, 700, 520});
    // Read back because a window system may put the window somewhere else than asked. Left and top
    // are therefore compared with what was reported, the client size with the 700 by 520 that was
    // set.
    const FormPlacement placed = collectionWindow()->Placement();
    collectionWindow()->Close();
    // The next session: a new main window and its extras.
    Application->DestroyForms();
    extras.reset();
    // Creates the main form anew through the global Form7. The extras hold a reference to the form
    // they were made for, so they are made again after it.
    Application->CreateForm(Form7);
    Form7->Show();
    extras = std::make_unique<MainWindowExtras>(*Form7);
    activate(window());
    press(Qt::Key_K, Qt::ControlModifier);
    const FormPlacement again = collectionWindow()->Placement();
    EXPECT_EQ(again.left, placed.left);
    EXPECT_EQ(again.top, placed.top);
    EXPECT_EQ(again.clientWidth, 700);
    EXPECT_EQ(again.clientHeight, 520);
}

TEST_F(Collection, ItsRecordIsCopiedSavedExportedAndPrinted) {
    collect(1, 3);
    collect(1, 5);
    activate(collectionTop());
    const std::string folder = scratch->path() + "/";
    // The dialog handler reads these two by reference: each save sets its name and format first,
    // then runs the menu entry.
    std::string chosenName;
    int chosenType = 1;
    std::vector<std::string> offered;
    Application->SetSaveDialogDisplay([&](TSaveDialog& dialog) {
        // The name that the program proposes is noted before the handler replaces it; the list is
        // checked at the end.
        offered.push_back(dialog.FileName);
        dialog.FileName = folder + chosenName;
        dialog.FilterIndex = chosenType;
        return true;
    });
    Application->SetPrintDialogDisplay([&](TPrintDialog&) {
        // Sends the print job to a file, so the test needs no printer and can look at the result.
        Printer().SetPrintToFile(folder + "printed.pdf");
        return true;
    });
    const auto menuItem = [&](const char* name) {
        collectionWindow()->PairList->SetFocus();
        QTest::keyClick(collectionWidget("PairList"), Qt::Key_Menu);
        QApplication::processEvents();
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* action = menu ? menu->findChild<QAction*>(name) : nullptr;
        EXPECT_NE(action, nullptr) << name;
        // The handlers answer the dialogs at once, so the file is complete when the entry has run
        // and can be read right after. The menu is then closed, so that the next call opens one of
        // its own.
        if (action)
            action->trigger();
        if (menu)
            menu->close();
        QApplication::processEvents();
    };

    menuItem("copyRecord");
    const std::string copied = utf8(Clipboard().AsText());
    // No problem was typed, so the record goes from its title straight to the pairs, without a
    // "Задача" section.
    EXPECT_EQ(copied.rfind("Подборка противоречий\n\nПротиворечия\n" + std::string(kPair13) + "\n", 0), 0u)
        << copied;
    EXPECT_NE(copied.find("Тексты принципов\n"), std::string::npos);

    chosenName = "подборка.txt";
    menuItem("saveRecord");
    EXPECT_EQ(fileText(folder + chosenName), copied);
    // The format follows the filter chosen in the dialog: 1 is text, 2 is HTML and 3 is PDF.
    chosenName = "подборка.html", chosenType = 2;
    menuItem("saveRecord");
    EXPECT_NE(fileText(folder + chosenName).find("<h2>Принципы по всем противоречиям</h2>"),
              std::string::npos);
    chosenName = "подборка-сохранена.pdf", chosenType = 3;
    menuItem("saveRecord");
    EXPECT_PRED2(startsWith, fileText(folder + chosenName), "%PDF-");
    // The PDF export has filters of its own, where PDF is the first, so the index goes back to 1.
    chosenName = "подборка.pdf", chosenType = 1;
    menuItem("exportRecordPdf");
    EXPECT_PRED2(startsWith, fileText(folder + chosenName), "%PDF-");
    menuItem("printRecord");
    EXPECT_PRED2(startsWith, fileText(folder + "printed.pdf"), "%PDF-");
    // The printer object is global and outlives the test; clearing the name keeps later tests from
    // printing into this scratch directory.
    Printer().SetPrintToFile("");
    // Three saves and one export asked for a name; copying and printing did not. The save proposes
    // the text name each time, even after HTML or PDF was chosen the time before.
    EXPECT_EQ(offered, (std::vector<std::string>{"Подборка ТП.txt", "Подборка ТП.txt", "Подборка ТП.txt",
                                                 "Подборка ТП.pdf"}));
    EXPECT_TRUE(errors.empty());
}

} // namespace
