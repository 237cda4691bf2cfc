// Where the program keeps the user's files.
#include "store/ProgramFiles.h"

#include "platform/UserFiles.h"

namespace programfiles {

std::string userFolder() {
    return userfiles::userDataPath(kApplication);
}

// The tilde here is plain text that no file call expands, so this result is for showing, not for
// opening.
std::string userFolderShown() {
    const std::string folder = userFolder();
    return folder.empty() ? std::string("~/.local/share/") + kApplication : folder;
}

// Without the test an unknown folder would give "/" and the name, a file at the root of the file
// system.
std::string userFile(const char* name) {
    const std::string folder = userFolder();
    return folder.empty() ? std::string() : folder + "/" + name;
}

} // namespace programfiles
