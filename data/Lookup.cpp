// One consultation's data looked up in the three data sets.
#include "data/Lookup.h"

#include "data/DataSets.h"

namespace data {

namespace {

// Takes titles and groups out of lines that list principles. principleTitle reads the heading and,
// when it wraps, its second line; principleName strips the closing mark from that result, and
// principleNameOf applies it to one principle's lines from the shared text. groupByPrinciple cuts
// a longer listing into such per-principle lists.
bool isWrappedLine(std::string_view line) {
    return line.size() > 5 && line.substr(0, 5) == "     ";
}

std::string_view withoutLeadingBlanks(std::string_view line) {
    while (!line.empty() && line.front() == ' ')
        line.remove_prefix(1);
    return line;
}

} // namespace

PrincipleTitle principleTitle(const std::vector<std::string>& lines) {
    if (lines.empty())
        return {};
    const std::string_view heading = lines.front();
    PrincipleTitle title{std::string(heading.size() > 5 ? heading.substr(5) : std::string_view()), 1};
    // The empty test comes first because back() needs a character; a heading of five characters or
    // fewer gives an empty title and never takes a second line.
    const bool brokenOff = !title.text.empty() && title.text.back() != ':' && title.text.back() != '.';
    if (brokenOff && lines.size() > 1 && isWrappedLine(lines[1])) {
        title.text += " " + std::string(withoutLeadingBlanks(lines[1]));
        title.lineCount = 2;
    }
    return title;
}

std::string principleName(const std::vector<std::string>& lines) {
    std::string name = principleTitle(lines).text;
    if (!name.empty() && (name.back() == ':' || name.back() == '.'))
        name.pop_back();
    return name;
}

std::string principleNameOf(int number) {
    return principleName(principleLines(principlesLines(), {number}));
}

std::vector<std::vector<std::string>> groupByPrinciple(const std::vector<std::string>& lines) {
    std::vector<std::vector<std::string>> groups;
    for (const std::string& line : lines) {
        // Lines before the first heading open a group of their own, so back() below has a group to
        // add to.
        if (isHeadingLine(line) || groups.empty())
            groups.emplace_back();
        groups.back().push_back(line);
    }
    return groups;
}

} // namespace data
