// The window program of TARVOSK: the main window, what is added beside it, and the toolkit
// under them. The program (Project1) execs it when the arguments ask for the window, so that
// an answer in the terminal maps no library of the toolkit.
#include "app/ProgramIdentity.h"
#include "cli/CommandLine.h"
#include "platform/Forms.h"
#include "ui/Unit7.h"
#include "windows/MainWindowExtras.h"

#include <cstdio>
#include <optional>

int main(int argc, char** argv) {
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
