// Where the program's own parts are found.
#include "platform/ProgramParts.h"

#include <climits>
#include <filesystem>

#include <unistd.h>

namespace programparts {

std::string programFolder() {
    char path[PATH_MAX];
    // readlink adds no terminating NUL, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    // "/usr/bin/app" gives "/usr/bin"; "/app" gives an empty folder, which partPath still joins
    // into "/<name>".
    return program.substr(0, program.rfind('/'));
}

std::string partPath(const std::string& folder, const std::string& name, const std::string& installedPath) {
    const std::string beside = folder + "/" + name;
    if (::access(beside.c_str(), F_OK) == 0)
        return beside;
    // Works on the text alone, so the path need not exist: "/usr/bin" with "../lib/x" becomes
    // "/usr/lib/x".
    return std::filesystem::path(folder + "/" + installedPath).lexically_normal().string();
}

std::string partPath(const std::string& name, const std::string& installedPath) {
    return partPath(programFolder(), name, installedPath);
}

} // namespace programparts
