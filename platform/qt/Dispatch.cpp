// Calling a handler for the user's input, as the class library does: errors stop here, and the focus follows the tab order.
#include "platform/qt/Dispatch.h"

#include "platform/Forms.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace {

// A handler may disable the control that has the focus, and sometimes enable it again at
// once (a blank row of ListBox1). Qt moves the focus on as soon as the control is disabled,
// to whatever control is next at that moment, which may be one the handler is about to
// disable too. The class library's rule is simpler and is what the user expects: after the
// handler, the focus is where Tab would take it from the control now, or back on the
// control when it ends up enabled.
class FocusFollowsTabOrder {
public:
    FocusFollowsTabOrder() : m_focused(QApplication::focusWidget()) {}
    ~FocusFollowsTabOrder() {
        if (!m_focused)
            return;
        if (!m_focused->isEnabled())
            moveFocusOnFrom(m_focused);
        else if (m_focused->isVisible() && QApplication::focusWidget() != m_focused)
            m_focused->setFocus(Qt::OtherFocusReason);
    }
    FocusFollowsTabOrder(const FocusFollowsTabOrder&) = delete;
    FocusFollowsTabOrder& operator=(const FocusFollowsTabOrder&) = delete;

private:
    static void moveFocusOnFrom(QWidget* disabled) {
        for (QWidget* w = disabled->nextInFocusChain(); w && w != disabled; w = w->nextInFocusChain()) {
            if (w->window() == disabled->window() && w->isEnabled() && w->isVisible() &&
                (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
    }

    const QPointer<QWidget> m_focused;
};

void showError(const Exception& error) {
    if (Application)
        Application->ShowException(error);
}

} // namespace

void dispatchHandler(HandlerCall call) {
    if (!call.handler || !*call.handler)
        return;
    const FocusFollowsTabOrder focusAfterwards;
    try {
        (*call.handler)(call.sender);
    } catch (const Exception& error) {
        showError(error);
    } catch (const std::exception& error) {
        showError(Exception(error.what()));
    } catch (...) {
        showError(Exception("Unknown error"));
    }
}
