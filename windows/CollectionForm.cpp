// The window "Подборка противоречий": its stored form, its lists filled from the store, its buttons and menu.
#include "windows/CollectionForm.h"

#include "store/ProgramFiles.h"
#include "store/WindowPlaces.h"
#include "text/Cp1251.h"
#include "ui/Unit7.h"
#include "windows/FurtherWindow.h"
#include "windows/RecordMenu.h"
#include "windows/Texts.h"

#include <algorithm>
#include <optional>

namespace {

using cp1251::literal;

using Row = ControlRow;

using C = ControlClass;

FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("CollectionWindow", "Подборка противоречий", 260, 200, 600, 520);
    // The pairs and the ranking keep their height; the principle's text takes what the window gains.
    form.controls = {
        Row("ProblemLabel", C::Label, 8, 9, 90, 13).caption("Задача:"),
        Row("ProblemEdit", C::Edit, 104, 6, 488, 21)
            .growsWide()
            .tab(0)
            .longest(static_cast<int>(data::kProblemCapacity))
            .placeholder("что за система, что в ней надо улучшить и что этому мешает")
            .hintText("Задача, для которой собраны противоречия; она войдет в запись подборки")
            .heading("Задача"),
        Row("PairsLabel", C::Label, 8, 36, 90, 13).caption("Противоречия:"),
        Row("PairList", C::ListBox, 8, 52, 584, 132).growsWide().tab(1).heading("Противоречия"),
        Row("NoteLabel", C::Label, 8, 193, 90, 13).caption("Формулировка:"),
        Row("NoteEdit", C::Edit, 104, 190, 488, 21)
            .growsWide()
            .tab(2)
            .longest(static_cast<int>(data::kNoteCapacity))
            .placeholder("если …, то …, но …")
            .hintText("Выбранное противоречие словами: что улучшается и что при этом ухудшается")
            .heading("Формулировка противоречия"),
        Row("RemoveButton", C::Button, 8, 218, 80, 22)
            .caption("Удалить")
            .tab(3)
            .hintText("Удалить выбранное противоречие из подборки (Delete)"),
        Row("ClearButton", C::Button, 96, 218, 80, 22)
            .caption("Очистить")
            .tab(4)
            .hintText("Удалить из подборки все противоречия; задача останется"),
        Row("RankingLabel", C::Label, 8, 250, 200, 13).caption("Принципы по всем противоречиям:"),
        Row("RankingList", C::ListBox, 8, 266, 584, 132)
            .growsWide()
            .tab(5)
            .hintText("Чем больше противоречий рекомендуют принцип, тем он выше")
            .heading("Принципы по всем противоречиям"),
        Row("PrincipleText", C::Memo, 8, 404, 584, 90)
            .readOnlyText()
            .verticalScrollBar()
            .growsWideAndTall()
            .tab(6)
            .heading("Текст принципа"),
        Row("StatusBar", C::StatusBar, 0, 501, 600, 19).keepsToFoot(),
    };
    return form;
}

// The index of the pair in the summary, -1 when it is not there.
int indexOfPair(const data::CollectionSummary& summary, data::Contradiction pair) {
    for (std::size_t i = 0; i < summary.pairs.size(); ++i)
        if (summary.pairs[i].improving == pair.improving && summary.pairs[i].worsening == pair.worsening)
            return static_cast<int>(i);
    return -1;
}

int indexOfPrinciple(const data::CollectionSummary& summary, int number) {
    for (std::size_t i = 0; i < summary.ranking.size(); ++i)
        if (summary.ranking[i].number == number)
            return static_cast<int>(i);
    return -1;
}

// The chosen entry again where it is still there, else the one that took its place.
int entryToChoose(int found, int previousIndex, int count) {
    if (count == 0)
        return -1;
    if (found >= 0)
        return found;
    return previousIndex < 0 ? 0 : std::min(previousIndex, count - 1);
}

} // namespace

const FormSpec& storedFormTCollectionForm() {
    static const FormSpec stored = buildStoredForm();
    return stored;
}

TCollectionForm::TCollectionForm()
    : TForm(storedFormTCollectionForm()),
      ProblemLabel(FindControl<TLabel>("ProblemLabel")),
      ProblemEdit(FindControl<TEdit>("ProblemEdit")),
      PairsLabel(FindControl<TLabel>("PairsLabel")),
      PairList(FindControl<TListBox>("PairList")),
      NoteLabel(FindControl<TLabel>("NoteLabel")),
      NoteEdit(FindControl<TEdit>("NoteEdit")),
      RemoveButton(FindControl<TButton>("RemoveButton")),
      ClearButton(FindControl<TButton>("ClearButton")),
      RankingLabel(FindControl<TLabel>("RankingLabel")),
      RankingList(FindControl<TListBox>("RankingList")),
      PrincipleText(FindControl<TMemo>("PrincipleText")),
      StatusBar(FindControl<TStatusBar>("StatusBar")),
      RecordMenu(AddPopupMenu("CollectionMenu")),
      m_store(programfiles::userFolder()) {
    RemoveButton->OnClick = [this](TObject* sender) { RemoveButtonClick(sender); };
    ClearButton->OnClick = [this](TObject* sender) { ClearButtonClick(sender); };
    RankingList->OnClick = [this](TObject* sender) { RankingListClick(sender); };
    PairList->OnClick = [this](TObject* sender) { PairListClick(sender); };
    ProblemEdit->OnExit = [this](TObject* sender) { ProblemEditExit(sender); };
    NoteEdit->OnExit = [this](TObject* sender) { NoteEditExit(sender); };
    AddShortCut("Del", [this](TObject* sender) { RemoveButtonClick(sender); }, *PairList);
    OnClose = [this](TObject*) {
        keepProblem();
        keepNote();
        keepPlacement();
    };

    actions::fillMenu(*RecordMenu, recordRows(), *this, recordmenu::kItems);
    actions::bindKeys(*this, recordRows(), *this);
    PairList->SetPopupMenu(RecordMenu);
    RankingList->SetPopupMenu(RecordMenu);
    enableButtons();
    restorePlacement();
}

TCollectionForm::~TCollectionForm() {
    // The program ends with the window open: its texts and its place are kept all the same,
    // with nothing shown, since the main window may be gone already.
    if (Visible()) {
        keepProblem(Refresh::No);
        keepNote(Refresh::No);
        keepPlacement();
    }
}

void TCollectionForm::open() {
    showStep(m_store.load(), nullptr);
    showWindow();
}

void TCollectionForm::addPair(data::Contradiction pair) {
    showStep(m_store.add(pair), &pair);
    showWindow();
}

void TCollectionForm::showWindow() {
    const bool first = !m_shown;
    m_shown = true;
    Show();
    if (first)
        PairList->SetFocus();
}

void TCollectionForm::RemoveButtonClick(TObject*) {
    const int index = PairList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(m_summary.pairs.size()))
        return;
    const data::CollectedPair& chosen = m_summary.pairs[static_cast<std::size_t>(index)];
    showStep(m_store.remove({chosen.improving, chosen.worsening}), nullptr);
}

void TCollectionForm::ClearButtonClick(TObject*) {
    if (m_summary.pairs.empty())
        return;
    const std::string question =
        literal("Удалить из подборки все противоречия (") + std::to_string(m_summary.pairs.size()) + ")?";
    if (!Application->Confirm(question))
        return;
    showStep(m_store.clear(), nullptr);
}

void TCollectionForm::RankingListClick(TObject*) {
    showChosenPrinciple();
}

void TCollectionForm::PairListClick(TObject*) {
    // The field was left for the list, so its text is kept already; a click that did not move
    // the focus (the list had it) leaves nothing unkept either.
    keepNote();
    showChosenNote();
}

void TCollectionForm::ProblemEditExit(TObject*) {
    keepProblem();
}

void TCollectionForm::NoteEditExit(TObject*) {
    keepNote();
}

// A text the store could not keep (a folder that cannot be written) stays in its field as typed,
// to be kept at the next try; the status line says why it was not.
void TCollectionForm::keepProblem(Refresh refresh) {
    const std::string typed = ProblemEdit->Text();
    const std::string text = data::keptText(typed, data::kProblemCapacity);
    if (text == m_summary.problem)
        return;
    const CollectionStore::Result result = m_store.setProblem(text);
    if (refresh == Refresh::No)
        return;
    showStep(result, nullptr);
    if (m_summary.problem != text)
        ProblemEdit->SetText(typed);
}

void TCollectionForm::keepNote(Refresh refresh) {
    if (m_notePair.improving == 0)
        return;
    const int index = indexOfPair(m_summary, m_notePair);
    if (index < 0)
        return;
    const std::string typed = NoteEdit->Text();
    const std::string text = data::keptText(typed, data::kNoteCapacity);
    if (text == m_summary.pairs[static_cast<std::size_t>(index)].note)
        return;
    const data::Contradiction pair = m_notePair;
    const CollectionStore::Result result = m_store.setNote(pair, text);
    if (refresh == Refresh::No)
        return;
    // The pair the list has chosen stays chosen: a click on another pair has already moved it.
    const int listed = PairList->ItemIndex();
    const data::Contradiction toChoose =
        listed >= 0 && listed < static_cast<int>(m_summary.pairs.size())
            ? data::Contradiction{m_summary.pairs[static_cast<std::size_t>(listed)].improving,
                                  m_summary.pairs[static_cast<std::size_t>(listed)].worsening}
            : pair;
    showStep(result, &toChoose);
    const int kept = indexOfPair(m_summary, pair);
    if (m_notePair == pair && kept >= 0 && m_summary.pairs[static_cast<std::size_t>(kept)].note != text)
        NoteEdit->SetText(typed);
}

void TCollectionForm::showStep(const CollectionStore::Result& result, const data::Contradiction* toChoose) {
    data::Contradiction chosenPair;
    const int pairIndex = PairList->ItemIndex();
    if (toChoose)
        chosenPair = *toChoose;
    else if (pairIndex >= 0 && pairIndex < static_cast<int>(m_summary.pairs.size()))
        chosenPair = {m_summary.pairs[pairIndex].improving, m_summary.pairs[pairIndex].worsening};
    const int rankIndex = RankingList->ItemIndex();
    const int chosenPrinciple = rankIndex >= 0 && rankIndex < static_cast<int>(m_summary.ranking.size())
                                    ? m_summary.ranking[rankIndex].number
                                    : 0;

    m_summary = m_main ? data::summarizeCollection(m_main->ListBox1->Items(), m_main->Memo3->Lines(),
                                                   m_main->Memo2->Lines(), result.collection.pairs())
                       : data::CollectionSummary();
    m_summary.problem = result.collection.problem();
    for (data::CollectedPair& pair : m_summary.pairs)
        pair.note = result.collection.note({pair.improving, pair.worsening});
    ProblemEdit->SetText(m_summary.problem);
    const int pairTotal = static_cast<int>(m_summary.pairs.size());
    {
        const TListBoxUpdate batch(PairList->Items());
        PairList->Items().Clear();
        for (const data::CollectedPair& pair : m_summary.pairs)
            PairList->Items().Add(data::pairLine(pair));
    }
    {
        const TListBoxUpdate batch(RankingList->Items());
        RankingList->Items().Clear();
        for (std::size_t i = 0; i < m_summary.ranking.size(); ++i)
            RankingList->Items().Add(
                data::rankedLine(m_summary.ranking[i], m_summary.rankedLines[i], pairTotal));
    }
    PairList->SetItemIndex(entryToChoose(indexOfPair(m_summary, chosenPair), pairIndex, pairTotal));
    RankingList->SetItemIndex(entryToChoose(indexOfPrinciple(m_summary, chosenPrinciple), -1,
                                            static_cast<int>(m_summary.ranking.size())));
    StatusBar->SetSimpleText(result.status);
    showChosenNote();
    showChosenPrinciple();
    enableButtons();
}

void TCollectionForm::showChosenNote() {
    const int index = PairList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(m_summary.pairs.size())) {
        m_notePair = {0, 0};
        NoteEdit->SetText("");
        return;
    }
    const data::CollectedPair& chosen = m_summary.pairs[static_cast<std::size_t>(index)];
    m_notePair = {chosen.improving, chosen.worsening};
    NoteEdit->SetText(chosen.note);
}

void TCollectionForm::showChosenPrinciple() {
    const int index = RankingList->ItemIndex();
    if (index < 0 || index >= static_cast<int>(m_summary.rankedLines.size())) {
        PrincipleText->Clear();
        return;
    }
    PrincipleText->Lines().Assign(m_summary.rankedLines[static_cast<std::size_t>(index)]);
}

void TCollectionForm::enableButtons() {
    const bool any = !m_summary.pairs.empty();
    // A control about to be disabled hands the focus to the list it acts on.
    if (!any && (RemoveButton->Focused() || ClearButton->Focused() || NoteEdit->Focused()))
        PairList->SetFocus();
    RemoveButton->SetEnabled(any);
    ClearButton->SetEnabled(any);
    NoteEdit->SetEnabled(any);
}

const std::vector<ActionRow<TCollectionForm>>& TCollectionForm::recordRows() {
    static const std::vector<ActionRow<TCollectionForm>> rows = recordmenu::rows<TCollectionForm>();
    return rows;
}

outgoing::Record TCollectionForm::record() const {
    outgoing::Record record;
    record.title = texts::text(texts::Text::Collection);
    record.saveTitle = texts::text(texts::Text::SaveCollection);
    // The fields as they stand, kept or not yet: a key pressed in a field takes its text along.
    data::CollectionSummary summary = m_summary;
    summary.problem = data::keptText(ProblemEdit->Text(), data::kProblemCapacity);
    if (const int index = indexOfPair(summary, m_notePair); index >= 0)
        summary.pairs[static_cast<std::size_t>(index)].note =
            data::keptText(NoteEdit->Text(), data::kNoteCapacity);
    record.text = data::collectionText(summary, outgoing::today());
    record.html = data::collectionHtml(summary, outgoing::today());
    record.fileName = [](std::string_view extension) { return data::suggestedCollectionFileName(extension); };
    return record;
}

void TCollectionForm::restorePlacement() {
    if (const std::optional<FormPlacement> kept = windowplaces::read(programfiles::kCollectionWindowPlace))
        SetPlacement(*kept);
}

void TCollectionForm::keepPlacement() const {
    if (m_shown)
        windowplaces::keep(programfiles::kCollectionWindowPlace, Placement());
}
