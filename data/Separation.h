// The reference page on physical contradictions: the separation principles and a worked problem.
//
// Like the other reference texts it is program text, converted once from its resource when it
// is first parsed. The line format is described at the top of data/resources/separation.txt.
#pragma once

#include "data/Reference.h"
#include "data/ReferenceArticles.h"

#include <string>
#include <string_view>
#include <vector>

namespace data {

struct SeparationSection {
    std::string title;
    std::vector<std::string> paragraphs;
    std::vector<std::string> examples;
    std::vector<int> principles; // ascending; a section with principles is a separation principle
};

struct SeparationPage {
    std::string title;
    std::vector<SeparationSection> sections;
};

// Parses the page, Windows-1251; a line off the format throws ReferenceFormatError naming the line.
SeparationPage parseSeparationPage(std::string_view text);

// The embedded page, parsed on first use.
const SeparationPage& separationPage();
std::string_view separationText(); // the resource as embedded, UTF-8

// The page as the reference window's text field shows it, title first. Each principle a
// separation uses is a line of its own, "    15. Принцип динамичности", as the principle
// articles are titled.
ReferenceArticle separationArticle();

// The page's sections as the reference window lists them: article N is section N, its title
// first, in the same lines as separationArticle() gives them.
std::vector<ReferenceArticle> separationArticles();

} // namespace data
