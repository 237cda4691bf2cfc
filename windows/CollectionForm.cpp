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

std::string cp(const std::string& utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

using Row = ControlRow;

using C = ControlClass;

FormSpec buildStoredForm() {
    FormSpec form = furtherFormSpec("CollectionWindow", "Подборка противоречий", 260, 200, 600, 460);
    // The pairs and the ranking keep their height; the principle's text takes what the window gains.
    form.controls = {
        Row("PairsLabel", C::Label, 8, 6, 90, 13).caption("Противоречия:"),
        Row("PairList", C::ListBox, 8, 22, 584, 132).growsWide().tab(0).heading("Противоречия"),
        Row("RemoveButton", C::Button, 8, 160, 80, 22)
            .caption("Удалить")
            .tab(1)
            .hintText("Удалить выбранное противоречие из подборки (Delete)"),
        Row("ClearButton", C::Button, 96, 160, 80, 22)
            .caption("Очистить")
            .tab(2)
            .hintText("Удалить из подборки все противоречия"),
        Row("RankingLabel", C::Label, 8, 192, 200, 13).caption("Принципы по всем противоречиям:"),
        Row("RankingList", C::ListBox, 8, 208, 584, 132)
            .growsWide()
            .tab(3)
            .hintText("Чем больше противоречий рекомендуют принцип, тем он выше")
            .heading("Принципы по всем противоречиям"),
        Row("PrincipleText", C::Memo, 8, 346, 584, 88)
            .readOnlyText()
            .verticalScrollBar()
            .growsWideAndTall()
            .tab(4)
            .heading("Текст принципа"),
        Row("StatusBar", C::StatusBar, 0, 441, 600, 19).keepsToFoot(),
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
      PairsLabel(FindControl<TLabel>("PairsLabel")),
      PairList(FindControl<TListBox>("PairList")),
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
    AddShortCut("Del", [this](TObject* sender) { RemoveButtonClick(sender); }, *PairList);
    OnClose = [this](TObject*) { keepPlacement(); };

    actions::fillMenu(*RecordMenu, recordRows(), *this, recordmenu::kItems);
    actions::bindKeys(*this, recordRows(), *this);
    PairList->SetPopupMenu(RecordMenu);
    RankingList->SetPopupMenu(RecordMenu);
    enableButtons();
    restorePlacement();
}

TCollectionForm::~TCollectionForm() {
    // The program ends with the window open: its place is kept all the same.
    if (Visible())
        keepPlacement();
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
        "Удалить из подборки все противоречия (" + std::to_string(m_summary.pairs.size()) + ")?";
    if (!Application->Confirm(cp(question)))
        return;
    showStep(m_store.clear(), nullptr);
}

void TCollectionForm::RankingListClick(TObject*) {
    showChosenPrinciple();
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
    showChosenPrinciple();
    enableButtons();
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
    // A button about to be disabled hands the focus to the list it acts on.
    if (!any && (RemoveButton->Focused() || ClearButton->Focused()))
        PairList->SetFocus();
    RemoveButton->SetEnabled(any);
    ClearButton->SetEnabled(any);
}

const std::vector<ActionRow<TCollectionForm>>& TCollectionForm::recordRows() {
    static const std::vector<ActionRow<TCollectionForm>> rows = recordmenu::rows<TCollectionForm>();
    return rows;
}

outgoing::Record TCollectionForm::record() const {
    outgoing::Record record;
    record.title = texts::text(texts::Text::Collection);
    record.saveTitle = texts::text(texts::Text::SaveCollection);
    record.text = data::collectionText(m_summary, outgoing::today());
    record.html = data::collectionHtml(m_summary, outgoing::today());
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
