// The Qt side of the controls: one widget adapter per control kind. Private to the platform layer.
#pragma once

#include "platform/Controls.h"
#include "platform/Cp1251.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <string>
#include <vector>

inline QString toQString(const std::string& cp1251Text) {
    const std::u16string utf16 = cp1251::toUtf16(cp1251Text);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

inline std::string fromQString(const QString& text) {
    return cp1251::fromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                 static_cast<std::size_t>(text.size())));
}

struct ControlPeer {
    explicit ControlPeer(QWidget* w) : widget(w) {}
    virtual ~ControlPeer() { delete widget; }
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    QWidget* widget;
};

// A list widget that tells the user's changes of the selection from the program's: a
// change counts as the user's only when it happens while the widget handles the user's
// mouse or keyboard input, and it is reported once that input has been handled.
class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(QWidget* parent, bool multiSelect);
    std::function<void()> onUserSelectionChange;
    void keyboardSearch(const QString& search) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    template <class Handle> void asUserInput(Handle&& handle);
    int m_userInputDepth = 0;
    bool m_changedByUser = false;
};

struct ListBoxPeer : ControlPeer {
    ListBoxPeer(ListBoxWidget* w, bool multi) : ControlPeer(w), list(w), multiSelect(multi) {}
    ListBoxWidget* list;
    bool multiSelect;
    int updateDepth = 0;
};

struct MemoPeer : ControlPeer {
    explicit MemoPeer(QPlainTextEdit* w);
    QPlainTextEdit* edit;
    // The lines as Windows-1251 text, read from the widget when first asked for after a change.
    mutable std::vector<std::string> lines;
    mutable bool linesStale = true;
    // Text given to a hidden memo waits here (Windows-1251, lines joined by LF) until the
    // memo is first shown: a memo that is never shown builds no document.
    std::string pendingText;
    bool textPending = false;
    // Puts a waiting text into the widget; the lines already are the widget's.
    void putPendingText();
    // Forgets a waiting text before the widget's text is replaced.
    void dropPendingText();
};
