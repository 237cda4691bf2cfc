// Opens the window: finds the window program beside this one (the build tree) or in the
// program's private folder, and execs it with the same arguments, so that the process, its
// name and its exit status stay the program's.
#include "app/WindowLoader.h"

#include "platform/ProgramParts.h"
#include "text/SystemErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include <unistd.h>

int runWindow(char** argv) {
    const char* installed = TARVOSK_WINDOW_PROGRAM_FOLDER "/" TARVOSK_WINDOW_PROGRAM_NAME;
    const std::string path = programparts::partPath(TARVOSK_WINDOW_PROGRAM_NAME, installed);
    ::execv(path.c_str(), argv);
    const int error = errno;
    std::fprintf(stderr, "tarvosk: окно программы не открывается: не удалось запустить «%s» (%s)\n",
                 path.c_str(), error == ENOENT ? "файл не найден" : systemerrors::reasonUtf8(error).c_str());
    return 1;
}
