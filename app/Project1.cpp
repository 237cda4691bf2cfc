// Project1: the program entry of TARVOSK.
#include "app/ProgramIdentity.h"
#include "cli/CommandLine.h"
#include "platform/Forms.h"
#include "store/ProgramFiles.h"
#include "ui/Unit7.h"
#include "windows/MainWindowExtras.h"

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
    // A command is answered in the terminal, before the toolkit or a display is touched.
    if (const std::optional<int> status =
            answerCommandLine(argc, argv, programfiles::userFile(programfiles::kCollectionFile)))
        return *status;
    std::optional<TApplication> started;
    try {
        started.emplace(argc, argv);
    } catch (const EDisplayUnavailable& error) {
        std::fputs(noDisplayMessage(error.Message()).c_str(), stderr);
        return 1;
    }
    TApplication& application = *started;
    application.Initialize();
    setProgramIdentity(application);
    application.CreateForm(Form7);
    const MainWindowExtras extras(*Form7);
    application.Run();
    Form7 = nullptr;
    return 0;
}
