// The entry of the benchmarks: one application object and one main window, made as the
// program makes them, before Google Benchmark runs.
#include "BenchForm.h"

#include "app/ProgramIdentity.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <unistd.h>

void settle() {
    QApplication::processEvents();
}

std::vector<std::string>& shownErrors() {
    static std::vector<std::string> errors;
    return errors;
}

int main(int argc, char** argv) {
    // The window needs no screen to be measured; an explicit choice of platform wins.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TApplication application(argc, argv);
    application.Initialize();
    setProgramIdentity(application);
    application.SetErrorDisplay(
        [](const std::string&, const std::string& text) { shownErrors().push_back(text); });
    application.CreateForm(Form7);
    Form7->Show();
    settle();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    application.DestroyForms();
    Form7 = nullptr;
    return 0;
}
