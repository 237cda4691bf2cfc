// The application object and the form: building a form from its stored form, and the forms' lifetime.
#include "platform/Forms.h"

#include "platform/Peers.h"
#include "text/Text.h"

// Builds forms from their stored descriptions and hands later calls on to the toolkit's peers. A
// form gets its own peer first, then its controls over that peer, and last the tab order and
// splitters, which need the controls to exist. The application object owns the forms in order of
// creation, so the front one is the main form and teardown runs from the back. A form can be made
// only while Application points to an object that has its peer.
TApplication* Application = nullptr;

// --- TForm ---------------------------------------------------------------------------------

namespace {

// Runs in the constructor's initializer list, so the form passed on has its name but no controls
// yet, and a missing toolkit raises before anything uses the peer.
std::unique_ptr<FormPeer> formPeerFor(TForm& form, const FormSpec& stored, ApplicationPeer* toolkit) {
    if (!toolkit)
        throw Exception("Form " + stored.name + " made before the application object");
    return toolkit->makeForm(form, stored);
}

// The stored items of a list box or lines of a memo, converted once, as the form is built: the
// whole text in one pass, then split (a line break is the same byte in both encodings).
std::vector<std::string> storedLines(std::string_view utf8Text) {
    return text::splitLines(cp1251::fromUtf8(utf8Text));
}

} // namespace

TForm::TForm(const FormSpec& stored)
    : m_name(stored.name),
      m_peer(formPeerFor(*this, stored, Application ? Application->m_peer.get() : nullptr)) {
    for (const ControlSpec& settings : stored.controls)
        m_controls.push_back(makeControl(settings));
    m_peer->applyTabOrder();
    for (const SplitterSpec& splitter : stored.splitters)
        m_peer->addSplitter(splitter);
    // The peer gets the address of OnClose, not a copy, so a handler assigned after construction
    // still fires.
    m_peer->setCloseHandler({&OnClose, this});
}

std::unique_ptr<TControl> TForm::makeControl(const ControlSpec& settings) {
    switch (settings.controlClass) {
    case ControlClass::Label:
        return std::make_unique<TLabel>(*m_peer, settings);
    case ControlClass::Button:
        return std::make_unique<TButton>(*m_peer, settings);
    case ControlClass::Bevel:
        return std::make_unique<TBevel>(*m_peer, settings);
    case ControlClass::StatusBar:
        return std::make_unique<TStatusBar>(*m_peer, settings);
    case ControlClass::ListBox: {
        auto list = std::make_unique<TListBox>(*m_peer, settings);
        if (!settings.lines.empty())
            list->Items().Assign(storedLines(settings.lines));
        return list;
    }
    case ControlClass::Memo: {
        auto memo = std::make_unique<TMemo>(*m_peer, settings);
        if (!settings.lines.empty())
            memo->Lines().Assign(storedLines(settings.lines));
        return memo;
    }
    case ControlClass::Edit:
        return std::make_unique<TEdit>(*m_peer, settings);
    case ControlClass::ComboBox: {
        auto combo = std::make_unique<TComboBox>(*m_peer, settings);
        if (!settings.lines.empty())
            combo->Items().Assign(storedLines(settings.lines));
        return combo;
    }
    }
    // Reached only when controlClass matches no case; the error leaves the TForm constructor, so
    // no form comes into being.
    throw Exception("Control " + settings.name + " is of no known class");
}

// Left to themselves, members are destroyed in reverse order of declaration, which would take the
// popup menus before the controls that show them; hence the explicit clearing. The window's peer
// follows after the body.
TForm::~TForm() {
    // The controls' widgets go first (and the menus they show), then the popup menus, then
    // the window.
    m_controls.clear();
    m_popupMenus.clear();
}

std::string TForm::Caption() const {
    return m_peer->caption();
}

void TForm::Show() {
    m_peer->show();
}

void TForm::Close() {
    m_peer->close();
}

bool TForm::Visible() const {
    return m_peer->visible();
}

int TForm::SplitterPosition(const std::string& name) const {
    return m_peer->splitterPosition(name);
}

void TForm::SetSplitterPosition(const std::string& name, int leftWidth) {
    m_peer->setSplitterPosition(name, leftWidth);
}

FormPlacement TForm::Placement() const {
    return m_peer->placement();
}

void TForm::SetPlacement(const FormPlacement& placement) {
    m_peer->setPlacement(placement);
}

void TForm::SetTextZoom(int percent) {
    // Checked before anything is stored: at a zoom of 150, SetTextZoom(0) raises and TextZoom()
    // still returns 150.
    if (percent <= 0)
        throw Exception("Text zoom " + std::to_string(percent) + "% of form " + m_name);
    m_textZoom = percent;
    m_peer->setTextZoom(percent);
}

void TForm::AddShortCut(const std::string& keys, TNotifyEvent handler) {
    m_shortCutHandlers.push_back(std::make_unique<TNotifyEvent>(std::move(handler)));
    // Each handler has its own heap allocation, so the address given to the peer stays valid when
    // the vector grows.
    m_peer->addShortCut(keys, {m_shortCutHandlers.back().get(), this});
}

void TForm::AddShortCut(const std::string& keys, TNotifyEvent handler, TControl& whileFocused) {
    m_shortCutHandlers.push_back(std::make_unique<TNotifyEvent>(std::move(handler)));
    // The key belongs to the control's peer but the handler to this form, so the control must not
    // outlive the form.
    whileFocused.m_peer->addShortCut(keys, {m_shortCutHandlers.back().get(), &whileFocused});
}

TPopupMenu* TForm::AddPopupMenu(const std::string& name) {
    m_popupMenus.push_back(std::make_unique<TPopupMenu>(name));
    return m_popupMenus.back().get();
}

// The first match in stored order wins; FindControl turns the nullptr into an error.
TControl* TForm::findControl(const std::string& name) const {
    for (const auto& control : m_controls)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

// --- TApplication --------------------------------------------------------------------------

TApplication::~TApplication() {
    // The forms go while Application and the toolkit's peer are still there for their destructors.
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    // No start-up hook is installed: nothing to do.
}

void TApplication::SetTitle(const std::string& title) {
    m_title = title;
    m_peer->setTitle(title);
}

void TApplication::SetIcon(int width, int height, const std::uint32_t* argb) {
    m_peer->setIcon(width, height, argb);
}

void TApplication::SetDesktopName(const std::string& name) {
    m_peer->setDesktopName(name);
}

void TApplication::adoptForm(std::unique_ptr<TForm> form) {
    m_forms.push_back(std::move(form));
}

void TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->Show();
        m_peer->run();
    }
    // Pointers that CreateForm handed out dangle from here on.
    DestroyForms();
}

// Popping one at a time fixes the order: forms made as A, B, C go as C, B, A.
void TApplication::DestroyForms() {
    // The main form goes last, as it was made first.
    while (!m_forms.empty())
        m_forms.pop_back();
}

ApplicationPeer& applicationPeer() {
    if (!Application)
        throw Exception("No application object");
    return *Application->m_peer;
}

bool TApplication::Confirm(const std::string& question) {
    if (m_confirmDisplay)
        return m_confirmDisplay(m_title, question);
    return m_peer->dialogs().confirm(m_title, question);
}

void TApplication::Beep() {
    if (m_beepDisplay)
        m_beepDisplay();
    else
        m_peer->beep();
}

void TApplication::ShowException(const Exception& error) {
    // Both displays get the finished text: "Cannot open file a.txt" gains a period, while "List
    // index out of bounds (7)" stays as it is, since ")" sorts before ".".
    const std::string text = errorBoxText(error.Message());
    if (m_errorDisplay)
        m_errorDisplay(m_title, text);
    else
        m_peer->showErrorBox(m_title, text);
}
