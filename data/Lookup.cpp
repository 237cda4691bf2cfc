// One consultation's data looked up in the three data sets.
#include "data/Lookup.h"

namespace data {

std::vector<std::vector<std::string>> groupByPrinciple(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> groups;
    for (const std::string& line : lines) {
        if (isHeadingLine(line) || groups.empty())
            groups.emplace_back();
        groups.back().push_back(line);
    }
    return groups;
}

} // namespace data
