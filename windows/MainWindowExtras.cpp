#include "windows/MainWindowExtras.h"

#include "text/Cp1251.h"
#include "ui/Unit7.h"
#include "windows/AnswerMenu.h"
#include "windows/CollectionCommands.h"
#include "windows/HelpWindow.h"
#include "windows/ReferenceMenu.h"
#include "windows/ReferenceWindow.h"
#include "windows/SelfCheckWindow.h"

MainWindowExtras::MainWindowExtras(TForm7& form)
    : m_form(form),
      m_resultMenu(form.AddPopupMenu("ResultMenu")),
      m_trainingMenu(form.AddPopupMenu("TrainingMenu")) {
    form.ListBox3->SetPopupMenu(m_resultMenu);
    form.Memo1->SetPopupMenu(m_trainingMenu);
    m_answer = std::make_unique<AnswerMenu>(form, *m_resultMenu, *m_trainingMenu);
    m_collection = std::make_unique<CollectionCommands>(form, *m_resultMenu);
    m_help = std::make_unique<HelpWindow>();
    form.AddShortCut("F1", [this](TObject*) { showHelp(); });
    m_selfCheck = std::make_unique<SelfCheckWindow>();
    m_trainingMenu->AddSeparator();
    m_trainingMenu->Add(cp1251::fromUtf8("Проверить себя…"), [this](TObject*) { showSelfCheck(); })
        ->SetName("SelfCheckItem");
    form.AddShortCut("Ctrl+T", [this](TObject*) { showSelfCheck(); });
    m_reference = std::make_unique<ReferenceWindow>();
    m_referenceMenu = std::make_unique<ReferenceMenu>(form, *m_resultMenu, *m_reference);
}

MainWindowExtras::~MainWindowExtras() = default;

void MainWindowExtras::showHelp() {
    const bool first = m_help->form() == nullptr;
    m_help->show();
    // The further windows that the help lists open from it by the same keys.
    if (first) {
        m_help->form()->AddShortCut("Ctrl+T", [this](TObject*) { showSelfCheck(); });
        m_help->form()->AddShortCut("F2", [this](TObject*) { m_reference->show(); });
    }
}

void MainWindowExtras::showSelfCheck() {
    m_selfCheck->show();
}
