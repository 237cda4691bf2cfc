// Russian word forms: stems by the Snowball stemmer, and the word matching built on them.
#include "data/WordForms.h"

#include "data/TextSearch.h"
#include "text/Text.h"

#include <libstemmer.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <set>

namespace data {

namespace {

constexpr unsigned char kSmallA = 0xE0; // а ... я are 0xE0 ... 0xFF once folded

// The stemmer leaves some forms of one word with stems of different lengths ("время" -> "врем",
// "времени" -> "времен"; "объем" -> "объ", "объема" -> "объем"). A stem that begins a longer one
// is read as the same word when it is long enough, or when the longer one adds no more than a
// suffix's few letters; "объ" so finds "объема" but not "объект".
constexpr std::size_t kShortestSharedStem = 5;
constexpr std::size_t kShortestStem = 3;
constexpr std::size_t kLongestSuffix = 2;

// The stemmer's library, opened by its soname at the first word stemmed rather than linked (see
// data/CMakeLists.txt); its functions, or none when it cannot be opened or lacks one: the words
// then meet their own forms only, as words that are not Russian do.
struct StemmerLibrary {
    decltype(&sb_stemmer_new) create = nullptr;
    decltype(&sb_stemmer_delete) destroy = nullptr;
    decltype(&sb_stemmer_stem) stem = nullptr;
    decltype(&sb_stemmer_length) length = nullptr;
};

template <typename Function> bool resolve(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

const StemmerLibrary& stemmerLibrary() {
    static const StemmerLibrary library = [] {
        StemmerLibrary functions;
        void* handle = ::dlopen(TARVOSK_STEMMER_SONAME, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr)
            return functions;
        if (resolve(handle, "sb_stemmer_new", functions.create) &&
            resolve(handle, "sb_stemmer_delete", functions.destroy) &&
            resolve(handle, "sb_stemmer_stem", functions.stem) &&
            resolve(handle, "sb_stemmer_length", functions.length))
            return functions;
        ::dlclose(handle);
        return StemmerLibrary{};
    }();
    return library;
}

struct StemmerDeleter {
    void operator()(sb_stemmer* stemmer) const { stemmerLibrary().destroy(stemmer); }
};

// One stemmer for each thread: a stemmer object keeps the last word it stemmed.
sb_stemmer* russianStemmer() {
    thread_local const std::unique_ptr<sb_stemmer, StemmerDeleter> stemmer(
        stemmerLibrary().create != nullptr ? stemmerLibrary().create("russian", "UTF_8") : nullptr);
    return stemmer.get();
}

bool allCyrillic(std::string_view word) {
    return std::all_of(word.begin(), word.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= kSmallA; });
}

// What the stemmer leaves of an ending starts with a vowel ("времен" beside "врем");
// a consonant there is another word or a slip ("надежнст" beside "надежн").
bool isVowel(char c) {
    static constexpr auto kVowels = cp1251::literal("аеиоуыэюя");
    return kVowels.view().find(c) != std::string_view::npos;
}

} // namespace

std::string wordStem(std::string_view foldedWord) {
    if (foldedWord.size() < 3 || !allCyrillic(foldedWord))
        return std::string(foldedWord);
    sb_stemmer* stemmer = russianStemmer();
    if (stemmer == nullptr)
        return std::string(foldedWord);
    const StemmerLibrary& library = stemmerLibrary();
    const std::string utf8 = cp1251::toUtf8(foldedWord);
    const sb_symbol* stem =
        library.stem(stemmer, reinterpret_cast<const sb_symbol*>(utf8.data()), static_cast<int>(utf8.size()));
    if (stem == nullptr) // the stemmer ran out of memory: the word itself still matches its own forms
        return std::string(foldedWord);
    const auto length = static_cast<std::size_t>(library.length(stemmer));
    const std::string result =
        cp1251::fromUtf8(std::string_view(reinterpret_cast<const char*>(stem), length));
    return result.empty() ? std::string(foldedWord) : result;
}

std::vector<WordForm> wordForms(std::string_view text) {
    std::vector<WordForm> forms;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isWordCharacter(text[i])) {
            ++i;
            continue;
        }
        WordForm form;
        form.position = i;
        while (i < text.size() && isWordCharacter(text[i]))
            form.word += foldForSearch(text[i++]);
        form.length = i - form.position;
        form.stem = wordStem(form.word);
        forms.push_back(std::move(form));
    }
    return forms;
}

WordMatch matchWord(const WordForm& query, const WordForm& textWord) {
    if (query.word.empty())
        return WordMatch::None;
    const std::string_view shorter = query.stem.size() <= textWord.stem.size() ? query.stem : textWord.stem;
    const std::string_view longer = query.stem.size() <= textWord.stem.size() ? textWord.stem : query.stem;
    if (shorter == longer)
        return WordMatch::Form;
    const bool sameWord =
        (shorter.size() >= kShortestSharedStem ||
         (shorter.size() >= kShortestStem && longer.size() - shorter.size() <= kLongestSuffix)) &&
        isVowel(longer[shorter.size()]);
    if (sameWord && text::startsWith(longer, shorter))
        return WordMatch::Form;
    if (text::startsWith(textWord.word, query.word))
        return WordMatch::Start;
    return WordMatch::None;
}

namespace {

bool meetsAll(const std::vector<WordForm>& words, const std::vector<WordForm>& query) {
    return std::all_of(query.begin(), query.end(), [&](const WordForm& q) {
        return std::any_of(words.begin(), words.end(),
                           [&](const WordForm& w) { return matchWord(q, w) != WordMatch::None; });
    });
}

} // namespace

bool matchesAllWordForms(std::string_view text, const std::vector<WordForm>& query) {
    return query.empty() || meetsAll(wordForms(text), query);
}

SearchableTexts::SearchableTexts(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        m_words.push_back(wordForms(text));
}

std::vector<int> SearchableTexts::matching(std::string_view query) const {
    const std::vector<WordForm> words = wordForms(query);
    std::vector<int> found;
    for (std::size_t i = 0; i < m_words.size(); ++i)
        if (meetsAll(m_words[i], words))
            found.push_back(static_cast<int>(i));
    return found;
}

std::vector<int> textsMatchingForms(const std::vector<std::string>& texts, std::string_view query) {
    return SearchableTexts(texts).matching(query);
}

std::vector<TextRange> wordFormHits(std::string_view text, const std::vector<WordForm>& query) {
    std::vector<TextRange> hits;
    for (const WordForm& w : wordForms(text))
        if (std::any_of(query.begin(), query.end(),
                        [&](const WordForm& q) { return matchWord(q, w) != WordMatch::None; }))
            hits.push_back({w.position, w.length});
    return hits;
}

bool isFunctionWord(std::string_view foldedWord) {
    // Prepositions, conjunctions, particles, pronouns and the commonest verbs of being, folded.
    static constexpr auto kWords =
        cp1251::literal("а без более бы был была были было быть в вам вас весь во все всего всех вы "
                        "где да даже для до его ее если есть еще же за и из или им их к как когда ко "
                        "кто ли либо между менее мы на над не него нее нет ни но о об он она они оно "
                        "от очень по под после при про с свой себя со так также то тоже только у уже "
                        "чем что чтобы эта это этот эти который которая которое которые которых тем "
                        "чего чему через перед ней ним них сам сама");
    static const std::set<std::string, std::less<>> words = [] {
        std::set<std::string, std::less<>> folded;
        std::string_view rest = kWords;
        while (!rest.empty()) {
            const std::size_t blank = std::min(rest.find(' '), rest.size());
            folded.emplace(rest.substr(0, blank));
            rest.remove_prefix(std::min(blank + 1, rest.size()));
        }
        return folded;
    }();
    return words.count(foldedWord) != 0;
}

int editDistance(std::string_view a, std::string_view b) {
    std::vector<int> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = static_cast<int>(j);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const int above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

} // namespace data
