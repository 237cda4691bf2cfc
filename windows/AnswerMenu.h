// The answer leaves the window: the result list's items to copy, save, print and export the
// consultation, and the training memo's items to print and export the training problems.
#pragma once

#include "data/ConsultationRecord.h"
#include "windows/RecordOutput.h"

#include <string>

class TForm7;
class TPopupMenu;
class TMenuItem;

class AnswerMenu {
public:
    // Adds the items to the two menus, in the order they show them.
    AnswerMenu(TForm7& form, TPopupMenu& resultMenu, TPopupMenu& trainingMenu);

    // The result list is filled by ListBox2Click alone: the pair is taken when it has run.
    void rememberShownPair();
    // A result is there once the worsening parameter is chosen: the list is enabled and filled.
    bool hasResult() const;
    // The consultation the result list shows.
    data::Consultation consultation() const;

    void copyRecord();
    void copySelectedLine();
    void saveRecord();
    void printRecord();
    void exportRecordPdf();
    void printTraining();
    void exportTrainingPdf();

private:
    outgoing::Record consultationRecord() const;
    outgoing::Record trainingRecord() const;
    std::string pairFileName(const char* extension) const;

    TForm7& m_form;
    // The pair whose principles the result list shows. A new improving parameter may be chosen
    // over the result (after "УЗ" and "Выход"), so the unit's variables may name another row.
    int m_shownImproving = 0;
    int m_shownWorsening = 0;
    TMenuItem* m_copy;
    TMenuItem* m_copyLine;
    TMenuItem* m_save;
    TMenuItem* m_print;
    TMenuItem* m_exportPdf;
};
