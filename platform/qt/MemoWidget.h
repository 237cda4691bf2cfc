// The memo's widget: Qt's plain-text editor, made safe to paste into and held to the memo's capacity.
#pragma once

#include <QPlainTextEdit>

// Pasting goes through here for every way the user pastes (the keys, the middle button, the
// context menu). Qt 6.4 crashes on a paste when no program owns the clipboard, so an empty or
// textless clipboard pastes nothing; a text that would take the memo past its capacity is
// refused with a beep, as the memo refuses an oversized file.
class MemoWidget : public QPlainTextEdit {
public:
    explicit MemoWidget(QWidget* parent);

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool fitsAfterInsert(const QString& text) const;
};
