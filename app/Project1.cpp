// Project1: the program entry of TARVOSK.
#include "app/WindowLoader.h"
#include "cli/CommandLine.h"
#include "store/ProgramFiles.h"

#include <optional>

int main(int argc, char** argv) {
    // A command is answered in the terminal, with no library of the toolkit loaded; the window
    // is a program of its own, started in this process only when the window is asked for.
    if (const std::optional<int> status =
            answerCommandLine(argc, argv, programfiles::userFile(programfiles::kCollectionFile)))
        return *status;
    return runWindow(argv);
}
