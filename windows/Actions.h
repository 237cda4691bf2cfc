// The actions of a window: one table of rows (name, caption, keys, enabled-when, handler) from
// which its popup menus, its keys and the help's list of keys are built.
//
// A key acts wherever its window is active and its target can be seen; when the row is not
// enabled at that moment the key gives the usual beep instead of doing nothing. A menu's items
// are enabled (and checked) as their rows say each time it opens, by one OnPopup the table sets.
#pragma once

#include "platform/Forms.h"
#include "windows/Texts.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

template <class Owner> struct ActionRow {
    const char* name;              // the menu item's object name; menus and the help name the row by it
    texts::Text caption;           // on the menu item and in the help
    std::vector<const char*> keys; // as the toolkit reads them ("Ctrl+C", "Ins"), in the help's order
    int menuKey;                   // the key written on the menu item; -1 for none
    bool (*enabled)(const Owner&); // nullptr: always
    void (*act)(Owner&);
    const char* menuHelp; // the help's words for the menu item, UTF-8; nullptr when not listed
    const char* keyHelp;  // the help's words in its list of keys, UTF-8; nullptr when not listed
    bool overText;        // the key beats the window's text field's own use of it (Ctrl+K)
    // For an item that is switched on and off: whether it is on now; nullptr for a plain item.
    bool (*checked)(const Owner&) = nullptr;
};

namespace actions {

// The key as the help and the README write it: "Ins" is "Insert", "Del" is "Delete", "Ctrl++" is
// "Ctrl+Plus".
std::string keyName(const std::string& key);

template <class Owner> bool enabled(const ActionRow<Owner>& row, const Owner& owner) {
    return !row.enabled || row.enabled(owner);
}

template <class Owner>
const ActionRow<Owner>& find(const std::vector<ActionRow<Owner>>& rows, const char* name) {
    for (const ActionRow<Owner>& row : rows)
        if (std::string(row.name) == name)
            return row;
    throw Exception(std::string("No action ") + name);
}

// Acts when the row is enabled, else beeps.
template <class Owner> void run(const ActionRow<Owner>& row, Owner& owner) {
    if (enabled(row, owner))
        row.act(owner);
    else
        Application->Beep();
}

// Adds the named rows to the menu in that order ("-" for a line) and sets the menu's OnPopup.
template <class Owner>
void fillMenu(TPopupMenu& menu, const std::vector<ActionRow<Owner>>& rows, Owner& owner,
              const std::vector<const char*>& names) {
    std::vector<std::pair<TMenuItem*, const ActionRow<Owner>*>> items;
    for (const char* name : names) {
        if (std::string(name) == "-") {
            menu.AddSeparator();
            continue;
        }
        const ActionRow<Owner>& row = find(rows, name);
        TMenuItem* item = menu.Add(
            texts::text(row.caption), [&row, &owner](TObject*) { run(row, owner); },
            row.menuKey >= 0 ? row.keys.at(static_cast<std::size_t>(row.menuKey)) : "");
        item->SetName(row.name);
        item->SetCheckable(row.checked != nullptr);
        items.emplace_back(item, &row);
    }
    menu.OnPopup = [items, &owner](TObject*) {
        for (const auto& [item, row] : items) {
            item->SetEnabled(enabled(*row, owner));
            if (row->checked)
                item->SetChecked(row->checked(owner));
        }
    };
}

// Binds the keys of the named rows (of every row when none are named) on the form.
template <class Owner>
void bindKeys(TForm& form, const std::vector<ActionRow<Owner>>& rows, Owner& owner,
              TControl* textField = nullptr, std::initializer_list<const char*> names = {}) {
    for (const ActionRow<Owner>& row : rows) {
        if (names.size() > 0 && std::none_of(names.begin(), names.end(),
                                             [&](const char* name) { return std::string(name) == row.name; }))
            continue;
        for (const char* key : row.keys) {
            form.AddShortCut(key, [&row, &owner](TObject*) { run(row, owner); });
            if (row.overText && textField)
                form.AddShortCut(key, [&row, &owner](TObject*) { run(row, owner); }, *textField);
        }
    }
}

// "Insert, Ctrl+D" (separator ", ") or "Insert или Ctrl+D"; UTF-8.
template <class Owner> std::string keysText(const ActionRow<Owner>& row, const char* separator) {
    std::string text;
    for (const char* key : row.keys)
        text += (text.empty() ? "" : separator) + keyName(key);
    return text;
}

} // namespace actions
