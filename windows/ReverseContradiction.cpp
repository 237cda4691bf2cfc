// The reverse contradiction of the result shown.
#include "windows/ReverseContradiction.h"

#include "data/EmptyCell.h"
#include "data/Matrix.h"
#include "data/Variants.h"
#include "ui/Unit7.h"
#include "windows/ShownConsultation.h"
#include "windows/Texts.h"

using texts::Text;

ReverseContradiction::ReverseContradiction(TForm7& form, const ShownConsultation& shown)
    : m_form(form),
      m_shown(shown) {}

std::optional<data::Contradiction> ReverseContradiction::pair() const {
    if (!m_shown.hasResult())
        return std::nullopt;
    const data::Contradiction shown = m_shown.resultPair();
    // The two fields change places: a shown pair of improving 1 and worsening 3 becomes 3 and 1.
    return data::Contradiction{shown.worsening, shown.improving};
}

bool ReverseContradiction::canShow() const {
    // The cell is read from the matrix text in Memo3, so the answer follows what that memo holds
    // at the moment of the call.
    const std::optional<data::Contradiction> reverse = pair();
    return reverse && !data::cellPrinciples(
                           data::cellText(m_form.Memo3->Lines(), reverse->improving, reverse->worsening))
                           .empty();
}

std::string ReverseContradiction::caption() const {
    const std::optional<data::Contradiction> reverse = pair();
    // Three outcomes: the bare words without a result, the words with the pair, or the words with
    // a clause saying that the pair has no principles.
    if (!reverse)
        return texts::text(Text::ReverseContradiction);
    const std::string pair = data::pairNumbers(*reverse);
    return texts::text(Text::ReverseContradiction) + ": " +
           (canShow() ? pair : data::noPrinciplesClause(pair));
}

void ReverseContradiction::show() {
    // The pair is copied before Button1's handler runs, because it is derived from the shown
    // result, which the reset takes away.
    const std::optional<data::Contradiction> reverse = pair();
    if (!reverse || !canShow())
        return;
    TForm7& form = m_form;
    form.Button1->OnClick(form.Button1);
    // A click on an entry of the improving list makes it the current and only selected one.
    TListBox& rows = *form.ListBox1;
    for (int i = 0; i < rows.Items().Count(); ++i)
        rows.SetSelected(i, false);
    // Rows count from 0 and parameters from 1, so parameter 3 is row 2.
    rows.SetItemIndex(reverse->improving - 1);
    rows.SetSelected(reverse->improving - 1, true);
    rows.OnClick(&rows);
    TListBox& columns = *form.ListBox2;
    // Here the row is found by the number in its text, not by position, and only after the first
    // list's handler has run, so the search reads the entries as that handler left them.
    for (int i = 0; i < columns.Items().Count(); ++i)
        if (data::parameterNumber(columns.Items()[i]) == reverse->worsening) {
            columns.SetItemIndex(i);
            columns.OnClick(&columns);
            return;
        }
}

std::string ReverseContradiction::shownVariantNote() const {
    if (!m_shown.hasResult())
        return std::string();
    // The pair as shown, not turned round.
    const data::Contradiction shown = m_shown.resultPair();
    return data::variantNote(shown.improving, shown.worsening);
}
