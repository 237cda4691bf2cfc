// The answer leaves the window: the result list's menu in every view state, copy, save as text, HTML and PDF,
// print, the training memo's items and the help window, through the real widgets.
#include "support/FormTest.h"

#include "data/ConsultationRecord.h"
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/qt/ServicePeers.h"
#include "windows/AnswerCommands.h"
#include "windows/HelpForm.h"
#include "windows/MainWindowExtras.h"
#include "windows/ReferenceForm.h"
#include "windows/TextZoom.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>

namespace {

using table::operator<<;
using outgoing::today;

// Checks each way in which an answer leaves the window: clipboard, text, HTML and PDF files, and
// the printer, together with the training memo's menu and the help. AnswerTest builds the form,
// attaches MainWindowExtras to it and replaces the dialogs and the beep with callbacks on
// Application. The tests then reach a view through the usual clicks and use keys or menu entries
// on the real widgets. What comes out is compared with the record that the data functions make for
// the same pair, and PDF files are read back as words. Callbacks, printer target and module path
// are set through program-wide functions, so the fixtures put back what would reach the next test.
std::string fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// std::unique drops a blank that follows a blank and returns the new end, and erase cuts off what
// is left behind it. "8.   Принцип" becomes "8. Принцип"; line breaks and other characters are
// kept, even when doubled.
std::string oneBlank(std::string text) {
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               text.end());
    return text;
}

// pdftotext's reading of a PDF file, in UTF-8, each run of blanks as one: the page's rich text runs
// them together as a browser does.
std::string pdfWords(const std::string& path) {
    return oneBlank(pdfText(path));
}

// Finds the entry by its object name, so a changed caption does not break the callers. A missing
// entry is recorded with EXPECT, since ASSERT cannot be used in a function that returns a value,
// and null is returned.
QAction* entryNamed(QMenu& menu, const char* name) {
    QAction* action = menu.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
}

// The rows of the tables hold lambdas that stand outside the class and can reach only public
// names, which is why the base's steps are published here and the rest stays protected.
class AnswerTest : public FormTest {
public:
    // The steps that the tables' rows take.
    using FormTest::chooseColumn;
    using FormTest::chooseRow;
    using FormTest::clickButton;
    using FormTest::clickEntry;

    // Builds the expected record from the lists of the running form, so a test checks which pair
    // was taken and how it was passed on, not the wording of the data. Both numbers count from
    // one.
    data::Consultation consultation(int improving, int worsening) const {
        return data::consultationOf(Form7->ListBox1->Items(), Form7->Memo3->Lines(), Form7->Memo2->Lines(),
                                    improving, worsening);
    }

protected:
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        scratch->write("tpz.txt", "Задача 1. Как ускорить обработку вала?\n");
        // The extras take a reference to the form, so they can be made only after the base has
        // created it.
        extras = std::make_unique<MainWindowExtras>(*Form7);
        // Counts beeps instead of sounding them; the tests read the counter to see that a key was
        // refused.
        Application->SetBeepDisplay([this] { ++beeps; });
        window()->activateWindow();
    }
    // Runs against the order of SetUp. The menu goes first, while its widgets still exist; the
    // beep callback holds this fixture's address and has to be removed; the extras refer to the
    // form and must be gone before the base takes it down.
    void TearDown() override {
        closeMenu();
        Application->SetBeepDisplay(nullptr);
        extras.reset();
        // The printer is reached through a global function, so its target is set back here and
        // does not pass to the next test.
        Printer().SetPrintToFile("");
        FormTest::TearDown();
        scratch.reset();
    }

    // The right button pressed and released over an entry of the result list, then the menu's request.
    void rightClickResult(int row = 0) {
        QListWidget* result = list("ListBox3");
        // A result list with fewer rows has no such entry, so a fixed point is used. With the
        // default row 0 this happens when the list is empty.
        const QPoint at =
            row < result->count() ? result->visualItemRect(result->item(row)).center() : QPoint(20, 20);
        QTest::mousePress(result->viewport(), Qt::RightButton, Qt::NoModifier, at);
        QTest::mouseRelease(result->viewport(), Qt::RightButton, Qt::NoModifier, at);
        // Events sent straight to a widget do not make Qt produce the context-menu event, which
        // normally comes from the window. It is therefore sent by hand after the press and
        // release.
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, result->viewport()->mapToGlobal(at));
        QApplication::sendEvent(result->viewport(), &request);
    }

    // Answers the save dialog with the name in the scratch folder and the type; keeps what it was offered.
    void answerSaveWith(const std::string& name, int type) {
        // The name and type are captured by value, because the callback runs later, when this
        // function has returned.
        Application->SetSaveDialogDisplay([this, name, type](TSaveDialog& dialog) {
            // Copied before the fields are overwritten, so offered holds the program's proposal
            // and not the answer.
            offered = dialog;
            // A name that begins with a slash is used as it stands; "over.txt" becomes a file in
            // the scratch folder.
            dialog.FileName = name.empty() || name[0] == '/' ? name : scratch->path() + "/" + name;
            // The types count from one in the order of the dialog's filter: 1 is text, 2 HTML and
            // 3 PDF where all three are offered.
            dialog.FilterIndex = type;
            // True stands for a confirmed dialog; returning false is how the tests cancel one.
            return true;
        });
    }

    std::unique_ptr<ScratchDirectory> scratch;
    std::unique_ptr<MainWindowExtras> extras;
    TSaveDialog offered;
    int beeps = 0;
};

// --- the result list's menu in each view state ---------------------------------------------

struct MenuState {
    std::string name;
    std::function<void(AnswerTest&)> reach;
    bool opens;                       // a disabled list opens its menu too, its items off
    std::vector<std::string> entries; // as shown, when it opens
};

// The entries as menuEntries gives them: "(off)" follows a disabled item and "-" is a separator.
// Without a result each item of the answer is disabled, but the menu still opens.
const std::vector<std::string> kNoResult = {
    "Копировать (off)", "Копировать строку (off)", "-",
    "Сохранить… (off)", "Печать… (off)",           "Экспорт в PDF… (off)"};
// With a result everything is on except copying a line, which needs a selected line.
const std::vector<std::string> kResult = {"Копировать", "Копировать строку (off)", "-", "Сохранить…",
                                          "Печать…",    "Экспорт в PDF…"};
const std::vector<std::string> kResultAndLine = {"Копировать", "Копировать строку", "-",
                                                 "Сохранить…", "Печать…",           "Экспорт в PDF…"};

class ResultMenuStates : public AnswerTest, public ::testing::WithParamInterface<MenuState> {};

TEST_P(ResultMenuStates, ShowsItsItemsEnabledByTheResultAndChangesNothing) {
    GetParam().reach(*this);
    // The view and the selected line are noted before the right click, so the checks after the
    // menu has closed show that opening it changed neither.
    const ViewState before = viewState();
    const int selected = Form7->ListBox3->ItemIndex();
    rightClickResult(2);
    QMenu* menu = shownMenu();
    if (!GetParam().opens) {
        EXPECT_EQ(menu, nullptr);
    } else {
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName(), "ResultMenu");
        // The answer's own items come first; further windows add theirs after them.
        const std::vector<std::string> entries = menuEntries(*menu);
        // Checked first, because the next line takes that many entries from the front and would
        // otherwise run past the end.
        ASSERT_GE(entries.size(), GetParam().entries.size());
        EXPECT_EQ(std::vector<std::string>(entries.begin(), entries.begin() + GetParam().entries.size()),
                  GetParam().entries);
    }
    closeMenu();
    EXPECT_EQ(viewState(), before);
    EXPECT_EQ(Form7->ListBox3->ItemIndex(), selected) << "the right button selects nothing";
    EXPECT_TRUE(errors.empty());
}

// The last row shows that a result covered by the training view and uncovered again can still be
// taken, and that the program start and a reset give the same menu.
INSTANTIATE_TEST_SUITE_P(
    States, ResultMenuStates,
    ::testing::Values(MenuState{"start view at program start", [](AnswerTest&) {}, true, kNoResult},
                      MenuState{"row chosen", [](AnswerTest& t) { t.chooseRow(1); }, true, kNoResult},
                      MenuState{"cell chosen",
                                [](AnswerTest& t) {
                                    t.chooseRow(1);
                                    t.chooseColumn(3);
                                },
                                true, kResult},
                      MenuState{"cell chosen, a line selected",
                                [](AnswerTest& t) {
                                    t.chooseRow(1);
                                    t.chooseColumn(3);
                                    t.clickEntry("ListBox3", 1);
                                },
                                true, kResultAndLine},
                      MenuState{"start view after a reset",
                                [](AnswerTest& t) {
                                    t.chooseRow(1);
                                    t.chooseColumn(3);
                                    t.clickButton("Button1");
                                },
                                true, kNoResult},
                      MenuState{"training view over cell chosen, then exit",
                                [](AnswerTest& t) {
                                    t.chooseRow(1);
                                    t.chooseColumn(3);
                                    t.clickButton("Button3");
                                    t.clickButton("Button2");
                                },
                                true, kResult}),
    ByRowName());

// --- copy ----------------------------------------------------------------------------------

TEST_F(AnswerTest, CtrlCCopiesTheWholeConsultationAndTheLineItemCopiesTheSelectedLineAlone) {
    chooseRow(1);
    chooseColumn(3);
    // A line is selected on purpose: Ctrl+C must copy the whole record all the same.
    clickEntry("ListBox3", 5);
    const ViewState before = viewState();
    pressKey("ListBox3", Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(utf8(Clipboard().AsText()), utf8(data::consultationText(consultation(1, 3), today())));
    EXPECT_EQ(viewState(), before);

    rightClickResult(5);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    entryNamed(*menu, "copyLine")->trigger();
    // The item copies the selected line and ends it with a line break. Index 5 is the line clicked
    // above, counted from zero.
    EXPECT_EQ(utf8(Clipboard().AsText()), utf8(Form7->ListBox3->Items()[5]) + "\n");
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

// "С примерами применения" is switched on and off from the menu; the record follows it.
TEST_F(AnswerTest, TheExamplesItemSwitchesThePrinciplesExamplesInAndOutOfTheRecord) {
    chooseRow(1);
    chooseColumn(3);
    // The first pass finds the item unchecked, switches it on and expects the record with
    // examples. The second finds it checked, switches it off and expects the record without them,
    // so the order of the two values matters.
    for (const bool on : {true, false}) {
        rightClickResult(0);
        QMenu* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        QAction* item = entryNamed(*menu, "recordWithExamples");
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isCheckable());
        EXPECT_EQ(item->isChecked(), !on);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        // The menu is closed before the key press, so that the key reaches the list and not an
        // open menu.
        closeMenu();
        pressKey("ListBox3", Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(utf8(Clipboard().AsText()),
                  utf8(data::consultationText(consultation(1, 3), today(),
                                              on ? data::WithExamples::Yes : data::WithExamples::No)));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnswerTest, OverThePreviousResultTheRecordIsOfThePairThatTheListShows) {
    // "УЗ" and "Выход" over a chosen row leave both lists enabled; a new row then lies over the result.
    chooseRow(1);
    clickButton("Button3");
    clickButton("Button2");
    chooseColumn(3);
    // Row 2 is now the chosen row while the list below still holds the answer for row 1 and column
    // 3.
    chooseRow(2);
    // The 24 lines are those of the pair 1 and 3. If the new row had cleared the list, the checks
    // below would test a different case, hence ASSERT.
    ASSERT_EQ(Form7->ListBox3->Items().Count(), 24);
    answerSaveWith("over.txt", 1);
    pressKey("ListBox3", Qt::Key_S, Qt::ControlModifier);
    // The proposed name follows the shown pair: 01-03, not a name with the newly chosen row 2.
    EXPECT_EQ(offered.FileName, "ТП 01-03.txt");
    EXPECT_EQ(fileBytes(scratch->path() + "/over.txt"),
              utf8(data::consultationText(consultation(1, 3), today())));
    pressKey("ListBox3", Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(utf8(Clipboard().AsText()), utf8(data::consultationText(consultation(1, 3), today())));
}

// The record's keys act wherever the window is active while the result is shown, and beep
// where there is no result to take.
struct RecordKeyPlace {
    // A view, the widget that gets the keys in it, and whether the keys are expected to take the
    // record or to beep.
    std::string name;
    const char* focused;
    std::function<void(AnswerTest&)> reach;
    bool acts;
};

class RecordKeys : public AnswerTest, public ::testing::WithParamInterface<RecordKeyPlace> {};

TEST_P(RecordKeys, ActWindowWideOverAResultAndBeepWithoutOne) {
    GetParam().reach(*this);
    widget(GetParam().focused)->setFocus();
    // A known text, so that an untouched clipboard can be told from one that was written to.
    QGuiApplication::clipboard()->setText("earlier");
    int dialogs = 0;
    Application->SetSaveDialogDisplay([&](TSaveDialog& dialog) {
        offered = dialog;
        ++dialogs;
        // Cancels the dialog: the test needs to know only that it was asked and what it proposed,
        // and no file is written.
        return false;
    });
    // The comma operator counts the dialog first and then returns false, which cancels the print.
    Application->SetPrintDialogDisplay([&](TPrintDialog&) { return ++dialogs, false; });
    const ViewState before = viewState();
    // Three keys are sent. Over a result the first fills the clipboard and the other two open one
    // dialog each, which makes 2 dialogs and no beep; without a result there are 3 beeps and no
    // dialog.
    for (Qt::Key key : {Qt::Key_C, Qt::Key_S, Qt::Key_P})
        pressKey(GetParam().focused, key, Qt::ControlModifier);
    if (GetParam().acts) {
        EXPECT_EQ(utf8(Clipboard().AsText()), utf8(data::consultationText(consultation(1, 3), today())));
        EXPECT_EQ(dialogs, 2) << "the save and the print dialog";
        EXPECT_EQ(offered.FileName, "ТП 01-03.txt");
        EXPECT_EQ(beeps, 0);
    } else {
        EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "earlier");
        EXPECT_EQ(dialogs, 0);
        EXPECT_EQ(beeps, 3);
    }
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

// A plain function with the signature of the rows' reach, so it serves the table below and can
// also be called with *this from a test.
void cellOneThree(AnswerTest& t) {
    t.chooseRow(1);
    t.chooseColumn(3);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RecordKeys,
    ::testing::Values(RecordKeyPlace{"result list with a result", "ListBox3", cellOneThree, true},
                      RecordKeyPlace{"improving list with a result", "ListBox1", cellOneThree, true},
                      RecordKeyPlace{"worsening list with a result", "ListBox2", cellOneThree, true},
                      RecordKeyPlace{"reset button with a result", "Button1", cellOneThree, true},
                      RecordKeyPlace{"result list, row chosen only", "ListBox3",
                                     [](AnswerTest& t) { t.chooseRow(1); }, false},
                      RecordKeyPlace{"improving list at start", "ListBox1", [](AnswerTest&) {}, false}),
    ByRowName());

TEST_F(AnswerTest, OverTheTrainingProblemsCtrlCCopiesTheMemosSelectionAndTheRecordKeysBeep) {
    cellOneThree(*this);
    clickButton("Button3");
    auto* memo = widget<QPlainTextEdit>("Memo1");
    memo->setFocus();
    memo->selectAll();
    // In the memo Ctrl+C belongs to the text field, although a result lies under the training
    // view. The clipboard must get the selected problems and not the record.
    pressKey("Memo1", Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Задача 1. Как ускорить обработку вала?\n");
    EXPECT_EQ(beeps, 0);
    // Saving has no meaning of its own in the memo, so the key comes to the record's command,
    // which refuses while the result is covered.
    pressKey("Memo1", Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(beeps, 1) << "the result is not in sight";
    EXPECT_TRUE(errors.empty());
}

TEST_F(AnswerTest, InsertWithoutAChosenPairBeepsAndAddsNothing) {
    chooseRow(1);
    // A row alone is not a pair, so there is nothing to add to the collection.
    pressKey("ListBox1", Qt::Key_Insert);
    EXPECT_EQ(beeps, 1);
    // The collection's window must not even have been created by the refused key.
    EXPECT_EQ(extras->collection().window(), nullptr);
}

// --- save ----------------------------------------------------------------------------------

struct SavedType {
    // One file type: its place in the filter, the name given by the user, and a check that gets
    // the full path of the written file.
    std::string name;
    int filterIndex;
    std::string fileName;
    std::function<void(AnswerTest&, const std::string& path)> check;
};

class SaveTypes : public AnswerTest, public ::testing::WithParamInterface<SavedType> {};

TEST_P(SaveTypes, CtrlSWritesTheChosenTypeUnderTheNameTheUserGave) {
    chooseRow(1);
    chooseColumn(3);
    answerSaveWith(GetParam().fileName, GetParam().filterIndex);
    pressKey("ListBox3", Qt::Key_S, Qt::ControlModifier);
    // errors[0] is read only when the assertion fails, and then the list has at least one element.
    ASSERT_TRUE(errors.empty()) << errors[0].text;
    EXPECT_EQ(utf8(offered.Title), "Сохранить консультацию");
    // The proposal ends in .txt in each row, because the copy is taken before the callback sets
    // the type. The file itself goes under the name the user gave.
    EXPECT_EQ(offered.FileName, "ТП 01-03.txt");
    // Descriptions and patterns alternate, separated by bars, so the three pairs give the filter
    // indexes 1 to 3.
    EXPECT_EQ(utf8(offered.Filter),
              "Текст в UTF-8 (*.txt)|*.txt|Страница HTML (*.html)|*.html;*.htm|Документ PDF (*.pdf)|*.pdf");
    EXPECT_TRUE(offered.Options.OverwritePrompt);
    GetParam().check(*this, scratch->path() + "/" + GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SaveTypes,
    ::testing::Values(SavedType{"text", 1, "ТП 01-03.txt",
                                [](AnswerTest& t, const std::string& path) {
                                    // Compared byte for byte, so line ends and encoding count as
                                    // well as the words.
                                    EXPECT_EQ(fileBytes(path),
                                              utf8(data::consultationText(t.consultation(1, 3), today())));
                                }},
                      SavedType{"html", 2, "ТП 01-03.html",
                                [](AnswerTest& t, const std::string& path) {
                                    EXPECT_EQ(fileBytes(path),
                                              utf8(data::consultationHtml(t.consultation(1, 3), today())));
                                }},
                      SavedType{"pdf", 3, "ТП 01-03.pdf",
                                [](AnswerTest&, const std::string& path) {
                                    const std::string text = pdfWords(path);
                                    // The headings keep the wide blanks of the data, and pdfWords
                                    // has reduced runs of blanks to one, so each heading goes
                                    // through oneBlank before the search.
                                    for (const char* heading :
                                         {"8.   Принцип антивеса:", "15.  Принцип динамичности",
                                          "29.  Использование пневмоконструкций и гидроконструкций.",
                                          "34.  Принцип отброса и регенерации частей:",
                                          "Что надо изменить: 1. Вес подвижного объекта",
                                          "Способы разрешения ТП: 8, 15, 29, 34", "TARVOSK, страница 1 из 1"})
                                        EXPECT_NE(text.find(oneBlank(heading)), std::string::npos)
                                            << heading << "\n"
                                            << text;
                                    // pdftotext ends each page with a form feed, so one form feed
                                    // means one page.
                                    EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), 1) << "one page";
                                }}),
    ByRowName());

// Two ways for a save to fail: the folder cannot be written to, or the given name is that of a
// folder. Each is tried with different file types.
struct FailedSave {
    std::string name;
    bool needsPermissions; // root writes into a read-only folder
    int filterIndex;
};

class FailedSaves : public AnswerTest, public ::testing::WithParamInterface<FailedSave> {};

TEST_P(FailedSaves, ShowTheErrorBoxWithTheReasonAndLeaveTheOldFileAsItWas) {
    // Permission bits do not stop root, so the save would succeed and the test would report a
    // failure that is none.
    if (GetParam().needsPermissions && geteuid() == 0)
        GTEST_SKIP() << "root writes into a read-only folder";
    chooseRow(1);
    chooseColumn(3);
    // The old file, in a folder of its own; the name given is the folder itself or the file in it.
    const std::string folder = scratch->path() + "/old";
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string oldFile = folder + "/ТП 01-03.txt";
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // the save. The mixed line ends would show a file that was rewritten as text.
    std::ofstream(oldFile, std::ios::binary) << "old\r\nbytes";
    if (GetParam().needsPermissions) {
        // Mode 0555 forbids new names in the folder but not writing into the existing file. The
        // expected error therefore depends on the save creating another file there before it
        // touches the old one.
        chmod(folder.c_str(), 0555);
        answerSaveWith(oldFile, GetParam().filterIndex);
    } else {
        // Here the folder's own path is the name to save under, which cannot be opened as a file
        // whatever the permissions are.
        answerSaveWith(folder, GetParam().filterIndex);
    }
    const ViewState before = viewState();
    pressKey("ListBox3", Qt::Key_S, Qt::ControlModifier);
    // Set back before the first ASSERT, which may leave the test early; a folder without write
    // permission could not be emptied when the scratch folder is removed.
    chmod(folder.c_str(), 0755);
    ASSERT_EQ(errors.size(), 1u);
    // The box must name the path the user chose: the file in the first case, the folder in the
    // second.
    EXPECT_NE(errors[0].text.find(GetParam().needsPermissions ? oldFile : folder), std::string::npos)
        << errors[0].text;
    EXPECT_EQ(fileBytes(oldFile), "old\r\nbytes");
    EXPECT_EQ(viewState(), before);
    // And the program runs on.
    pressKey("ListBox3", Qt::Key_C, Qt::ControlModifier);
    // Still the one error from the save: the copy afterwards worked without a new one.
    EXPECT_EQ(errors.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailedSaves,
                         ::testing::Values(FailedSave{"read only folder, text", true, 1},
                                           FailedSave{"read only folder, pdf", true, 3},
                                           FailedSave{"name of a folder, text", false, 1},
                                           FailedSave{"name of a folder, html", false, 2},
                                           FailedSave{"name of a folder, pdf", false, 3}),
                         ByRowName());

TEST_F(AnswerTest, ACancelledSaveWritesNothing) {
    chooseRow(1);
    chooseColumn(3);
    // False is the answer of a user who closes the dialog without choosing. This must not be
    // reported as an error.
    Application->SetSaveDialogDisplay([](TSaveDialog&) { return false; });
    pressKey("ListBox3", Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(fileBytes(scratch->path() + "/ТП 01-03.txt"), "");
}

// --- print and PDF -------------------------------------------------------------------------

TEST_F(AnswerTest, CtrlPPrintsTheRecordAndExportAsksOnlyForAPdfName) {
    chooseRow(12);
    chooseColumn(39);
    const std::string printed = scratch->path() + "/printed.pdf";
    // The target is set inside the dialog's callback, at the moment when a user would choose it,
    // and true confirms the print.
    Application->SetPrintDialogDisplay([&](TPrintDialog&) {
        Printer().SetPrintToFile(printed);
        return true;
    });
    pressKey("ListBox3", Qt::Key_P, Qt::ControlModifier);
    EXPECT_NE(pdfWords(printed).find("Способы разрешения ТП: 10, 17, 26, 34"), std::string::npos);

    // Type 1 is the PDF here, because the export offers a filter with a single pair.
    answerSaveWith("export.pdf", 1);
    rightClickResult();
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    entryNamed(*menu, "exportRecordPdf")->trigger();
    ASSERT_TRUE(errors.empty()) << errors[0].text;
    // The name is made from the pair, row 12 and column 39, with the ending of the exported type.
    EXPECT_EQ(offered.FileName, "ТП 12-39.pdf");
    EXPECT_EQ(utf8(offered.Filter), "Документ PDF (*.pdf)|*.pdf");
    const std::string text = pdfWords(scratch->path() + "/export.pdf");
    for (const char* heading : {"10. Принцип предварительного исполнения:",
                                "34. Принцип отброса и регенерации частей:", "TARVOSK, страница 1 из"})
        EXPECT_NE(text.find(oneBlank(heading)), std::string::npos) << heading << "\n" << text;
    // The date stands once on a page, in its footer.
    const std::string date = data::russianDate(outgoing::today());
    const std::size_t first = text.find(date);
    ASSERT_NE(first, std::string::npos) << text;
    // The search goes on one place after the first hit and through the whole file, so it holds
    // only while the record fits on one page; a second page would repeat the footer.
    EXPECT_EQ(text.find(date, first + 1), std::string::npos) << text;
}

// The printing module is loaded at the first print or PDF; one that is missing or damaged is
// named in the error box with the loader's reason, and the window runs on.
struct UnloadableModule {
    // A damaged module: the bytes to put in its place and a part of the message that has to appear
    // for it.
    std::string name;
    std::string bytes; // empty: no file at all
    std::string reason;
};

class UnloadablePrinting : public AnswerTest, public ::testing::WithParamInterface<UnloadableModule> {
protected:
    // The path is set through a global function and outlives the test, so the real module is put
    // back even when an assertion has ended the test early.
    void TearDown() override {
        setPrintingModulePath(TARVOSK_PRINTING_MODULE);
        AnswerTest::TearDown();
    }
};

TEST_P(UnloadablePrinting, PrintAndPdfShowTheModuleAndTheReasonAndPrintingWorksOnceItIsBack) {
    chooseRow(12);
    chooseColumn(39);
    const std::string module = scratch->path() + "/tarvosk_printing.so";
    if (!GetParam().bytes.empty())
        scratch->write("tarvosk_printing.so", GetParam().bytes);
    // Points the program at the damaged copy in the scratch folder before the first print; the
    // built module itself is not touched.
    setPrintingModulePath(module);
    const std::string printed = scratch->path() + "/printed.pdf";
    Application->SetPrintDialogDisplay([&](TPrintDialog&) {
        Printer().SetPrintToFile(printed);
        return true;
    });
    const ViewState before = viewState();
    // Print and export are two separate roads to the module, and both are tried while it cannot be
    // loaded.
    pressKey("ListBox3", Qt::Key_P, Qt::ControlModifier);
    answerSaveWith("export.pdf", 1);
    rightClickResult();
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    entryNamed(*menu, "exportRecordPdf")->trigger();

    // One error for each attempt: the second is reported like the first and not passed over.
    ASSERT_EQ(errors.size(), 2u) << "print, then export";
    for (const ShownError& error : errors) {
        EXPECT_NE(error.text.find("Не удалось загрузить модуль печати «" + module + "»: "), std::string::npos)
            << error.text;
        EXPECT_NE(error.text.find(GetParam().reason), std::string::npos) << error.text;
        // The search starts at the closing quotation mark, after the path has been shown, so a
        // reason that repeats the path is caught.
        EXPECT_EQ(error.text.find(module, error.text.find("»")), std::string::npos) << "the path once";
    }
    EXPECT_EQ(viewState(), before);
    // A failed load must not leave an empty or half-written file behind.
    EXPECT_FALSE(std::ifstream(printed).good());
    EXPECT_FALSE(std::ifstream(scratch->path() + "/export.pdf").good());

    setPrintingModulePath(TARVOSK_PRINTING_MODULE);
    pressKey("ListBox3", Qt::Key_P, Qt::ControlModifier);
    // Still the two errors from before, so the print after the path was put back added none: a
    // failed load is not remembered.
    EXPECT_EQ(errors.size(), 2u) << errors.back().text;
    EXPECT_NE(pdfWords(printed).find("Способы разрешения ТП: 10, 17, 26, 34"), std::string::npos);
}

// Overload for the paths that come as string literals from the build. A literal matches const
// char* better than std::string, so those calls land here, while calls with a std::string use the
// function at the top.
std::string fileBytes(const char* path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The module as an interrupted upgrade or another machine's package leaves it.
std::string module(std::size_t keep, int machine = 0) {
    // Keeps the first bytes of the real module; a length at or above its size keeps all of it.
    std::string bytes = fileBytes(TARVOSK_PRINTING_MODULE).substr(0, keep);
    if (machine) {
        // Bytes 18 and 19 of an ELF header hold the machine number, low byte first in a
        // little-endian file. For 183 they become 183 and 0. The kept part must reach past byte 19
        // when a machine is given.
        bytes[18] = static_cast<char>(machine & 0xFF);
        bytes[19] = static_cast<char>(machine >> 8);
    }
    return bytes;
}

// The whole module with a library it needs renamed to one that no system has.
std::string needingMissingLibrary() {
    std::string bytes = fileBytes(TARVOSK_PRINTING_MODULE);
    // The explicit length takes in the closing zero byte: 23 characters and the zero make 24. The
    // search thus finds only a name that ends there and not a longer one that begins the same way.
    const std::string needed("libQt6PrintSupport.so.6\0", 24);
    const std::size_t at = bytes.find(needed);
    // The new name has the same 23 characters, so nothing after it moves and the offsets inside
    // the file stay valid. If the name is not found, the bytes are returned unchanged.
    if (at != std::string::npos)
        bytes.replace(at, 23, "libQt6PrintSupporX.so.6");
    return bytes;
}

// Measured from the built module, so the lengths in the rows below follow it when it changes size.
const std::size_t kWhole = fileBytes(TARVOSK_PRINTING_MODULE).size();

// The reasons are searched for as parts of the message. Most begin with the closing quotation
// mark, which ties the reason to the place directly after the path. The lengths 40 and half the
// file appear in the expected text too, so the message must report the real size.
INSTANTIATE_TEST_SUITE_P(
    Modules, UnloadablePrinting,
    ::testing::Values(
        UnloadableModule{"missing", "", "»: файл не найден"},
        UnloadableModule{"not an ELF file", std::string(4096, 'x'),
                         "»: это не модуль программы (файл не в формате загружаемой библиотеки)"},
        UnloadableModule{"cut in the header", module(40), "»: файл обрезан (40 байт из не менее чем 64)"},
        UnloadableModule{"cut in half", module(kWhole / 2),
                         "»: файл обрезан (" + std::to_string(kWhole / 2) + " байт"},
        UnloadableModule{"one byte short", module(kWhole - 1), "установка программы была прервана"},
        UnloadableModule{"of another machine", module(kWhole, 183),
                         "»: модуль собран для другой архитектуры"},
        UnloadableModule{"whose entry makes nothing", fileBytes(TARVOSK_NULL_PRINTING_MODULE),
                         "»: модуль не создал принтер"},
        UnloadableModule{"that needs a missing library", needingMissingLibrary(),
                         "»: не найдена нужная ему библиотека «libQt6PrintSupporX.so.6»"}),
    ByRowName());

// --- the training memo ---------------------------------------------------------------------

TEST_F(AnswerTest, TheTrainingMemoKeepsItsEditingMenuAndPrintsAndExportsTheProblems) {
    clickButton("Button3");
    const ViewState before = viewState();
    QWidget* memo = widget("Memo1");
    QWidget* viewport = widget<QPlainTextEdit>("Memo1")->viewport();
    // Sent to the viewport, where the text field takes its mouse events, with the position given
    // both locally and on the screen.
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &request);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    // The name that Qt gives to this action in the standard menu of its text fields, so finding it
    // shows that the memo's own menu was extended and not replaced.
    QAction* selectAll = menu->findChild<QAction*>("select-all");
    ASSERT_NE(selectAll, nullptr) << "the memo's own menu";
    // The ampersand that marks the access key can stand anywhere in the caption, so it is removed
    // before the comparison. Only the beginning is compared, since a shortcut may follow.
    EXPECT_TRUE(selectAll->text().remove(QChar('&')).startsWith(QString::fromUtf8("Выделить")))
        << "in Russian";
    const std::vector<std::string> entries = menuEntries(*menu);
    // After the memo's own items: ours, then whatever further windows add.
    const auto print = std::find(entries.begin(), entries.end(), "Печать…");
    ASSERT_NE(print, entries.end());
    // Two entries are needed from here on, the print item and the one after it, so that print + 2
    // does not pass the end.
    ASSERT_GE(entries.end() - print, 2);
    // The range begins one entry earlier, at the separator that parts the memo's own items from
    // the added ones.
    EXPECT_EQ(std::vector<std::string>(print - 1, print + 2),
              (std::vector<std::string>{"-", "Печать…", "Экспорт в PDF…"}));
    answerSaveWith("problems.pdf", 1);
    entryNamed(*menu, "exportTrainingPdf")->trigger();
    ASSERT_TRUE(errors.empty()) << errors[0].text;
    EXPECT_EQ(offered.FileName, "Учебные задачи.pdf");
    EXPECT_NE(pdfWords(scratch->path() + "/problems.pdf").find("Задача 1. Как ускорить обработку вала?"),
              std::string::npos);
    // Exporting must leave the training view open as it was.
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(memo->isVisible());
}

// A file's characters beyond Windows-1251 reach the page as the memo shows them.
TEST_F(AnswerTest, TheTrainingProblemsExportWithCharactersBeyondWindows1251) {
    // Replaces the file that SetUp wrote. This works because the problems are read after this
    // point, when the training view is opened.
    scratch->write("tpz.txt", "Задача 2. Сила ≥ 5 Н, угол Ω, снег ☃ — и всё.\n");
    clickButton("Button3");
    QWidget* viewport = widget<QPlainTextEdit>("Memo1")->viewport();
    QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(viewport, &request);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    answerSaveWith("problems.pdf", 1);
    entryNamed(*menu, "exportTrainingPdf")->trigger();
    ASSERT_TRUE(errors.empty()) << errors[0].text;
    // The whole line is searched for, so a single character replaced on the way to the page fails
    // the test.
    EXPECT_NE(pdfWords(scratch->path() + "/problems.pdf").find("Сила ≥ 5 Н, угол Ω, снег ☃ — и всё."),
              std::string::npos);
}

// --- the help window -----------------------------------------------------------------------

QWidget* helpWindow() {
    // The list also holds hidden top-level windows, so a help window that has been closed may
    // still be found; visibility is checked apart from this.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "HelpForm")
            return top;
    return nullptr;
}

// A view and the widget that has the focus when F1 is pressed in it.
struct HelpKey {
    std::string name;
    const char* focused;
    std::function<void(AnswerTest&)> reach;
};

class HelpOpens : public AnswerTest, public ::testing::WithParamInterface<HelpKey> {};

TEST_P(HelpOpens, ByF1AnywhereAndClosesByEscLeavingTheMainWindowAsItWas) {
    GetParam().reach(*this);
    const ViewState before = viewState();
    widget(GetParam().focused)->setFocus();
    pressKey(GetParam().focused, Qt::Key_F1);
    QWidget* help = helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->windowTitle().toStdString(), "Справка");
    // The main window has to stay usable beside the help.
    EXPECT_FALSE(help->isModal());
    EXPECT_EQ(viewState(), before);
    // Escape goes to the text field inside the help, where the focus would be, and must still
    // close the window around it.
    QTest::keyClick(help->findChild<QPlainTextEdit*>("HelpText"), Qt::Key_Escape);
    QApplication::processEvents();
    // The pointer is used again after the Escape, so closing has to hide the window and not delete
    // it at once.
    EXPECT_FALSE(help->isVisible());
    EXPECT_TRUE(window()->isVisible());
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Places, HelpOpens,
                         ::testing::Values(HelpKey{"parameter list at start", "ListBox1", [](AnswerTest&) {}},
                                           HelpKey{"result list with a result", "ListBox3",
                                                   [](AnswerTest& t) {
                                                       t.chooseRow(1);
                                                       t.chooseColumn(3);
                                                   }},
                                           HelpKey{"training memo", "Memo1",
                                                   [](AnswerTest& t) { t.clickButton("Button3"); }}),
                         ByRowName());

// The lines come in Windows-1251 and are joined as UTF-8, so that they can be searched with the
// literals of this file. The two folders are made-up paths which the test below expects to find in
// the text.
std::string helpText() {
    std::string text;
    for (const std::string& line : helpLines("/home/user/tasks", "/home/user/.local/share/tarvosk"))
        text += cp1251::toUtf8(line) + "\n";
    return text;
}

// What the help and the README say of each action, from the table: its caption with its keys,
// and its keys alone in the lists of keys.
TEST(HelpText, NamesEveryActionWithTheKeysOfTheTableItsFilesAndVersion) {
    const std::string text = helpText();
    // Goes through the table itself, so an action added there without its line in the help fails
    // here.
    for (const ActionRow<MainWindowExtras>& row : MainWindowExtras::actions()) {
        const std::string caption = utf8(texts::text(row.caption));
        const std::string keys = actions::keysText(row, ", ");
        // A null help text means that the action is not described in that part, so the row is
        // passed over.
        if (row.menuHelp) {
            // The brackets appear only when the action has keys: "  caption (keys) — help",
            // otherwise "  caption — help".
            const std::string item = "  " + caption + (keys.empty() ? "" : " (" + keys + ")") + " — ";
            EXPECT_NE(text.find(item + row.menuHelp), std::string::npos) << item;
        }
        if (row.keyHelp) {
            const std::string line = "  " + actions::keysText(row, " или ") + " — " + row.keyHelp;
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
    }
    // The reference window's keys from its own table.
    for (const ActionRow<TReferenceForm>& row : TReferenceForm::actions())
        if (row.keyHelp) {
            const std::string line = "  " + actions::keysText(row, " или ") + " — " + row.keyHelp;
            EXPECT_NE(text.find(line), std::string::npos) << line;
        }
    // The further windows' keys, and how the whole program is scaled for a projector.
    for (const ActionRow<TextZoom>& row : TextZoom::actions()) {
        // Each row of this table must have a help text. ASSERT stops here, since the next line
        // would append a null pointer to a string.
        ASSERT_NE(row.keyHelp, nullptr) << row.name;
        const std::string line = "  " + actions::keysText(row, " или ") + " — " + row.keyHelp;
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    for (const char* wanted : {"Shift+F10", "QT_SCALE_FACTOR=1.5 tarvosk", "от 0.5 до 8",
                               "tpz.txt в текущей папке программы: /home/user/tasks", "tpz-otvety.txt",
                               "/home/user/.local/share/tarvosk", "версия " TARVOSK_VERSION})
        EXPECT_NE(text.find(wanted), std::string::npos) << wanted;
    // One word for each thing; the paragraph after "СЛОВА" names the other words once.
    std::istringstream lines(text);
    bool words = false;
    for (std::string line; std::getline(lines, line);) {
        // Mostly stems, so that inflected forms are caught too. The last one rules out the letter
        // itself.
        for (const char* other : {"параметр", "Параметр", "прием", "Прием", "приём", "ячейк", "ё"}) {
            EXPECT_TRUE(words || line.find(other) == std::string::npos) << other << " in: " << line;
        }
        // Set at the end of each pass, so it is true only for the line directly after the heading
        // and falls back to false on the one after that.
        words = line == "СЛОВА";
    }
    EXPECT_NE(text.find("СЛОВА\n"), std::string::npos);
    // The first line is compared as a whole, up to the first line break, so the order of the
    // windows and their keys is fixed.
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "Окна: F1 «Справка», F2 «Справочник», Ctrl+F «Найти показатель», Ctrl+K «Показать подборку», "
              "Ctrl+T «Проверить себя».");
}

TEST(HelpText, TheReadmesKeyTablesAgreeWithTheTable) {
    std::ifstream file(std::string(TARVOSK_FIXTURES) + "/../../README.md");
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    std::string readme((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(readme.empty());
    for (const ActionRow<MainWindowExtras>& row : MainWindowExtras::actions()) {
        const std::string caption = utf8(texts::text(row.caption));
        const std::string keys = actions::keysText(row, ", ");
        // The result list's items, and the keys that open a window.
        const auto& menu = MainWindowExtras::resultMenuRows();
        // One side is made a std::string, so the names are compared by their characters and not by
        // their addresses.
        const bool onResultMenu =
            std::any_of(menu.begin(), menu.end(), [&](const char* n) { return n == std::string(row.name); });
        if (onResultMenu) {
            // With keys the row reads "| caption | keys |"; without them the blank in front of the
            // bar remains and it reads "| caption | |".
            EXPECT_NE(readme.find("| " + caption + " | " + (keys.empty() ? "" : keys + " ") + "|"),
                      std::string::npos)
                << caption;
        } else if (row.keyHelp) {
            EXPECT_NE(readme.find("| " + keys + " |"), std::string::npos) << keys;
        }
    }
    for (const ActionRow<TextZoom>& row : TextZoom::actions())
        EXPECT_NE(readme.find("| " + actions::keysText(row, ", ") + " |"), std::string::npos) << row.name;
}

} // namespace
