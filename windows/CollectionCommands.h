// The collection as the main window reaches it: Insert, Ctrl+D and "Добавить в подборку" add the pair shown,
// Ctrl+K and "Показать подборку" open the collection window.
//
// Nothing here changes the main window: the pair is read from the unit variables that the
// handlers left (SelectedRow, SelectedColumn), and only while the result list shows that
// pair's principles. The collection window is made the first time it is wanted.
#pragma once

#include "data/Collection.h"

#include <optional>

class TCollectionWindow;
class TForm7;
class TMenuItem;
class TPopupMenu;

class CollectionCommands {
public:
    // Adds the keys to the main window and the two items to the result list's menu.
    CollectionCommands(TForm7& form, TPopupMenu& resultMenu);

    // The pair whose principles the result list shows, if it shows a chosen cell's: the state
    // after the choice of the worsening parameter, not the training problems over it, nor a
    // new row chosen over the previous result.
    static std::optional<data::Contradiction> shownPair(const TForm7& form);

    void addShownPair();
    void openWindow();
    // nullptr until the window is first opened.
    TCollectionWindow* window() const { return m_window; }

private:
    TCollectionWindow& windowMade();

    TForm7& m_form;
    TMenuItem* m_addItem;
    TCollectionWindow* m_window = nullptr;
};
