// The self-check window "Самопроверка": one training problem at a time, the pair the student
// chooses judged against the file of answers, and the known solution on request.
//
// How a problem is worked:
//   LoadProblems reads tpz-otvety.txt from the current folder (data/SelfCheck.h reads it) ->
//   ShowProblem puts one problem's text up, with no pair chosen and nothing of its answer ->
//   Improving, Worsening (the user's pair) -> CheckButtonClick: the verdict and the cell's
//     principles, those of the known solution marked; the first check goes into the score ->
//   SolutionButtonClick: the expected pair(s), the principles and the solution.
// The window reads the data sets from data/ itself and never touches the main window.
#pragma once

#include "data/SelfCheck.h"
#include "platform/Forms.h"

#include <cstddef>
#include <functional>
#include <vector>

class TSelfCheckForm : public TForm {
public:
    TSelfCheckForm();

    TLabel* ProblemLabel;
    TComboBox* ProblemChoice; // jumps to problem N
    TMemo* ProblemText;
    TLabel* ImprovingLabel;
    TComboBox* Improving;
    TLabel* WorseningLabel;
    TComboBox* Worsening;
    TButton* CheckButton;
    TButton* SolutionButton;
    TLabel* ScoreLabel;
    TMemo* CheckText;
    TMemo* SolutionText;
    TLabel* FileLabel;
    TButton* PreviousButton;
    TButton* NextButton;
    TButton* ReloadButton;
    TButton* CloseButton;

    // Asked with a parameter's number by the "?" beside each choice: the main window shows the
    // reference at that parameter.
    std::function<void(int)> OnParameterAsked;

    // Reads the file afresh and shows the problem of the same number again, or the first.
    void LoadProblems();

    void CheckButtonClick(TObject* Sender);
    void SolutionButtonClick(TObject* Sender);
    void PreviousButtonClick(TObject* Sender);
    void NextButtonClick(TObject* Sender);
    void ReloadButtonClick(TObject* Sender);
    void ProblemChoiceChange(TObject* Sender);
    void ChoiceChange(TObject* Sender);

private:
    void showProblem(std::size_t index);
    void showNoProblem();
    void showMeaning(const TComboBox& choice);

    std::vector<data::SelfCheckProblem> m_problems;
    std::size_t m_current = 0;
    data::SelfCheckScore m_score;
};

// The stored form TSELFCHECKFORM: the window and its controls.
const FormSpec& storedFormTSelfCheckForm();
