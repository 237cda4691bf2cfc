// What the main window gains beside its stored form: the table of its actions and their wiring.
#include "windows/MainWindowExtras.h"

#include "ui/Unit7.h"
#include "windows/HelpForm.h"
#include "windows/ParameterSearchForm.h"
#include "windows/RecordMenu.h"
#include "windows/ReferenceForm.h"
#include "windows/SelfCheckForm.h"

using texts::Text;
using Extras = MainWindowExtras;

// The lambdas capture nothing and get the object as an argument, so one static table serves the
// menus, the key bindings and run(). Being written inside a member function, they may reach
// private members such as m_answer. Rows are found by their name: a renamed row must be renamed in
// the menu lists below, in captionResultMenu and in showHelp as well. F1, for example, leads to
// the row "help" and from there to showHelp().
const std::vector<ActionRow<Extras>>& MainWindowExtras::actions() {
    // clang-format off: a row a line or two, as the table reads
    static const std::vector<ActionRow<Extras>> rows = recordmenu::with<Extras>({
        {"copyLine", Text::CopyLine, {}, -1,
         [](const Extras& w) { return w.m_shown.hasResult() && w.m_answer.hasSelectedLine(); },
         [](Extras& w) { w.m_answer.copySelectedLine(); }, "только выделенная строка.", nullptr, false},
        {"help", Text::Help, {"F1"}, -1, nullptr, [](Extras& w) { w.showHelp(); },
         nullptr, "эта справка.", false},
        {"reference", Text::Reference, {"F2"}, -1, nullptr, [](Extras& w) { w.m_referenceCommands.showWindow(); },
         nullptr, "окно «Справочник»: показатели и принципы с пояснениями и примерами.", false},
        {"AddToCollectionItem", Text::AddToCollection, {"Ins", "Ctrl+D"}, 1,
         [](const Extras& w) { return w.m_collection.canAddShownPair(); },
         [](Extras& w) { w.m_collection.addShownPair(); },
         "пара попадает в подборку противоречий.", "добавить показанную пару в подборку и открыть ее окно.", false},
        // The training memo would take Ctrl+K for itself (cut to the line's end).
        {"ShowCollectionItem", Text::ShowCollection, {"Ctrl+K"}, 0, nullptr, [](Extras& w) { w.m_collection.openWindow(); },
         "окно «Подборка противоречий».", "окно «Подборка противоречий»; в нем Delete удаляет выбранную пару.", true},
        {"SelfCheckItem", Text::SelfCheck, {"Ctrl+T"}, -1, nullptr, [](Extras& w) { w.showSelfCheck(); },
         nullptr, "окно «Самопроверка»: учебная задача, ваш ответ и сверка с ответом.", false},
        {"findParameter", Text::FindParameter, {"Ctrl+F"}, 0, nullptr, [](Extras& w) { w.showParameterSearch(); },
         "показатели, в названиях, пояснениях и формулировках которых есть слова задачи.",
         "окно «Найти показатель»: слова задачи в любой форме; Enter выбирает показатель в списке.", false},
        {"principleExamples", Text::Examples, {}, -1,
         [](const Extras& w) { return w.m_referenceCommands.principleAtMenu() > 0; },
         [](Extras& w) { w.m_referenceCommands.showPrincipleAtMenu(); },
         "примеры принципа, на строке которого открыто меню, в окне «Справочник».", nullptr, false},
        {"whatItMeans", Text::WhatItMeans, {}, -1,
         [](const Extras& w) { return w.m_referenceCommands.parameterAtMenu() > 0; },
         [](Extras& w) { w.m_referenceCommands.showParameterAtMenu(); },
         "пояснение к показателю в окне «Справочник».", nullptr, false},
        {"ReverseContradictionItem", Text::ReverseContradiction, {}, -1,
         [](const Extras& w) { return w.m_reverse.canShow(); },
         [](Extras& w) { w.m_reverse.show(); },
         "та же пара в обратном порядке: главное окно показывает ее клетку, как после «Сброс» и выбора "
         "двух показателей. Если клетка обратной пары пуста, пункт говорит об этом и недоступен.", nullptr, false},
        // Says how other copies of the matrix read the shown cell; there is nothing to do with it.
        {"VariantNoteItem", Text::VariantReadings, {}, -1, [](const Extras&) { return false; }, [](Extras&) {},
         "для клетки, которую опубликованные копии матрицы читают по-разному, — их разночтения "
         "(«+25» — принцип, которого нет в клетке программы, «без 15» — принцип, которого нет в копии); "
         "ответ программы остается своим.", nullptr, false},
        {"recordWithExamples", Text::WithExamples, {}, -1, nullptr, [](Extras& w) { w.m_answer.switchExamples(); },
         "пункт с отметкой: пока она стоит, в консультации, которую копируют, сохраняют, печатают и "
         "экспортируют, под каждым принципом идут его примеры из окна «Справочник». Отметка держится до "
         "выхода из программы.", nullptr, false, [](const Extras& w) { return w.m_answer.withExamples(); }},
        {"printTraining", Text::Print, {}, -1, [](const Extras& w) { return w.m_answer.hasTraining(); },
         [](Extras& w) { w.m_answer.printTraining(); }, nullptr, nullptr, false},
        {"exportTrainingPdf", Text::ExportPdf, {}, -1, [](const Extras& w) { return w.m_answer.hasTraining(); },
         [](Extras& w) { w.m_answer.exportTrainingPdf(); }, nullptr, nullptr, false},
    }, recordmenu::rows<Extras>({
        "вся консультация: противоречие, клетка, принципы с текстами, программа и дата.",
        "в файл: текст (UTF-8, .txt), страница HTML (.html) или PDF. Имя предлагается по паре, например «ТП 01-03.txt».",
        "печать консультации.",
        "документ PDF на листах A4.",
    }));
    // clang-format on
    return rows;
}

// Names of rows in actions(), in the order of the menu. copyRecord, saveRecord, printRecord and
// exportRecordPdf are not written out in the table above; they belong to the record rows that
// recordmenu adds to it.
const std::vector<const char*>& MainWindowExtras::resultMenuRows() {
    static const std::vector<const char*> rows = {
        "copyRecord",         "copyLine",    "-",
        "saveRecord",         "printRecord", "exportRecordPdf",
        "recordWithExamples", "-",           "AddToCollectionItem",
        "ShowCollectionItem", "-",           "ReverseContradictionItem",
        "VariantNoteItem",    "-",           "principleExamples"};
    return rows;
}

// SelfCheckItem is the same row that Ctrl+T runs, so the menu and the key cannot drift apart.
const std::vector<const char*>& MainWindowExtras::trainingMenuRows() {
    static const std::vector<const char*> rows = {"printTraining", "exportTrainingPdf", "-", "SelfCheckItem"};
    return rows;
}

// Members are initialized in the order the class declares them, and that order matters. The menus
// come first because m_referenceCommands is given two of them dereferenced; m_shown precedes the
// three members built on it, and m_reference precedes the commands that use it. m_form is bound
// last, so the initializers work with the parameter form instead.
MainWindowExtras::MainWindowExtras(TForm7& form)
    : m_resultMenu(form.AddPopupMenu("ResultMenu")),
      m_trainingMenu(form.AddPopupMenu("TrainingMenu")),
      m_parameterMenu(form.AddPopupMenu("ParameterMenu")),
      m_shown(form),
      m_answer(form, m_shown),
      m_collection(form, m_shown),
      m_reverse(form, m_shown),
      m_referenceCommands(form, *m_parameterMenu, *m_resultMenu, m_reference),
      m_form(form) {
    actions::fillMenu(*m_resultMenu, actions(), *this, resultMenuRows());
    // Wraps the handler the menu already has. It has to be captured after fillMenu, since it is
    // called without a test for an empty one. The capture copies the old handler before the
    // assignment replaces it, so the new handler does not call itself. The captions are then
    // brought up to date at each opening.
    m_resultMenu->OnPopup = [this, enable = m_resultMenu->OnPopup](TObject* sender) {
        enable(sender);
        captionResultMenu();
    };
    actions::fillMenu(*m_trainingMenu, actions(), *this, trainingMenuRows());
    // One menu serves both parameter lists, so its action asks m_referenceCommands which parameter
    // it was opened on, and a result of 0 or less disables "whatItMeans".
    actions::fillMenu(*m_parameterMenu, actions(), *this, {"whatItMeans", "-", "findParameter"});
    form.ListBox3->SetPopupMenu(m_resultMenu);
    form.Memo1->SetPopupMenu(m_trainingMenu);
    // The lists keep their state: a disabled list opens its menu all the same.
    form.ListBox1->SetPopupMenu(m_parameterMenu);
    form.ListBox2->SetPopupMenu(m_parameterMenu);
    // The bound actions keep a reference to this object, which is why the class cannot be copied
    // and must live as long as the form can send keys. Memo1 is passed along because of keys it
    // would otherwise take itself, such as Ctrl+K.
    actions::bindKeys(form, actions(), *this, form.Memo1);
}

// Defined here and not in the header, which only forward-declares the window classes; with their
// headers included above, the FurtherWindow members are destroyed where those types are complete.
MainWindowExtras::~MainWindowExtras() = default;

// Finds the two items by name, so a menu without them is simply left alone.
void MainWindowExtras::captionResultMenu() {
    for (int i = 0; i < m_resultMenu->Count(); ++i) {
        TMenuItem& item = *m_resultMenu->Items(i);
        if (item.Name() == "ReverseContradictionItem") {
            item.SetCaption(m_reverse.caption());
        } else if (item.Name() == "VariantNoteItem") {
            // The note depends on the result shown at this moment. An empty note hides the item
            // and a later non-empty one brings it back, so visibility is set both ways each time.
            const std::string note = m_reverse.shownVariantNote();
            item.SetCaption(note);
            item.SetVisible(!note.empty());
        }
    }
}

// Whether the form exists must be asked before show(), which makes it. Asked afterwards, the
// answer would always be that it exists, and the keys would never be bound. Binding on the first
// call only keeps a second F1 from binding them again.
void MainWindowExtras::showHelp() {
    const bool first = m_help.form() == nullptr;
    THelpForm& help = m_help.show();
    // The further windows that the help lists open from it by the same keys.
    if (first)
        actions::bindKeys(help, actions(), *this, nullptr, {"SelfCheckItem", "reference", "findParameter"});
}

// made() gives the same form each time, so an empty OnParameterAsked marks the first use and the
// handler is set once. It opens the reference window at the parameter asked for.
void MainWindowExtras::showSelfCheck() {
    TSelfCheckForm& selfCheck = m_selfCheck.made();
    if (!selfCheck.OnParameterAsked)
        selfCheck.OnParameterAsked = [this](int parameter) { m_reference.made().showParameter(parameter); };
    // Opening the hidden window reads the file again; the shown one comes to the front as it is.
    if (!selfCheck.Visible())
        selfCheck.LoadProblems();
    // Comes after the Visible() test above: once shown, the window would count as open and its
    // problems would not be loaded again.
    selfCheck.Show();
}

// As in showHelp, existence is read before made() creates the form. The callback hands back the
// text from chooseParameterInMainWindow, which the search window shows as the reason when a choice
// is refused.
void MainWindowExtras::showParameterSearch() {
    const bool first = m_search.form() == nullptr;
    TParameterSearchForm& search = m_search.made();
    if (first)
        search.onChoose = [this](int parameter) { return chooseParameterInMainWindow(m_form, parameter); };
    search.showForQuery();
}
