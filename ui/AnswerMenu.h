// The answer leaves the window: the result list's items to copy, save, print and export the
// consultation, and the training memo's items to print and export the training problems.
#pragma once

#include "data/ConsultationRecord.h"

#include <string>

class TForm7;
class TPopupMenu;
class TMenuItem;
struct TPrintDocument;

class AnswerMenu {
public:
    // Adds the items to the two menus, in the order they show them.
    AnswerMenu(TForm7& form, TPopupMenu& resultMenu, TPopupMenu& trainingMenu);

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
    TPrintDocument recordDocument() const;
    TPrintDocument trainingDocument() const;
    std::string pairFileName(const char* extension) const;

    TForm7& m_form;
    TMenuItem* m_copy;
    TMenuItem* m_copyLine;
    TMenuItem* m_save;
    TMenuItem* m_print;
    TMenuItem* m_exportPdf;
};

// Today's date on the local calendar.
data::CalendarDate today();
