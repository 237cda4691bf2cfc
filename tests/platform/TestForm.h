// A further window for the class library's tests: one control of each kind the new windows use, beside Form7.
#pragma once

#include "support/FormTest.h"

#include <QApplication>

// Sizeable, closed by Esc; the list and the memo grow with it, the status bar keeps to its foot.
inline const FormSpec& testFormSpec() {
    // Built on the first call and kept for the rest of the run, so the reference returned stays
    // valid. The lambda lets the form be filled step by step before it becomes const.
    static const FormSpec stored = [] {
        FormSpec form;
        form.name = "TestForm";
        form.caption = "Подборка";
        form.clientWidth = 400, form.clientHeight = 300;
        form.sizeable = true;
        form.closeOnEscape = true;
        // Hands back the control just added so that it can be adjusted in place; each such
        // reference is done with before the next control is added.
        const auto control = [&](const char* name, ControlClass kind, int l, int t, int w,
                                 int h) -> ControlSpec& { return addControl(form, name, kind, l, t, w, h); };
        control("List", ControlClass::ListBox, 0, 0, 200, 150).lines = "первый\nвторой\nтретий\n";
        ControlSpec& text = control("Text", ControlClass::Memo, 200, 0, 200, 150);
        text.anchors = {true, true, true, true};
        text.hangingIndents = true;
        control("Field", ControlClass::Edit, 0, 160, 200, 20).textHint = "Поиск";
        control("Choice", ControlClass::ComboBox, 200, 160, 200, 20).lines = "Вес\nДлина\nПлощадь\n";
        ControlSpec& wrapped = control("Wrapped", ControlClass::Label, 0, 190, 120, 60);
        wrapped.wordWrap = true;
        wrapped.tabOrder = -1;
        ControlSpec& status = control("Status", ControlClass::StatusBar, 0, 280, 400, 20);
        // Only the second side is let go, so the bar follows the lower edge without growing
        // taller. Its top of 280 and height of 20 meet the client height of 300.
        status.anchors = {true, false, true, true};
        status.tabOrder = -1;
        return form;
    }();
    return stored;
}

// The base is built from the spec before the members are, so the lookups run on a finished TForm.
// Each name must match one in testFormSpec, and each pointer type the ControlClass given there; a
// control added to the spec needs both a member and a lookup here.
class TTestForm : public TForm {
public:
    TTestForm()
        : TForm(testFormSpec()),
          List(FindControl<TListBox>("List")),
          Text(FindControl<TMemo>("Text")),
          Field(FindControl<TEdit>("Field")),
          Choice(FindControl<TComboBox>("Choice")),
          Wrapped(FindControl<TLabel>("Wrapped")),
          Status(FindControl<TStatusBar>("Status")) {}
    TListBox* List;
    TMemo* Text;
    TEdit* Field;
    TComboBox* Choice;
    TLabel* Wrapped;
    TStatusBar* Status;
};

// Form7 as FormTest makes it, and the test form shown beside it.
class FurtherWindowTest : public FormTest {
protected:
    // The base goes first, so Form7 is there before the second window. Events are processed last
    // so that the pending show and layout work is handled before a test looks at the widgets.
    void SetUp() override {
        FormTest::SetUp();
        Application->CreateForm(testForm);
        testForm->Show();
        QApplication::processEvents();
    }
    // Finds the window among Qt's top-level widgets by its object name, or gives null. testWidget
    // counts on the window being there, as it is after SetUp.
    QWidget* testWindow() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "TestForm")
                return top;
        return nullptr;
    }
    // Searches at any depth below the window for a widget of type W. EXPECT_NE does not end the
    // test, so a miss is recorded and null still goes back to the caller.
    template <class W = QWidget> W* testWidget(const char* name) const {
        W* found = testWindow()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    TTestForm* testForm = nullptr;
};
