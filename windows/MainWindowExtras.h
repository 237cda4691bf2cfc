// What the main window gains beside its stored form: popup menus, keys and further windows.
//
// TForm7 stays as it is stored; this one object, made right after the main form, wires the
// rest from outside. Each feature lives in its own unit and adds its items to the two menus
// here, in the order the menus show them.
#pragma once

#include <memory>

class TForm7;
class TPopupMenu;
class AnswerMenu;
class HelpWindow;
class SelfCheckWindow;
class CollectionCommands;
class ReferenceMenu;
class ReferenceWindow;

class MainWindowExtras {
public:
    explicit MainWindowExtras(TForm7& form);
    ~MainWindowExtras();
    MainWindowExtras(const MainWindowExtras&) = delete;
    MainWindowExtras& operator=(const MainWindowExtras&) = delete;

    // The result list's popup menu (ListBox3) and the training memo's (Memo1).
    TPopupMenu& resultMenu() const { return *m_resultMenu; }
    TPopupMenu& trainingMenu() const { return *m_trainingMenu; }
    CollectionCommands& collection() const { return *m_collection; }

private:
    void showHelp();
    void showSelfCheck();

    TForm7& m_form;
    TPopupMenu* m_resultMenu;
    TPopupMenu* m_trainingMenu;
    std::unique_ptr<AnswerMenu> m_answer;
    std::unique_ptr<HelpWindow> m_help;
    std::unique_ptr<SelfCheckWindow> m_selfCheck;
    std::unique_ptr<CollectionCommands> m_collection;
    std::unique_ptr<ReferenceWindow> m_reference;
    std::unique_ptr<ReferenceMenu> m_referenceMenu;
};
