// The window "Найти показатель": the query, the ranked parameters and the choice in the main window.
#include "windows/ParameterSearchForm.h"

#include "data/Lookup.h"
#include "data/Readers.h"
#include "data/TextSearch.h"
#include "data/WordForms.h"
#include "text/Cp1251.h"
#include "ui/Unit7.h"
#include "windows/FurtherWindow.h"
#include "windows/SearchParts.h"
#include "windows/Texts.h"

#include <algorithm>

namespace {

// The rows fill a client area of 520 by 380 with gaps of 8: the field ends at 30, the list runs
// from 38 to 264, the phrase from 272 to 352, and the status bar from 360 to 380. The phrase is
// not anchored to the top, so it moves down with the lower edge while the list takes up the extra
// height.
FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("ParameterSearchForm", "Найти показатель", 260, 200, 520, 380);
    using Row = ControlRow;
    using C = ControlClass;
    // The list takes what the window gains; the phrase keeps its height at the foot.
    form.controls = {
        searchparts::fieldRow("QueryEdit", 8, 8, 504, 22,
                              "Слова задачи, например: деталь перегревается и быстро изнашивается",
                              "Слова задачи")
            .tab(0),
        searchparts::foundRow("ResultList", 8, 38, 504, 226, "Подходящие показатели")
            .tab(1)
            .growsWideAndTall(),
        searchparts::readingRow("PhraseText", 8, 272, 504, 80, "Совпавшая фраза")
            .tab(2)
            .anchored(true, false, true, true),
        Row("StatusBar", C::StatusBar, 0, 360, 520, 20).keepsToFoot(),
    };
    return form;
}

// "17. Температура — Деталь нужно быстро нагреть до температуры закалки."
std::string entryText(const data::ParameterCandidate& candidate) {
    // Parameters count from 1 and the notes from 0, so parameter 17 reads note 16.
    const std::string number = std::to_string(candidate.parameter) + ". ";
    const std::string& name = data::parameterNotes()[static_cast<std::size_t>(candidate.parameter - 1)].name;
    std::string entry = number + name;
    // The phrase is added only when the match came from somewhere other than the name, which
    // already stands in the entry.
    if (candidate.source != data::PhraseSource::Name)
        entry += cp1251::literal(" — ") + candidate.phrase;
    return entry;
}

// Makes the entry current and the only one marked, and fires the list's click as the mouse would.
void clickEntry(TListBox& list, int index) {
    // A list with multiple selection keeps its old marks when the current entry moves, so the
    // others are cleared first.
    for (int i = 0; i < list.Items().Count(); ++i)
        if (i != index && list.MultiSelect() && list.Selected(i))
            list.SetSelected(i, false);
    list.SetItemIndex(index);
    if (list.MultiSelect() && !list.Selected(index))
        list.SetSelected(index, true);
    // Last, because the click handler must find the selection already in its final state. Setting
    // the index from code is not a click, so the handler is called by hand.
    if (list.OnClick)
        list.OnClick(&list);
}

} // namespace

const FormSpec& storedFormTParameterSearchForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

// Returns an empty string when the parameter was chosen, otherwise the reason to show the user.
// The list that is both visible and enabled decides which side of the contradiction is filled: the
// first list is tried before the second, and with neither open the user is told to reset.
std::string chooseParameterInMainWindow(TForm7& form, int parameter) {
    if (parameter < 1 || parameter > data::kParameterCount)
        return cp1251::literal("Такого показателя нет.");
    if (form.ListBox1->Visible() && form.ListBox1->Enabled()) {
        // The first list holds the parameters in their own order, so parameter 39 is entry 38.
        clickEntry(*form.ListBox1, parameter - 1);
        return std::string();
    }
    if (form.ListBox2->Visible() && form.ListBox2->Enabled()) {
        // The second list may offer only some of the parameters, so an entry's position says
        // nothing about its number. Each entry's number is read from its text and compared.
        const TListBoxStrings& offered = form.ListBox2->Items();
        for (int i = 0; i < offered.Count(); ++i)
            if (data::parameterNumber(offered[i]) == parameter) {
                clickEntry(*form.ListBox2, i);
                return std::string();
            }
        return cp1251::literal("Показатель ") + std::to_string(parameter) +
               cp1251::literal(
                   " не предлагается в нижнем списке: для выбранной строки его клетка матрицы пуста.");
    }
    return cp1251::literal("Оба показателя уже выбраны: нажмите «Сброс», чтобы выбрать заново.");
}

// fillList() runs at the end, when the controls have been found, and with the field still empty it
// puts the prompt into the status bar. Both names of the Enter key are bound, so either one
// chooses.
TParameterSearchForm::TParameterSearchForm()
    : TForm(storedFormTParameterSearchForm()),
      QueryEdit(FindControl<TEdit>("QueryEdit")),
      ResultList(FindControl<TListBox>("ResultList")),
      PhraseText(FindControl<TMemo>("PhraseText")),
      StatusBar(FindControl<TStatusBar>("StatusBar")) {
    QueryEdit->OnChange = [this](TObject* sender) { QueryEditChange(sender); };
    ResultList->OnClick = [this](TObject* sender) { ResultListClick(sender); };
    ResultList->OnDblClick = [this](TObject* sender) { ResultListDblClick(sender); };
    AddShortCut("Return", [this](TObject*) { chooseCurrent(); });
    AddShortCut("Enter", [this](TObject*) { chooseCurrent(); });
    // The query field has no use for Up and Down: they walk the list while one types.
    AddShortCut("Down", [this](TObject*) { moveCurrent(1); }, *QueryEdit);
    // Tying the shortcut to QueryEdit leaves the arrow keys in the other controls as they are.
    AddShortCut("Up", [this](TObject*) { moveCurrent(-1); }, *QueryEdit);
    fillList();
}

// The window is shown first because a control in a hidden window cannot take the focus. The query
// is not cleared, so the last search is still there.
void TParameterSearchForm::showForQuery() {
    Show();
    QueryEdit->SetFocus();
}

void TParameterSearchForm::QueryEditChange(TObject*) {
    fillList();
}

void TParameterSearchForm::ResultListClick(TObject*) {
    showPhrase();
}

void TParameterSearchForm::ResultListDblClick(TObject*) {
    chooseCurrent();
}

// Keeps m_candidates and the list's entries in step: entry i always stands for candidate i.
// showPhrase and chooseCurrent rely on this when they index the candidates by ItemIndex().
void TParameterSearchForm::fillList() {
    const std::string query = QueryEdit->Text();
    m_candidates = data::findParameters(query);
    std::vector<std::string> entries;
    for (const data::ParameterCandidate& candidate : m_candidates)
        entries.push_back(entryText(candidate));
    ResultList->Items().Assign(entries);
    if (!m_candidates.empty())
        ResultList->SetItemIndex(0);
    // Tested before the empty result, since a query without searchable words finds nothing either
    // and would be reported as a failed search instead of getting the prompt.
    if (data::searchWords(query).empty()) {
        StatusBar->SetSimpleText(
            cp1251::literal("Введите слова задачи: что надо изменить или что ухудшается"));
    } else if (m_candidates.empty()) {
        // Offers the closest parameters when there are any; an empty suggestion falls back to the
        // plain "nothing found" text.
        const std::string suggestion = data::suggestionText(data::closestParameters(query));
        StatusBar->SetSimpleText(suggestion.empty() ? texts::text(texts::Text::NothingFound) : suggestion);
    } else {
        StatusBar->SetSimpleText(
            texts::text(texts::Text::Found) + std::to_string(m_candidates.size()) +
            cp1251::literal(". Enter или двойной щелчок выбирает показатель в главном окне"));
    }
    // Selecting entry 0 from code does not run the click handler, so the phrase is refreshed here.
    // With no candidates this call clears the phrase of the previous query.
    showPhrase();
}

void TParameterSearchForm::showPhrase() {
    const int index = ResultList->ItemIndex();
    // ItemIndex() is -1 when nothing is selected; the test also keeps the index inside
    // m_candidates.
    if (index < 0 || index >= static_cast<int>(m_candidates.size())) {
        PhraseText->Clear();
        return;
    }
    const std::string& phrase = m_candidates[static_cast<std::size_t>(index)].phrase;
    PhraseText->Lines().Assign({phrase});
    // The words that ranked it: function words weigh nothing and are not marked.
    searchparts::markHits(*PhraseText, QueryEdit->Text());
}

// The early return for an empty list is needed for more than the beep: std::clamp with bounds 0
// and -1 is undefined. Otherwise the ends hold: with 5 entries, a step down from 4 gives 5 and is
// brought back to 4, and a step up from 0 stays at 0.
void TParameterSearchForm::moveCurrent(int step) {
    const int count = ResultList->Items().Count();
    if (count == 0) {
        Application->Beep();
        return;
    }
    const int next = std::clamp(ResultList->ItemIndex() + step, 0, count - 1);
    ResultList->SetItemIndex(next);
    showPhrase();
}

// Shared by Enter and the double click. It beeps when no entry is current or when onChoose has not
// been set, as calling an empty std::function would throw.
void TParameterSearchForm::chooseCurrent() {
    const int index = ResultList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(m_candidates.size()) || !onChoose) {
        Application->Beep();
        return;
    }
    // A reference into m_candidates that is used again after onChoose returns, so the callback
    // must not change the query and refill the list.
    const data::ParameterCandidate& chosen = m_candidates[static_cast<std::size_t>(index)];
    const std::string reason = onChoose(chosen.parameter);
    if (!reason.empty()) {
        Application->Beep();
        StatusBar->SetSimpleText(reason);
        return;
    }
    // The window stays for the other side of the contradiction.
    StatusBar->SetSimpleText(cp1251::literal("Выбран в главном окне: ") + std::to_string(chosen.parameter) +
                             ". " +
                             data::parameterNotes()[static_cast<std::size_t>(chosen.parameter - 1)].name);
}
