// Finding names and texts by the start of their words: "темп" finds "Температура".
//
// Text is Windows-1251. Matching ignores case and reads "ё" as "е", so that a word typed
// either way finds the name; a word of the query must begin some word of the text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace data {

// The character as matching compares it: lower case, "ё" as "е".
char foldForSearch(char c);

// Letters (Latin and Cyrillic) and digits make words; anything else separates them.
bool isWordCharacter(char c);

// The folded words of a query, in order; separators and empty words dropped.
std::vector<std::string> searchWords(std::string_view query);

// True when each of the words begins some word of the text. No words match every text.
bool matchesAllWords(std::string_view text, const std::vector<std::string>& words);

// The indexes of the texts that hold every word of the query, in order; a query without
// words keeps them all.
std::vector<int> textsMatching(const std::vector<std::string>& texts, std::string_view query);

} // namespace data
