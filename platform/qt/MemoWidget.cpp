// The memo's widget: Qt's plain-text editor, made safe to paste into and held to the memo's capacity.
#include "platform/qt/MemoWidget.h"

#include "platform/BoundedFile.h"

#include <QApplication>
#include <QMimeData>
#include <QTextBlock>

namespace {

// The line breaks as the document makes blocks of them.
QString lfLineBreaks(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    text.replace(QChar::ParagraphSeparator, QChar('\n'));
    return text;
}

} // namespace

MemoWidget::MemoWidget(QWidget* parent)
    : QPlainTextEdit(parent) {
    // Words wrap at their boundaries, and a word longer than the line at any character.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
