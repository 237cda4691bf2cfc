// Help with the hardest step, from the main window: "Что означает этот показатель?" on the two
// parameter lists, "Примеры применения" on the result list, and F2 for the reference window.
#pragma once

class TForm7;
class TListBox;
class TMenuItem;
class TPopupMenu;
class ReferenceWindow;

class ReferenceMenu {
public:
    // Adds the parameter lists' menu, the result list's last item (after a separator) and F2.
    ReferenceMenu(TForm7& form, TPopupMenu& resultMenu, ReferenceWindow& window);

    // The parameter of the entry the parameter lists' menu was opened over; 0 for a filler
    // entry, a blank or none.
    int parameterAtMenu() const;
    // The principle of the result line the result list's menu was opened over, or of the
    // selected line when it was opened beside the lines; 0 for none.
    int principleAtMenu() const;

private:
    TForm7& m_form;
    ReferenceWindow& m_window;
    TPopupMenu* m_parameterMenu;
    TPopupMenu& m_resultMenu;
    TMenuItem* m_whatItMeans;
    TMenuItem* m_examples;
};
