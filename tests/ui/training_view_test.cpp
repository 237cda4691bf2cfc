// The training view: tpz.txt read afresh at each press, shown as it was written, and its two errors.
#include "support/FormTest.h"

#include "platform/BoundedFile.h"

#include <QApplication>
#include <QScrollBar>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class TrainingView : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        scratch.reset();
        scratch = std::make_unique<ScratchDirectory>();
    }
    void TearDown() override {
        scratch.reset();
        FormTest::TearDown();
    }
    QPlainTextEdit* memo() const { return widget<QPlainTextEdit>("Memo1"); }
    std::string shown() const { return memo()->toPlainText().toStdString(); }

    std::unique_ptr<ScratchDirectory> scratch;
};

TEST_F(TrainingView, TheFileIsShownWithItsLineBreaksAndEncoding) {
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"CR LF", "one\r\ntwo\r\n", "one\ntwo\n"},
        {"LF", "one\ntwo\n", "one\ntwo\n"},
        {"CR", "one\rtwo\r", "one\ntwo\n"},
        {"CR CR LF: a letter, an empty line, a letter", "a\r\r\nb", "a\n\nb"},
        {"LF CR", "a\n\rb", "a\n\nb"},
        {"no final line break", "one\r\ntwo", "one\ntwo"},
        {"NUL ends the text", std::string("shown\0hidden", 12), "shown"},
        {"empty file", "", ""},
        {"byte-order mark", "\xEF\xBB\xBF" "Задача", "Задача"},
        {"UTF-8", "Задача 1.\n", "Задача 1.\n"},
        {"Windows-1251", "\xC7\xE0\xE4\xE0\xF7\xE0 1.\r\n", "Задача 1.\n"},
    };
    for (const auto& c : cases) {
        SetUp();
        scratch->write("tpz.txt", c.bytes);
        clickButton("Button3");
        EXPECT_EQ(shown(), c.shown) << c.name;
        EXPECT_TRUE(errors.empty()) << c.name;
        TearDown();
    }
}

TEST_F(TrainingView, AFileThatCannotBeOpenedGivesTheErrorBoxAndTheViewStaysUsable) {
    const char* const kinds[] = {"missing", "directory", "fifo", "dangling link"};
    for (const char* kind : kinds) {
        SetUp();
        const std::string path = scratch->path() + "/tpz.txt";
        if (std::string(kind) == "directory") {
            ASSERT_EQ(::mkdir(path.c_str(), 0755), 0);
        }
        if (std::string(kind) == "fifo") {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        }
        if (std::string(kind) == "dangling link") {
            ASSERT_EQ(::symlink("nowhere.txt", path.c_str()), 0);
        }
        clickButton("Button3");
        ASSERT_EQ(errors.size(), 1u) << kind;
        EXPECT_EQ(errors[0].caption, "TARVOSK");
        EXPECT_EQ(errors[0].text, "Cannot open file tpz.txt.");
        ViewState expected;
        expected.list1Enabled = false;
        expected.list3Visible = false;
        expected.memo1Visible = true;
        EXPECT_EQ(viewState(), expected) << kind;
        EXPECT_EQ(shown(), "");
        // "Выход" leaves the view with both lists enabled.
        clickButton("Button2");
        EXPECT_TRUE(Form7->ListBox1->Enabled());
        EXPECT_TRUE(Form7->ListBox2->Enabled());
        EXPECT_FALSE(Form7->Memo1->Visible());
        chooseRow(1);
        EXPECT_EQ(Form7->ListBox2->Items().Count(), 32);
        TearDown();
    }
}

TEST_F(TrainingView, AFileOverTheCapacityIsRefusedAndTheMemoKeepsItsText) {
    scratch->write("tpz.txt", "earlier text");
    clickButton("Button3");
    clickButton("Button2");
    const int fd = ::open((scratch->path() + "/tpz.txt").c_str(), O_WRONLY | O_TRUNC);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(textfile::kMemoCapacity) + 1), 0);
    ::close(fd);
    clickButton("Button3");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].text, "Text exceeds memo capacity.");
    EXPECT_EQ(shown(), "earlier text");
    EXPECT_TRUE(Form7->Memo1->Visible());
    EXPECT_FALSE(Form7->ListBox3->Visible());
}

TEST_F(TrainingView, TheFileIsReadAgainAtEachPress) {
    scratch->write("tpz.txt", "first");
    clickButton("Button3");
    scratch->write("tpz.txt", "second");
    clickButton("Button3");
    EXPECT_EQ(shown(), "second");
    ::unlink((scratch->path() + "/tpz.txt").c_str());
    clickButton("Button3");
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(shown(), "second") << "the memo keeps what it held";
}

TEST_F(TrainingView, AnUnchangedFileLeavesCaretAndScrollPositionAlone) {
    std::string longText;
    for (int i = 1; i <= 200; ++i)
        longText += "Строка " + std::to_string(i) + "\n";
    scratch->write("tpz.txt", longText);
    clickButton("Button3");
    QTextCursor cursor = memo()->textCursor();
    cursor.setPosition(500);
    memo()->setTextCursor(cursor);
    memo()->verticalScrollBar()->setValue(60);
    clickButton("Button3");
    EXPECT_EQ(memo()->textCursor().position(), 500);
    EXPECT_EQ(memo()->verticalScrollBar()->value(), 60);
}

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
    chooseRow(1);
    chooseColumn(3);
    clickButton("Button3");
    clickButton("Button2");
    EXPECT_EQ(shown(), "problems") << "\"Выход\" only hides the memo";
    clickButton("Button3");
    clickButton("Button1");
    EXPECT_EQ(shown(), "");
    EXPECT_TRUE(widget("Memo1")->isHidden());
    EXPECT_FALSE(widget("ListBox3")->isHidden());
    EXPECT_FALSE(Form7->ListBox3->Enabled());
}

TEST_F(TrainingView, TheTrainingViewLeavesTheResultAreaAlone) {
    scratch->write("tpz.txt", "problems");
    chooseRow(12);
    chooseColumn(39);
    const std::vector<std::string> result = entries("ListBox3");
    const std::string caption = Form7->Label3->Caption();
    clickButton("Button3");
    EXPECT_EQ(entries("ListBox3"), result);
    EXPECT_EQ(Form7->Label3->Caption(), caption);
    EXPECT_TRUE(Form7->Button1->Enabled());
    EXPECT_TRUE(Form7->Label4->Visible());
    EXPECT_TRUE(Form7->Label5->Visible());
}

} // namespace
