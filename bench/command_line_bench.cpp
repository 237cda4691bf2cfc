// A command-line lookup as a whole process: `tarvosk cell 12 39` against `/bin/true`.
//
// The window's start-up (exec to the painted window) is timed by scripts/bench.sh under Xvfb;
// this gives the figure to set beside it for an answer in the terminal.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// Runs the program to its end with stdout to /dev/null; false when it could not run or failed.
bool runToEnd(const char* path, std::vector<const char*> arguments) {
    arguments.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned =
        posix_spawn(&child, path, &actions, nullptr, const_cast<char* const*>(arguments.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void runProcess(benchmark::State& state, const char* path, std::vector<const char*> arguments) {
    for (auto _ : state)
        if (!runToEnd(path, arguments)) {
            state.SkipWithError("the process failed");
            break;
        }
}

void BM_TrueProcess(benchmark::State& state) {
    runProcess(state, "/bin/true", {"true"});
}
void BM_CellProcess(benchmark::State& state) {
    runProcess(state, TARVOSK_PROGRAM, {"tarvosk", "cell", "12", "39"});
}
void BM_CellJsonProcess(benchmark::State& state) {
    runProcess(state, TARVOSK_PROGRAM, {"tarvosk", "cell", "12", "39", "--format", "json"});
}

BENCHMARK(BM_TrueProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CellJsonProcess)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
