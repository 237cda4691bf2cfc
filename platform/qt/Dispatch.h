// Calling a handler for the user's input, as the class library does: errors stop here, and the focus follows
// the tab order.
#pragma once

#include "platform/Events.h"

class QWidget;

// Runs the handler, if the control has one. An error that leaves it goes to the
// application's error display and never further: no exception crosses Qt's event loop.
// False when the handler raised.
bool dispatchHandler(HandlerCall call);

// Gives the widget the focus as the program asks for it (TControl::SetFocus): a handler that
// moves the focus so keeps it there, where the focus otherwise returns to the control the
// user left.
void giveFocus(QWidget& widget);
