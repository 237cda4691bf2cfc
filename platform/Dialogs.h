// The save dialog: the user chooses a file name and a type; the program writes the file.
#pragma once

#include "platform/Events.h"

#include <string>

// What Execute shows: the toolkit's own (not the desktop's) file dialog, modal, in the language
// of Qt's loaded translations. Tests replace it with TApplication::SetSaveDialogDisplay.
class TSaveDialog : public TObject {
public:
    // Texts are Windows-1251, but for the two names: FileName and InitialDir are paths in the
    // file system's encoding (UTF-8), as the program hands them to file functions, since a
    // folder's name may hold characters beyond Windows-1251.
    std::string Title;
    // Types as description and pattern, each pair and both halves separated by '|':
    // "Текст (*.txt)|*.txt|Страница HTML (*.html)|*.html;*.htm". The patterns are added to a
    // description that does not end with them.
    std::string Filter;
    // The chosen type, counted from 1: set before Execute, read after it.
    int FilterIndex = 1;
    // The extension, without the dot, that a name typed without one gets when the chosen type
    // has no single extension of its own; otherwise the type's extension is added. Switching
    // the type changes the extension of the name in the dialog.
    std::string DefaultExt;
    // Suggested before Execute (a name alone, or with a folder); the chosen path after it.
    std::string FileName;
    // The folder shown first when FileName names none; empty: the current folder.
    std::string InitialDir;
    struct TOptions {
        // Asks before a chosen file that exists is replaced.
        bool OverwritePrompt = true;
    } Options;

    // True when the user chose a name; false when they cancelled, and then FileName and
    // FilterIndex are as they were.
    bool Execute();
};
