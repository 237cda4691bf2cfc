// The memo's widget: Qt's plain-text editor, made safe to paste into and held to the memo's capacity;
// for a reading view also links and hanging indents.
#include "platform/qt/MemoWidget.h"

#include "platform/BoundedFile.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

namespace {

// The line breaks as the document makes blocks of them.
QString lfLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    return text;
}

// The plain layout, then each wrapped line laid out again with its further lines indented. The
// plain layout lays a block out when it is first asked for its bounds (to paint it, to place
// the caret, to find a point), so its bounds are where the indent is made; a block that the
// scroll bar's count read before then is counted again, and the scroll bar told.
class HangingIndentLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    QRectF blockBoundingRect(const QTextBlock& block) const override {
        const QRectF plain = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout* layout = block.layout();
        if (!block.isVisible() || !layout || layout->lineCount() < 2)
            return plain;
        const qreal margin = document()->documentMargin();
        const qreal indent = hangingIndentOf(block.text(), QFontMetricsF(document()->defaultFont()));
        const qreal width = layout->lineAt(0).width();
        // Never so deep that the further lines lose most of the width.
        if (indent <= 0 || indent > width / 2 || layout->lineAt(1).x() >= margin + indent - 0.5)
            return plain;
        const int linesBefore = layout->lineCount();
        layout->beginLayout();
        qreal height = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            const bool first = line.lineNumber() == 0;
            line.setLeadingIncluded(true);
            line.setLineWidth(first ? width : width - indent);
            line.setPosition(QPointF(first ? margin : margin + indent, height));
            height += line.height();
        }
        layout->endLayout();
        const_cast<QTextBlock&>(block).setLineCount(layout->lineCount());
        auto* self = const_cast<HangingIndentLayout*>(this);
        if (layout->lineCount() != linesBefore)
            emit self->documentSizeChanged(documentSize());
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }
};

bool isListMarkEnd(QChar c) {
    return c == QLatin1Char(')') || c == QLatin1Char('.');
}

} // namespace

qreal hangingIndentOf(const QString& line, const QFontMetricsF& metrics) {
    qsizetype at = 0;
    while (at < line.size() && line[at] == QLatin1Char(' '))
        ++at;
    // A dash or bullet and a blank; or up to three digits, or one letter, then ")" or "." and a blank.
    qsizetype mark = at;
    const QString dashes = QStringLiteral("\u2014\u2013-\u2022");
    if (mark + 1 < line.size() && dashes.contains(line[mark]) && line[mark + 1] == QLatin1Char(' ')) {
        mark += 1;
    } else {
        qsizetype end = mark;
        while (end < line.size() && end - mark < 3 && line[end].isDigit())
            ++end;
        if (end == mark && mark < line.size() && line[mark].isLetter())
            ++end;
        if (end > mark && end + 1 < line.size() && isListMarkEnd(line[end]) &&
            line[end + 1] == QLatin1Char(' '))
            mark = end + 1;
    }
    while (mark > at && mark < line.size() && line[mark] == QLatin1Char(' '))
        ++mark;
    if (mark == 0 || mark >= line.size())
        return 0;
    return metrics.horizontalAdvance(line.left(mark));
}

MemoWidget::MemoWidget(QWidget* parent)
    : QPlainTextEdit(parent) {
    // Words wrap at their boundaries, and a word longer than the line at any character.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void MemoWidget::setHangingIndents() {
    auto* laidOut = new QTextDocument(this);
    laidOut->setDocumentLayout(new HangingIndentLayout(laidOut));
    laidOut->setDefaultFont(font());
    setDocument(laidOut);
}

void MemoWidget::setLinks(std::vector<std::pair<int, int>> ranges) {
    m_links = std::move(ranges);
    m_pressedLink = -1;
    viewport()->setCursor(Qt::IBeamCursor);
}

int MemoWidget::linkAt(QPoint viewportPoint) const {
    if (m_links.empty())
        return -1;
    const QTextCursor at = cursorForPosition(viewportPoint);
    const int position = at.position();
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const auto [first, last] = m_links[i];
        if (position < first || position > last)
            continue;
        // The nearest position may lie at the end of a line the point is far right of.
        QTextCursor start(document());
        start.setPosition(first);
        QTextCursor end(document());
        end.setPosition(last);
        const QRect from = cursorRect(start);
        const QRect to = cursorRect(end);
        if (from.top() == to.top() && (viewportPoint.x() < from.left() || viewportPoint.x() > to.right()))
            continue;
        const QRect line = cursorRect(at);
        if (viewportPoint.y() < line.top() || viewportPoint.y() > line.bottom())
            continue;
        return static_cast<int>(i);
    }
    return -1;
}

void MemoWidget::mousePressEvent(QMouseEvent* event) {
    m_pressedLink = event->button() == Qt::LeftButton ? linkAt(event->position().toPoint()) : -1;
    QPlainTextEdit::mousePressEvent(event);
}

void MemoWidget::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    if (!m_links.empty())
        viewport()->setCursor(linkAt(event->position().toPoint()) >= 0 ? Qt::PointingHandCursor
                                                                       : Qt::IBeamCursor);
}

void MemoWidget::mouseReleaseEvent(QMouseEvent* event) {
    const int pressed = m_pressedLink;
    m_pressedLink = -1;
    QPlainTextEdit::mouseReleaseEvent(event);
    // A press and release on one link, with nothing selected in between: a click on it.
    if (event->button() == Qt::LeftButton && pressed >= 0 && linkAt(event->position().toPoint()) == pressed &&
        !textCursor().hasSelection() && onLinkClick)
        onLinkClick(pressed);
}

int MemoWidget::linkAtCursor() const {
    const QTextCursor cursor = textCursor();
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const auto [first, last] = m_links[i];
        const bool selected = cursor.selectionStart() == first && cursor.selectionEnd() == last;
        const bool inside = !cursor.hasSelection() && first <= cursor.position() && cursor.position() < last;
        if (first >= 0 && (selected || inside))
            return static_cast<int>(i);
    }
    return -1;
}

void MemoWidget::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        if (const int link = linkAtCursor(); link >= 0 && onLinkClick) {
            event->accept();
            onLinkClick(link);
            return;
        }
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool MemoWidget::focusNextPrevChild(bool next) {
    if (!m_links.empty() && hasFocus()) {
        // From the link selected, else from the text cursor: the first link after it, or the last before.
        QTextCursor cursor = textCursor();
        const int from = next ? cursor.selectionEnd() : cursor.selectionStart();
        int chosen = -1;
        for (std::size_t i = 0; i < m_links.size(); ++i) {
            const auto [first, last] = m_links[i];
            if (first < 0)
                continue;
            if (next && first >= from && (chosen < 0 || first < m_links[std::size_t(chosen)].first))
                chosen = static_cast<int>(i);
            if (!next && last <= from && (chosen < 0 || last > m_links[std::size_t(chosen)].second))
                chosen = static_cast<int>(i);
        }
        if (chosen >= 0) {
            cursor.setPosition(m_links[std::size_t(chosen)].first);
            cursor.setPosition(m_links[std::size_t(chosen)].second, QTextCursor::KeepAnchor);
            setTextCursor(cursor);
            ensureCursorVisible();
            return true;
        }
        // Past the last link the focus goes on, and the link selected is left; the cursor stays on
        // its side, so that coming back in finds that link first.
        cursor.setPosition(from);
        setTextCursor(cursor);
    }
    return QPlainTextEdit::focusNextPrevChild(next);
}

bool MemoWidget::canInsertFromMimeData(const QMimeData* source) const {
    return source && source->hasText();
}

void MemoWidget::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QString text = lfLineBreaks(source->text());
    if (text.isEmpty())
        return;
    if (!fitsAfterInsert(text)) {
        QApplication::beep();
        return;
    }
    textCursor().insertText(text);
    ensureCursorVisible();
}

bool MemoWidget::fitsAfterInsert(const QString& text) const {
    const QTextCursor cursor = textCursor();
    const QTextBlock first = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const std::size_t characters = static_cast<std::size_t>(document()->characterCount()) -
                                   static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart()) +
                                   static_cast<std::size_t>(text.size());
    if (characters > textfile::kMemoCapacity)
        return false;
    // The lines that the pasted text makes, with the rest of the lines it lands in.
    const QString joined = first.text().left(cursor.selectionStart() - first.position()) + text +
                           last.text().mid(cursor.selectionEnd() - last.position());
    const std::size_t keptLines =
        static_cast<std::size_t>(document()->blockCount() - (last.blockNumber() - first.blockNumber() + 1));
    const std::size_t newLines = static_cast<std::size_t>(joined.count(QChar('\n'))) + 1;
    return keptLines + newLines <= textfile::kMemoLineCapacity && textfile::fitsMemo(joined.toStdString());
}
