// Which consultation the main window shows.
#include "windows/ShownConsultation.h"

#include "data/Lookup.h"
#include "ui/Unit7.h"

// Wraps the click handler ListBox2 already has, so the pair is recorded only after that handler
// has refilled the results; the queries then combine this copy with the form's lists. The old
// handler is captured here, so it must be assigned before construction. The lambda holds this, so
// the object must outlive its use.
ShownConsultation::ShownConsultation(TForm7& form)
    : m_form(form) {
    form.ListBox2->OnClick = [this, listBox2Click = form.ListBox2->OnClick](TObject* sender) {
        listBox2Click(sender);
        rememberShownPair();
    };
}

void ShownConsultation::rememberShownPair() {
    // An empty result list leaves the previous pair in place.
    if (m_form.ListBox3->Items().Count() > 0)
        m_shown = {SelectedRow, SelectedColumn};
}

bool ShownConsultation::hasResult() const {
    const TListBox& result = *m_form.ListBox3;
    return result.Visible() && result.Enabled() && result.Items().Count() > 0 && m_shown.improving > 0;
}

data::Consultation ShownConsultation::consultation() const {
    data::Consultation result;
    const TListBoxStrings& parameters = m_form.ListBox1->Items();
    // Parameters count from 1, entries from 0: parameter 1 is entry 0. The initial pair {0, 0}
    // would give index -1, so hasResult() must hold first.
    result.improvingEntry = parameters[m_shown.improving - 1];
    result.worseningEntry = parameters[m_shown.worsening - 1];
    result.cell = data::cellText(m_form.Memo3->Lines(), m_shown.improving, m_shown.worsening);
    const TListBoxStrings& shown = m_form.ListBox3->Items();
    for (int i = 0; i < shown.Count(); ++i)
        result.lines.push_back(shown[i]);
    result.variantNote = data::variantNote(m_shown.improving, m_shown.worsening);
    return result;
}

std::optional<data::Contradiction> ShownConsultation::chosenPair() const {
    if (!m_form.ListBox3->Visible() || m_form.ListBox3->Items().Count() == 0)
        return std::nullopt;
    const int chosen = m_form.ListBox2->ItemIndex();
    // ItemIndex is a position, -1 when nothing is selected, so the number is read from the entry
    // itself.
    if (chosen < 0 || data::parameterNumber(m_form.ListBox2->Items()[chosen]) != SelectedColumn)
        return std::nullopt;
    const data::Contradiction pair{SelectedRow, SelectedColumn};
    if (data::checkPair(pair) != data::PairCheck::Collectable)
        return std::nullopt;
    return pair;
}
