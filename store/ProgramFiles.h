// Where the program keeps the user's files: the one place for its folder and file names.
#pragma once

#include <string>

namespace programfiles {

// The program's name as the desktop and the user's folders know it.
constexpr const char* kApplication = "tarvosk";

// Inside the user's data folder.
constexpr const char* kCollectionFile = "collection.txt";
constexpr const char* kCollectionLock = "collection.lock";
constexpr const char* kCollectionWindowPlace = "collection-window.txt";
constexpr const char* kWindowZoom = "window-zoom.txt";
constexpr const char* kReferenceSplitter = "reference-splitter.txt";
constexpr const char* kSaveFolder = "save-folder.txt";

// The user's data folder of this program ($XDG_DATA_HOME/tarvosk or ~/.local/share/tarvosk);
// empty when no home folder is known. Nothing is created.
std::string userFolder();
// The same as the help names it: the usual place when no home folder is known.
std::string userFolderShown();
// A file in the user's data folder; empty when the folder is unknown.
std::string userFile(const char* name);

} // namespace programfiles
