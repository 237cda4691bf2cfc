// Showing and hiding a control's widget without asking the window system where the mouse is.
#pragma once

class QWidget;

// QWidget::setVisible, for a widget inside a form. After a child widget is shown, Qt sends the
// enter and leave events of the mouse as if it had moved, and first asks the window system
// for the cursor's position (on X a round trip to the server). Where the form already knows
// the mouse to be elsewhere — in another control, which the widget does not overlap — the
// question has one answer: nothing is under the mouse that was not before, and no event is
// due. The widget is then shown as its form's own children are while the form itself is
// shown, when Qt does not ask. Anywhere else Qt asks as always.
void setWidgetVisible(QWidget& widget, bool visible);
