// The class library's chief header: the application object and the form, a window built from
// its stored form.
//
// The class library has two sides:
//   platform/     public and Qt-free: the application object, forms, controls, line lists,
//                 errors, the bounded file reader and the user's files. Forms and handlers in
//                 ui/ (the main window) and windows/ (what is added beside it) see only this side.
//   platform/qt/  the toolkit's side: one peer per control (Peers.h names what a peer does),
//                 the widgets, the dispatch of handlers, and QtText, the one place where the
//                 program's Windows-1251 text meets QString.
//
// How the user's input flows:
//   mouse, keys -> Qt widget -> its peer, which tells the user's changes from the program's
//   -> dispatchHandler (platform/qt/Dispatch) -> the control's OnClick, a handler in ui/
//   -> the handler reads and sets control properties -> the controls tell their peers.
// An error that leaves a handler is caught in dispatchHandler and goes to the application's
// error display (a message box, or a recorder that tests install); the message loop goes on.
//
// A form is built from a FormSpec (StoredForm.h): TForm makes each control over its own
// peer, in the stored order, and fills the stored items and lines. A new kind of control gets
// a class here, a peer interface in Peers.h and its Qt peer in platform/qt/.
//
// The first form created is the main form: closing it ends the program. Any further form
// (a window of its own, from its own stored form) is non-modal; closing it hides it, and
// Show brings it back as it was. Beside the stored controls a form has popup menus
// (Menus.h) and keys (AddShortCut). The application object's services: Clipboard.h,
// Dialogs.h (the save dialog), Printing.h (print dialog, printer, PDF), and below the error
// box and the question box, each with a seam for tests.
#pragma once

#include "platform/Controls.h"
#include "platform/Errors.h"
#include "platform/Menus.h"
#include "platform/StoredForm.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ApplicationPeer;
class FormPeer;
class TPrintDialog;
class TSaveDialog;

class TForm : public TObject {
public:
    explicit TForm(const FormSpec& stored);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    // The stored form's name, the window's object name.
    const std::string& Name() const { return m_name; }
    std::string Caption() const;
    // Shows the window, or brings it to the front when it is shown, and makes it active.
    void Show();
    void BringToFront() { Show(); }
    // The ordinary close path; closing the main form ends the message loop.
    void Close();
    bool Visible() const;
    // Fires when the window closes: its close box, Esc, or Close. Sender: the form.
    TNotifyEvent OnClose;

    // The window's frame position and client size in screen pixels, to be remembered
    // between sessions and given back before Show. A place off every screen is ignored,
    // and a size below the stored one becomes the stored one.
    FormPlacement Placement() const;
    void SetPlacement(const FormPlacement& placement);
    // The width of a splitter's left control, in pixels at the window's stored size; set, it is
    // held to what leaves each side its least width. Raises for a splitter not in the form.
    int SplitterPosition(const std::string& name) const;
    void SetSplitterPosition(const std::string& name, int leftWidth);

    // The size of the text in the form's lists and memos, in percent of the stored font (100),
    // their entries' height with it; labels, buttons, edits and the layout keep the stored sizes.
    int TextZoom() const { return m_textZoom; }
    void SetTextZoom(int percent);

    // A key ("Ctrl+K", "F1", "Insert", "Shift+Del") that fires the handler while the window
    // is active, with the form as sender. Raises for a text that names no key and for a key
    // the form has already.
    void AddShortCut(const std::string& keys, TNotifyEvent handler);
    // The same while the control has the focus, with the control as sender; it comes before
    // a form's key and the control's own use of the key (Ctrl+C of a memo).
    void AddShortCut(const std::string& keys, TNotifyEvent handler, TControl& whileFocused);

    // A new popup menu of the form, which lives as long as the form; the name is the object
    // name of the menu as it is shown.
    TPopupMenu* AddPopupMenu(const std::string& name);

    // The control of that name, as built from the stored form; raises when there is none
    // or it is of another class.
    template <class T> T* FindControl(const std::string& name) const {
        T* control = dynamic_cast<T*>(findControl(name));
        if (!control)
            throw Exception("Control " + name + " not found in the stored form");
        return control;
    }

private:
    // The one factory of controls: the stored control's class, settings, items and lines.
    std::unique_ptr<TControl> makeControl(const ControlSpec& settings);
    TControl* findControl(const std::string& name) const;

    std::string m_name;
    std::unique_ptr<FormPeer> m_peer;
    int m_textZoom = 100;
    std::vector<std::unique_ptr<TControl>> m_controls;
    // Declared after the controls, so they outlive the widgets that show them.
    std::vector<std::unique_ptr<TPopupMenu>> m_popupMenus;
    std::vector<std::unique_ptr<TNotifyEvent>> m_shortCutHandlers;
};

class TApplication {
public:
    // Shows an error's text; the default is the modal error box, tests install a recorder.
    using ErrorDisplay = std::function<void(const std::string& caption, const std::string& text)>;
    // Answers a question: true for "Да".
    using ConfirmDisplay = std::function<bool(const std::string& caption, const std::string& question)>;
    // Answers a dialog as the user would: sets what the user chooses, true for OK.
    using SaveDialogDisplay = std::function<bool(TSaveDialog& dialog)>;
    using PrintDialogDisplay = std::function<bool(TPrintDialog& dialog)>;

    // Starts the toolkit (defined on its side, platform/qt/) with the command line, which it
    // reads its own options from (-platform, -display, -style, -reverse ...); argc and argv
    // must outlive the application object. Raises EDisplayUnavailable, before the toolkit
    // starts, when no display can be reached.
    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);
    // The program's icon for its windows (width x height pixels, 0xAARRGGBB row by row, kept by
    // the caller for the program's life), and the name of its desktop entry.
    void SetIcon(int width, int height, const std::uint32_t* argb);
    void SetDesktopName(const std::string& name);

    // Creates a form and takes ownership; the first form created becomes the main form.
    template <class T> void CreateForm(T*& reference) {
        auto form = std::make_unique<T>();
        reference = form.get();
        adoptForm(std::move(form));
    }
    TForm* MainForm() const { return m_forms.empty() ? nullptr : m_forms.front().get(); }

    // Shows the main form and runs the message loop until the main form is closed;
    // then destroys the forms.
    void Run();

    // The default error display: message with the period rule, the title as caption,
    // one OK button and the stop icon, modal for the whole application.
    void ShowException(const Exception& error);
    void SetErrorDisplay(ErrorDisplay display) { m_errorDisplay = std::move(display); }

    // The question box: the question, the title as caption, the buttons "Да" and "Нет" with
    // "Нет" the default (the questions guard against losing something), modal for the whole
    // application. Esc and the close box answer "Нет".
    bool Confirm(const std::string& question);
    void SetConfirmDisplay(ConfirmDisplay display) { m_confirmDisplay = std::move(display); }
    // The usual beep of a key that cannot act; tests install a counter.
    void Beep();
    void SetBeepDisplay(std::function<void()> display) { m_beepDisplay = std::move(display); }
    // Seams for the modal dialogs; nullptr shows the real ones.
    void SetSaveDialogDisplay(SaveDialogDisplay display) { m_saveDialogDisplay = std::move(display); }
    void SetPrintDialogDisplay(PrintDialogDisplay display) { m_printDialogDisplay = std::move(display); }

    // Destroys the forms without running the loop (tests build and drop forms freely).
    void DestroyForms();

private:
    // A form asks the toolkit's side for its window, the services for theirs, the dialogs
    // for their seams.
    friend class TForm;
    friend ApplicationPeer& applicationPeer();
    friend class TSaveDialog;
    friend class TPrintDialog;
    void adoptForm(std::unique_ptr<TForm> form);

    std::unique_ptr<ApplicationPeer> m_peer;
    std::string m_title;
    std::vector<std::unique_ptr<TForm>> m_forms;
    ErrorDisplay m_errorDisplay;
    ConfirmDisplay m_confirmDisplay;
    SaveDialogDisplay m_saveDialogDisplay;
    PrintDialogDisplay m_printDialogDisplay;
    std::function<void()> m_beepDisplay;
};

// The one application object, as long as it lives.
extern TApplication* Application;
