// Help with the hardest step, from the main window: what the parameter under the parameter
// lists' menu means, the examples of the principle under the result list's menu, and the
// reference window itself.
#pragma once

#include "windows/FurtherWindow.h"

class TForm7;
class TPopupMenu;
class TReferenceForm;

class ReferenceCommands {
public:
    // The menus are asked where they opened.
    ReferenceCommands(const TForm7& form, const TPopupMenu& parameterMenu, const TPopupMenu& resultMenu,
                      FurtherWindow<TReferenceForm>& window);

    // The parameter of the entry the parameter lists' menu was opened over; 0 for a filler
    // entry, a blank or none.
    int parameterAtMenu() const;
    // The principle of the result line the result list's menu was opened over, or of the
    // selected line when it was opened beside the lines; 0 for none.
    int principleAtMenu() const;

    void showParameterAtMenu();
    void showPrincipleAtMenu();
    void showWindow();

private:
    const TForm7& m_form;
    const TPopupMenu& m_parameterMenu;
    const TPopupMenu& m_resultMenu;
    FurtherWindow<TReferenceForm>& m_window;
};
