// The command line's answers on what the matrix does not say by itself: the readings other copies
// give for a cell, the reverse contradiction, the physical contradiction and its separation, and
// the list of the 40 principles.
//
// Windows-1251 like every answer. JSON shapes (keys always present):
//   VARIANTS = [] where the copies agree with the program, else one object a source:
//              [{"source": "english_copies" | "table_1973", "readable": true,
//                "principles": [10, 1, 35, 17], "added": [27], "missing": [17], "repeated": [],
//                "text": "10, 1, 35, +27 (без 17)"}, ...]
//   REVERSE  = {"improving": PARAMETER, "worsening": PARAMETER, "cell": "8-15-29-34",
//               "principles": [{"number": 8, "name": "..."}...], "note": null or "why it is empty",
//               "variants": VARIANTS}, or null for a parameter against itself
//   separation: {"title": "...", "sections": [{"title": "...", "paragraphs": ["..."],
//               "examples": ["..."], "principles": [{"number": 1, "name": "..."}...]}...]}
//   principle without a number: {"principles": [{"number": 1, "name": "Принцип дробления"}...]}
#pragma once

#include "cli/CommandOutput.h"

#include <string>
#include <vector>

// A cell looked up for an answer: the pair, its cell line and, for an empty one, why it is empty.
struct CellSide {
    NamedParameter improving;
    NamedParameter worsening;
    std::string cell;
    std::vector<NamedParameter> principles; // number and name, in the cell's order
    std::string emptyNote;                  // empty for a cell that recommends principles
};

// The variant note as a line of text or Markdown ("" where the copies agree), or VARIANTS.
std::string variantsText(OutputFormat format, int improving, int worsening);
std::string jsonVariants(int improving, int worsening);

// The reverse contradiction after the answer for the cell (text, Markdown), or REVERSE.
// `withVariants` false leaves the readings of other copies out (for a matrix of the user's own).
std::string reverseText(OutputFormat format, const CellSide& reverse, bool withVariants);
std::string jsonReverse(const CellSide& reverse, bool withVariants);

// The page on physical contradictions. `principleNames` holds the 40 names, element N-1 principle N's.
std::string separationAnswer(OutputFormat format, const std::vector<std::string>& principleNames);

// The 40 principles' numbers and names.
std::string principleListAnswer(OutputFormat format, const std::vector<std::string>& principleNames);
