// The popup menu's items, kept here; the toolkit builds its menu from them each time it opens.
#include "platform/Menus.h"

#include "platform/Errors.h"

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick, const std::string& shortCut) {
    m_items.push_back(std::make_unique<TMenuItem>(caption));
    TMenuItem* item = m_items.back().get();
    item->OnClick = std::move(onClick);
    item->SetShortCut(shortCut);
    return item;
}

TMenuItem* TPopupMenu::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(index);
    return m_items[static_cast<std::size_t>(index)].get();
}
