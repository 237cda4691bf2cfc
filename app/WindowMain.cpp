// The window program of TARVOSK: the main window, what is added beside it, and the toolkit
// under them. The program (Project1) execs it when the arguments ask for the window, so that
// an answer in the terminal maps no library of the toolkit.
#include "app/ProgramIdentity.h"
#include "cli/CommandLine.h"
#include "platform/Forms.h"
#include "ui/Unit7.h"
#include "windows/MainWindowExtras.h"

#include <cstdio>
#include <cstring>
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
    MainWindowExtras extras(*Form7);
    // A further window asked for on the command line opens over the main window, as its key
    // would open it there.
    for (int i = 1; i < argc; ++i)
        for (const FurtherWindowOption& further : kFurtherWindowOptions)
            if (std::strcmp(argv[i], further.option) == 0) {
                Form7->Show();
                extras.run(further.action);
            }
    application.Run();
    Form7 = nullptr;
    return 0;
}
