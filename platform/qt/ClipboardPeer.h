// Whether the system's clipboard answers: asked before any paste, since Qt waits for an owner
// that does not answer twice five seconds, with every window frozen.
#pragma once

#include <chrono>

enum class ClipboardSelection { Clipboard, Primary };

// How long a paste waits for the clipboard's owner before it gives up.
constexpr std::chrono::milliseconds kClipboardAnswerBound{1000};

// True when the text can be asked for without a long wait: no owner, this program the owner, a
// platform other than X11, or an owner that answers within the bound. Only on X11 is the owner
// asked, on a connection of its own so that no event of the program's is taken.
bool clipboardAnswers(ClipboardSelection selection);

// The X display the program was started on (its -display option), null for $DISPLAY.
void setClipboardDisplay(const char* display);
