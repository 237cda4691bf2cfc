// The data work alone: the row header search with its cell tests, and the principle walk,
// over the memos' lines and over a plain LineVector.
#include "BenchForm.h"

#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <benchmark/benchmark.h>

namespace {

// The text is split into lines first and each line converted to Windows-1251 on its own. Both
// LineVector benchmarks build their data here, as an argument evaluated before the timed loop
// starts, so the conversion stays out of the measured time.
data::LineVector cp1251Lines(std::string_view utf8Text) {
    data::LineVector lines;
    for (const std::string& line : text::splitLines(utf8Text))
        lines.lines.push_back(cp1251::fromUtf8(line));
    return lines;
}

// One iteration is one header search for the row in ArgName, then a test of the 39 cells that
// follow the header, the cell of column c lying at header + c.
template <class LineList> void rowSearch(benchmark::State& state, const LineList& matrix) {
    const std::string rowText = std::to_string(state.range(0));
    int offered = 0;
    for (auto _ : state) {
        const int header = data::findRowHeader(matrix, rowText);
        // Reset on each pass, so that the counter reports the cells offered by one pass, not their
        // sum over the iterations.
        offered = 0;
        for (int column = 1; column <= 39; ++column)
            offered += data::isEmptyCell(matrix[header + column]) ? 0 : 1;
        benchmark::DoNotOptimize(offered);
    }
    state.counters["offered"] = offered;
}

void BM_RowHeaderSearch_MemoLines(benchmark::State& state) {
    rowSearch(state, Form7->Memo3->Lines());
}
BENCHMARK(BM_RowHeaderSearch_MemoLines)->ArgName("row")->Arg(39);

void BM_RowHeaderSearch_LineVector(benchmark::State& state) {
    rowSearch(state, cp1251Lines(data::matrixText()));
}
BENCHMARK(BM_RowHeaderSearch_LineVector)->ArgName("row")->Arg(39);

// The cell is split once before the loop, so only the walk is timed; its text names four
// principles.
template <class LineList> void principleWalk(benchmark::State& state, const LineList& principles) {
    data::CellDigitArray digits;
    data::CellNumberArray numbers = {};
    const int count = data::splitCell("10-17-26-34", digits, numbers);
    std::size_t emitted = 0;
    for (auto _ : state) {
        emitted = 0;
        data::walkPrinciples(principles, numbers.data(), count, [&](const std::string& line) {
            benchmark::DoNotOptimize(line.data());
            ++emitted;
        });
    }
    state.counters["lines"] = static_cast<double>(emitted);
}

void BM_PrincipleWalk_MemoLines(benchmark::State& state) {
    principleWalk(state, Form7->Memo2->Lines());
}
BENCHMARK(BM_PrincipleWalk_MemoLines);

void BM_PrincipleWalk_LineVector(benchmark::State& state) {
    principleWalk(state, cp1251Lines(data::principlesText()));
}
BENCHMARK(BM_PrincipleWalk_LineVector);

} // namespace
