// Calling a handler for the user's input, as the class library does: errors stop here, and the focus follows
// the tab order.
#include "platform/qt/Dispatch.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// A handler may disable the control that has the focus, and sometimes enable it again at
// once (a blank row of ListBox1). Qt moves the focus on as soon as the control is disabled,
// to whatever control is next at that moment, which may be one the handler is about to
// disable too, or one that ends the program ("Выход" after "Сброс"). The class library's
// rule is what the user expects: after the handler, the focus stays on the control when it
// ends up able to take it; otherwise it goes where the next step begins, the first control
// in tab order that the handler made able to take the focus (ListBox2 after a row is
// chosen, "Сброс" after a cell, ListBox1 after a reset); failing that, the first control in
// tab order that can take it. A handler that puts the focus somewhere itself (Ctrl+F to a
// search field) leaves it there.

// The widget that the running handler gave the focus to, through giveFocus.
QPointer<QWidget> g_focusGiven;

class FocusFollowsTabOrder {
public:
    FocusFollowsTabOrder()
        : m_focused(QApplication::focusWidget()),
          m_givenBefore(g_focusGiven) {
        g_focusGiven = nullptr;
        if (m_focused)
            for (QWidget* w : tabOrder(m_focused->window()))
                if (takesFocus(w))
                    m_tookFocusBefore.push_back(w);
    }
    ~FocusFollowsTabOrder() {
        const QPointer<QWidget> given = g_focusGiven;
        g_focusGiven = m_givenBefore;
        if (given && QApplication::focusWidget() == given)
            return;
        if (!m_focused || !m_focused->window()->isVisible())
            return;
        if (takesFocus(m_focused)) {
            if (QApplication::focusWidget() != m_focused)
                m_focused->setFocus(Qt::OtherFocusReason);
            return;
        }
        QWidget* first = nullptr;
        for (QWidget* w : tabOrder(m_focused->window())) {
            if (!takesFocus(w))
                continue;
            if (std::find(m_tookFocusBefore.begin(), m_tookFocusBefore.end(), w) == m_tookFocusBefore.end()) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
            if (!first)
                first = w;
        }
        if (first)
            first->setFocus(Qt::TabFocusReason);
    }
    FocusFollowsTabOrder(const FocusFollowsTabOrder&) = delete;
    FocusFollowsTabOrder& operator=(const FocusFollowsTabOrder&) = delete;

private:
    static bool takesFocus(const QWidget* w) {
        return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus);
    }
    // The window's controls in the order that Tab goes through them from the window.
    static std::vector<QWidget*> tabOrder(QWidget* window) {
        std::vector<QWidget*> order;
        for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
            if (w->window() == window)
                order.push_back(w);
        return order;
    }

    const QPointer<QWidget> m_focused;
    const QPointer<QWidget> m_givenBefore;   // of the handler that runs this one
    std::vector<QWidget*> m_tookFocusBefore; // only compared, never used: a handler may delete
};

void showError(const Exception& error) {
    if (Application)
        Application->ShowException(error);
}

} // namespace

void giveFocus(QWidget& widget) {
    widget.setFocus(Qt::OtherFocusReason);
    g_focusGiven = &widget;
}

bool dispatchHandler(HandlerCall call) {
    if (!call.handler || !*call.handler)
        return true;
    const FocusFollowsTabOrder focusAfterwards;
    try {
        (*call.handler)(call.sender);
        return true;
    } catch (const Exception& error) {
        showError(error);
    } catch (const std::exception& error) {
        showError(Exception(error.what()));
    } catch (...) {
        showError(Exception("Unknown error"));
    }
    return false;
}
