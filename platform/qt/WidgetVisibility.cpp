// Showing and hiding a control's widget without asking the window system where the mouse is.
#include "platform/qt/WidgetVisibility.h"

#include <QWidget>

namespace {

// QWidget keeps its QWidgetData private, though its inline members read it; an explicit
// instantiation may name the private member. The layout of QWidgetData is part of Qt 6's
// binary interface.
using WidgetDataMember = QWidgetData* QWidget::*;
WidgetDataMember widgetData();
template <WidgetDataMember Member> struct WidgetDataOf {
    friend WidgetDataMember widgetData() { return Member; }
};
template struct WidgetDataOf<&QWidget::data>;

// Whether the mouse is in another child of the form, one that does not overlap `widget`: each
// child knows from its enter and leave events whether the mouse is in it.
bool mouseElsewhereInForm(const QWidget& widget, const QWidget& form) {
    for (const QObject* object : form.children()) {
        if (!object->isWidgetType() || object == &widget)
            continue;
        const auto* child = static_cast<const QWidget*>(object);
        if (child->isVisible() && child->underMouse() && !child->isWindow())
            return !child->geometry().intersects(widget.geometry());
    }
    return false;
}

} // namespace

void setWidgetVisible(QWidget& widget, bool visible) {
    QWidget* form = widget.parentWidget();
    // Hiding asks only when the widget itself had the mouse's last event. Only a control placed
    // straight on a window without a layout is shown so: nothing else of the window looks at
    // the window's showing while the control is shown.
    if (!visible || widget.isWindow() || !form || !form->isWindow() || !form->isVisible() ||
        widget.isVisible() || form->layout() || !mouseElsewhereInForm(widget, *form)) {
        widget.setVisible(visible);
        return;
    }
    QWidgetData& formData = *(form->*widgetData());
    const bool wasInShow = formData.in_show;
    formData.in_show = true;
    widget.setVisible(true);
    formData.in_show = wasInShow;
}
