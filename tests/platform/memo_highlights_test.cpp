// A memo marks the words a search found: the stretches given, in place of the last ones, and none outside the
// text.
#include "platform/TestForm.h"

#include <QPlainTextEdit>
#include <QTextBlock>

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

} // namespace
