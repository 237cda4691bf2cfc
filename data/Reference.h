// The reference texts: what each parameter means, what it is confused with, and examples of each principle.
//
// The texts are UTF-8, as the resources keep them in the repository; the type Utf8 says so at
// every call. The window converts them once, where it shows them, like the other data sets.
// The line format is described at the top of data/resources/parameter_notes.txt and
// principle_examples.txt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

using Utf8 = std::string;

// Another parameter that a user mistakes for this one, and how to tell the two apart.
struct Confusion {
    int parameter;
    Utf8 explanation;
};

struct ParameterNote {
    Utf8 name; // as the block's header gives it, without the number
    Utf8 definition;
    std::vector<Confusion> confusions;
    std::vector<Utf8> phrasings;
};

struct PrincipleExamples {
    Utf8 name;
    std::vector<Utf8> examples;
};

// A line of a reference text that does not follow the format; the message names the line.
class ReferenceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Parse a whole text; element N-1 holds block N. Blocks must come in order 1, 2, ... without
// gaps, and every line must be a comment, empty, a block header or a known field.
std::vector<ParameterNote> parseParameterNotes(std::string_view text);
std::vector<PrincipleExamples> parsePrincipleExamples(std::string_view text);

// The embedded texts, parsed on first use. A number outside 1..39 (1..40 for principles)
// gives an empty text or list.
const Utf8& definition(int parameter);
const std::vector<Confusion>& confusions(int parameter);
const std::vector<Utf8>& phrasings(int parameter);
const std::vector<Utf8>& examples(int principle);

// The whole parsed sets, for readers that go through all of them (the reference window, the search).
const std::vector<ParameterNote>& parameterNotes();
const std::vector<PrincipleExamples>& principleExamples();

std::string_view parameterNotesText();    // the resource as embedded
std::string_view principleExamplesText(); // the resource as embedded

} // namespace data
