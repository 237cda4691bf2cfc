// What the main window gains beside its stored form: popup menus, keys and further windows;
// the one place where the wing is wired to it.
//
// TForm7 stays as it is stored; this one object, made right after the main form, wires the
// rest from outside:
//   ShownConsultation      which pair and result the main window shows (the only wrapped handler)
//   AnswerCommands         the consultation and the training problems leave the window
//   CollectionCommands     the pair shown goes into the collection; its window (TCollectionForm)
//   ReferenceCommands      the reference window (TReferenceForm) at a parameter or a principle
//   ReverseContradiction   the shown pair the other way round, run in the main window
//   THelpForm, TSelfCheckForm  the help and the self-check, made on first use (FurtherWindow)
//   TParameterSearchForm   the parameters ranked for a problem's words; its choice clicks a list
// Every menu item and key of the main window is a row of actions() (Actions.h); the menus, the
// keys and the help's list of keys are built from that table.
#pragma once

#include "windows/Actions.h"
#include "windows/AnswerCommands.h"
#include "windows/CollectionCommands.h"
#include "windows/FurtherWindow.h"
#include "windows/ReferenceCommands.h"
#include "windows/ReverseContradiction.h"
#include "windows/ShownConsultation.h"

#include <vector>

class TForm7;
class THelpForm;
class TSelfCheckForm;
class TReferenceForm;
class TParameterSearchForm;

class MainWindowExtras {
public:
    explicit MainWindowExtras(TForm7& form);
    ~MainWindowExtras();
    MainWindowExtras(const MainWindowExtras&) = delete;
    MainWindowExtras& operator=(const MainWindowExtras&) = delete;

    // The main window's actions, in the order the help lists them.
    static const std::vector<ActionRow<MainWindowExtras>>& actions();
    // The popup menus' rows, as they show them ("-" a line).
    static const std::vector<const char*>& resultMenuRows();
    static const std::vector<const char*>& trainingMenuRows();

    // Runs the named action of actions() as its key does (the command line's further windows).
    void run(const char* action) { actions::run(actions::find(actions(), action), *this); }

    // The result list's popup menu (ListBox3) and the training memo's (Memo1).
    TPopupMenu& resultMenu() const { return *m_resultMenu; }
    TPopupMenu& trainingMenu() const { return *m_trainingMenu; }
    CollectionCommands& collection() { return m_collection; }

    // The consultation the result list shows, as a record to copy, save, print and export.
    bool hasRecord() const { return m_shown.hasResult(); }
    outgoing::Record record() const { return m_answer.consultationRecord(); }

private:
    void showHelp();
    void showSelfCheck();
    // The result menu's items whose captions follow the result: the reverse pair, the variant note.
    void captionResultMenu();
    void showParameterSearch();

    TPopupMenu* m_resultMenu;
    TPopupMenu* m_trainingMenu;
    TPopupMenu* m_parameterMenu;
    ShownConsultation m_shown;
    AnswerCommands m_answer;
    CollectionCommands m_collection;
    ReverseContradiction m_reverse;
    FurtherWindow<TReferenceForm> m_reference;
    ReferenceCommands m_referenceCommands;
    FurtherWindow<THelpForm> m_help;
    FurtherWindow<TSelfCheckForm> m_selfCheck;
    FurtherWindow<TParameterSearchForm> m_search;
    TForm7& m_form;
};
