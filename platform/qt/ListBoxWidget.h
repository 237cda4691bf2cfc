// The list box's widget: Qt's list, taught to tell the user's changes of the selection from the program's.
#pragma once

#include <QListWidget>

#include <functional>

// A change counts as the user's only when it happens while the widget handles the user's
// mouse or keyboard input, and it is reported once that input has been handled; so is a
// left press on an entry, or Space on the focused one, that changes nothing. This is
// the one mechanism behind "a change the program makes fires no click": the program's own
// changes (filling the list, setting the current entry, removing a mark) happen outside
// that input, however Qt signals them.
class ListBoxWidget : public QListWidget {
public:
    ListBoxWidget(QWidget* parent, bool multiSelect, int rowHeight);
    std::function<void()> onUserChoice;
    // Every entry is this many pixels high, whatever its text.
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int pixels);
    void keyboardSearch(const QString& search) override;

protected:
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

private:
    // Handles the user's input; what it changes is reported, and so is an entry it chooses
    // without a change.
    template <class Handle> void asUserInput(Handle&& handle, bool choosesAnEntry = false);
    int m_rowHeight;
    int m_userInputDepth = 0;
    bool m_changedByUser = false;
};
