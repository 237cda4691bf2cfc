// The collection as the main window reaches it: the keys, the result list's two items, the pair shown.
#include "windows/CollectionCommands.h"

#include "text/Cp1251.h"
#include "ui/Unit7.h"
#include "windows/CollectionWindow.h"

CollectionCommands::CollectionCommands(TForm7& form, TPopupMenu& resultMenu)
    : m_form(form) {
    const auto add = [this](TObject*) { addShownPair(); };
    const auto open = [this](TObject*) { openWindow(); };
    resultMenu.AddSeparator();
    m_addItem = resultMenu.Add(cp1251::fromUtf8("Добавить в подборку"), add, "Ctrl+D");
    m_addItem->SetName("AddToCollectionItem");
    resultMenu.Add(cp1251::fromUtf8("Показать подборку"), open, "Ctrl+K")->SetName("ShowCollectionItem");
    // Whoever built the menu may set its items first.
    TNotifyEvent before = resultMenu.OnPopup;
    resultMenu.OnPopup = [this, before](TObject* sender) {
        if (before)
            before(sender);
        m_addItem->SetEnabled(shownPair(m_form).has_value());
    };
    form.AddShortCut("Ins", add);
    form.AddShortCut("Ctrl+D", add);
    form.AddShortCut("Ctrl+K", open);
    // The training memo would take Ctrl+K for itself (cut to the line's end).
    form.AddShortCut("Ctrl+K", open, *form.Memo1);
}

std::optional<data::Contradiction> CollectionCommands::shownPair(const TForm7& form) {
    if (!form.ListBox3->Visible() || form.ListBox3->Items().Count() == 0)
        return std::nullopt;
    // The worsening parameter's entry stays selected after its choice; a new row empties
    // the list and fills it anew with nothing selected.
    const int chosen = form.ListBox2->ItemIndex();
    if (chosen < 0 || data::parameterNumber(form.ListBox2->Items()[chosen]) != SelectedColumn)
        return std::nullopt;
    const data::Contradiction pair{SelectedRow, SelectedColumn};
    if (data::checkPair(pair) != data::PairCheck::Collectable)
        return std::nullopt;
    return pair;
}

void CollectionCommands::addShownPair() {
    if (const std::optional<data::Contradiction> pair = shownPair(m_form))
        windowMade().addPair(*pair);
}

void CollectionCommands::openWindow() {
    windowMade().open();
}

TCollectionWindow& CollectionCommands::windowMade() {
    if (!m_window) {
        Application->CreateForm(m_window);
        m_window->lookUpIn(m_form);
    }
    return *m_window;
}
