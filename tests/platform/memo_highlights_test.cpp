// A memo marks the words a search found: the stretches given, in place of the last ones, and none outside the
// text. A reading memo's links answer a click and the keyboard, and its wrapped lines hang under their text.
#include "platform/TestForm.h"

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

namespace {

// The marked stretches as line, start and the marked text, in UTF-8.
std::vector<std::string> marked(QPlainTextEdit* memo) {
    std::vector<std::string> result;
    for (const QTextEdit::ExtraSelection& mark : memo->extraSelections()) {
        const QTextCursor& cursor = mark.cursor;
        const QTextBlock block = memo->document()->findBlock(cursor.selectionStart());
        result.push_back(std::to_string(block.blockNumber()) + ":" +
                         std::to_string(cursor.selectionStart() - block.position()) + " " +
                         cursor.selectedText().toStdString());
    }
    return result;
}

TEST_F(FurtherWindowTest, AMemoMarksTheStretchesGivenAndOnlyThoseInsideItsText) {
    testForm->Text->Lines().Assign({cp("Потери энергии на трение"), cp("Трение скольжения")});
    auto* memo = testWidget<QPlainTextEdit>("Text");
    testForm->Text->SetHighlights({{0, 18, 6}, {1, 0, 6}});
    EXPECT_EQ(marked(memo), (std::vector<std::string>{"0:18 трение", "1:0 Трение"}));

    testForm->Text->SetHighlights({{0, 0, 6}, {1, 7, 10}, {1, 8, 10}, {2, 0, 1}, {0, -1, 3}, {0, 3, 0}});
    EXPECT_EQ(marked(memo), (std::vector<std::string>{"0:0 Потери", "1:7 скольжения"}))
        << "the last ones replaced, a stretch past a line's end or outside the text left out";

    testForm->Text->SetHighlights({});
    EXPECT_TRUE(marked(memo).empty());
    EXPECT_EQ(testForm->Text->Lines().Count(), 2) << "marking leaves the text as it was";
}

// The middle of the text from `start` to `start + length` in line `line`, in the viewport.
QPoint pointOf(QPlainTextEdit* memo, int line, int start, int length) {
    const QTextBlock block = memo->document()->findBlockByNumber(line);
    QTextCursor from(block);
    from.setPosition(block.position() + start);
    QTextCursor to(block);
    to.setPosition(block.position() + start + length);
    return QPoint((memo->cursorRect(from).left() + memo->cursorRect(to).right()) / 2,
                  memo->cursorRect(from).center().y());
}

TEST_F(FurtherWindowTest, AMemoLinkAnswersAClickOnItUntilTheLinesChange) {
    testForm->Text->Lines().Assign({cp("Не путать с: 26"), cp("принцип 27 и 3")});
    auto* memo = testWidget<QPlainTextEdit>("Text");
    std::vector<int> clicked;
    testForm->Text->OnLinkClick = [&](TObject* sender) {
        EXPECT_EQ(sender, testForm->Text);
        clicked.push_back(testForm->Text->ClickedLink());
    };
    // The second span lies outside the text: it keeps its index, the third stays the third.
    testForm->Text->SetLinks({{0, 13, 2}, {4, 0, 1}, {1, 8, 2}});
    testForm->Text->SetHighlights({{1, 0, 7}});
    EXPECT_EQ(marked(memo), (std::vector<std::string>{"0:13 26", "1:8 27", "1:0 принцип"}))
        << "links and the search's marks side by side";
    EXPECT_TRUE(memo->extraSelections()[0].format.fontUnderline());

    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(memo, 1, 8, 2));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(memo, 0, 13, 2));
    QTest::mouseClick(memo->viewport(), Qt::RightButton, Qt::NoModifier, pointOf(memo, 0, 13, 2));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(memo, 0, 0, 3));
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(memo, 1, 13, 1));
    EXPECT_EQ(clicked, (std::vector<int>{2, 0}))
        << "the right button and the text beside a link lead nowhere";

    testForm->Text->Lines().Assign({cp("Не путать с: 26"), cp("принцип 27 и 3")});
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::NoModifier, pointOf(memo, 0, 13, 2));
    EXPECT_EQ(clicked.size(), 2u) << "new lines have no links";
    EXPECT_TRUE(errors.empty());
}

// From the keyboard as in a browser's page: Tab and Shift+Tab go from link to link inside the text and on
// to the next control past the last one; Enter follows the link selected or the one the cursor is in.
TEST_F(FurtherWindowTest, AMemoLinkIsReachedByTabAndFollowedByEnter) {
    testForm->Text->Lines().Assign({cp("Не путать с: 26"), cp("принцип 27 и 3")});
    testForm->Text->SetLinks({{0, 13, 2}, {4, 0, 1}, {1, 8, 2}});
    std::vector<int> followed;
    testForm->Text->OnLinkClick = [&](TObject*) { followed.push_back(testForm->Text->ClickedLink()); };
    auto* memo = testWidget<QPlainTextEdit>("Text");
    QWidget* window = memo->window();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }, 2000));
    memo->setFocus();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        QWidget* focused = QApplication::focusWidget();
        return focused == memo
                   ? memo->textCursor().selectedText().toStdString()
                   : "in " + (focused ? focused->objectName().toStdString() : std::string("nothing"));
    };
    EXPECT_EQ(press(Qt::Key_Tab), "26");
    EXPECT_EQ(press(Qt::Key_Tab), "27") << "the span outside the text is passed over";
    EXPECT_EQ(press(Qt::Key_Tab), "in Field");
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), "") << "back in the text, no link selected yet";
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), "27") << "coming back, the last link first";
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), "26");
    EXPECT_EQ(press(Qt::Key_Return), "26");
    EXPECT_EQ(followed, (std::vector<int>{0}));
    EXPECT_EQ(press(Qt::Key_Backtab, Qt::ShiftModifier), "in List");

    // The cursor inside a link is enough; beside one, Enter leads nowhere.
    QTextCursor cursor = memo->textCursor();
    cursor.setPosition(memo->document()->findBlockByNumber(1).position() + 9);
    memo->setFocus();
    memo->setTextCursor(cursor);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    cursor.setPosition(memo->document()->findBlockByNumber(1).position() + 3);
    memo->setTextCursor(cursor);
    press(Qt::Key_Return);
    EXPECT_EQ(followed, (std::vector<int>{0, 2}));

    testForm->Text->Lines().Assign({cp("Не путать с: 26")});
    memo->setFocus();
    EXPECT_EQ(press(Qt::Key_Tab), "in Field") << "new lines have no links";
    EXPECT_EQ(followed.size(), 2u);
    EXPECT_TRUE(errors.empty());
}

struct HangingCase {
    std::string name;
    const char* line;   // UTF-8, long enough to wrap in the test memo
    const char* prefix; // what the further lines start under, "" for the margin
};
using table::operator<<;

const HangingCase kHangingCases[] = {
    {"a dash after an indent", "    — Ручной перфоратор слишком тяжел, рабочий быстро устает к концу смены",
     "    — "},
    {"a numbered example", "    12) Крыло самолета меняет площадь при взлете и посадке по команде пилота",
     "    12) "},
    {"a lettered point", "б) Сделать объект разборным, чтобы его части можно было заменять по отдельности",
     "б) "},
    {"a numbered heading", "15.  Принцип динамичности: характеристики объекта должны меняться так, чтобы",
     "15.  "},
    {"an indent alone", "  Tab и Shift+Tab — переход между элементами окна; пробел или стрелки — выбор",
     "  "},
    {"a paragraph", "Масса движущегося объекта и сила тяжести, с которой он давит на опору", ""},
};

class HangingIndents : public FurtherWindowTest, public ::testing::WithParamInterface<HangingCase> {};

TEST_P(HangingIndents, WrappedLinesStartUnderTheirText) {
    const HangingCase& row = GetParam();
    testForm->Text->Lines().Assign({cp("Заголовок"), cp(row.line)});
    auto* memo = testWidget<QPlainTextEdit>("Text");
    const QTextBlock block = memo->document()->findBlockByNumber(1);
    memo->document()->documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    ASSERT_GE(layout->lineCount(), 2) << "the line wraps";
    const qreal margin = memo->document()->documentMargin();
    const qreal indent = QFontMetricsF(memo->font()).horizontalAdvance(QString::fromUtf8(row.prefix));
    EXPECT_NEAR(layout->lineAt(0).x(), margin, 0.5);
    for (int i = 1; i < layout->lineCount(); ++i) {
        EXPECT_NEAR(layout->lineAt(i).x(), margin + indent, 0.5) << "line " << i;
        EXPECT_LE(layout->lineAt(i).x() + layout->lineAt(i).naturalTextWidth(), memo->viewport()->width());
    }
    // The text reads back as it was given.
    EXPECT_EQ(utf8(testForm->Text->Lines()[1]), row.line);
}

INSTANTIATE_TEST_SUITE_P(Lines, HangingIndents, ::testing::ValuesIn(kHangingCases), ByRowName());

} // namespace
