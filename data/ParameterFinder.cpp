// Finding the parameter for the words of a problem: the index over the reference texts and the ranking.
#include "data/ParameterFinder.h"

#include "data/Matrix.h"
#include "data/Reference.h"
#include "data/WordForms.h"
#include "text/Cp1251.h"

#include <algorithm>
#include <map>

namespace data {

namespace {

constexpr std::size_t kMostSuggestions = 3;
// A word that is only begun weighs less than a whole form of the word; a start of fewer
// letters than this is too short to count in a ranking at all.
constexpr double kStartWeight = 0.6;
constexpr std::size_t kShortestRankedStart = 4;

// ln(1 + 39 / met) for met = 1..39, written out: the command line then needs no maths library,
// one shared library fewer to load in each of its processes.
constexpr double kWordWeights[kParameterCount] = {
    3.6888794541139363, 3.0204248861443626, 2.6390573296152584, 2.3749057545736716, 2.174751721484161,
    2.0149030205422647, 1.8827312474337816, 1.7707060600302227, 1.6739764335716716, 1.589235205116581,
    1.5141277326297755, 1.4469189829363254, 1.3862943611198906, 1.3312345839368631, 1.2809338454620642,
    1.2347444629926896, 1.192138346678933,  1.1526795099383853, 1.1160040313799788, 1.0818051703517284,
    1.0498221244986776, 1.0198314108149953, 0.9916401691159419, 0.965080896043587,  0.9400072584914712,
    0.9162907318741551, 0.8938178760220965, 0.8724881092157621, 0.8522118751896328, 0.8329091229351039,
    0.8145080375642126, 0.7969439742415889, 0.780158557549575,  0.7640989165322297, 0.7487170317147561,
    0.7339691750802003, 0.7198154276421066, 0.706219262127298,  0.6931471805599453,
};

double sourceWeight(PhraseSource source) {
    switch (source) {
    case PhraseSource::Name:
        return 3.0;
    case PhraseSource::Phrasing:
        return 2.0;
    case PhraseSource::Definition:
        return 1.0;
    }
    return 0;
}

// A definition's sentences: it ends each at ".", "!" or "?" followed by a blank.
std::vector<std::string> sentences(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool end = (text[i] == '.' || text[i] == '!' || text[i] == '?') &&
                         (i + 1 == text.size() || text[i + 1] == ' ');
        if (end) {
            result.push_back(text.substr(start, i + 1 - start));
            start = i + 2;
        }
    }
    if (start < text.size())
        result.push_back(text.substr(start));
    return result;
}

// The query's words that carry meaning, one for each stem.
std::vector<WordForm> meaningfulWords(std::string_view query) {
    std::vector<WordForm> words;
    for (WordForm& w : wordForms(query)) {
        if (isFunctionWord(w.word))
            continue;
        const bool seen =
            std::any_of(words.begin(), words.end(), [&](const WordForm& o) { return o.stem == w.stem; });
        if (!seen)
            words.push_back(std::move(w));
    }
    return words;
}

// How well a query word meets a field: 1 for a form, less for a start, 0 for none.
double meeting(const WordForm& q, const std::vector<WordForm>& fieldWords) {
    double best = 0;
    for (const WordForm& w : fieldWords) {
        const WordMatch match = matchWord(q, w);
        if (match == WordMatch::Form)
            return 1.0;
        if (match == WordMatch::Start && q.word.size() >= kShortestRankedStart)
            best = kStartWeight;
    }
    return best;
}

} // namespace

ParameterIndex::ParameterIndex(const std::vector<ParameterNote>& notes) {
    const auto field = [](std::string text, PhraseSource source) {
        Field f{std::move(text), source, {}};
        f.words = wordForms(f.text);
        return f;
    };
    for (const ParameterNote& note : notes) {
        Entry entry;
        entry.name = note.name;
        entry.fields.push_back(field(entry.name, PhraseSource::Name));
        for (const std::string& phrasing : note.phrasings)
            entry.fields.push_back(field(phrasing, PhraseSource::Phrasing));
        for (std::string& sentence : sentences(note.definition))
            entry.fields.push_back(field(std::move(sentence), PhraseSource::Definition));
        m_entries.push_back(std::move(entry));
    }
}

double wordWeight(int met) {
    return met >= 1 && met <= kParameterCount ? kWordWeights[met - 1] : 0.0;
}

const ParameterIndex& parameterIndex() {
    static const ParameterIndex index(parameterNotes());
    return index;
}

std::vector<ParameterCandidate> ParameterIndex::find(std::string_view query) const {
    const std::vector<Entry>& index = m_entries;
    const std::vector<WordForm> words = meaningfulWords(query);
    // meets[p][w]: how well word w meets each field of parameter p.
    std::vector<std::vector<std::vector<double>>> meets(index.size());
    std::vector<int> parametersMet(words.size(), 0);
    for (std::size_t p = 0; p < index.size(); ++p) {
        meets[p].resize(words.size());
        for (std::size_t w = 0; w < words.size(); ++w) {
            bool met = false;
            for (const Field& f : index[p].fields) {
                meets[p][w].push_back(meeting(words[w], f.words));
                met = met || meets[p][w].back() > 0;
            }
            parametersMet[w] += met ? 1 : 0;
        }
    }
    std::vector<double> weight(words.size(), 0);
    for (std::size_t w = 0; w < words.size(); ++w)
        if (parametersMet[w] > 0)
            weight[w] = wordWeight(parametersMet[w]);

    std::vector<ParameterCandidate> found;
    for (std::size_t p = 0; p < index.size(); ++p) {
        double score = 0;
        for (std::size_t w = 0; w < words.size(); ++w) {
            double best = 0;
            for (std::size_t f = 0; f < index[p].fields.size(); ++f)
                best = std::max(best, meets[p][w][f] * sourceWeight(index[p].fields[f].source));
            score += weight[w] * best;
        }
        if (score <= 0)
            continue;
        // The phrase shown is the field that holds the most of the query's weight; ties go to
        // the name, then to the phrasings, in the order the fields come.
        std::size_t bestField = 0;
        double bestHeld = -1;
        for (std::size_t f = 0; f < index[p].fields.size(); ++f) {
            double held = 0;
            for (std::size_t w = 0; w < words.size(); ++w)
                held += weight[w] * meets[p][w][f];
            if (held > bestHeld + 1e-9) {
                bestHeld = held;
                bestField = f;
            }
        }
        const Field& shown = index[p].fields[bestField];
        found.push_back({static_cast<int>(p) + 1, score, shown.text, shown.source});
    }
    // Equal scores keep the parameters' order: a plain sort with the number as the tie-break, since
    // clang deprecates what libstdc++ 12's stable_sort uses inside.
    std::sort(found.begin(), found.end(), [](const ParameterCandidate& a, const ParameterCandidate& b) {
        return a.score != b.score ? a.score > b.score : a.parameter < b.parameter;
    });
    return found;
}

std::vector<int> ParameterIndex::named(std::string_view query) const {
    // Function words are left out beside others ("напряжение и давление"), kept when alone.
    std::vector<WordForm> words = meaningfulWords(query);
    if (words.empty())
        words = wordForms(query);
    std::vector<int> found;
    if (words.empty())
        return found;
    const std::vector<Entry>& index = m_entries;
    for (std::size_t p = 0; p < index.size(); ++p)
        if (matchesAllWordForms(index[p].name, words))
            found.push_back(static_cast<int>(p) + 1);
    return found;
}

std::vector<int> ParameterIndex::closest(std::string_view query) const {
    const std::vector<Entry>& index = m_entries;
    std::map<int, int> distances; // parameter -> closest distance
    for (const WordForm& q : meaningfulWords(query)) {
        if (q.word.size() < 3)
            continue;
        // Near enough: one slip in four letters, and one in any word.
        const int allowed = std::max(1, static_cast<int>(q.word.size() / 4));
        for (std::size_t p = 0; p < index.size(); ++p) {
            for (const WordForm& w : index[p].fields.front().words) {
                if (isFunctionWord(w.word))
                    continue;
                const int d = std::min(editDistance(q.word, w.word), editDistance(q.stem, w.stem));
                if (d > allowed)
                    continue;
                const int number = static_cast<int>(p) + 1;
                const auto known = distances.find(number);
                if (known == distances.end() || d < known->second)
                    distances[number] = d;
            }
        }
    }
    std::vector<std::pair<int, int>> byDistance; // distance, parameter
    for (const auto& [parameter, distance] : distances)
        byDistance.emplace_back(distance, parameter);
    std::sort(byDistance.begin(), byDistance.end());
    std::vector<int> result;
    for (const auto& [distance, parameter] : byDistance) {
        if (result.size() == kMostSuggestions || distance > byDistance.front().first)
            break;
        result.push_back(parameter);
    }
    return result;
}

std::string ParameterIndex::suggestionText(const std::vector<int>& parameters) const {
    std::string text;
    for (int parameter : parameters) {
        if (parameter < 1 || parameter > static_cast<int>(m_entries.size()))
            continue;
        static constexpr auto kLead = cp1251::literal("Возможно, имелось в виду: ");
        text += text.empty() ? kLead.view() : std::string_view(", ");
        text += std::to_string(parameter) + ". " + m_entries[static_cast<std::size_t>(parameter - 1)].name;
    }
    return text;
}

} // namespace data
