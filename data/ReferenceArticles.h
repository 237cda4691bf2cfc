// The articles of the reference window: one for each parameter and one for each principle.
//
// A parameter's article is its name, definition, the parameters it is confused with and its
// typical phrasings; a principle's article is its full text as the principles text has it,
// then its examples. They are program text like the texts they are made of; the window shows
// and searches them as they are.
#pragma once

#include "data/Reference.h"

#include <string>
#include <vector>

namespace data {

struct ReferenceArticle {
    int number = 0;
    std::string title;              // "1. Вес подвижного объекта", as the list of articles shows it
    std::vector<std::string> lines; // the article as the text field shows it, title first
};

// Element N-1 is parameter N's article (39), principle N's article (40).
const std::vector<ReferenceArticle>& parameterArticles();
const std::vector<ReferenceArticle>& principleArticles();

} // namespace data
