// A further window made on first use, then shown again as it was left.
#pragma once

#include "platform/Forms.h"
#include "windows/TextZoom.h"

#include <memory>

// The stored form of a further window: its object name, caption, place and client size, with
// what every further window shares: the main window's font, a size the user may change (the
// stored one is its least), Esc to close it. FurtherWindow adds the size of its text (TextZoom).
inline FormSpec furtherFormSpec(const char* name, const char* caption, int left, int top, int width,
                                int height) {
    FormSpec form;
    form.name = name;
    form.caption = caption;
    form.left = left, form.top = top;
    form.clientWidth = width, form.clientHeight = height;
    form.font = {11, TColor::WindowText};
    form.sizeable = true;
    form.closeOnEscape = true;
    return form;
}

template <class Form> class FurtherWindow {
public:
    // The window, made the first time it is asked for, its text at the size kept for it.
    Form& made() {
        if (!m_form) {
            Application->CreateForm(m_form);
            m_zoom = std::make_unique<TextZoom>(*m_form);
        }
        return *m_form;
    }
    // Shows the window, brought to the front and active; made first when needed.
    Form& show() {
        Form& form = made();
        form.Show();
        return form;
    }
    // nullptr until the window is first made.
    Form* form() const { return m_form; }

private:
    Form* m_form = nullptr;
    // Its keys are bound to the window, which the application owns; nothing here touches the
    // window as it goes.
    std::unique_ptr<TextZoom> m_zoom;
};
