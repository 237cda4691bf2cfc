// Self-check on the training problems: the file of answers, its reader, and the verdict on a chosen pair.
//
// The file holds, for each problem, its text, the technical contradiction the answer expects
// (improving parameter -> worsening parameter), other formulations it accepts, the principles
// of the known solution, the solution itself and, where the solution needs a word of its own
// (it lies outside the cell, a parameter is read by tradition), a note; the README describes
// the format. A pair may carry the problem's own words for its two sides, which the check
// quotes back. Everything
// here is program text (Windows-1251): the reader takes the file's text once it is converted,
// and the reports ask the data sets of data/DataSets.h.
#pragma once

#include "data/Lookup.h" // the principles' lines
#include "data/Matrix.h" // Contradiction, the parameters' and principles' ranges, the cells

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// Read from the current folder, beside tpz.txt.
constexpr const char* kSelfCheckFileName = "tpz-otvety.txt";
// The most bytes the window takes from the file; a larger file is refused before it is read.
constexpr std::size_t kSelfCheckFileCapacity = 1024u * 1024u;
std::string selfCheckFileTooLargeMessage();

// The problem's words for the two sides of a pair: what is improved, what worsens.
struct PairWords {
    Contradiction pair;
    std::string improving;
    std::string worsening;
};

struct SelfCheckProblem {
    int number = 0;
    int line = 0; // of its "Задача N." heading, from 1
    std::string text;
    Contradiction expected;
    std::vector<Contradiction> accepted;
    std::vector<int> principles;
    std::string solution;
    std::string note;             // empty when the file gives none
    std::vector<PairWords> words; // for the pairs that carry them
};

// The words given for the pair, or none.
const PairWords* wordsFor(const SelfCheckProblem& problem, Contradiction pair);

struct SelfCheckError {
    int line = 0; // from 1
    std::string what;
    // "Строка 12: " followed by what is wrong.
    std::string message() const;
};

struct SelfCheckFile {
    // On a mistake, the problems read whole before the one that holds it.
    std::vector<SelfCheckProblem> problems;
    std::optional<SelfCheckError> error;
};

// Reads the whole text of the file, whatever its line breaks (LF, CR LF, CR). The text must
// reach the reader whole: a control character anywhere in it (a NUL too) marks a binary file.
// Texts and solutions come back as one paragraph: lines joined by one blank, runs of blanks
// and tabs made one, no blank at either end.
SelfCheckFile readSelfCheck(std::string_view text);

// Runs of blanks, tabs and line breaks made one blank, none at either end.
std::string normaliseParagraph(std::string_view text);

enum class Verdict {
    Expected,       // the pair the answer expects
    Accepted,       // another formulation the answer accepts
    ImprovingRight, // what to change is right, what worsens is not
    WorseningRight, // what worsens is right, what to change is not
    Reversed,       // the two sides swapped
    Wrong,          // not this problem's contradiction
    SameParameter,  // a parameter chosen against itself
};

// The expected pair and the accepted ones each count; a side is right when it is that side
// of any of them, and the improving side is looked at first.
Verdict judge(const SelfCheckProblem& problem, Contradiction chosen);
std::string verdictText(Verdict verdict);
// A first-try verdict that the score counts as solved.
inline bool isRight(Verdict verdict) {
    return verdict == Verdict::Expected || verdict == Verdict::Accepted;
}

struct RecommendedPrinciple {
    std::int32_t number = 0;
    bool inSolution = false;
};

// The principles that the matrix recommends for the pair, in the cell's order, each marked
// when the known solution uses it. Empty for an empty cell and for numbers outside 1 .. 39.
template <class LineList>
std::vector<RecommendedPrinciple> recommendedPrinciples(const LineList& matrix, Contradiction pair,
                                                        const std::vector<int>& solutionPrinciples) {
    std::vector<RecommendedPrinciple> result;
    for (int number : cellPrinciples(cellText(matrix, pair.improving, pair.worsening))) {
        bool used = false;
        for (int p : solutionPrinciples)
            used = used || p == number;
        result.push_back({number, used});
    }
    return result;
}

// "9. Скорость -> 15. Время действия подвижного объекта".
std::string pairText(Contradiction pair);

// What "Проверить" shows: the verdict and why, in the problem's words where the file gives
// them (for one side right, what the problem says about the other; for another formulation,
// the main one); then, for two different parameters, the principles the matrix recommends
// for the chosen pair, as the result list shows them, each that the known solution uses
// followed by a line that says so. A right pair whose cell is empty is told what to do.
std::vector<std::string> checkReport(const SelfCheckProblem& problem, Contradiction chosen);

// What "Показать решение" shows: the expected pair, the other accepted ones, the principles of
// the solution by name, the expected pair's cell and which of its principles the solution
// uses (or that it lies outside the cell), the note, and the solution.
std::vector<std::string> solutionReport(const SelfCheckProblem& problem);

// The score of one run through the problems. A problem counts from its first check (of two
// different parameters) or from its solution shown, whichever comes first; it counts as solved
// when that was a check with a right verdict.
class SelfCheckScore {
public:
    void checked(int problemNumber, Verdict verdict);
    void solutionShown(int problemNumber);
    int tried() const { return static_cast<int>(m_tried.size()); }
    int solved() const { return m_solved; }
    // "Решено с первой попытки: 5 из 7".
    std::string text() const;

private:
    bool counts(int problemNumber) const;

    std::vector<int> m_tried;
    int m_solved = 0;
};

} // namespace data
