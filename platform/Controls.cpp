// The controls of a form: what they keep and check themselves, and what they leave to their peers.
#include "platform/Controls.h"

#include "platform/Errors.h"
#include "platform/StoredForm.h"
#include "text/Cp1251.h"

// --- TControl ------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<ControlPeer> peer)
    : m_name(std::move(name)),
      m_peer(std::move(peer)) {}

// The derived control, with its event fields, is already gone when m_peer is destroyed here, so a
// peer must not call a handler from its destructor. The popup menu is held by a plain pointer and
// is not deleted with the control.
TControl::~TControl() = default;

bool TControl::Visible() const {
    return m_peer->visible();
}

void TControl::SetVisible(bool visible) {
    // The peer holds the state and the control keeps no copy, so it is asked first and called only
    // for a change. Setting the same value twice reaches it once.
    if (Visible() != visible)
        m_peer->setVisible(visible);
}

bool TControl::Enabled() const {
    return m_peer->enabled();
}

void TControl::SetEnabled(bool enabled) {
    if (Enabled() != enabled)
        m_peer->setEnabled(enabled);
}

bool TControl::Focused() const {
    return m_peer->focused();
}

void TControl::SetFocus() {
    m_peer->setFocus();
}

// The control keeps the pointer for PopupMenu() and does not own the menu. The peer is given the
// control too, and nullptr goes to it like any menu.
void TControl::SetPopupMenu(TPopupMenu* menu) {
    m_popupMenu = menu;
    m_peer->setPopupMenu(menu, this);
}

TPoint TControl::ScreenToClient(TPoint screenPoint) const {
    return m_peer->screenToClient(screenPoint);
}

// --- TLabel --------------------------------------------------------------------------------

TLabel::TLabel(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeLabel(settings)) {
    // Stored settings are UTF-8, while captions on the program's side are Windows-1251. SetCaption
    // does not convert, so its callers must pass Windows-1251.
    SetCaption(cp1251::fromUtf8(settings.text));
}

// The cast is unchecked. It holds because the constructor gives TControl a peer from makeLabel and
// m_peer is not replaced afterwards; the other controls' casts rest on the same rule.
LabelPeer& TLabel::labelPeer() const {
    return static_cast<LabelPeer&>(peer());
}

std::string TLabel::Caption() const {
    return labelPeer().caption();
}

void TLabel::SetCaption(const std::string& caption) {
    labelPeer().setCaption(caption);
}

// --- TButton -------------------------------------------------------------------------------

TButton::TButton(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeButton(settings)) {
    // The peer gets the address of OnClick, not its present value, so a handler assigned after
    // construction is still found. The control must therefore stay at one address, which the
    // deleted copying in TControl ensures.
    static_cast<ButtonPeer&>(peer()).setClickHandler({&OnClick, this});
}

std::string TButton::Caption() const {
    return static_cast<ButtonPeer&>(peer()).caption();
}

// --- TBevel --------------------------------------------------------------------------------

TBevel::TBevel(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeBevel(settings)) {}

// --- TStatusBar ----------------------------------------------------------------------------

TStatusBar::TStatusBar(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeStatusBar(settings)) {}

std::string TStatusBar::SimpleText() const {
    return static_cast<StatusBarPeer&>(peer()).simpleText();
}

void TStatusBar::SetSimpleText(const std::string& text) {
    static_cast<StatusBarPeer&>(peer()).setSimpleText(text);
}

// --- TListBox ------------------------------------------------------------------------------

TListBox::TListBox(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeListBox(settings)),
      m_multiSelect(settings.multiSelect),
      m_items(listPeer()) {
    listPeer().setClickHandler({&OnClick, this});
    listPeer().setDoubleClickHandler({&OnDblClick, this});
}

ListBoxPeer& TListBox::listPeer() const {
    return static_cast<ListBoxPeer&>(peer());
}

int TListBox::ItemAtPos(TPoint clientPoint, bool existing) const {
    const int entry = listPeer().itemAt(clientPoint);
    // With 3 entries and a point below the last, itemAt gives a negative index: it is returned as
    // it is when `existing`, otherwise belowLastItem turns it into 3.
    if (entry >= 0 || existing)
        return entry;
    return listPeer().belowLastItem(clientPoint) ? m_items.Count() : -1;
}

int TListBox::WidthToShow(const std::vector<std::string>& entries) const {
    return listPeer().widthToShow(entries);
}

int TListBox::ItemIndex() const {
    return listPeer().itemIndex();
}

void TListBox::SetItemIndex(int index) {
    if (index == ItemIndex())
        return;
    // Any index that names no entry but -1 selects nothing, and says nothing.
    if ((index >= 0 && index < m_items.Count()) || index == -1)
        listPeer().setItemIndex(index);
}

bool TListBox::Selected(int index) const {
    // -1 raises as well, so check ItemIndex() before passing it here. In an empty list no index is
    // accepted.
    if (index < 0 || index >= m_items.Count())
        throw EListError(index);
    return listPeer().selected(index);
}

void TListBox::SetSelected(int index, bool selected) {
    // A single-selection list raises even for a valid index; its selection is set through
    // SetItemIndex.
    if (!MultiSelect() || index < 0 || index >= m_items.Count())
        throw EListError(index);
    listPeer().setSelected(index, selected);
}

// --- TMemo ---------------------------------------------------------------------------------

TMemo::TMemo(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeMemo(settings)),
      m_lines(static_cast<MemoPeer&>(peer())) {
    static_cast<MemoPeer&>(peer()).setLinkHandler({&OnLinkClick, this});
}

void TMemo::SetHighlights(const std::vector<TTextSpan>& spans) {
    static_cast<MemoPeer&>(peer()).setHighlights(spans);
}

void TMemo::SetLinks(const std::vector<TTextSpan>& spans) {
    static_cast<MemoPeer&>(peer()).setLinks(spans);
}

int TMemo::ClickedLink() const {
    return static_cast<MemoPeer&>(peer()).clickedLink();
}

// --- TEdit ---------------------------------------------------------------------------------

TEdit::TEdit(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeEdit(settings)) {
    // The text is set before the change handler is installed, so filling in the stored text cannot
    // fire OnChange.
    editPeer().setText(cp1251::fromUtf8(settings.text));
    editPeer().setChangeHandler({&OnChange, this});
    editPeer().setExitHandler({&OnExit, this});
}

EditPeer& TEdit::editPeer() const {
    return static_cast<EditPeer&>(peer());
}

std::string TEdit::Text() const {
    return editPeer().text();
}

void TEdit::SetText(const std::string& text) {
    // Nothing here holds back the change handler, so the peer itself must not report a text set by
    // the program.
    editPeer().setText(text);
}

// --- TComboBox -----------------------------------------------------------------------------

TComboBox::TComboBox(FormPeer& form, const ControlSpec& settings)
    : TControl(settings.name, form.makeComboBox(settings)),
      m_items(comboPeer()) {
    comboPeer().setChangeHandler({&OnChange, this});
}

ComboBoxPeer& TComboBox::comboPeer() const {
    return static_cast<ComboBoxPeer&>(peer());
}

int TComboBox::ItemIndex() const {
    return comboPeer().itemIndex();
}

void TComboBox::SetItemIndex(int index) {
    // Unlike TListBox, which ignores a bad index, this clears the choice: with 3 items, 5 becomes
    // -1.
    comboPeer().setItemIndex(index >= 0 && index < m_items.Count() ? index : -1);
}
