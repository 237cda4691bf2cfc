// Finding names and texts by the start of their words.
#include "data/TextSearch.h"

namespace data {

namespace {

// Splits a query into folded words and looks for each at the word starts of a text. Folding
// happens on both sides: searchWords() folds the query once, while beginsAt() folds the text as it
// compares, so matchesAllWords() needs words that are folded already. data/WordForms.cpp builds
// its words with the same two character functions, so a change to them also changes what gets
// stemmed.
constexpr unsigned char kCapitalYo = 0xA8;
constexpr unsigned char kSmallYo = 0xB8;
constexpr unsigned char kSmallYe = 0xE5;
constexpr unsigned char kCapitalA = 0xC0; // А ... Я are 0xC0 ... 0xDF, а ... я 0xE0 ... 0xFF

// Folded word starts with the word's first character; `start` is a position in `text`.
bool beginsAt(std::string_view text, std::size_t start, std::string_view word) {
    // The caller keeps `start` inside the text, so the subtraction cannot wrap around.
    if (text.size() - start < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (foldForSearch(text[start + i]) != word[i])
            return false;
    return true;
}

} // namespace

char foldForSearch(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<char>(byte - 'A' + 'a');
    // "Ё" and "ё" lie outside the 0xC0 ... 0xFF block, so the shift by 32 below would miss them.
    if (byte == kCapitalYo || byte == kSmallYo)
        return static_cast<char>(kSmallYe);
    if (byte >= kCapitalA && byte < kCapitalA + 32)
        return static_cast<char>(byte + 32);
    return c;
}

bool isWordCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           byte >= kCapitalA || byte == kCapitalYo || byte == kSmallYo;
}

std::vector<std::string> searchWords(std::string_view query) {
    std::vector<std::string> words;
    std::string word;
    for (char c : query) {
        if (isWordCharacter(c)) {
            word += foldForSearch(c);
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    // A query seldom ends in a separator, so its last word is still pending here.
    if (!word.empty())
        words.push_back(word);
    return words;
}

bool matchesAllWords(std::string_view text, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        bool found = false;
        for (std::size_t i = 0; i < text.size() && !found; ++i) {
            // "темп" is tried at the start of "Температура" but "ратура" is not tried inside it.
            // One word of the text may serve several query words.
            const bool wordStart = isWordCharacter(text[i]) && (i == 0 || !isWordCharacter(text[i - 1]));
            found = wordStart && beginsAt(text, i, word);
        }
        if (!found)
            return false;
    }
    return true;
}

std::vector<int> textsMatching(const std::vector<std::string>& texts, std::string_view query) {
    const std::vector<std::string> words = searchWords(query);
    std::vector<int> found;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (matchesAllWords(texts[i], words))
            found.push_back(static_cast<int>(i));
    return found;
}

} // namespace data
