// The click handlers on the real window: ListBox1Click, ListBox2Click and the training view.
#include "BenchForm.h"

#include "data/Lookup.h"
#include "platform/qt/Dispatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

template <class Work> void timeIt(benchmark::State& state, Work&& work) {
    const Clock::time_point start = Clock::now();
    work();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// The user's choice of an improving parameter: entry row - 1 of ListBox1.
void chooseRow(int row) {
    Form7->ListBox1->SetItemIndex(row - 1);
}

// Chooses the ListBox2 entry of the column; false when the row does not offer it.
bool chooseColumn(int column) {
    const TListBoxStrings& offered = Form7->ListBox2->Items();
    for (int i = 0; i < offered.Count(); ++i)
        if (data::parameterNumber(offered[i]) == column) {
            Form7->ListBox2->SetItemIndex(i);
            return true;
        }
    return false;
}

void reset() {
    Form7->Button1Click(nullptr);
    settle();
}

// args: row, the entries it offers, and whether the repaint that follows is timed too.
void BM_ListBox1Click(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    const int offered = static_cast<int>(state.range(1));
    const bool withRepaint = state.range(2) != 0;
    reset();
    for (auto _ : state) {
        chooseRow(row);
        timeIt(state, [&] {
            Form7->ListBox1Click(nullptr);
            if (withRepaint)
                settle();
        });
        const bool right = Form7->ListBox2->Items().Count() == offered;
        reset();
        if (!right) {
            state.SkipWithError("the row offered another number of entries");
            break;
        }
    }
}
BENCHMARK(BM_ListBox1Click)
    ->ArgNames({"row", "entries", "repaint"})
    ->Args({23, 37, 0})
    ->Args({23, 37, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// args: row, column, the lines listed, and whether the repaint that follows is timed too.
void BM_ListBox2Click(benchmark::State& state) {
    const int row = static_cast<int>(state.range(0));
    const int column = static_cast<int>(state.range(1));
    const int listed = static_cast<int>(state.range(2));
    const bool withRepaint = state.range(3) != 0;
    reset();
    for (auto _ : state) {
        chooseRow(row);
        Form7->ListBox1Click(nullptr);
        if (!chooseColumn(column)) {
            state.SkipWithError("the row does not offer the column");
            break;
        }
        settle();
        timeIt(state, [&] {
            Form7->ListBox2Click(nullptr);
            if (withRepaint)
                settle();
        });
        const bool right = Form7->ListBox3->Items().Count() == listed;
        reset();
        if (!right) {
            state.SkipWithError("the cell listed another number of lines");
            break;
        }
    }
}
BENCHMARK(BM_ListBox2Click)
    ->ArgNames({"row", "column", "lines", "repaint"})
    ->Args({12, 39, 37, 0})
    ->Args({12, 39, 37, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The sweeps: each handler for every row and every cell, in each iteration. The time of
// one row or cell is its fastest over the iterations (the noise of a shared machine only
// adds); the figures are the worst row or cell, named by the counters.
double secondsOf(const std::function<void()>& work) {
    const Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void reportWorst(benchmark::State& state, const std::map<std::pair<int, int>, double>& fastest) {
    const auto worst = std::max_element(fastest.begin(), fastest.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
    if (worst == fastest.end()) {
        state.SkipWithError("nothing was timed");
        return;
    }
    state.counters["worst_us"] = worst->second * 1e6;
    state.counters["worst_row"] = worst->first.first;
    state.counters["worst_column"] = worst->first.second;
    state.counters["timed"] = static_cast<double>(fastest.size());
}

void BM_ListBox1Click_EveryRow(benchmark::State& state) {
    std::map<std::pair<int, int>, double> fastest;
    reset();
    for (auto _ : state) {
        for (int row = 1; row <= data::kParameterCount; ++row) {
            chooseRow(row);
            const double seconds = secondsOf([] { Form7->ListBox1Click(nullptr); });
            settle();
            const auto key = std::make_pair(row, 0);
            fastest[key] = fastest.count(key) ? std::min(fastest[key], seconds) : seconds;
            reset();
        }
    }
    reportWorst(state, fastest);
}
BENCHMARK(BM_ListBox1Click_EveryRow)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ListBox2Click_EveryCell(benchmark::State& state) {
    std::map<std::pair<int, int>, double> fastest;
    reset();
    for (auto _ : state) {
        for (int row = 1; row <= data::kParameterCount; ++row)
            for (int column = 1; column <= data::kParameterCount; ++column) {
                chooseRow(row);
                Form7->ListBox1Click(nullptr);
                if (!chooseColumn(column)) {
                    reset();
                    continue;
                }
                settle();
                const double seconds = secondsOf([] { Form7->ListBox2Click(nullptr); });
                settle();
                const auto key = std::make_pair(row, column);
                fastest[key] = fastest.count(key) ? std::min(fastest[key], seconds) : seconds;
                reset();
            }
    }
    reportWorst(state, fastest);
}
BENCHMARK(BM_ListBox2Click_EveryCell)->Iterations(3)->Unit(benchmark::kMillisecond);

// Whole lines of the shipped training problems, repeated up to exactly `size` bytes.
std::string trainingText(std::size_t size) {
    std::ifstream file(TARVOSK_TRAINING_FILE, std::ios::binary);
    std::ostringstream read;
    read << file.rdbuf();
    const std::string shipped = read.str();
    std::string text;
    std::size_t at = 0;
    for (;;) {
        const std::size_t end = shipped.find('\n', at);
        const std::size_t next = end == std::string::npos ? shipped.size() : end + 1;
        if (text.size() + (next - at) > size)
            break;
        text.append(shipped, at, next - at);
        at = next >= shipped.size() ? 0 : next;
    }
    text.append(size - text.size(), '\n');
    return text;
}

// "УЗ" for a tpz.txt of the given size, until the memo is painted.
void BM_TrainingView(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0));
    const ScratchDirectory scratch;
    if (scratch.path().empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    std::ofstream("tpz.txt", std::ios::binary) << trainingText(size);
    reset();
    for (auto _ : state) {
        timeIt(state, [] {
            Form7->Button3Click(nullptr);
            settle();
        });
        const bool shown = Form7->Memo1->Visible() && Form7->Memo1->Lines().Count() > 0;
        reset();
        if (!shown) {
            state.SkipWithError("the training problems were not shown");
            break;
        }
    }
}
BENCHMARK(BM_TrainingView)->ArgName("bytes")->Arg(1 << 20)->UseManualTime()->Unit(benchmark::kMillisecond);

// Bytes this process has read so far, from any file.
long long bytesRead() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value)
        if (key == "rchar:")
            return value;
    return -1;
}

// "УЗ" for a tpz.txt one byte over the memo's capacity: the error is shown, the file not read.
void BM_TrainingRefusal(benchmark::State& state) {
    const ScratchDirectory scratch;
    if (scratch.path().empty()) {
        state.SkipWithError("no scratch directory");
        return;
    }
    // A sparse file: its size is all that matters.
    std::ofstream("tpz.txt", std::ios::binary).put('\n');
    if (::truncate("tpz.txt", static_cast<off_t>(state.range(0))) != 0) {
        state.SkipWithError("cannot make the large file");
        return;
    }
    reset();
    shownErrors().clear();
    long long read = 0;
    for (auto _ : state) {
        const long long before = bytesRead();
        timeIt(state, [] {
            dispatchHandler({&Form7->Button3->OnClick, Form7->Button3});
            settle();
        });
        read = std::max(read, bytesRead() - before);
        reset();
    }
    state.counters["max_bytes_read"] = static_cast<double>(read);
    if (shownErrors().size() != static_cast<std::size_t>(state.iterations()))
        state.SkipWithError("the file was not refused");
    else if (read >= state.range(0) / 2)
        state.SkipWithError("the refused file was read");
}
BENCHMARK(BM_TrainingRefusal)
    ->ArgName("bytes")
    ->Arg((16 << 20) + 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
