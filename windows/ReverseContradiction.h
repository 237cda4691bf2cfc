// The reverse contradiction of the result shown: the same two parameters the other way round,
// run in the main window as the user would run it.
#pragma once

#include "data/Matrix.h"

#include <optional>
#include <string>

class TForm7;
class ShownConsultation;

class ReverseContradiction {
public:
    ReverseContradiction(TForm7& form, const ShownConsultation& shown);

    // The shown pair turned round; none without a result.
    std::optional<data::Contradiction> pair() const;
    // The reverse pair's cell recommends principles, so the window can show it.
    bool canShow() const;
    // The menu item's caption: "Обратное противоречие: 3 -> 1", or that its cell is empty.
    std::string caption() const;
    // "Сброс", then the two parameters in reverse order, each chosen through the window's own
    // handler as a click would choose it: the window ends in the state the user's clicks give.
    void show();
    // How other copies of the matrix read the shown cell; empty where they agree.
    std::string shownVariantNote() const;

private:
    TForm7& m_form;
    const ShownConsultation& m_shown;
};
