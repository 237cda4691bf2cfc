// The ranking of several contradictions: which principles recur across their cells.
//
// The classical use of the matrix for a problem with several contradictions: look up every
// cell and favour the principles that most cells recommend. Ties go to the principle that
// stands earlier in its cells (a cell lists its principles in the order of the matrix), and
// then to the lower number, so the order is the same on every run.
#pragma once

#include <string>
#include <vector>

namespace data {

struct RankedPrinciple {
    int number = 0;
    int pairCount = 0;   // how many of the cells recommend it
    int positionSum = 0; // its 1-based positions in those cells, added up

    double averagePosition() const { return pairCount > 0 ? double(positionSum) / pairCount : 0.0; }
};

// The principles of the cells, each once: more cells first, then the earlier average
// position, then the lower number. A cell is its principle numbers in the cell's order.
std::vector<RankedPrinciple> rankPrinciples(const std::vector<std::vector<int>>& cells);

// How many of the pairs recommend a principle, as the ranked list says it: "в 3 из 4".
std::string shareOfPairs(int pairCount, int pairTotal);

} // namespace data
