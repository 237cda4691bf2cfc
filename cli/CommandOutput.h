// The command line's answers in its three formats: text for a terminal, Markdown, JSON.
//
// Everything here is Windows-1251 like the rest of the program; the caller converts the
// finished answer to UTF-8 once, as it leaves the process. JSON shapes (keys always present):
//   cell:      {"improving": PARAMETER, "worsening": PARAMETER, "cell": "8-15-29-34",
//               "principles": [PRINCIPLE...], "note": null or "why the list is empty",
//               "variants": VARIANTS, "reverse": REVERSE} (both in cli/MatrixAnswers.h)
//   rank:      {"pairs": [{"improving": PARAMETER, "worsening": PARAMETER, "principles": [8, 15]}...],
//               "ranking": [{"number": 15, "name": "...", "pair_count": 3, "pair_total": 4,
//                            "average_position": 1.5}...]}
//   params:    {"parameters": [PARAMETER...]}
//   params --describe: {"parameters": [DESCRIBED...]}
//   principle: PRINCIPLE; with --examples, PRINCIPLE with "examples": ["...", ...]
//   DESCRIBED = PARAMETER with "definition": "...", "phrasings": ["...", ...] and
//               "confusions": [{"number": 2, "name": "...", "explanation": "..."}...]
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

// What the answer for a cell carries beside the cell, made in the answer's format: the reverse
// contradiction (after the answer), and the JSON values of the variant readings and the reverse.
// The note on variant readings in text and Markdown is the heading's (data::consultationHeading).
struct CellExtras {
    std::string reverse;
    std::string variantsJson = "[]";
    std::string reverseJson = "null";
};

// A cell that recommends principles.
std::string cellAnswer(OutputFormat format, const NamedParameter& improving, const NamedParameter& worsening,
                       const data::Consultation& consultation, const CellExtras& extras = {});

// A pair the matrix gives nothing for: the note says why (an empty cell, or one parameter twice).
std::string emptyCellAnswer(OutputFormat format, const NamedParameter& improving,
                            const NamedParameter& worsening, std::string_view cell, std::string_view note,
                            const CellExtras& extras = {});

std::string rankAnswer(OutputFormat format, const data::CollectionSummary& summary);

// The parameters found (the caller answers "none found" in text and Markdown; JSON lists none).
std::string parametersAnswer(OutputFormat format, const std::vector<NamedParameter>& parameters);

// A parameter with what it means, what it is confused with and how problems phrase it.
struct DescribedParameter {
    struct Confusion {
        NamedParameter parameter;
        std::string explanation;
    };
    NamedParameter parameter;
    std::string definition;
    std::vector<Confusion> confusions;
    std::vector<std::string> phrasings;
};

std::string describedParametersAnswer(OutputFormat format, const std::vector<DescribedParameter>& parameters);

// One principle's lines, heading first; with examples of its use when `examples` is given.
std::string principleAnswer(OutputFormat format, const std::vector<std::string>& lines,
                            const std::vector<std::string>* examples = nullptr);

// A JSON string literal of the text, quotes included.
std::string jsonString(std::string_view text);
