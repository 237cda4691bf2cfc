// The folder a save dialog starts in.
#include "store/SaveFolder.h"

#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "store/ProgramFiles.h"

#include <cstdlib>
#include <sstream>

#include <sys/stat.h>

namespace savefolder {

namespace {

// A path of some thousands of bytes at most; user-dirs.dirs is a few lines.
constexpr std::size_t kFileCapacity = 16384;

// Only an absolute path counts, since a relative one would be taken from the current folder; stat
// follows symbolic links, so a link to a folder passes.
bool isFolder(const std::string& path) {
    struct stat status{};
    return !path.empty() && path[0] == '/' && ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// A read that ends in anything but Ok looks the same as an empty file, so callers have one case to
// handle: no text, no setting.
std::string readSmall(const std::string& path) {
    const textfile::ReadResult read = textfile::readBoundedFile(path, {kFileCapacity, false, false});
    return read.status == textfile::ReadStatus::Ok ? read.bytes : std::string();
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// With home /home/u the line XDG_DOCUMENTS_DIR="$HOME/Papers/" gives /home/u/Papers. A later
// usable line replaces an earlier one; a value that is neither under $HOME nor absolute is passed
// over and leaves the earlier one standing.
std::string documentsFolder(const std::string& userDirs, const std::string& home) {
    std::istringstream lines(userDirs);
    std::string line, found;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(lines, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, key.size(), key) != 0)
            continue;
        const std::size_t end = line.rfind('"');
        // When the closing quote is missing, rfind stops at the key's own quote: with no indent
        // that is position 18, below the key's length of 19, and the line is skipped before the
        // length below could wrap round.
        if (end < start + key.size())
            continue;
        std::string value = line.substr(start + key.size(), end - start - key.size());
        if (value.rfind("$HOME", 0) == 0)
            value = home + value.substr(5);
        else if (value.empty() || value[0] != '/')
            continue;
        found = value;
    }
    // Both paths lose their closing slashes so that the comparison below sees "/home/u/" and
    // "/home/u" as one folder; a lone "/" is kept.
    while (found.size() > 1 && found.back() == '/')
        found.pop_back();
    std::string homeItself = home;
    while (homeItself.size() > 1 && homeItself.back() == '/')
        homeItself.pop_back();
    return found == homeItself ? std::string() : found;
}

std::string start() {
    const std::string kept = programfiles::userFile(programfiles::kSaveFolder);
    if (!kept.empty()) {
        std::string last = readSmall(kept);
        if (!last.empty() && last.back() == '\n')
            last.pop_back();
        // keep writes one line, so a line break still left here means the text is not its own.
        if (last.find('\n') == std::string::npos && isFolder(last))
            return last;
    }
    const std::string home = environment("HOME");
    if (home.empty() || home[0] != '/')
        return std::string();
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config[0] != '/')
        config = home + "/.config";
    const std::string documents = documentsFolder(readSmall(config + "/user-dirs.dirs"), home);
    return isFolder(documents) ? documents : home;
}

void keep(const std::string& chosenPath) {
    const std::size_t slash = chosenPath.rfind('/');
    const std::string path = programfiles::userFile(programfiles::kSaveFolder);
    if (slash == std::string::npos || path.empty())
        return;
    // For "/a.pdf" the slash is at 0 and the part before it is empty, so the root is named
    // outright.
    const std::string folder = slash == 0 ? "/" : chosenPath.substr(0, slash);
    if (folder.find('\n') != std::string::npos)
        return;
    try {
        userfiles::makeFolder(programfiles::userFolder());
        userfiles::writeAtomically(path, folder + "\n");
    } catch (const EFileError&) {
    }
}

} // namespace savefolder
