// The memo's widget: Qt's plain-text editor, made safe to paste into and held to the memo's capacity;
// for a reading view also links and hanging indents.
#pragma once

#include <QPlainTextEdit>

#include <functional>
#include <utility>
#include <vector>

// Pasting goes through here for every way the user pastes (the keys, the middle button, the
// context menu). Qt 6.4 crashes on a paste when no program owns the clipboard, so an empty or
// textless clipboard pastes nothing; a text that would take the memo past its capacity is
// refused with a beep, as the memo refuses an oversized file.
class MemoWidget : public QPlainTextEdit {
public:
    explicit MemoWidget(QWidget* parent);

    // Lays the text out with hanging indents from now on: the further lines of a wrapped line
    // start under its text, after its leading blanks and a list mark. Call it before the
    // document is first used: the widget gets a document of its own for it.
    void setHangingIndents();

    // The links as ranges of document positions, [first, last); a left click on one calls
    // onLinkClick with its index. As in a browser's page, Tab and Shift+Tab inside the text
    // select the next and the previous link, and go on to the next control past the last one;
    // Enter on a selected link, or with the text cursor inside one, follows it.
    void setLinks(std::vector<std::pair<int, int>> ranges);
    std::function<void(int link)> onLinkClick;

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    bool fitsAfterInsert(const QString& text) const;
    // The link under a point of the viewport, -1 for none.
    int linkAt(QPoint viewportPoint) const;
    // The link the text cursor selects or stands inside, -1 for none.
    int linkAtCursor() const;

    std::vector<std::pair<int, int>> m_links;
    int m_pressedLink = -1;
};

// The extra space, in pixels, before the further lines of a wrapped line: the width of its
// leading blanks and list mark ("    — ", "  1) ", "а) ", "12.  "); 0 for a line without them.
qreal hangingIndentOf(const QString& line, const QFontMetricsF& metrics);
