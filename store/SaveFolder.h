// The folder a save or PDF dialog starts in, kept between sessions in the user's data folder.
//
// The program is started from the menu in its read-only data folder, so the current folder is
// never offered: the folder last saved into while it still is one, else the user's documents
// folder as the desktop names it, else home.
#pragma once

#include <string>

namespace savefolder {

// The folder to start in (UTF-8 path); empty when no home folder is known.
std::string start();
// Keeps the folder of a path the user chose; a folder that cannot be kept is lost without a word.
void keep(const std::string& chosenPath);

// The documents folder that the text of user-dirs.dirs names (XDG_DOCUMENTS_DIR="$HOME/..."),
// read as xdg-user-dir reads it; empty when it names none, or only home itself.
std::string documentsFolder(const std::string& userDirs, const std::string& home);

} // namespace savefolder
