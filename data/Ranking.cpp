// The ranking of several contradictions.
#include "data/Ranking.h"

#include "text/Cp1251.h"

#include <algorithm>
#include <map>

namespace data {

// Tallies the principles over all cells, then sorts the tally. A map keyed by number gathers each
// principle's occurrences and 1-based positions, and its values are copied out to be ordered.
std::vector<RankedPrinciple> rankPrinciples(const std::vector<std::vector<int>>& cells) {
    std::map<int, RankedPrinciple> byNumber;
    for (const std::vector<int>& cell : cells)
        for (std::size_t i = 0; i < cell.size(); ++i) {
            RankedPrinciple& entry = byNumber[cell[i]];
            entry.number = cell[i];
            // Occurrences are counted, so this equals the number of cells only while no cell
            // repeats a number.
            ++entry.pairCount;
            entry.positionSum += static_cast<int>(i) + 1;
        }
    std::vector<RankedPrinciple> ranked;
    for (const auto& item : byNumber)
        ranked.push_back(item.second);
    // Averages compared by cross-multiplying, so that equal averages are equal exactly.
    std::sort(ranked.begin(), ranked.end(), [](const RankedPrinciple& a, const RankedPrinciple& b) {
        if (a.pairCount != b.pairCount)
            return a.pairCount > b.pairCount;
        // The counts are equal by this point: with two cells each, position sums 3 and 5 compare
        // as 6 against 10.
        const long left = long(a.positionSum) * b.pairCount;
        const long right = long(b.positionSum) * a.pairCount;
        if (left != right)
            return left < right;
        return a.number < b.number;
    });
    return ranked;
}

std::string shareOfPairs(int pairCount, int pairTotal) {
    return cp1251::literal("в ") + std::to_string(pairCount) + cp1251::literal(" из ") +
           std::to_string(pairTotal);
}

} // namespace data
