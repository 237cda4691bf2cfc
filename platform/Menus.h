// The popup menu of a control: items with a caption, a shortcut, an enabled state and a click event.
//
// A form owns its popup menus (TForm::AddPopupMenu); a control shows one when its PopupMenu
// is set: on the right button, the Menu key and Shift+F10, over the control, changing no
// selection and firing no click of the control; a disabled control opens its menu too, and
// OnPopup decides which items it offers there. OnPopup runs first, so that a handler can set
// the items' enabled states to the moment. A memo or an edit keeps its own editing menu and
// shows the popup's items after it, below a separator.
//
// An item's shortcut is shown beside its caption and works while the control has the focus:
// OnPopup runs, then the item's OnClick if the item is visible and enabled; else the key beeps.
#pragma once

#include "platform/Events.h"

#include <memory>
#include <string>
#include <vector>

class TMenuItem : public TObject {
public:
    explicit TMenuItem(std::string caption)
        : m_caption(std::move(caption)) {}

    // A caption of "-" makes the item a separator line. '&' marks the access key.
    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& caption) { m_caption = caption; }
    bool IsLine() const { return m_caption == "-"; }
    // The key as it is written on the item and read by the toolkit: "Ctrl+C", "Shift+F10",
    // "Del", "F1"; empty for none.
    const std::string& ShortCut() const { return m_shortCut; }
    void SetShortCut(const std::string& keys) { m_shortCut = keys; }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    // An item that is switched on and off shows its state as a check mark; a click only fires
    // OnClick, whose handler sets the new state.
    bool Checkable() const { return m_checkable; }
    void SetCheckable(bool checkable) { m_checkable = checkable; }
    bool Checked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    // The object name of the item's entry in the shown menu, for tests.
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    // Sender: this item.
    TNotifyEvent OnClick;

private:
    std::string m_caption;
    std::string m_shortCut;
    bool m_enabled = true;
    bool m_visible = true;
    bool m_checkable = false;
    bool m_checked = false;
    std::string m_name;
};

class TPopupMenu : public TObject {
public:
    explicit TPopupMenu(std::string name)
        : m_name(std::move(name)) {}
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    const std::string& Name() const { return m_name; }

    // Items live as long as the menu: they are added, shown, hidden and disabled, never removed.
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {}, const std::string& shortCut = {});
    TMenuItem* AddSeparator() { return Add("-"); }
    int Count() const { return static_cast<int>(m_items.size()); }
    // Raises EListError outside 0 .. Count() - 1.
    TMenuItem* Items(int index) const;

    // The control whose menu is opening or was shown last; nullptr before the first time.
    TObject* PopupComponent() const { return m_popupComponent; }
    void SetPopupComponent(TObject* component) { m_popupComponent = component; }
    // Where the menu opens, on the screen: at the mouse, or at the focused entry of a list when
    // the keyboard asked for it. The control's ScreenToClient and a list's ItemAtPos tell what
    // lies there. Set before OnPopup; the last place for a shortcut acted on without the menu.
    TPoint PopupPoint() const { return m_popupPoint; }
    void SetPopupPoint(TPoint point) { m_popupPoint = point; }

    // Before the menu is shown, and before an item's shortcut is acted on. Sender: this menu.
    // An error in it goes to the error box and the menu stays closed.
    TNotifyEvent OnPopup;

private:
    std::string m_name;
    std::vector<std::unique_ptr<TMenuItem>> m_items;
    TObject* m_popupComponent = nullptr;
    TPoint m_popupPoint;
};
