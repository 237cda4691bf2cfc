// The controls of a form: label, list box, memo, button, bevel and status bar, over their peers.
#pragma once

#include "platform/Events.h"
#include "platform/Peers.h"
#include "platform/Strings.h"

#include <memory>
#include <string>

struct ControlSpec;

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

protected:
    TControl(std::string name, std::unique_ptr<ControlPeer> peer);
    ControlPeer& peer() const { return *m_peer; }

private:
    std::string m_name;
    std::unique_ptr<ControlPeer> m_peer;
};

// Each control is made by its form, from its stored settings, over the form's peer.

class TLabel : public TControl {
public:
    TLabel(FormPeer& form, const ControlSpec& settings);
    std::string Caption() const;
    // The label sizes itself to its text.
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
    // Fires when the user changes the selection with the mouse or the keyboard, and for a
    // left click on an entry or Space on the focused one even where no mark changes; never
    // for a right click, nor for a change the program makes.
    TNotifyEvent OnClick;

private:
    ListBoxPeer& listPeer() const;

    bool m_multiSelect;
    TListBoxStrings m_items;
};

class TMemo : public TControl {
public:
    TMemo(FormPeer& form, const ControlSpec& settings);
    TMemoStrings& Lines() { return m_lines; }
    const TMemoStrings& Lines() const { return m_lines; }
    void Clear() { m_lines.Clear(); }

private:
    TMemoStrings m_lines;
};
