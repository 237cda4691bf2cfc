/*
 * Connects the main window's lists to the reference window through menu items and F2. Each item
 * looks up the number under the menu twice, on opening to set its own state and on the click to
 * act, through the same method, so the two agree; 0 stands for nothing to show. The handlers hold
 * this object's address, so it has to outlive the menus' use.
 */
#include "windows/ReferenceMenu.h"

#include "data/Lookup.h"
#include "platform/Forms.h"
#include "text/Cp1251.h"
#include "ui/Unit7.h"
#include "windows/ReferenceWindow.h"

namespace {

// The entry under the point where the menu opened: the mouse, or the focused entry for a key.
int entryAtMenu(const TPopupMenu& menu, const TListBox& list) {
    return list.ItemAtPos(list.ScreenToClient(menu.PopupPoint()), true);
}

} // namespace

ReferenceMenu::ReferenceMenu(TForm7& form, TPopupMenu& resultMenu, ReferenceWindow& window)
    : m_form(form),
      m_window(window),
      m_parameterMenu(form.AddPopupMenu("ParameterMenu")),
      m_resultMenu(resultMenu) {
    m_whatItMeans = m_parameterMenu->Add(cp1251::fromUtf8("Что означает этот показатель?"), [this](TObject*) {
        if (const int parameter = parameterAtMenu())
            m_window.showParameter(parameter);
    });
    m_whatItMeans->SetName("whatItMeans");
    m_parameterMenu->OnPopup = [this](TObject*) { m_whatItMeans->SetEnabled(parameterAtMenu() > 0); };
    // The lists keep their state: a disabled list opens its menu all the same.
    form.ListBox1->SetPopupMenu(m_parameterMenu);
    form.ListBox2->SetPopupMenu(m_parameterMenu);

    resultMenu.AddSeparator();
    m_examples = resultMenu.Add(cp1251::fromUtf8("Примеры применения"), [this](TObject*) {
        if (const int principle = principleAtMenu())
            m_window.showPrinciple(principle);
    });
    m_examples->SetName("principleExamples");
    // After the items that came before: their states are set first.
    resultMenu.OnPopup = [this, before = resultMenu.OnPopup](TObject* sender) {
        if (before)
            before(sender);
        m_examples->SetEnabled(principleAtMenu() > 0);
    };

    form.AddShortCut("F2", [this](TObject*) { m_window.show(); });
}

int ReferenceMenu::parameterAtMenu() const {
    // One menu serves both parameter lists, so the list is taken from the component it opened on;
    // the cast gives null for anything else.
    const auto* list = dynamic_cast<const TListBox*>(m_parameterMenu->PopupComponent());
    if (!list)
        return 0;
    const int entry = entryAtMenu(*m_parameterMenu, *list);
    if (entry < 0)
        return 0;
    const int parameter = data::parameterNumber(list->Items()[entry]);
    return parameter >= 1 && parameter <= data::kParameterCount ? parameter : 0;
}

int ReferenceMenu::principleAtMenu() const {
    const TListBox& list = *m_form.ListBox3;
    if (!list.Enabled())
        return 0;
    int line = entryAtMenu(m_resultMenu, list);
    // ItemAtPos gives -1 beside the lines, as with a menu opened in the empty space below them;
    // the selected line then stands in.
    if (line < 0)
        line = list.ItemIndex();
    const int principle = data::principleOfLine(list.Items(), line);
    return principle >= 1 && principle <= data::kPrincipleCount ? principle : 0;
}
