// The memo against the shapes of tpz.txt that once froze the window: for each, the time from
// pressing "УЗ" to the painted memo and the process's peak resident memory, one process per shape.
//
// Usage: tarvosk_memo_shapes            runs every shape in a child process, prints the table
//        tarvosk_memo_shapes SHAPE      one shape: prints "milliseconds peak-KiB accepted"
#include "app/ProgramIdentity.h"
#include "platform/BoundedFile.h"
#include "platform/Forms.h"
#include "platform/qt/Dispatch.h"
#include "support/ScratchDirectory.h"
#include "ui/Unit7.h"

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kTargetMilliseconds = 2000;
constexpr double kTargetMiB = 600;

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string text;
    text.reserve(bytes);
    while (text.size() + piece.size() <= bytes)
        text += piece;
    return text;
}

std::string shippedRussian(std::size_t bytes) {
    std::ifstream file(TARVOSK_TRAINING_FILE, std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    return repeated(read.str(), bytes);
}

struct Shape {
    const char* name;
    const char* description;
    std::function<std::string()> bytes;
};

using textfile::kMemoCapacity;
using textfile::kMemoLineCapacity;
using textfile::kMemoLineLengthCapacity;

const Shape kShapes[] = {
    {"long-line", "one line without breaks, the line capacity",
     [] { return std::string(kMemoLineLengthCapacity, 'x'); }},
    {"long-line-16MiB", "one line of 16 MiB without breaks (refused)",
     [] { return std::string(kMemoCapacity, 'x'); }},
    {"combining", "one line of combining marks, the line capacity",
     [] { return "a" + repeated("\xCC\x81", 2 * (kMemoLineLengthCapacity - 1)); }},
    {"no-break-spaces", "words joined by no-break spaces, the line capacity",
     [] { return repeated("\xC2\xA0\xD0\xB0", 2 * kMemoLineLengthCapacity); }},
    {"long-lines", "16 MiB of lines without breaks, each the line capacity",
     [] { return repeated(std::string(kMemoLineLengthCapacity, 'x') + "\n", kMemoCapacity); }},
    {"lf", "the line capacity filled with LF", [] { return std::string(kMemoLineCapacity - 1, '\n'); }},
    {"cr", "the line capacity filled with CR", [] { return std::string(kMemoLineCapacity - 1, '\r'); }},
    {"a-lf", "the line capacity filled with \"a\\n\"",
     [] { return repeated("a\n", 2 * kMemoLineCapacity - 2) + "a"; }},
    {"lf-16MiB", "16 MiB of LF (refused)", [] { return std::string(kMemoCapacity, '\n'); }},
    {"one-letter-words", "16 MiB of one-letter words, the line capacity",
     [] {
         std::string text =
             repeated(repeated("a ", kMemoCapacity / kMemoLineCapacity - 2) + "a\n", kMemoCapacity);
         text.pop_back(); // a final line break would open one line more
         return text;
     }},
    {"russian", "16 MiB of the shipped Russian problems", [] { return shippedRussian(kMemoCapacity); }},
};

// The process's peak resident memory, as its kernel keeps it (ru_maxrss is off by up to a MiB).
long peakKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmHWM:" && status >> value)
            return value;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

int measureOne(const Shape& shape, int argc, char** argv) {
    const ScratchDirectory scratch;
    std::ofstream("tpz.txt", std::ios::binary) << shape.bytes();
    TApplication application(argc, argv);
    application.Initialize();
    setProgramIdentity(application);
    bool refused = false;
    application.SetErrorDisplay([&](const std::string&, const std::string&) { refused = true; });
    application.CreateForm(Form7);
    Form7->Show();
    QApplication::processEvents();
    const auto start = std::chrono::steady_clock::now();
    dispatchHandler({&Form7->Button3->OnClick, Form7->Button3});
    QApplication::processEvents();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.1f %ld %d\n", ms, peakKiB(), refused ? 0 : 1);
    std::fflush(stdout);
    application.DestroyForms();
    Form7 = nullptr;
    std::_Exit(0);
}

// Each shape in a process of its own, so that each peak is that shape's.
int measureAll() {
    std::printf("%-54s %10s %10s %9s  %s\n", "Shape", "ms", "peak MiB", "memo", "within 2 s, 600 MB");
    bool allWithin = true;
    char self[4096] = {};
    if (::readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return 2;
    for (const Shape& shape : kShapes) {
        const std::string command = "'" + std::string(self) + "' " + shape.name;
        double ms = 0;
        long peakKiB = 0;
        int accepted = 0;
        bool measured = false;
        // A shape whose process could not reach the display is run again, not lost.
        for (int attempt = 0; attempt < 3 && !measured; ++attempt) {
            FILE* child = ::popen(command.c_str(), "r");
            measured = child && std::fscanf(child, "%lf %ld %d", &ms, &peakKiB, &accepted) == 3;
            if (child)
                ::pclose(child);
        }
        const double peakMiB = static_cast<double>(peakKiB) / 1024.0;
        const bool within = measured && ms <= kTargetMilliseconds && peakMiB * 1.048576 <= kTargetMiB;
        allWithin = allWithin && within;
        std::printf("%-54s %10.1f %10.1f %9s  %s\n", shape.description, ms, peakMiB,
                    accepted ? "shown" : "refused", within ? "pass" : "FAIL");
    }
    return allWithin ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    // The window needs no screen to be measured; an explicit choice of platform wins.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (argc < 2)
        return measureAll();
    for (const Shape& shape : kShapes)
        if (std::strcmp(argv[1], shape.name) == 0)
            return measureOne(shape, argc, argv);
    std::fprintf(stderr, "tarvosk_memo_shapes: no shape %s\n", argv[1]);
    return 2;
}
