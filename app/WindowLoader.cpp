// Opens the window: finds the window program beside this one (the build tree) or in the
// program's private folder, and execs it with the same arguments, so that the process, its
// name and its exit status stay the program's.
#include "app/WindowLoader.h"

#include "text/SystemErrors.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

std::string programFolder() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

std::string windowProgram() {
    const std::string folder = programFolder();
    const std::string beside = folder + "/" TARVOSK_WINDOW_PROGRAM_NAME;
    if (::access(beside.c_str(), F_OK) == 0)
        return beside;
    return std::filesystem::path(folder + "/" TARVOSK_WINDOW_PROGRAM_FOLDER "/" TARVOSK_WINDOW_PROGRAM_NAME)
        .lexically_normal()
        .string();
}

} // namespace

int runWindow(char** argv) {
    const std::string path = windowProgram();
    ::execv(path.c_str(), argv);
    const int error = errno;
    std::fprintf(stderr, "tarvosk: окно программы не открывается: не удалось запустить «%s» (%s)\n",
                 path.c_str(), error == ENOENT ? "файл не найден" : systemerrors::reasonUtf8(error).c_str());
    return 1;
}
