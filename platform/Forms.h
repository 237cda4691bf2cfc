// The application object and the form: a window built from its stored form, and the message loop.
#pragma once

#include "platform/Controls.h"
#include "platform/Errors.h"
#include "platform/StoredForm.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

struct FormPeer;

class TForm : public TObject {
public:
    explicit TForm(const FormSpec& stored);
    ~TForm() override;
    TForm(const TForm&) = delete;
    TForm& operator=(const TForm&) = delete;

    std::string Caption() const;
    void Show();
    // The ordinary close path; closing the main form ends the message loop.
    void Close();

    // The control of that name, as built from the stored form; raises when there is none
    // or it is of another class.
    template <class T> T* FindControl(const std::string& name) const {
        T* control = dynamic_cast<T*>(findControl(name));
        if (!control)
            throw Exception("Control " + name + " not found in the stored form");
        return control;
    }

private:
    friend class TControl;
    friend class TLabel;
    friend class TButton;
    friend class TBevel;
    friend class TStatusBar;
    friend class TListBox;
    friend class TMemo;
    friend class TApplication;
    TControl* findControl(const std::string& name) const;

    std::unique_ptr<FormPeer> m_peer;
    std::vector<std::unique_ptr<TControl>> m_controls;
};

class TApplication {
public:
    // Shows an error's text; the default is the modal error box, tests install a recorder.
    using ErrorDisplay = std::function<void(const std::string& caption, const std::string& text)>;

    TApplication(int& argc, char** argv);
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    void Initialize();
    const std::string& Title() const { return m_title; }
    void SetTitle(const std::string& title);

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

    // Destroys the forms without running the loop (tests build and drop forms freely).
    void DestroyForms();

private:
    void adoptForm(std::unique_ptr<TForm> form);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
    std::string m_title;
    std::vector<std::unique_ptr<TForm>> m_forms;
    ErrorDisplay m_errorDisplay;
};

// The one application object, as long as it lives.
extern TApplication* Application;

// Runs a handler as the class library does: an error that leaves it goes to the
// application's default error display and never further.
void dispatchHandler(const TNotifyEvent& handler, TObject* sender);
