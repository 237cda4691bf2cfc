// The controls of a form: label, list box, memo, button, bevel and status bar.
#pragma once

#include "platform/Strings.h"

#include <functional>
#include <memory>
#include <string>

class TObject {
public:
    virtual ~TObject() = default;
};

// A click handler; the sender is the control that was clicked.
using TNotifyEvent = std::function<void(TObject* Sender)>;

struct ControlPeer;
struct ControlSpec;
class TForm;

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
    friend class TForm;
    TControl(std::string name, std::unique_ptr<ControlPeer> peer);
    ControlPeer& peer() const { return *m_peer; }

private:
    std::string m_name;
    std::unique_ptr<ControlPeer> m_peer;
};

class TLabel : public TControl {
public:
    std::string Caption() const;
    // The label sizes itself to its text.
    void SetCaption(const std::string& caption);

private:
    friend class TForm;
    TLabel(TForm& owner, const ControlSpec& settings);
};

class TButton : public TControl {
public:
    std::string Caption() const;
    // Fires for a mouse click, and for Space or Enter while the button has the focus.
    TNotifyEvent OnClick;

private:
    friend class TForm;
    TButton(TForm& owner, const ControlSpec& settings);
};

// A lowered frame drawn on the form.
class TBevel : public TControl {
private:
    friend class TForm;
    TBevel(TForm& owner, const ControlSpec& settings);
};

// One simple panel with a text.
class TStatusBar : public TControl {
public:
    std::string SimpleText() const;

private:
    friend class TForm;
    TStatusBar(TForm& owner, const ControlSpec& settings);
};

class TListBox : public TControl {
public:
    ~TListBox() override;
    TListBoxStrings& Items() { return *m_items; }
    const TListBoxStrings& Items() const { return *m_items; }
    bool MultiSelect() const;
    // The current entry: the selected one of a single-selection list, the one with the
    // focus of a multiple-selection list; -1 when there is none.
    int ItemIndex() const;
    // Makes the entry current (and selected); an index without an entry selects nothing.
    void SetItemIndex(int index);
    // The selection mark of one entry; a single-selection list refuses to set it.
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    // Fires when the user changes the selection, never for a change the program makes.
    TNotifyEvent OnClick;

private:
    friend class TForm;
    TListBox(TForm& owner, const ControlSpec& settings);
    ListBoxPeer& listPeer() const;

    std::unique_ptr<TListBoxStrings> m_items;
};

class TMemo : public TControl {
public:
    ~TMemo() override;
    TMemoStrings& Lines() { return *m_lines; }
    const TMemoStrings& Lines() const { return *m_lines; }
    void Clear() { m_lines->Clear(); }

private:
    friend class TForm;
    TMemo(TForm& owner, const ControlSpec& settings);
    MemoPeer& memoPeer() const;

    std::unique_ptr<TMemoStrings> m_lines;
};
