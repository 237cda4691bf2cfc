// The command line's answers in its three formats: text for a terminal, Markdown, JSON.
//
// Everything here is Windows-1251 like the rest of the program; the caller converts the
// finished answer to UTF-8 once, as it leaves the process. JSON shapes (keys always present):
//   cell:      {"improving": PARAMETER, "worsening": PARAMETER, "cell": "8-15-29-34",
//               "principles": [PRINCIPLE...], "note": null or "why the list is empty"}
//   rank:      {"pairs": [{"improving": PARAMETER, "worsening": PARAMETER, "principles": [8, 15]}...],
//               "ranking": [{"number": 15, "name": "...", "pair_count": 3, "pair_total": 4,
//                            "average_position": 1.5}...]}
//   params:    {"parameters": [PARAMETER...]}
//   principle: PRINCIPLE
//   PARAMETER = {"number": 1, "name": "Вес подвижного объекта"}
//   PRINCIPLE = {"number": 8, "name": "Принцип антивеса", "lines": ["8.   Принцип антивеса:", ...]}
#pragma once

#include "data/ConsultationRecord.h"

#include <string>
#include <string_view>
#include <vector>

enum class OutputFormat { Text, Markdown, Json };

struct NamedParameter {
    int number = 0;
    std::string name;
};

// A cell that recommends principles.
std::string cellAnswer(OutputFormat format, const NamedParameter& improving, const NamedParameter& worsening,
                       const data::Consultation& consultation);

// A pair the matrix gives nothing for: the note says why (an empty cell, or one parameter twice).
std::string emptyCellAnswer(OutputFormat format, const NamedParameter& improving, const NamedParameter& worsening,
                            std::string_view cell, std::string_view note);

std::string rankAnswer(OutputFormat format, const data::CollectionSummary& summary);

// The parameters found; none found gives the note in text and Markdown and an empty list in JSON.
std::string parametersAnswer(OutputFormat format, const std::vector<NamedParameter>& parameters,
                             std::string_view noneFoundNote);

// One principle's lines, heading first.
std::string principleAnswer(OutputFormat format, const std::vector<std::string>& lines);

// A JSON string literal of the text, quotes included.
std::string jsonString(std::string_view text);
