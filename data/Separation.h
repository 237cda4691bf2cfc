// The reference page on physical contradictions: the separation principles and a worked problem.
//
// Like the other reference texts it is UTF-8 (the type Utf8 says so); whoever shows it
// converts it once. The line format is described at the top of data/resources/separation.txt.
#pragma once

#include "data/Reference.h"
#include "data/ReferenceArticles.h"

#include <string_view>
#include <vector>

namespace data {

struct SeparationSection {
    Utf8 title;
    std::vector<Utf8> paragraphs;
    std::vector<Utf8> examples;
    std::vector<int> principles; // ascending; a section with principles is a separation principle
};

struct SeparationPage {
    Utf8 title;
    std::vector<SeparationSection> sections;
};

// Parses the page; a line off the format throws ReferenceFormatError naming the line.
SeparationPage parseSeparationPage(std::string_view text);

// The embedded page, parsed on first use.
const SeparationPage& separationPage();
std::string_view separationText();

// The page as the reference window's text field shows it, title first. Each principle a
// separation uses is a line of its own, "    15. Принцип динамичности", as the principle
// articles are titled.
ReferenceArticle separationArticle();

// The page's sections as the reference window lists them: article N is section N, its title
// first, in the same lines as separationArticle() gives them.
std::vector<ReferenceArticle> separationArticles();

} // namespace data
