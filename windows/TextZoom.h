// The size of a further window's text: Ctrl+Plus, Ctrl+Minus and Ctrl+0 in any further window,
// kept for each window between sessions (store/WindowPlaces).
//
// Made with the window (FurtherWindow), it gives the window the size kept for it and binds the
// keys of its table of actions; the help lists them from the same table. The lists and memos
// follow it; labels, buttons and fields keep the window's layout.
#pragma once

#include "windows/Actions.h"

#include <vector>

namespace textzoom {

// The steps the keys go through, in percent; the usual size, 100, among them.
const std::vector<int>& steps();
// The next step above or below the size (a size between steps goes to the neighbouring one);
// the size itself at either end.
int larger(int percent);
int smaller(int percent);

} // namespace textzoom

class TextZoom {
public:
    explicit TextZoom(TForm& form);
    TextZoom(const TextZoom&) = delete;
    TextZoom& operator=(const TextZoom&) = delete;

    static const std::vector<ActionRow<TextZoom>>& actions();

    int percent() const { return m_form.TextZoom(); }
    // Shows the window's text at that size and keeps it for the window.
    void zoomTo(int percent);

private:
    TForm& m_form;
};
