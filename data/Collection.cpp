// The collection of contradictions: the model, the pair check against the matrix, the stored format.
#include "data/Collection.h"

#include "data/DataSets.h"
#include "data/Readers.h"
#include "text/Text.h"

#include <algorithm>

namespace data {
namespace {

constexpr std::string_view kFormatName = "tarvosk-collection";
constexpr int kFormatVersion = 1;
constexpr std::string_view kClosingLine = "end";

bool isBlank(char c) {
    return c == ' ' || c == '	';
}

// A parameter number written as one or two digits; 0 for anything else.
int parameterField(std::string_view field) {
    if (field.empty() || field.size() > 2 ||
        !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return decimalParse(field);
}

// "1 3" -> {1, 3}; {0, 0} unless the line is exactly two numbers 1 .. 39 apart by blanks.
Contradiction pairLine(std::string_view line) {
    const auto blank = std::find_if(line.begin(), line.end(), isBlank);
    const std::string_view first = line.substr(0, static_cast<std::size_t>(blank - line.begin()));
    const std::string_view second = text::trimmed(line.substr(first.size()));
    const Contradiction pair{parameterField(first), parameterField(second)};
    return isParameterNumber(pair.improving) && isParameterNumber(pair.worsening) ? pair : Contradiction{};
}

bool isBinary(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
    });
}

ParsedCollection problem(StoredProblem kind, int line = 0, Contradiction pair = {}) {
    ParsedCollection result;
    result.problem = kind;
    result.line = line;
    result.pair = pair;
    return result;
}

} // namespace

Collection::AddResult Collection::add(Contradiction pair) {
    if (checkPair(pair) != PairCheck::Collectable)
        return AddResult::NotCollectable;
    if (contains(pair))
        return AddResult::AlreadyThere;
    if (m_pairs.size() >= kCollectionCapacity)
        return AddResult::Full;
    m_pairs.push_back(pair);
    return AddResult::Added;
}

bool Collection::remove(Contradiction pair) {
    const auto found = std::find(m_pairs.begin(), m_pairs.end(), pair);
    if (found == m_pairs.end())
        return false;
    m_pairs.erase(found);
    return true;
}

bool Collection::contains(Contradiction pair) const {
    return std::find(m_pairs.begin(), m_pairs.end(), pair) != m_pairs.end();
}

ParsedCollection parseCollection(std::string_view text) {
    if (text.empty())
        return {};
    if (isBinary(text))
        return problem(StoredProblem::Binary);
    constexpr std::string_view kByteOrderMark = u8"\uFEFF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        text.remove_prefix(kByteOrderMark.size());

    std::vector<std::string> lines = text::splitLines(text);
    for (std::string& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    const std::string header = lines.empty() ? std::string() : lines.front();
    const bool headerComplete = text.find('\n') != std::string_view::npos;
    if (!headerComplete && std::string(kFormatName).compare(0, header.size(), header) == 0)
        return problem(StoredProblem::Truncated, 1);
    const std::string_view headerName = std::string_view(header).substr(0, kFormatName.size());
    if (headerName != kFormatName || header.size() <= kFormatName.size() + 1 ||
        header[kFormatName.size()] != ' ')
        return problem(StoredProblem::Foreign, 1);
    const std::string_view version = text::trimmed(std::string_view(header).substr(kFormatName.size() + 1));
    const int versionNumber = parameterField(version);
    if (versionNumber < 1)
        return problem(StoredProblem::Foreign, 1);
    if (versionNumber > kFormatVersion)
        return problem(StoredProblem::NewerVersion, 1);
    if (text.back() != '\n')
        return problem(StoredProblem::Truncated, static_cast<int>(lines.size()));

    ParsedCollection result;
    bool closed = false;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNumber = static_cast<int>(i + 1);
        const std::string_view line = text::trimmed(lines[i]);
        if (line.empty() || line.front() == '#')
            continue;
        if (closed)
            return problem(StoredProblem::WrongNumbers, lineNumber);
        if (line == kClosingLine) {
            closed = true;
            continue;
        }
        const Contradiction pair = pairLine(line);
        switch (checkPair(pair)) {
        case PairCheck::OutOfRange:
            return problem(StoredProblem::WrongNumbers, lineNumber);
        case PairCheck::Diagonal:
            return problem(StoredProblem::Diagonal, lineNumber, pair);
        case PairCheck::EmptyCell:
            return problem(StoredProblem::EmptyCell, lineNumber, pair);
        case PairCheck::Collectable:
            break;
        }
        if (result.collection.add(pair) == Collection::AddResult::Full)
            return problem(StoredProblem::TooManyPairs, lineNumber);
    }
    if (!closed)
        return problem(StoredProblem::Truncated, static_cast<int>(lines.size()));
    return result;
}

std::string serializeCollection(const Collection& collection) {
    std::string text = std::string(kFormatName) + ' ' + std::to_string(kFormatVersion) + '\n';
    text += "# Подборка противоречий: в каждой строке номер улучшаемого показателя\n"
            "# и номер ухудшающегося (от 1 до 39); строка end завершает список.\n";
    for (const Contradiction& pair : collection.pairs())
        text += std::to_string(pair.improving) + ' ' + std::to_string(pair.worsening) + '\n';
    text += std::string(kClosingLine) + '\n';
    return text;
}

} // namespace data
