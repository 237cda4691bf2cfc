// The training view: tpz.txt read afresh at each press, shown as it was written, and its two errors.
#include "support/FormTest.h"

#include "platform/BoundedFile.h"
#include "platform/qt/QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

using table::operator<<;

// Tests write tpz.txt into the scratch directory and press Button3, which reads it. The directory
// exists from SetUp to TearDown, so no test finds the file of another.
class TrainingView : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
    }
    void TearDown() override {
        // Released by hand so that the directory goes before the form is torn down, in the reverse
        // order of SetUp; left to the destructor, it would outlast FormTest::TearDown.
        scratch.reset();
        FormTest::TearDown();
    }
    // The memo has no widget until it is first shown, so tests press Button3 before they call this
    // or shown().
    QPlainTextEdit* memo() const { return widget<QPlainTextEdit>("Memo1"); }
    // Qt joins the lines with a plain line feed whatever the file used, and gives a no-break space
    // back as a blank. Expected texts have to be written that way.
    std::string shown() const { return memo()->toPlainText().toStdString(); }

    std::unique_ptr<ScratchDirectory> scratch;
};

// One file and its outcome: bytes is written to disk unchanged, and shown is the memo's text in
// UTF-8.
struct ShownFile {
    std::string name;
    std::string bytes;
    std::string shown;
};

class TheFileIsShown : public TrainingView, public ::testing::WithParamInterface<ShownFile> {};

TEST_P(TheFileIsShown, WithItsLineBreaksAndEncoding) {
    scratch->write("tpz.txt", GetParam().bytes);
    clickButton("Button3");
    EXPECT_EQ(shown(), GetParam().shown);
    EXPECT_TRUE(errors.empty());
}

// ASCII lines of `size` bytes in all, the last one unfinished.
std::string asciiLines(std::size_t size) {
    std::string text;
    // For 65536 bytes this adds 655 lines of 100 bytes, 65500 in all, and the return below fills
    // up with 36 letters and no line break.
    while (text.size() + 100 <= size)
        text += std::string(99, 'a') + '\n';
    return text.append(size - text.size(), 'a');
}

// Repeats a whole string, so a letter of several bytes stays intact; the std::string constructor
// used elsewhere for long lines can repeat only a single byte.
std::string repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// CR LF counts as one break and a lone CR or LF as one each, so CR CR LF and LF CR give two. One
// malformed UTF-8 sequence turns the whole file into Windows-1251: D0 96 D0 is then three letters,
// not a Ж and a broken rest. In the last row the deciding byte comes after 65536 plain ones, so
// judging by the beginning alone would fail.
const ShownFile kShownFiles[] = {
    {"CR LF", "one\r\ntwo\r\n", "one\ntwo\n"},
    {"LF", "one\ntwo\n", "one\ntwo\n"},
    {"CR", "one\rtwo\r", "one\ntwo\n"},
    {"CR CR LF: a letter, an empty line, a letter", "a\r\r\nb", "a\n\nb"},
    {"LF CR", "a\n\rb", "a\n\nb"},
    {"no final line break", "one\r\ntwo", "one\ntwo"},
    {"NUL ends the text", std::string("shown\0hidden", 12), "shown"},
    {"empty file", "", ""},
    {"byte-order mark",
     "\xEF\xBB\xBF"
     "Задача",
     "Задача"},
    {"UTF-8", "Задача 1.\n", "Задача 1.\n"},
    {"Windows-1251", "\xC7\xE0\xE4\xE0\xF7\xE0 1.\r\n", "Задача 1.\n"},
    {"UTF-8 cut off in its last letter is Windows-1251", "\xD0\x96\xD0", "Р–Р"},
    {"UTF-8 holding U+FFFD itself", "Задача \xEF\xBF\xBD", "Задача \xEF\xBF\xBD"},
    {"Windows-1251 after 64 KiB of ASCII", asciiLines(65536) + "\xC6", asciiLines(65536) + "Ж"},
};

INSTANTIATE_TEST_SUITE_P(TrainingView, TheFileIsShown, ::testing::ValuesIn(kShownFiles), ByRowName());

// A way to make the path impossible to open. The function returns 0 on success, as the system
// calls in it do, and the test asserts that before it presses the button.
struct UnopenableFile {
    std::string name;
    // Puts something that cannot be opened as a file at the path, or nothing at all.
    std::function<int(const char* path)> make;
};

class AFileThatCannotBeOpened : public TrainingView, public ::testing::WithParamInterface<UnopenableFile> {};

TEST_P(AFileThatCannotBeOpened, GivesTheErrorBoxAndTheViewStaysUsable) {
    const std::string path = scratch->path() + "/tpz.txt";
    ASSERT_EQ(GetParam().make(path.c_str()), 0);
    clickButton("Button3");
    // Exactly one box appears, and the switch to the training view still happens: the state below
    // has Memo1 in place of ListBox3 and ListBox1 disabled.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "TARVOSK");
    EXPECT_EQ(errors[0].text, "Cannot open file tpz.txt.");
    ViewState expected;
    expected.list1Enabled = false;
    expected.list3Visible = false;
    expected.memo1Visible = true;
    EXPECT_EQ(viewState(), expected);
    EXPECT_EQ(shown(), "");
    // "Выход" leaves the view with both lists enabled.
    clickButton("Button2");
    EXPECT_TRUE(Form7->ListBox1->Enabled());
    EXPECT_TRUE(Form7->ListBox2->Enabled());
    EXPECT_FALSE(Form7->Memo1->Visible());
    // Choosing a row after the failure shows that the main view still works, since ListBox2 is
    // filled with its 32 entries.
    chooseRow(1);
    EXPECT_EQ(Form7->ListBox2->Items().Count(), 32);
}

// A missing file needs no preparation, so its function only reports success. The fifo matters
// most: an ordinary open for reading waits until someone writes to it, which would hang the window
// instead of giving the error.
INSTANTIATE_TEST_SUITE_P(
    TrainingView, AFileThatCannotBeOpened,
    ::testing::Values(UnopenableFile{"missing", [](const char*) { return 0; }},
                      UnopenableFile{"directory", [](const char* path) { return ::mkdir(path, 0755); }},
                      UnopenableFile{"fifo", [](const char* path) { return ::mkfifo(path, 0644); }},
                      UnopenableFile{"dangling link",
                                     [](const char* path) { return ::symlink("nowhere.txt", path); }}),
    ByRowName());

TEST_F(TrainingView, AFileOverTheCapacityIsRefusedAndTheMemoKeepsItsText) {
    // The memo is filled first so that a refusal has something to preserve.
    scratch->write("tpz.txt", "earlier text");
    clickButton("Button3");
    clickButton("Button2");
    const int fd = ::open((scratch->path() + "/tpz.txt").c_str(), O_WRONLY | O_TRUNC);
    // Growing the emptied file gives one byte more than the capacity without writing any. All its
    // bytes are NUL, which would end the text at once, so only the file's size can be the cause of
    // the refusal.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(textfile::kMemoCapacity) + 1), 0);
    ::close(fd);
    clickButton("Button3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Text exceeds memo capacity.");
    EXPECT_EQ(shown(), "earlier text");
    // The refused file does not keep the view from opening: the memo comes up with its earlier
    // text and hides the result list.
    EXPECT_TRUE(Form7->Memo1->Visible());
    EXPECT_FALSE(Form7->ListBox3->Visible());
}

// The file fits in bytes but not in the memo's other bounds: refused after reading, as an oversized file.
TEST_F(TrainingView, AFileOverTheLineBoundsIsRefusedAndTheMemoKeepsItsText) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"too many lines", std::string(textfile::kMemoLineCapacity, '\r')},
        {"a line too long", std::string(textfile::kMemoLineLengthCapacity + 1, 'x')},
        {"a line too long, of letters beyond U+FFFF", repeated("😀", textfile::kMemoLineLengthCapacity + 1)},
    };
    scratch->write("tpz.txt", "earlier text");
    clickButton("Button3");
    for (const auto& c : cases) {
        // The errors add up over presses, so they are emptied for each case to let the count of
        // one refer to this press alone.
        errors.clear();
        scratch->write("tpz.txt", c.bytes);
        clickButton("Button3");
        ASSERT_EQ(errors.size(), 1u) << c.name;
        EXPECT_EQ(errors[0].text, "Text exceeds memo capacity.") << c.name;
        EXPECT_EQ(shown(), "earlier text") << c.name;
    }
    // A line at the bound is taken, in characters, whatever the bytes or UTF-16 units.
    for (const std::string& line : {std::string(textfile::kMemoLineLengthCapacity, 'x'),
                                    std::string(textfile::kMemoLineLengthCapacity, '\xC6'),
                                    repeated("😀", textfile::kMemoLineLengthCapacity)}) {
        scratch->write("tpz.txt", line);
        errors.clear();
        clickButton("Button3");
        EXPECT_TRUE(errors.empty()) << line.substr(0, 4);
        // A single block shows that the line was taken whole and not cut into several to fit.
        EXPECT_EQ(memo()->document()->blockCount(), 1);
    }
}

// Qt 6.4 crashes on a paste when no program owns the clipboard; every way to paste is guarded.
TEST_F(TrainingView, PastingAnEmptyClipboardPastesNothingAndTextStillPastes) {
    scratch->write("tpz.txt", "text");
    clickButton("Button3");
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    // Four ways in turn: two shortcuts, the middle button, which pastes the selection, and the
    // context menu.
    auto pasteEveryWay = [this] {
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(memo(), Qt::Key_Insert, Qt::ShiftModifier);
        QTest::mouseClick(memo()->viewport(), Qt::MiddleButton, Qt::NoModifier, QPoint(200, 100));
        // The middle click also moves the caret, so it is put back for the menu's paste to land at
        // the end.
        memo()->moveCursor(QTextCursor::End);
        // The caller owns the menu that Qt makes here, hence the unique_ptr. Its paste entry is
        // found by object name, as the visible text is translated.
        std::unique_ptr<QMenu> menu(memo()->createStandardContextMenu());
        for (QAction* action : menu->actions())
            if (action->objectName() == "edit-paste")
                action->trigger();
    };
    QGuiApplication::clipboard()->clear();
    QGuiApplication::clipboard()->clear(QClipboard::Selection);
    // After the cleared clipboard comes one that has an owner but offers no format at all. The
    // clipboard takes ownership of the object.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    pasteEveryWay();
    EXPECT_EQ(shown(), "text");
    QGuiApplication::clipboard()->setText("+");
    QGuiApplication::clipboard()->setText("+", QClipboard::Selection);
    pasteEveryWay();
    // One plus sign for each way that worked. Where the platform has no separate selection, the
    // middle click pastes nothing and three are left.
    EXPECT_EQ(shown(), QGuiApplication::clipboard()->supportsSelection() ? "text++++" : "text+++");
}

TEST_F(TrainingView, APastePastTheCapacityIsRefused) {
    // One character below the bound, so pasting two would exceed it by one. The size must then be
    // unchanged: the paste is refused as a whole, not shortened to the one that fits.
    scratch->write("tpz.txt", std::string(textfile::kMemoLineLengthCapacity - 1, 'x'));
    clickButton("Button3");
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText("yy");
    QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(memo()->toPlainText().size(), textfile::kMemoLineLengthCapacity - 1)
        << "the line would grow too long";
    // This paste is just as long but begins a new line, so the long line stays as it is and the
    // new one holds a single letter.
    QGuiApplication::clipboard()->setText("\ny");
    QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(memo()->toPlainText().endsWith("x\ny")) << "a line break keeps the line within its bound";
}

TEST_F(TrainingView, TheFileIsReadAgainAtEachPress) {
    scratch->write("tpz.txt", "first");
    clickButton("Button3");
    scratch->write("tpz.txt", "second");
    clickButton("Button3");
    EXPECT_EQ(shown(), "second");
    ::unlink((scratch->path() + "/tpz.txt").c_str());
    clickButton("Button3");
    // The two earlier presses succeeded and added no error, so the single one comes from the press
    // after the file was removed.
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(shown(), "second") << "the memo keeps what it held";
}

struct UnchangedFile {
    std::string name;
    // The bytes go into each line as they are, next to Cyrillic letters in Windows-1251, so the
    // file as a whole is read in that encoding.
    std::string inEveryLine; // Windows-1251
};

class AnUnchangedFile : public TrainingView, public ::testing::WithParamInterface<UnchangedFile> {};

// Whatever bytes the file holds, also those that the memo's widget reads back otherwise
// (a no-break space comes back as a blank).
TEST_P(AnUnchangedFile, LeavesTheMemoAloneWithItsCaretScrollPositionAndUndo) {
    std::string longText;
    // Two hundred lines make the text long enough for a caret at 500 and a scroll position of 60,
    // both far from the zeros that a fresh load would leave.
    for (int i = 1; i <= 200; ++i)
        longText += cp1251::fromUtf8("Строка ") + std::to_string(i) + GetParam().inEveryLine + "x\r\n";
    scratch->write("tpz.txt", longText);
    clickButton("Button3");
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(500);
    memo()->setTextCursor(cursor);
    memo()->verticalScrollBar()->setValue(60);
    int changes = 0;
    // Connected after the first load, so the counter sees only what the second press does.
    QObject::connect(memo()->document(), &QTextDocument::contentsChanged, memo(), [&] { ++changes; });
    clickButton("Button3");
    EXPECT_EQ(changes, 0) << "the text was replaced, and with it the undo history";
    EXPECT_EQ(memo()->textCursor().position(), 500);
    EXPECT_EQ(memo()->verticalScrollBar()->value(), 60);
}

INSTANTIATE_TEST_SUITE_P(TrainingView, AnUnchangedFile,
                         ::testing::Values(UnchangedFile{"letters and digits", ""},
                                           UnchangedFile{"no-break space", "\xA0"},
                                           UnchangedFile{"the unused byte 0x98", "\x98"},
                                           UnchangedFile{"soft hyphen", "\xAD"}, UnchangedFile{"tab", "\t"}),
                         ByRowName());

// Qt's own texts speak Russian, as the window does: the memo's context menu first of all.
TEST_F(TrainingView, TheMemosContextMenuIsInRussian) {
    scratch->write("tpz.txt", "Задача");
    clickButton("Button3");
    const std::unique_ptr<QMenu> menu(memo()->createStandardContextMenu());
    std::vector<std::string> texts;
    // The mnemonic sign and the shortcut after the tab are stripped, so an entry such as
    // "&Копировать\tCtrl+C" is compared as "Копировать".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.push_back(action->text().remove('&').section('\t', 0, 0).toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"Отменить действие", "Повторить действие", "Вырезать",
                                               "Копировать", "Вставить", "Удалить", "Выделить всё"}));
}

// The file is the same at both presses, so the memo may be left alone only if its present text
// still matches the file, not merely because the file has not changed.
TEST_F(TrainingView, APressAfterAnEditReplacesTheEdit) {
    scratch->write("tpz.txt", "as written\n");
    clickButton("Button3");
    memo()->setFocus();
    memo()->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo(), "my notes");
    EXPECT_EQ(shown(), "as written\nmy notes");
    clickButton("Button3");
    EXPECT_EQ(shown(), "as written\n");
}

TEST_F(TrainingView, ResetEmptiesTheTrainingTextAndExitKeepsIt) {
    scratch->write("tpz.txt", "problems");
    // Button1 is disabled at start, so a row and a column are chosen first to make the later reset
    // possible.
    chooseRow(1);
    chooseColumn(3);
    clickButton("Button3");
    clickButton("Button2");
    EXPECT_EQ(shown(), "problems") << "\"Выход\" only hides the memo";
    clickButton("Button3");
    // The reset is pressed while the training view is open: it must close that view and empty the
    // memo, and the result list comes back disabled.
    clickButton("Button1");
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(shownInWindow("Memo1"));
    EXPECT_FALSE(widget("ListBox3")->isHidden());
    EXPECT_FALSE(Form7->ListBox3->Enabled());
    clickButton("Button3");
    EXPECT_EQ(shown(), "problems") << "the unchanged file, shown again after the reset emptied the memo";
}

TEST_F(TrainingView, TheTrainingViewLeavesTheResultAreaAlone) {
    scratch->write("tpz.txt", "problems");
    chooseRow(12);
    chooseColumn(39);
    // Taken before the press, so the comparison holds whatever this row and column produce.
    // Afterwards the list is hidden behind the memo but must still keep its entries.
    const std::vector<std::string> result = entries("ListBox3");
    const std::string caption = Form7->Label3->Caption();
    clickButton("Button3");
    EXPECT_EQ(entries("ListBox3"), result);
    EXPECT_EQ(Form7->Label3->Caption(), caption);
    EXPECT_TRUE(Form7->Button1->Enabled());
    EXPECT_TRUE(Form7->Label4->Visible());
    EXPECT_TRUE(Form7->Label5->Visible());
}

// The memo converts a file's bytes in one pass of Qt's own; it shows what textfile::displayText
// makes of them, whichever way Qt and the program tell malformed UTF-8.
TEST(TrainingText, TheMemoShowsWhatDisplayTextMakesOfTheBytes) {
    const std::string bom = "\xEF\xBB\xBF";
    // The cases sit where decoders may disagree. The noncharacters U+FFFE and U+FDD0 are
    // well-formed UTF-8, while an encoded surrogate, an overlong slash and a value past U+10FFFF
    // are not. The cases with a byte-order mark cover malformed and valid text after it.
    const std::string cases[] = {
        "",
        "ascii\r\nlines\r",
        "Задача",
        "\xC7\xE0\xE4\xE0\xF7\xE0",
        "Задача \xEF\xBF\xBD",
        "\xEF\xBF\xBE\xEF\xB7\x90 noncharacters",
        "\xED\xA0\x80 surrogate",
        "\xC0\xAF overlong",
        "\xF4\x90\x80\x80 past U+10FFFF",
        "\xF0\x9F\x98\x80 beyond the plane",
        "cut \xD0",
        "\xBB lone continuation",
        "Ж\xEF\xBF\xBD\xC6 mixed",
        std::string("before\0after", 12),
        bom + "\xBB",
        bom + "\xE2\x80\r\nx",
        bom + "\xC7\xE0",
        bom + "Задача\r\n",
    };
    // No window is needed: the two conversions are compared directly, with the UTF-8 from
    // displayText turned into a QString to match the other side.
    for (const std::string& bytes : cases)
        EXPECT_EQ(memoFileText(textfile::memoText(bytes)),
                  QString::fromStdString(textfile::displayText(bytes)))
            << bytes;
}

} // namespace
