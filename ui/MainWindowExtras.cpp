/*
 * Attaches popup menus to the result list and the training memo, has AnswerMenu fill them, and
 * binds F1 to the help window.
 */
#include "ui/MainWindowExtras.h"

#include "ui/AnswerMenu.h"
#include "ui/HelpWindow.h"
#include "ui/Unit7.h"

MainWindowExtras::MainWindowExtras(TForm7& form)
    : m_form(form), m_resultMenu(form.AddPopupMenu("ResultMenu")), m_trainingMenu(form.AddPopupMenu("TrainingMenu")) {
    form.ListBox3->SetPopupMenu(m_resultMenu);
    form.Memo1->SetPopupMenu(m_trainingMenu);
    m_answer = std::make_unique<AnswerMenu>(form, *m_resultMenu, *m_trainingMenu);
    m_help = std::make_unique<HelpWindow>();
    form.AddShortCut("F1", [this](TObject*) { m_help->show(); });
}

// Defined here, where AnswerMenu and HelpWindow are complete types and can be deleted.
MainWindowExtras::~MainWindowExtras() = default;
