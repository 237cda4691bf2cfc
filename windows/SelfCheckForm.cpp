// The self-check window: its stored form, the reading of the answers file and the handlers.
#include "windows/SelfCheckForm.h"

#include "data/DataSets.h"
#include "platform/BoundedFile.h"
#include "text/Cp1251.h"
#include "text/Text.h"
#include "windows/FurtherWindow.h"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace {

using Row = ControlRow;

using C = ControlClass;

// The anchors go left, top, right, bottom. SolutionText alone is held at both top and bottom, so
// it takes up any added height, while the rows below it move down with the lower edge. The tab
// numbers are given separately from the order of the rows: ProblemChoice stands at the top but
// comes at 11. ProblemLabel, ScoreLabel and FileLabel have no caption here because they are
// written while the window runs.
FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("SelfCheckForm", "Самопроверка", 240, 150, 600, 580);
    // The problem's text, the verdict and the solution grow with the window; the choices and
    // buttons keep their places.
    form.controls = {
        Row("ProblemLabel", C::Label, 8, 8, 416, 16).anchored(true, true, true, false),
        Row("ProblemText", C::Memo, 8, 26, 584, 100)
            .readOnlyText()
            .verticalScrollBar()
            .tab(0)
            .heading("Условие задачи")
            .anchored(true, true, true, false),
        Row("ImprovingLabel", C::Label, 8, 134, 288, 14).caption("Что надо изменить?"),
        Row("Improving", C::ComboBox, 8, 150, 262, 22).tab(1).heading("Что надо изменить?"),
        Row("WorseningLabel", C::Label, 304, 134, 288, 14).caption("Что недопустимо ухудшается?"),
        Row("Worsening", C::ComboBox, 304, 150, 262, 22).tab(2).heading("Что недопустимо ухудшается?"),
        Row("CheckButton", C::Button, 8, 180, 120, 24)
            .caption("Проверить")
            .tab(3)
            .hintText("Сравнить выбранную пару с ответом задачи"),
        Row("SolutionButton", C::Button, 136, 180, 140, 24)
            .caption("Показать решение")
            .tab(4)
            .hintText("Показать ответ задачи и ее известное решение"),
        Row("ScoreLabel", C::Label, 290, 184, 302, 16).anchored(true, true, true, false),
        Row("CheckLabel", C::Label, 8, 212, 584, 14).caption("Проверка"),
        Row("CheckText", C::Memo, 8, 228, 584, 144)
            .readOnlyText()
            .verticalScrollBar()
            .tab(5)
            .heading("Проверка")
            .anchored(true, true, true, false),
        Row("SolutionLabel", C::Label, 8, 378, 584, 14).caption("Решение"),
        Row("SolutionText", C::Memo, 8, 394, 584, 124)
            .readOnlyText()
            .verticalScrollBar()
            .tab(6)
            .heading("Решение")
            .anchored(true, true, true, true),
        Row("FileLabel", C::Label, 8, 522, 584, 28).wrapping().anchored(true, false, true, true),
        Row("PreviousButton", C::Button, 8, 552, 100, 24)
            .caption("Предыдущая")
            .tab(7)
            .anchored(true, false, false, true),
        Row("NextButton", C::Button, 114, 552, 100, 24)
            .caption("Следующая")
            .tab(8)
            .anchored(true, false, false, true),
        Row("ReloadButton", C::Button, 220, 552, 100, 24)
            .caption("Обновить")
            .tab(9)
            .hintText("Прочитать файл с задачами и ответами заново")
            .anchored(true, false, false, true),
        Row("CloseButton", C::Button, 492, 552, 100, 24)
            .caption("Закрыть")
            .tab(10)
            .anchored(false, false, true, true),
        Row("ProblemChoice", C::ComboBox, 432, 2, 160, 22)
            .tab(11)
            .heading("Перейти к задаче")
            .anchored(false, true, true, false),
        Row("ImprovingMeaning", C::Button, 274, 150, 22, 22)
            .caption("?")
            .tab(12)
            .heading("Что означает показатель «что надо изменить»")
            .hintText("Что означает этот показатель? Откроется «Справочник»"),
        Row("WorseningMeaning", C::Button, 570, 150, 22, 22)
            .caption("?")
            .tab(13)
            .heading("Что означает показатель «что недопустимо ухудшается»")
            .hintText("Что означает этот показатель? Откроется «Справочник»"),
    };
    return form;
}

using cp1251::literal;

// The folder the answers are read from, as program text.
std::string currentFolder() {
    // The overload with an error code does not throw when the folder cannot be read; the message
    // then says "текущая папка" in place of a path.
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? literal("текущая папка").str() : cp1251::fromUtf8(folder.string());
}

// The file's text for the reader: decoded as the memo decodes it, but whole, since a NUL,
// which a memo takes for the end of its text, marks a binary file here.
std::string answersText(const std::string& bytes) {
    // For the bytes "abc", NUL, "def" the result is the decoded "abc" followed by one NUL. The NUL
    // is added after decoding so that the reader is certain to meet it, and the bytes behind it
    // are dropped.
    const std::size_t nul = bytes.find('\0');
    if (nul == std::string::npos)
        return textfile::displayText(bytes);
    return textfile::displayText(std::string_view(bytes).substr(0, nul)) + '\0';
}

} // namespace

const FormSpec& storedFormTSelfCheckForm() {
    // Built at the first call and kept for the whole run, so every form made later reads the same
    // description.
    static const FormSpec stored = buildStoredForm();
    return stored;
}

// The controls are looked up by name, so a row renamed in buildStoredForm has to be renamed here
// too. The constructor reads no problems; LoadProblems does that and has to run before there is
// anything to show.
TSelfCheckForm::TSelfCheckForm()
    : TForm(storedFormTSelfCheckForm()),
      ProblemLabel(FindControl<TLabel>("ProblemLabel")),
      ProblemChoice(FindControl<TComboBox>("ProblemChoice")),
      ProblemText(FindControl<TMemo>("ProblemText")),
      ImprovingLabel(FindControl<TLabel>("ImprovingLabel")),
      Improving(FindControl<TComboBox>("Improving")),
      WorseningLabel(FindControl<TLabel>("WorseningLabel")),
      Worsening(FindControl<TComboBox>("Worsening")),
      CheckButton(FindControl<TButton>("CheckButton")),
      SolutionButton(FindControl<TButton>("SolutionButton")),
      ScoreLabel(FindControl<TLabel>("ScoreLabel")),
      CheckText(FindControl<TMemo>("CheckText")),
      SolutionText(FindControl<TMemo>("SolutionText")),
      FileLabel(FindControl<TLabel>("FileLabel")),
      PreviousButton(FindControl<TButton>("PreviousButton")),
      NextButton(FindControl<TButton>("NextButton")),
      ReloadButton(FindControl<TButton>("ReloadButton")),
      CloseButton(FindControl<TButton>("CloseButton")) {
    // "9. Скорость": typing the number finds the parameter.
    std::vector<std::string> choices;
    const data::LineVector& parameters = data::parameterListLines();
    // Row i holds parameter i + 1, with no gaps and no fillers; the handlers turn a row into a
    // parameter number by adding 1 and depend on this.
    for (int number = 1; number <= data::kParameterCount && number <= parameters.Count(); ++number)
        choices.push_back(std::to_string(number) + ". " +
                          std::string(data::parameterName(parameters[number - 1])));
    Improving->Items().Assign(choices);
    Worsening->Items().Assign(choices);
    ScoreLabel->SetCaption(m_score.text());

    CheckButton->OnClick = [this](TObject* sender) { CheckButtonClick(sender); };
    SolutionButton->OnClick = [this](TObject* sender) { SolutionButtonClick(sender); };
    PreviousButton->OnClick = [this](TObject* sender) { PreviousButtonClick(sender); };
    NextButton->OnClick = [this](TObject* sender) { NextButtonClick(sender); };
    ReloadButton->OnClick = [this](TObject* sender) { ReloadButtonClick(sender); };
    CloseButton->OnClick = [this](TObject*) { Close(); };
    FindControl<TButton>("ImprovingMeaning")->OnClick = [this](TObject*) { showMeaning(*Improving); };
    FindControl<TButton>("WorseningMeaning")->OnClick = [this](TObject*) { showMeaning(*Worsening); };
    ProblemChoice->OnChange = [this](TObject* sender) { ProblemChoiceChange(sender); };
    Improving->OnChange = [this](TObject* sender) { ChoiceChange(sender); };
    Worsening->OnChange = [this](TObject* sender) { ChoiceChange(sender); };
}

void TSelfCheckForm::LoadProblems() {
    // Taken before the problems are replaced, so that a reload can come back to the same problem.
    // The number is kept, not the index, because problems may have been added or removed in front
    // of it.
    const int shownNumber = m_problems.empty() ? 0 : m_problems[m_current].number;
    const std::string where = literal("Файл ") + text::quoted(data::kSelfCheckFileName) +
                              literal(" в папке ") + text::quoted(currentFolder());
    // The read is bounded by a capacity, and a larger file is reported instead of being shown in
    // part.
    const textfile::ReadResult read =
        textfile::readBoundedFile(data::kSelfCheckFileName, data::kSelfCheckFileCapacity);
    // Stays empty when the read fails, so the problems loaded earlier are then replaced by none.
    data::SelfCheckFile file;
    std::string state;
    if (read.status == textfile::ReadStatus::TooLarge) {
        state = where + literal(" не прочитан. ") + data::selfCheckFileTooLargeMessage();
    } else if (read.status == textfile::ReadStatus::CannotOpen ||
               read.status == textfile::ReadStatus::Missing) {
        std::error_code error;
        // Tells a file that is there but cannot be opened from one that is absent. symlink_status
        // does not follow links, so a link to a missing target counts as present.
        const bool present =
            std::filesystem::exists(std::filesystem::symlink_status(data::kSelfCheckFileName, error));
        state =
            where +
            (present ? literal(" не открывается: это не обычный файл, или его держит другая программа.").str()
                     : literal(" не найден.").str());
    } else {
        file = data::readSelfCheck(cp1251::fromUtf8(answersText(read.bytes)));
        // An error does not discard what was read before it: the problems ahead of the faulty line
        // are still shown, and the message says whether there are any.
        if (file.error)
            state = where + literal(" прочитан не до конца. ") + file.error->message() +
                    (file.problems.empty() ? literal(" Задач до этой строки нет.").str()
                                           : literal(" Показаны задачи до этой строки.").str());
        else
            state = literal("Задачи и ответы из файла ") + text::quoted(data::kSelfCheckFileName) +
                    literal(" в папке ") + text::quoted(currentFolder()) + ".";
    }
    FileLabel->SetCaption(state);
    // Moved only after the message is complete, since the message asks whether file.problems is
    // empty.
    m_problems = std::move(file.problems);
    std::vector<std::string> numbers;
    // One row for each problem in the same order, so a row of ProblemChoice is an index into
    // m_problems.
    for (const data::SelfCheckProblem& problem : m_problems)
        numbers.push_back(literal("Задача ") + std::to_string(problem.number));
    ProblemChoice->Items().Assign(numbers);
    if (m_problems.empty())
        return showNoProblem();
    // The first problem is the fallback. With numbers 1, 2, 4 and problem 4 shown before, index
    // becomes 2; if 4 is gone it stays 0. Should a number occur twice, the last one is taken.
    std::size_t index = 0;
    for (std::size_t i = 0; i < m_problems.size(); ++i)
        if (m_problems[i].number == shownNumber)
            index = i;
    // Even when the same problem returns, its choices and reports are cleared, as its text and
    // answer may have changed. The score is left as it was.
    showProblem(index);
}

void TSelfCheckForm::showNoProblem() {
    // An index from the earlier problems must not stay behind when there are none.
    m_current = 0;
    ProblemLabel->SetCaption(literal("Задач нет"));
    ProblemText->Clear();
    CheckText->Clear();
    SolutionText->Clear();
    Improving->SetItemIndex(-1);
    Worsening->SetItemIndex(-1);
    // ReloadButton and CloseButton are not in this list, so the user can put the file right and
    // read it again, or leave.
    for (TControl* control : std::initializer_list<TControl*>{
             ProblemChoice, Improving, Worsening, CheckButton, SolutionButton, PreviousButton, NextButton})
        control->SetEnabled(false);
}

// A problem comes up with no pair chosen and nothing of its answer shown.
void TSelfCheckForm::showProblem(std::size_t index) {
    // The index must be below m_problems.size(); the callers check this before they call.
    m_current = index;
    const data::SelfCheckProblem& problem = m_problems[index];
    std::string caption =
        literal("Задача ") + std::to_string(index + 1) + literal(" из ") + std::to_string(m_problems.size());
    // The position and the number in the file can differ. The third of five problems, numbered 4
    // in the file, gets "Задача 3 из 5 (в файле задача 4)".
    if (problem.number != static_cast<int>(index) + 1)
        caption += literal(" (в файле задача ") + std::to_string(problem.number) + ")";
    ProblemLabel->SetCaption(caption);
    ProblemText->Lines().Assign({problem.text});
    CheckText->Clear();
    SolutionText->Clear();
    Improving->SetItemIndex(-1);
    Worsening->SetItemIndex(-1);
    // Undoes showNoProblem after a reload that found problems. The previous and next buttons are
    // set apart below, as they depend on the position.
    for (TControl* control :
         std::initializer_list<TControl*>{ProblemChoice, Improving, Worsening, CheckButton, SolutionButton})
        control->SetEnabled(true);
    // Keeps the drop-down list in step when the problem was reached by a button or a reload.
    ProblemChoice->SetItemIndex(static_cast<int>(index));
    PreviousButton->SetEnabled(index > 0);
    // Adding 1 to the index avoids subtracting from an unsigned size. With five problems, index 4
    // gives 5 < 5, and the button goes off at the last one.
    NextButton->SetEnabled(index + 1 < m_problems.size());
}

void TSelfCheckForm::CheckButtonClick(TObject*) {
    if (m_problems.empty())
        return;
    // An incomplete pair gets a prompt and returns before the score is touched, so it does not
    // count as an attempt.
    if (Improving->ItemIndex() < 0 || Worsening->ItemIndex() < 0) {
        CheckText->Lines().Assign(
            {literal("Выберите оба показателя: что надо изменить и что недопустимо ухудшается.")});
        return;
    }
    const data::SelfCheckProblem& problem = m_problems[m_current];
    // Rows count from 0 and parameters from 1: the entry "9. Скорость" is row 8 and gives 9.
    const data::Contradiction chosen{Improving->ItemIndex() + 1, Worsening->ItemIndex() + 1};
    CheckText->Lines().Assign(data::checkReport(problem, chosen));
    // The report and the score are given the same pair. The score goes by the problem's number,
    // which, unlike its position, holds when the file is reloaded with other problems around it.
    m_score.checked(problem.number, data::judge(problem, chosen));
    ScoreLabel->SetCaption(m_score.text());
}

void TSelfCheckForm::SolutionButtonClick(TObject*) {
    if (m_problems.empty())
        return;
    const data::SelfCheckProblem& problem = m_problems[m_current];
    SolutionText->Lines().Assign(data::solutionReport(problem));
    // The score is told that the answer was seen, and the caption is then written anew from it.
    m_score.solutionShown(problem.number);
    ScoreLabel->SetCaption(m_score.text());
}

void TSelfCheckForm::PreviousButtonClick(TObject*) {
    // Checked here as well as in the button's state, so the index cannot go below 0.
    if (m_current > 0)
        showProblem(m_current - 1);
}

void TSelfCheckForm::NextButtonClick(TObject*) {
    // With no problems m_current is 0 and 1 < 0 fails, so nothing is shown.
    if (m_current + 1 < m_problems.size())
        showProblem(m_current + 1);
}

void TSelfCheckForm::ReloadButtonClick(TObject*) {
    LoadProblems();
}

// The reference window at the parameter chosen in the list; with none chosen, a word of what to do.
void TSelfCheckForm::showMeaning(const TComboBox& choice) {
    // The prompt goes into the field for the verdict and takes the place of one that stands there.
    if (choice.ItemIndex() < 0) {
        CheckText->Lines().Assign(
            {literal("Сначала выберите показатель в списке, и «?» покажет, что он означает.")});
        return;
    }
    // The callback may be unset, in which case the button does nothing. It receives the
    // parameter's number, one more than the row.
    if (OnParameterAsked)
        OnParameterAsked(choice.ItemIndex() + 1);
}

void TSelfCheckForm::ProblemChoiceChange(TObject*) {
    // The index is -1 when nothing is selected, so the sign is tested before the cast to an
    // unsigned type, where -1 would become a huge number.
    const int index = ProblemChoice->ItemIndex();
    if (index >= 0 && static_cast<std::size_t>(index) < m_problems.size())
        showProblem(static_cast<std::size_t>(index));
}

// A verdict belongs to the pair it was given for.
void TSelfCheckForm::ChoiceChange(TObject*) {
    // Only the verdict goes: a solution already shown belongs to the problem and stays, and the
    // score keeps the attempt.
    CheckText->Clear();
}
