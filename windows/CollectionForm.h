// The window "Подборка противоречий": the problem, the collected pairs each with the contradiction in
// words, the principles ranked over them, a principle's text.
//
// A further window beside the main one, from its own stored form. The pairs are looked up in
// the main window's data sets; the collection itself lives in the user's data folder
// (CollectionStore), and every list here is filled from what the store gives back after each
// step, so a pair another running copy of the program added shows up at the next step.
// The problem and the chosen pair's note are kept when the user is done with the field (Enter,
// or the focus leaving it, to another control or another window) and when the window closes;
// the record takes them as the fields show them.
// The window's place and size are kept in a small file beside the collection.
#pragma once

#include "data/ConsultationRecord.h"
#include "platform/Forms.h"
#include "store/CollectionStore.h"
#include "windows/Actions.h"
#include "windows/RecordOutput.h"

class TForm7;

class TCollectionForm : public TForm {
public:
    TCollectionForm();
    ~TCollectionForm() override;

    TLabel* ProblemLabel;
    TEdit* ProblemEdit;
    TLabel* PairsLabel;
    TListBox* PairList;
    TLabel* NoteLabel;
    TEdit* NoteEdit;
    TButton* RemoveButton;
    TButton* ClearButton;
    TLabel* RankingLabel;
    TListBox* RankingList;
    TMemo* PrincipleText;
    TStatusBar* StatusBar;
    TPopupMenu* RecordMenu;

    // The main window whose data sets name the parameters and hold the cells and principles.
    void lookUpIn(const TForm7& main) { m_main = &main; }
    // Shows the window, brought forward, with the collection as it is stored now.
    void open();
    // Adds the pair to the stored collection and shows the window with the outcome.
    void addPair(data::Contradiction pair);

    const data::CollectionSummary& summary() const { return m_summary; }
    // The collection as a record to copy, save, print and export; an empty one has nothing to give.
    bool hasRecord() const { return !m_summary.pairs.empty(); }
    outgoing::Record record() const;
    static const std::vector<ActionRow<TCollectionForm>>& recordRows();

private:
    void RemoveButtonClick(TObject* sender);
    void ClearButtonClick(TObject* sender);
    void RankingListClick(TObject* sender);
    void PairListClick(TObject* sender);
    void ProblemEditExit(TObject* sender);
    void NoteEditExit(TObject* sender);

    void showWindow();
    // Fills the lists from the store's step; the pair given, else the one chosen before, is chosen.
    void showStep(const CollectionStore::Result& result, const data::Contradiction* toChoose);
    void showChosenPrinciple();
    // The chosen pair's note in its field, which then stands for that pair.
    void showChosenNote();
    // The fields' texts into the store where they differ from what it keeps, and the lists
    // filled from its step unless that is not wanted.
    enum class Refresh { Yes, No };
    void keepProblem(Refresh refresh = Refresh::Yes);
    void keepNote(Refresh refresh = Refresh::Yes);
    void enableButtons();

    void restorePlacement();
    void keepPlacement() const;

    CollectionStore m_store;
    const TForm7* m_main = nullptr;
    data::CollectionSummary m_summary;
    // The pair whose note the field shows; {0, 0} for none.
    data::Contradiction m_notePair{0, 0};
    bool m_shown = false;
};

// The stored form of the window: its size and its controls.
const FormSpec& storedFormTCollectionForm();
