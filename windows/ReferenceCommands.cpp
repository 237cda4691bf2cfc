// Help with the hardest step, from the main window.
#include "windows/ReferenceCommands.h"

#include "data/Lookup.h"
#include "platform/Forms.h"
#include "ui/Unit7.h"
#include "windows/ReferenceForm.h"

namespace {

// The entry under the point where the menu opened: the mouse, or the focused entry for a key.
int entryAtMenu(const TPopupMenu& menu, const TListBox& list) {
    // The popup point is in screen coordinates and must be made relative to the list first. With
    // `true`, a point below the last entry gives -1 instead of a position past the end, which both
    // callers test for.
    return list.ItemAtPos(list.ScreenToClient(menu.PopupPoint()), true);
}

} // namespace

ReferenceCommands::ReferenceCommands(const TForm7& form, const TPopupMenu& parameterMenu,
                                     const TPopupMenu& resultMenu, FurtherWindow<TReferenceForm>& window)
    : m_form(form),
      m_parameterMenu(parameterMenu),
      m_resultMenu(resultMenu),
      m_window(window) {}

int ReferenceCommands::parameterAtMenu() const {
    // This menu serves more than one list, so the list is taken from the component it opened on;
    // the cast gives null for another kind of control, and also for none.
    const auto* list = dynamic_cast<const TListBox*>(m_parameterMenu.PopupComponent());
    if (!list)
        return 0;
    const int entry = entryAtMenu(m_parameterMenu, *list);
    if (entry < 0)
        return 0;
    // The number is read from the entry's text, not from its position, and one outside 1 to
    // kParameterCount becomes 0, the value callers take as "no parameter".
    const int parameter = data::parameterNumber(list->Items()[entry]);
    return parameter >= 1 && parameter <= data::kParameterCount ? parameter : 0;
}

int ReferenceCommands::principleAtMenu() const {
    const TListBox& list = *m_form.ListBox3;
    if (!list.Enabled())
        return 0;
    // A menu opened beside the lines gives -1 here, and the selected line stands in for it.
    int line = entryAtMenu(m_resultMenu, list);
    if (line < 0)
        line = list.ItemIndex();
    const int principle = data::principleOfLine(list.Items(), line);
    return principle >= 1 && principle <= data::kPrincipleCount ? principle : 0;
}

void ReferenceCommands::showParameterAtMenu() {
    // 0 counts as false, so with no parameter under the menu the reference window is not even
    // asked for.
    if (const int parameter = parameterAtMenu())
        m_window.made().showParameter(parameter);
}

void ReferenceCommands::showPrincipleAtMenu() {
    if (const int principle = principleAtMenu())
        m_window.made().showPrinciple(principle);
}

void ReferenceCommands::showWindow() {
    m_window.show();
}
