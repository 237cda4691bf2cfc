// The objects of the class library, and the handlers that the user's input fires.
#pragma once

#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

// A point in pixels: on the screen, or in a control's client area (a list's entries, a memo's text).
struct TPoint {
    int X = 0;
    int Y = 0;
};

// A stretch of one line of a memo's text: `length` characters from the one at `start`.
struct TTextSpan {
    int line = 0;
    int start = 0;
    int length = 0;
};

// A click handler; the sender is the control that was clicked.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A handler as the toolkit calls it for the user's input: the control's OnClick as it is at
// the time of the input, with the control as sender.
struct HandlerCall {
    const TNotifyEvent* handler;
    TObject* sender;
};
