// The window "Найти показатель" (Ctrl+F): the user types words of the problem, the window ranks
// the parameters whose names, definitions and phrasings hold them, each with the phrase that
// matched; Enter or a double click chooses the parameter in the main window as a click on its
// entry would. Non-modal; Esc or its close box hides it.
#pragma once

#include "data/ParameterFinder.h"
#include "platform/Forms.h"

#include <functional>
#include <string>
#include <vector>

class TForm7;

class TParameterSearchForm : public TForm {
public:
    TParameterSearchForm();
    TEdit* QueryEdit;
    TListBox* ResultList;
    TMemo* PhraseText;
    TStatusBar* StatusBar;

    // Where a chosen parameter goes; it answers the reason when the main window cannot take
    // it now, else the empty text.
    std::function<std::string(int parameter)> onChoose;

    // Shows the window with the query field in front.
    void showForQuery();
    // The ranked parameters as the list shows them.
    const std::vector<data::ParameterCandidate>& candidates() const { return m_candidates; }

private:
    void QueryEditChange(TObject* sender);
    void ResultListClick(TObject* sender);
    void ResultListDblClick(TObject* sender);

    void fillList();
    void showPhrase();
    void moveCurrent(int step);
    void chooseCurrent();

    std::vector<data::ParameterCandidate> m_candidates;
};

// Chooses the parameter in the main window through its own handlers, as a click on its entry:
// in the upper list while it takes a choice, else in the lower one. The reason, in Russian, when
// neither list can take it now; the empty text when it was chosen.
std::string chooseParameterInMainWindow(TForm7& form, int parameter);

// The stored form TPARAMETERSEARCHFORM.
const FormSpec& storedFormTParameterSearchForm();
