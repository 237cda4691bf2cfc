// Whole processes side by side: runs two commands in turn, each to its end with its output to
// /dev/null, and prints for each pair the wall time of each in microseconds and the first one's
// peak resident memory in KiB, one pair a line.
//
//   tarvosk_process_pairs PAIRS COMMAND_A... -- COMMAND_B...
//
// Interleaving the two keeps a slow spell of the machine out of their ratio.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Microseconds from spawn to reaped, and the peak memory; a negative time when it could not
// run or failed.
double run(std::vector<char*> command, long& peakKib) {
    command.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, command[0], &actions, nullptr, command.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    peakKib = usage.ru_maxrss;
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> a, b;
    bool second = false;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--" && !second)
            second = true;
        else
            (second ? b : a).push_back(argv[i]);
    }
    if (argc < 2 || a.empty() || b.empty()) {
        std::fputs("usage: tarvosk_process_pairs PAIRS COMMAND_A... -- COMMAND_B...\n", stderr);
        return 2;
    }
    const int pairs = std::atoi(argv[1]);
    for (int i = 0; i < pairs; ++i) {
        long peakKib = 0, otherKib = 0;
        const double first = run(a, peakKib), other = run(b, otherKib);
        if (first < 0 || other < 0) {
            std::fprintf(stderr, "tarvosk_process_pairs: %s failed\n", first < 0 ? a[0] : b[0]);
            return 1;
        }
        std::printf("%.1f %.1f %ld\n", first, other, peakKib);
    }
    return 0;
}
