// A long random session through the real widgets: mouse, keyboard, typing, and tpz.txt
// changing under the window. After every action the window must still make sense.
//
// TARVOSK_SESSION_SEED and TARVOSK_SESSION_ACTIONS choose another session; a failure prints
// the seed and the last actions, so that the session can be run again as it was.
// "Выход" outside the training view closes the window, as it should: the session checks
// that it did, then carries on with a new window, as a user starting the program again.
#include "support/FormTest.h"

#include "platform/BoundedFile.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr long kDefaultActions = 5000; // the sanitizers make each action several times slower
#else
constexpr long kDefaultActions = 20000;
#endif
constexpr std::uint64_t kDefaultSeed = 20061977;
// ListBox1 has further entries after the parameters, so the search in problem() stops at this
// count and not at the end of the list.
constexpr int kParameterEntries = 39;

// These are the messages as the box shows them, with the final period that the exceptions' own
// texts lack.
const char* const kCannotOpen = "Cannot open file tpz.txt.";
const char* const kTooLarge = "Text exceeds memo capacity.";

// An unset or empty variable gives the fallback. Base 0 lets the prefix choose the notation: 0x10
// is 16 and 010 is 8. Text that begins with no number reads as 0.
std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoull(text, nullptr, 0) : fallback;
}

// What the session last made of tpz.txt. Regular is the one kind whose text must appear; TooLarge
// must give the capacity message, and the other three the cannot-open message.
enum class FileKind { Missing, Regular, TooLarge, Directory, Fifo };

// Drives the window with one random action at a time and keeps beside it a small model: the kind
// and bytes of the file and the buttons pressed. problem() derives from the model what the window
// must show, so an action that changes the file must also update the model.
class RandomSession : public FormTest {
protected:
    void SetUp() override {
        // The directory comes first, so that the window starts where no tpz.txt exists, which is
        // what the starting value of file says.
        scratch = std::make_unique<ScratchDirectory>();
        FormTest::SetUp();
        watchButtons();
    }
    void TearDown() override {
        // The reverse order of SetUp(): the window goes before the directory in which it works.
        FormTest::TearDown();
        scratch.reset();
    }

    // The value of n must not be 0. The plain remainder is used because the standard fixes the
    // numbers of mt19937_64 but not those of its distributions, so a seed gives the same picks
    // with any standard library.
    std::uint64_t pick(std::uint64_t n) { return rng() % n; }
    bool chance(int percent) { return pick(100) < static_cast<std::uint64_t>(percent); }

    // One random action; returns what it did, for the trail.
    std::string act();
    // These return an empty string when the window has no target for them at the moment, and act()
    // then rolls again. Changing the file and escaping through the training view report an action
    // in any case.
    std::string clickEntryOfAList();
    std::string clickBelowTheEntries();
    std::string clickAButton();
    std::string arrowKeyInAList();
    std::string keyToTheFocus();
    std::string typeIntoTheMemo();
    std::string changeTheFile();
    std::string escapeThroughTheTrainingView();

    // Why the window no longer makes sense after the action, or nothing.
    std::string problem(std::size_t errorsBefore, const std::string& shownBefore);

    // The window again, as at program start, after "Выход" closed it.
    void startAgain() {
        // Calls the base class by name: the overrides here would also replace the scratch
        // directory, and tpz.txt must outlast the window as it does between two runs of the
        // program. The new buttons then need their own connections.
        FormTest::TearDown();
        FormTest::SetUp();
        watchButtons();
    }
    void watchButtons() {
        activateWindow();
        // Pressed comes before the handler runs, and tells whether the press should close the window.
        QObject::connect(widget<QPushButton>("Button2"), &QPushButton::pressed,
                         [this] { closingPresses += !shownInWindow("Memo1"); });
        // The press is counted rather than noted as a flag, since problem() expects one error box
        // for each press that meets a file it cannot show.
        QObject::connect(widget<QPushButton>("Button3"), &QPushButton::clicked,
                         [this] { ++trainingPresses; });
    }
    bool usable(const char* name) const { return shownInWindow(name) && widget(name)->isEnabled(); }
    // A memo not yet shown has no widget and shows no text.
    std::string memoText() const {
        // Looks for the memo itself because it may not exist yet; a null result counts as empty
        // text.
        const auto* memo = window()->findChild<QPlainTextEdit*>("Memo1");
        return memo ? memo->toPlainText().toStdString() : std::string();
    }
    void removeTheFile();

    std::unique_ptr<ScratchDirectory> scratch;
    std::mt19937_64 rng;
    // Must agree with what is on the disk, since problem() judges the window by it and does not
    // look at the file.
    FileKind file = FileKind::Missing;
    std::string fileBytes;
    // These two counters and the flags below describe a single action; the test clears them before
    // each one.
    int closingPresses = 0;
    int trainingPresses = 0;
    bool escapeTried = false;
    // The user may put the focus on "Выход" (Tab, a click); a handler never does.
    bool focusOnExitBefore = false;
    bool userFocusedExit = false;
    // Totals for the closing summary; no check depends on them.
    long errorBoxes = 0;
    long resultsShown = 0; // actions after which ListBox3 listed principles
};

std::string RandomSession::act() {
    // Without the first list and "Сброс", the way out goes through the training view: try it often.
    if (!widget("ListBox1")->isEnabled() && !widget("Button1")->isEnabled() && chance(25))
        return escapeThroughTheTrainingView();
    // Rolls until an action is possible. The loop ends because changing the file, 15 rolls in 100,
    // works in any state of the window. Impossible actions are rolled again, so the real shares
    // shift with the state: typing, for example, needs a visible memo.
    for (;;) {
        const std::uint64_t roll = pick(100);
        std::string done;
        if (roll < 30)
            done = clickEntryOfAList();
        else if (roll < 33)
            done = clickBelowTheEntries();
        else if (roll < 50)
            done = clickAButton();
        else if (roll < 65)
            done = arrowKeyInAList();
        else if (roll < 75)
            done = keyToTheFocus();
        else if (roll < 85)
            done = typeIntoTheMemo();
        else
            done = changeTheFile();
        if (!done.empty())
            return done;
    }
}

std::string RandomSession::clickEntryOfAList() {
    static const char* const lists[] = {"ListBox1", "ListBox2", "ListBox3"};
    const char* name = lists[pick(3)];
    // An empty list is turned away before the pick below, which would otherwise divide by 0.
    const int count = list(name)->count();
    if (!usable(name) || count == 0)
        return {};
    const int row = static_cast<int>(pick(static_cast<std::uint64_t>(count)));
    // The first list selects several entries; Ctrl and Shift work in the others too.
    static const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier};
    // In 85 of 100 clicks no key is held; the rest are split evenly between Ctrl and Shift,
    // entries 1 and 2 of the table.
    const Qt::KeyboardModifiers modifier = chance(85) ? Qt::NoModifier : modifiers[1 + pick(2)];
    clickEntry(name, row, modifier);
    return std::string("click ") + name + " entry " + std::to_string(row) +
           (modifier == Qt::ControlModifier ? " with Ctrl"
            : modifier == Qt::ShiftModifier ? " with Shift"
                                            : "");
}

std::string RandomSession::clickBelowTheEntries() {
    static const char* const lists[] = {"ListBox1", "ListBox2", "ListBox3"};
    const char* name = lists[pick(3)];
    QListWidget* target = list(name);
    if (!usable(name))
        return {};
    // A point 3 pixels above the bottom edge. When the entries reach that far it falls on one of
    // them, and the action is given up instead of becoming an ordinary click.
    const QPoint below(20, target->viewport()->height() - 3);
    if (target->indexAt(below).isValid())
        return {};
    // The click goes to the viewport, the child widget that receives the mouse events of a Qt item
    // view.
    QTest::mouseClick(target->viewport(), Qt::LeftButton, Qt::NoModifier, below);
    QApplication::processEvents();
    return std::string("click ") + name + " below its entries";
}

std::string RandomSession::clickAButton() {
    // "Выход" less often: outside the training view it ends the session's window.
    static const char* const buttons[] = {"Button1", "Button1", "Button1", "Button2",
                                          "Button3", "Button3", "Button3"};
    // One pick in seven is Button2, three each are Button1 and Button3.
    const char* name = buttons[pick(std::size(buttons))];
    if (!usable(name))
        return {};
    // Read before the click, which may change the button or close the window.
    const std::string caption = widget<QPushButton>(name)->text().toStdString();
    // A click can leave the focus on the button, so problem() must not blame a handler for it.
    userFocusedExit = std::string(name) == "Button2";
    clickButton(name);
    return std::string("click ") + name + " \"" + caption + "\"";
}

std::string RandomSession::arrowKeyInAList() {
    static const char* const lists[] = {"ListBox1", "ListBox2", "ListBox3"};
    static const struct {
        Qt::Key key;
        const char* name;
    } keys[] = {{Qt::Key_Down, "Down"},         {Qt::Key_Up, "Up"},
                {Qt::Key_Home, "Home"},         {Qt::Key_End, "End"},
                {Qt::Key_PageDown, "PageDown"}, {Qt::Key_PageUp, "PageUp"}};
    const char* name = lists[pick(3)];
    if (!usable(name))
        return {};
    const auto& key = keys[pick(std::size(keys))];
    const bool shift = chance(10);
    // Gives the list the focus first, as a user must before an arrow key can reach it.
    widget(name)->setFocus(Qt::TabFocusReason);
    pressKey(name, key.key, shift ? Qt::ShiftModifier : Qt::NoModifier);
    return std::string("key ") + (shift ? "Shift+" : "") + key.name + " in " + name;
}

std::string RandomSession::keyToTheFocus() {
    static const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
    } keys[] = {{Qt::Key_Tab, Qt::NoModifier, "Tab"},
                {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
                {Qt::Key_Space, Qt::NoModifier, "Space"},
                {Qt::Key_Return, Qt::NoModifier, "Enter"}};
    // Null when no widget has the focus; there is then nowhere to send the key.
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return {};
    const auto& key = keys[pick(std::size(keys))];
    // Taken before the key is sent, because the key may move the focus or close the window.
    const std::string target = focus->objectName().toStdString();
    // Tab and Shift+Tab are the user moving the focus. Space and Enter run a handler, and that
    // must not put the focus on Button2, so they leave the flag false.
    userFocusedExit = key.key == Qt::Key_Tab;
    QTest::keyClick(focus, key.key, key.modifiers);
    QApplication::processEvents();
    return std::string("key ") + key.name + " to the focus, " + target;
}

std::string RandomSession::typeIntoTheMemo() {
    if (!usable("Memo1"))
        return {};
    static const char* const texts[] = {"abc", "Задача", " 12-7 ", "x"};
    auto* memo = widget<QPlainTextEdit>("Memo1");
    std::string done = "type into Memo1:";
    // One to three steps. Of five equal picks one is Enter, one Backspace, one a paste, and the
    // remaining two type a text.
    for (int n = 1 + static_cast<int>(pick(3)); n > 0; --n) {
        switch (pick(5)) {
        case 0:
            QTest::keyClick(memo, Qt::Key_Return);
            done += " Enter";
            break;
        case 4: {
            // A paste, from an empty clipboard or one holding text, each way a user pastes.
            if (pick(2) == 0) {
                // The clipboard takes ownership of the new object. Data without any format is how
                // an empty clipboard looks to a paste.
                QGuiApplication::clipboard()->setMimeData(new QMimeData);
                done += " (clipboard empty)";
            } else {
                QGuiApplication::clipboard()->setText("вставка");
                done += " (clipboard \"вставка\")";
            }
            switch (pick(4)) {
            case 0:
                QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
                done += " Ctrl+V";
                break;
            case 1:
                QTest::keyClick(memo, Qt::Key_Insert, Qt::ShiftModifier);
                done += " Shift+Insert";
                break;
            case 2:
                QTest::mouseClick(memo->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(20, 20));
                done += " middle button";
                break;
            default: {
                // The caller owns the menu that Qt creates, hence the unique_ptr. The menu is not
                // opened: its paste action is found by object name, as the caption depends on the
                // language, and is triggered directly.
                std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
                for (QAction* action : menu->actions())
                    if (action->objectName() == "edit-paste")
                        action->trigger();
                done += " the context menu's paste";
            }
            }
            break;
        }
        case 1:
            QTest::keyClick(memo, Qt::Key_Backspace);
            done += " Backspace";
            break;
        default: {
            const char* text = texts[pick(std::size(texts))];
            // Key by key with its text: QTest's own typing knows only ASCII.
            for (const QChar ch : QString::fromUtf8(text))
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            done += std::string(" \"") + text + "\"";
        }
        }
    }
    QApplication::processEvents();
    return done;
}

std::string RandomSession::escapeThroughTheTrainingView() {
    // The first press opens the training view, so that the second one leaves it instead of closing
    // the window. The first also counts as a training press: with a file that cannot be shown, its
    // error box is still expected.
    clickButton("Button3");
    clickButton("Button2");
    escapeTried = true;
    // The click on Button2 may leave the focus there.
    userFocusedExit = true;
    return "click Button3 \"УЗ\", then Button2 \"Выход\", to start a new consultation";
}

void RandomSession::removeTheFile() {
    // A directory needs rmdir, since unlink does not remove one; the other kinds go with unlink.
    // With no file there unlink fails without effect, and the result is not looked at.
    if (file == FileKind::Directory)
        ::rmdir("tpz.txt");
    else
        ::unlink("tpz.txt");
    file = FileKind::Missing;
    fileBytes.clear();
}

// Small texts in each encoding and line-break style the program meets, now and then with a NUL.
std::string RandomSession::changeTheFile() {
    // Starts from a free name, because mkdir and mkfifo fail on one that exists and open would
    // reuse the old file.
    removeTheFile();
    // Of ten equal picks two leave no file, one each makes a directory, an oversized file and a
    // FIFO, and five write a text.
    switch (pick(10)) {
    case 0:
    case 1:
        return "tpz.txt removed";
    case 2:
        ::mkdir("tpz.txt", 0755);
        file = FileKind::Directory;
        return "tpz.txt is a directory";
    case 3: {
        const int fd = ::open("tpz.txt", O_CREAT | O_WRONLY, 0644);
        // From one byte over the capacity to 4096 over it. ftruncate sets the length without
        // writing the data, so even a large size costs little disk space and time.
        const off_t size = static_cast<off_t>(textfile::kMemoCapacity + 1 + pick(4096));
        const bool made = fd >= 0 && ::ftruncate(fd, size) == 0;
        if (fd >= 0)
            ::close(fd);
        // A fatal ASSERT cannot be used in a function that returns a value. The failure is
        // recorded here and the session stops at the HasFailure() check after the action.
        EXPECT_TRUE(made) << "cannot make a sparse tpz.txt";
        file = FileKind::TooLarge;
        return "tpz.txt is " + std::to_string(size) + " bytes, sparse";
    }
    case 4:
        ::mkfifo("tpz.txt", 0644);
        // Opening a FIFO to read normally waits for a writer, and none comes here: a program that
        // did not look at the file kind first would hang instead of showing its error box.
        file = FileKind::Fifo;
        return "tpz.txt is a FIFO";
    default:
        break;
    }
    static const char* const breaks[] = {"\n", "\r\n", "\r"};
    const char* lineBreak = breaks[pick(3)];
    const int encoding = static_cast<int>(pick(3)); // Windows-1251, UTF-8, UTF-8 with its mark
    std::string bytes = encoding == 2 ? "\xEF\xBB\xBF" : "";
    // Zero to five lines, each closed by the chosen break. With zero the file is empty or holds
    // the byte-order mark alone, and still counts as Regular.
    for (int line = static_cast<int>(pick(6)); line > 0; --line) {
        const std::string text = "Задача " + std::to_string(pick(100)) + ". Улучшить, не ухудшив.";
        bytes += (encoding == 0 ? cp1251::fromUtf8(text) : text) + lineBreak;
        // About one line in twenty is followed by a NUL, which then stands at the start of the
        // next line or at the end of the file.
        if (chance(5))
            bytes += '\0';
    }
    scratch->write("tpz.txt", bytes);
    file = FileKind::Regular;
    // Kept so that problem() can work out the text the memo must show after a later press of
    // Button3.
    fileBytes = bytes;
    static const char* const encodings[] = {"Windows-1251", "UTF-8", "UTF-8 with byte-order mark"};
    return "tpz.txt written, " + std::to_string(bytes.size()) + " bytes of " + encodings[encoding];
}

// Compares the window with the model after one action and returns the first mismatch. The closing
// of the window is settled first, since the later checks read a window that is still open.
std::string RandomSession::problem(std::size_t errorsBefore, const std::string& shownBefore) {
    const bool closingExpected = closingPresses > 0;
    // Catches both directions: a window that should have closed and did not, and one that closed
    // without being asked.
    if (window()->isHidden() != closingExpected)
        return closingExpected ? "\"Выход\" outside the training view left the window open"
                               : "the window closed";
    if (closingExpected)
        return {};

    // Error boxes: one for each press of "УЗ" that met a file it could not show.
    std::vector<std::string> expectedErrors;
    // The file kind is the same for all presses of one action, since the action that changes the
    // file presses no button.
    for (int i = 0; i < trainingPresses; ++i) {
        if (file == FileKind::TooLarge)
            expectedErrors.push_back(kTooLarge);
        else if (file != FileKind::Regular)
            expectedErrors.push_back(kCannotOpen);
    }
    std::vector<std::string> shown;
    // Starts at the count taken before the action, so older boxes are not judged twice.
    for (std::size_t i = errorsBefore; i < errors.size(); ++i) {
        if (errors[i].caption != "TARVOSK")
            return "an error box with the caption \"" + errors[i].caption + "\"";
        shown.push_back(errors[i].text);
    }
    // Order, number and wording must all agree; an unexpected box fails here as well as a missing
    // one.
    if (shown != expectedErrors) {
        std::string text = "error boxes shown:";
        for (const std::string& s : shown)
            text += " \"" + s + "\"";
        return text + " (" + std::to_string(expectedErrors.size()) + " expected)";
    }
    // Checked just after a training press. At other times the user may have typed into the memo,
    // and its text need not match the file.
    if (trainingPresses > 0) {
        // A file read shows its text; a file refused leaves the memo as it was.
        const std::string expected =
            file == FileKind::Regular ? textfile::displayText(fileBytes) : shownBefore;
        if (memoText() != expected)
            return "Memo1 does not show what it should after \"УЗ\"";
    }

    if (shownInWindow("Memo2") || shownInWindow("Memo3") || Form7->Memo2->Visible() ||
        Form7->Memo3->Visible())
        return "a data memo is visible";
    // Three conditions together: the focus is on Button2 now, was not there before the action, and
    // the user did not move it.
    if (QApplication::focusWidget() == widget("Button2") && !focusOnExitBefore && !userFocusedExit)
        return "a handler moved the focus onto \"Выход\"";
    // Hidden is the opposite of shown, so two unequal values mean that both are visible or neither
    // is.
    if (shownInWindow("Memo1") != list("ListBox3")->isHidden())
        return "Memo1 and ListBox3 are not exactly one visible";
    const bool resetEnabled = widget("Button1")->isEnabled();
    const int results = list("ListBox3")->count();
    if (results > 0 && !resetEnabled)
        return "ListBox3 has entries while \"Сброс\" is disabled";

    const std::vector<std::string> parameters = entries("ListBox1");
    // One walk through both lists: next moves forward and is not set back. For offers 3, 5, 7 it
    // passes parameters 1 and 2, matches 3, passes 4, and so on. An offer out of order, repeated
    // or unknown runs it to the end.
    std::size_t next = 0;
    for (const std::string& offered : entries("ListBox2")) {
        while (next < kParameterEntries && parameters[next] != offered)
            ++next;
        if (next == kParameterEntries)
            return "ListBox2 offers \"" + offered + "\", not a parameter in ascending order";
        // Steps past the match, so that the same parameter offered twice is not accepted.
        ++next;
    }

    // Reached after the checks above have passed; an action that closed the window is not counted.
    errorBoxes += static_cast<long>(shown.size());
    resultsShown += results > 0;
    // "УЗ" then "Выход" enables the first list when there are no results.
    if (!list("ListBox1")->isEnabled() && !resetEnabled && results > 0)
        return "no way to start a new consultation";
    // Holds in any state: the flag is set when this very action opened and left the training view.
    if (escapeTried && !list("ListBox1")->isEnabled())
        return "\"УЗ\" then \"Выход\" left ListBox1 disabled";
    return {};
}

// Takes a snapshot, acts, then checks, over and over with a single window until it closes. The
// seed alone decides the actions, provided the window behaves the same, so a failure can be
// replayed.
TEST_F(RandomSession, TheWindowStaysConsistentThroughRandomUserActions) {
    const std::uint64_t seed = fromEnvironment("TARVOSK_SESSION_SEED", kDefaultSeed);
    const long actions = static_cast<long>(fromEnvironment("TARVOSK_SESSION_ACTIONS", kDefaultActions));
    rng.seed(seed);
    SCOPED_TRACE("TARVOSK_SESSION_SEED=" + std::to_string(seed));
    std::deque<std::string> trail;
    int restarts = 0;
    for (long n = 1; n <= actions; ++n) {
        // These values must be read before act(): they are what the window is compared with
        // afterwards.
        const std::size_t errorsBefore = errors.size();
        const std::string shownBefore = memoText();
        closingPresses = trainingPresses = 0;
        escapeTried = userFocusedExit = false;
        focusOnExitBefore = QApplication::focusWidget() == widget("Button2");
        trail.push_back(std::to_string(n) + ": " + act());
        // Keeps the last 20 actions, enough to see what led to a failure without printing a whole
        // long session.
        if (trail.size() > 20)
            trail.pop_front();
        const std::string wrong = problem(errorsBefore, shownBefore);
        // HasFailure() also catches checks that failed inside the action or its helpers while
        // problem() found nothing. FAIL() then leaves the test, so later actions do not run on a
        // broken window.
        if (!wrong.empty() || HasFailure()) {
            std::ostringstream last;
            for (const std::string& step : trail)
                last << "\n  " << step;
            FAIL() << "after action " << n << " of the session with seed " << seed << ": "
                   << (wrong.empty() ? "a check failed" : wrong) << "\nlast actions:" << last.str();
        }
        // A hidden window at this point was expected to close, since problem() has already refused
        // any other case.
        if (window()->isHidden()) {
            trail.back() += " (the window closed; a new one)";
            startAgain();
            ++restarts;
        }
    }
    std::cout << "[ session  ] seed " << seed << ", " << actions << " actions, " << errorBoxes
              << " error boxes, " << resultsShown << " with principles listed, " << restarts
              << " restarts after \"Выход\"\n";
}

} // namespace
