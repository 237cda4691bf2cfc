// Finding the parameter for the words of a problem: "деталь перегревается и быстро изнашивается".
//
// Each parameter is read as its name, the sentences of its definition and its phrasings from
// real problems (data/resources/parameter_notes.txt). A query word counts for a parameter by the
// best place it meets there, by word form or word start: the name weighs most, a phrasing less,
// a sentence of the definition least. A word that meets many parameters tells them apart less,
// so each word is weighed by how few parameters it meets (the inverse document frequency); a
// parameter's score is the sum over the query's words, and function words ("и", "при") count
// for nothing. Texts are Windows-1251.
#pragma once

#include "data/Reference.h"
#include "data/WordForms.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

// Where the matching phrase of a candidate comes from.
enum class PhraseSource { Name, Phrasing, Definition };

struct ParameterCandidate {
    int parameter = 0;  // 1..39
    double score = 0;   // higher is better; only comparable within one query
    std::string phrase; // the name, phrasing or definition sentence that matched best
    PhraseSource source = PhraseSource::Name;
};

// The weight of a query word that meets `met` of the 39 parameters (1..39): ln(1 + 39 / met),
// the inverse document frequency.
double wordWeight(int met);

// The index over a set of parameter notes (element N-1 is parameter N), its words' forms made once.
class ParameterIndex {
public:
    explicit ParameterIndex(const std::vector<ParameterNote>& notes);

    // The parameters that the query's words meet, best first (equal scores by number).
    std::vector<ParameterCandidate> find(std::string_view query) const;

    // The parameters whose names hold every word of the query, by form or start, in order:
    // "надежный" finds 27, "вес подвижных" 1, "напряжение и давление" 11 (function words count
    // only alone). A query without words finds none.
    std::vector<int> named(std::string_view query) const;

    // For a query that matches nothing: the parameters whose names hold a word closest to one
    // of the query's by edit distance, over the words and over their stems; at most three, all
    // at the least distance found, none when nothing is near enough ("надежнсть" gives 27).
    std::vector<int> closest(std::string_view query) const;

    // "Возможно, имелось в виду: 27. Надежность" for the parameters given; empty for none.
    std::string suggestionText(const std::vector<int>& parameters) const;

private:
    struct Field {
        std::string text; // Windows-1251
        PhraseSource source;
        std::vector<WordForm> words;
    };
    struct Entry {
        std::string name;
        std::vector<Field> fields; // the name first
    };
    std::vector<Entry> m_entries;
};

// The index over the shipped reference texts, made on first use.
const ParameterIndex& parameterIndex();

inline std::vector<ParameterCandidate> findParameters(std::string_view query) {
    return parameterIndex().find(query);
}
inline std::vector<int> parametersNamed(std::string_view query) {
    return parameterIndex().named(query);
}
inline std::vector<int> closestParameters(std::string_view query) {
    return parameterIndex().closest(query);
}
inline std::string suggestionText(const std::vector<int>& parameters) {
    return parameterIndex().suggestionText(parameters);
}

} // namespace data
