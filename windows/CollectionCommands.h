// The collection as the main window reaches it: the pair shown added, the collection window opened.
//
// Nothing here changes the main window: the pair is the one ShownConsultation says is shown
// and chosen. The collection window is made the first time it is wanted.
#pragma once

#include "windows/FurtherWindow.h"

class TCollectionForm;
class TForm7;
class ShownConsultation;

class CollectionCommands {
public:
    CollectionCommands(const TForm7& form, const ShownConsultation& shown);

    // A pair is shown that may be collected.
    bool canAddShownPair() const;
    void addShownPair();
    void openWindow();
    // nullptr until the window is first opened.
    TCollectionForm* window() const { return m_window.form(); }

private:
    TCollectionForm& windowMade();

    const TForm7& m_form;
    const ShownConsultation& m_shown;
    FurtherWindow<TCollectionForm> m_window;
};
