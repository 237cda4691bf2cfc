// A control's popup menu and keys on the Qt side: the menu is built from the TPopupMenu's items each time it
// opens.
#pragma once

#include "platform/Events.h"

#include <QKeySequence>
#include <QObject>
#include <QPoint>

#include <string>
#include <utility>
#include <vector>

class QKeyEvent;
class QMenu;
class QWidget;
class TPopupMenu;

// The one key that the text names ("Ctrl+C", "F1", "Shift+Del"); raises for a text that
// names none.
QKeySequence keySequenceOf(const std::string& keys);

// The widget that shows a control's content: a scrolling widget's viewport, else the widget.
QWidget* clientArea(QWidget* widget);

// Watches a control's widget (and a scrolling widget's viewport) for the requests of a popup
// menu (the right button, the Menu key, Shift+F10) and for the keys that work while the
// control has the focus: its own and its menu items' shortcuts. A key of the control is
// claimed before Qt looks for shortcuts, so it beats a form's key and the widget's own.
// Nothing else of the widget's input is touched: a right click selects nothing here.
class ControlInput : public QObject {
public:
    explicit ControlInput(QWidget* widget);
    void setPopupMenu(TPopupMenu* menu, TObject* control);
    void addShortCut(const std::string& keys, HandlerCall call);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Runs OnPopup, then shows the menu at the point; a text widget's own editing menu comes
    // first. viewportPoint is where the request points in the widget's viewport.
    void popup(QPoint globalPoint, QPoint viewportPoint);
    void popupByKeyboard();
    QMenu* standardMenu(QPoint viewportPoint) const;
    void addItems(QMenu& menu) const;
    // The handler of the control's key, or -1 when none; the menu item of the key, or -1.
    int shortCutFor(const QKeySequence& pressed) const;
    int menuItemFor(const QKeySequence& pressed) const;
    bool claims(const QKeyEvent& event) const;
    void actOn(const QKeyEvent& event);

    QWidget* m_widget;
    TPopupMenu* m_menu = nullptr;
    TObject* m_control = nullptr;
    std::vector<std::pair<QKeySequence, HandlerCall>> m_shortCuts;
};
