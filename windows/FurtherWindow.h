// A further window made on first use, then shown again as it was left.
#pragma once

#include "platform/Forms.h"

template <class Form> class FurtherWindow {
public:
    // The window, made the first time it is asked for.
    Form& made() {
        if (!m_form)
            Application->CreateForm(m_form);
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
};
