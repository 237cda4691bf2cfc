// Which consultation the main window shows: the one place that knows, asked by every menu
// and command beside the window.
//
// The result list is filled by ListBox2Click alone, so the pair is taken when that handler has
// run; this is the only code that wraps a handler of the main window. A new improving parameter
// may be chosen over the result (after "УЗ" and "Выход"), so the unit's variables may then
// name another row than the one the list shows.
#pragma once

#include "data/Collection.h"
#include "data/ConsultationRecord.h"

#include <optional>

class TForm7;

class ShownConsultation {
public:
    explicit ShownConsultation(TForm7& form);

    const TForm7& form() const { return m_form; }
    // A result is there to take: the result list is shown, enabled and filled.
    bool hasResult() const;
    // The pair whose principles the result list shows; meaningful while hasResult().
    data::Contradiction resultPair() const { return m_shown; }
    // The consultation the result list shows.
    data::Consultation consultation() const;
    // The shown pair while it is also the one chosen (the worsening parameter's entry stays
    // selected after its choice; a new row empties that list), and only when it may be
    // collected.
    std::optional<data::Contradiction> chosenPair() const;

private:
    void rememberShownPair();

    TForm7& m_form;
    data::Contradiction m_shown{0, 0};
};
