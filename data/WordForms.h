// Russian word forms: "трение" finds "трения", "надежный" finds "Надежность", "тяжелее" finds "тяжел".
//
// Text is Windows-1251 and folded as data/TextSearch folds it (case, "ё" as "е"). A word's form
// is its stem by the Snowball Russian stemmer; the stemmer reads UTF-8, so words are converted
// for it here and nowhere else. A query word meets a word of the text when their stems agree,
// or, as before, when it begins that word, so that a word still being typed finds its text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// A word of a text as the searches compare it, and where it stands in the text.
struct WordForm {
    std::string word; // folded
    std::string stem; // folded; the word itself for a word that is not all Cyrillic letters
    std::size_t position = 0;
    std::size_t length = 0;
};

// The stem of a folded word.
std::string wordStem(std::string_view foldedWord);

// The words of a text, in order, with their stems and places.
std::vector<WordForm> wordForms(std::string_view text);

// How a query word meets a word of a text: not at all, as the start of it, or as a form of it.
enum class WordMatch { None, Start, Form };
WordMatch matchWord(const WordForm& query, const WordForm& textWord);

// True when each query word meets some word of the text. No words match every text.
bool matchesAllWordForms(std::string_view text, const std::vector<WordForm>& query);

// The indexes of the texts that hold every word of the query, by form or start, in order; a query
// without words keeps them all.
std::vector<int> textsMatchingForms(const std::vector<std::string>& texts, std::string_view query);

// Texts searched again and again (at each key typed): their words' forms made once.
class SearchableTexts {
public:
    explicit SearchableTexts(const std::vector<std::string>& texts);
    // As textsMatchingForms over the texts given.
    std::vector<int> matching(std::string_view query) const;
    std::size_t size() const { return m_words.size(); }

private:
    std::vector<std::vector<WordForm>> m_words;
};

// The places in the text of the words that a query word meets, in order, for highlighting.
struct TextRange {
    std::size_t position = 0;
    std::size_t length = 0;
    bool operator==(const TextRange& other) const {
        return position == other.position && length == other.length;
    }
};
std::vector<TextRange> wordFormHits(std::string_view text, const std::vector<WordForm>& query);

// Russian words too common to tell one text from another ("и", "не", "при", "который").
bool isFunctionWord(std::string_view foldedWord);

// The number of single-character insertions, deletions and replacements between two words.
int editDistance(std::string_view a, std::string_view b);

} // namespace data
