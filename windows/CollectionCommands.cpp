// The collection as the main window reaches it.
#include "windows/CollectionCommands.h"

#include "windows/CollectionForm.h"
#include "windows/ShownConsultation.h"

CollectionCommands::CollectionCommands(const TForm7& form, const ShownConsultation& shown)
    : m_form(form),
      m_shown(shown) {}

bool CollectionCommands::canAddShownPair() const {
    return m_shown.chosenPair().has_value();
}

void CollectionCommands::addShownPair() {
    if (const std::optional<data::Contradiction> pair = m_shown.chosenPair())
        windowMade().addPair(*pair);
}

void CollectionCommands::openWindow() {
    windowMade().open();
}

TCollectionForm& CollectionCommands::windowMade() {
    const bool first = m_window.form() == nullptr;
    TCollectionForm& window = m_window.made();
    if (first)
        window.lookUpIn(m_form);
    return window;
}
