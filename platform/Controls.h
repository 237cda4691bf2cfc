// The controls of a form: label, list box, memo, button, bevel, status bar, edit and combo box, over their
// peers.
#pragma once

#include "platform/Events.h"
#include "platform/Peers.h"
#include "platform/Strings.h"

#include <memory>
#include <string>

struct ControlSpec;
class TPopupMenu;

class TControl : public TObject {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    const std::string& Name() const { return m_name; }
    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Focused() const;
    void SetFocus();
    // The menu of the right button, the Menu key and Shift+F10 (Menus.h); nullptr for none.
    // It must be a menu of the control's own form.
    TPopupMenu* PopupMenu() const { return m_popupMenu; }
    void SetPopupMenu(TPopupMenu* menu);
    // A point on the screen in the control's client area (a list's or a memo's visible area).
    TPoint ScreenToClient(TPoint screenPoint) const;

protected:
    TControl(std::string name, std::unique_ptr<ControlPeer> peer);
    ControlPeer& peer() const { return *m_peer; }

private:
    // The form adds the keys that work while the control has the focus.
    friend class TForm;

    std::string m_name;
    std::unique_ptr<ControlPeer> m_peer;
    TPopupMenu* m_popupMenu = nullptr;
};

// Each control is made by its form, from its stored settings, over the form's peer.

class TLabel : public TControl {
public:
    TLabel(FormPeer& form, const ControlSpec& settings);
    std::string Caption() const;
    // The label sizes itself to its text; a label that wraps keeps its stored bounds.
    void SetCaption(const std::string& caption);

private:
    LabelPeer& labelPeer() const;
};

class TButton : public TControl {
public:
    TButton(FormPeer& form, const ControlSpec& settings);
    std::string Caption() const;
    // Fires for a mouse click, and for Space or Enter while the button has the focus.
    TNotifyEvent OnClick;
};

// A lowered frame drawn on the form.
class TBevel : public TControl {
public:
    TBevel(FormPeer& form, const ControlSpec& settings);
};

// One simple panel with a text.
class TStatusBar : public TControl {
public:
    TStatusBar(FormPeer& form, const ControlSpec& settings);
    std::string SimpleText() const;
    void SetSimpleText(const std::string& text);
};

class TListBox : public TControl {
public:
    TListBox(FormPeer& form, const ControlSpec& settings);
    TListBoxStrings& Items() { return m_items; }
    const TListBoxStrings& Items() const { return m_items; }
    bool MultiSelect() const { return m_multiSelect; }
    // The current entry: the selected one of a single-selection list, the one with the
    // focus of a multiple-selection list; -1 when there is none.
    int ItemIndex() const;
    // Makes the entry current (and selected); an index without an entry selects nothing.
    void SetItemIndex(int index);
    // The selection mark of one entry; a single-selection list refuses to set it.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // The entry at a point of the client area. Below the last entry: -1 when `existing`,
    // else Count(); beside or above every entry: -1.
    int ItemAtPos(TPoint clientPoint, bool existing) const;
    // The width in pixels that shows each of the entries whole in the list's font, its frame and
    // scroll bar included.
    int WidthToShow(const std::vector<std::string>& entries) const;
    // Fires when the user changes the selection with the mouse or the keyboard, and for a
    // left click on an entry or Space on the focused one even where no mark changes; never
    // for a right click, nor for a change the program makes.
    TNotifyEvent OnClick;
    // Fires for a double click with the left button on an entry, after the click it makes.
    TNotifyEvent OnDblClick;

private:
    ListBoxPeer& listPeer() const;

    bool m_multiSelect;
    TListBoxStrings m_items;
};

// Read-only, it is the view for long texts: it wraps at its width and scrolls.
class TMemo : public TControl {
public:
    TMemo(FormPeer& form, const ControlSpec& settings);
    TMemoStrings& Lines() { return m_lines; }
    const TMemoStrings& Lines() const { return m_lines; }
    void Clear() { m_lines.Clear(); }
    // Marks the words a search found, in place of the ones marked before, until the lines change;
    // stretches outside the text are left out.
    void SetHighlights(const std::vector<TTextSpan>& spans);
    // Makes the stretches links, in place of the ones before, until the lines change: drawn as
    // links, with a hand for the mouse pointer over them; stretches outside the text are left out.
    void SetLinks(const std::vector<TTextSpan>& spans);
    // Fires for a left click on a link (a press and release on it, not a selection's drag), and for
    // Enter on a link that Tab or Shift+Tab selected inside the text, or with the cursor inside one.
    TNotifyEvent OnLinkClick;
    // The index of the link the last OnLinkClick was for, among those given to SetLinks.
    int ClickedLink() const;

private:
    TMemoStrings m_lines;
};

// A one-line text field.
class TEdit : public TControl {
public:
    TEdit(FormPeer& form, const ControlSpec& settings);
    std::string Text() const;
    void SetText(const std::string& text);
    // Fires for each edit the user makes, never for SetText.
    TNotifyEvent OnChange;
    // Fires when the user is done with the text: Enter, or the focus leaving the field for
    // another control or window (a popup menu over it does not count).
    TNotifyEvent OnExit;

private:
    EditPeer& editPeer() const;
};

// A drop-down list of items to choose one from (the user cannot type a text of their own).
class TComboBox : public TControl {
public:
    TComboBox(FormPeer& form, const ControlSpec& settings);
    TListBoxStrings& Items() { return m_items; }
    const TListBoxStrings& Items() const { return m_items; }
    // The chosen item, -1 for none; filling the items chooses none.
    int ItemIndex() const;
    // An index without an item chooses none.
    void SetItemIndex(int index);
    // Fires when the user chooses another item, never for a change the program makes.
    TNotifyEvent OnChange;

private:
    ComboBoxPeer& comboPeer() const;

    TListBoxStrings m_items;
};
