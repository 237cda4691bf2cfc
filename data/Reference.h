// The reference texts: what each parameter means, what it is confused with, and examples of each principle.
//
// The texts are program text (Windows-1251): the resources, UTF-8 in the repository, are
// converted once, when the embedded sets are first parsed. The line format is described at the
// top of data/resources/parameter_notes.txt and principle_examples.txt.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace data {

// Another parameter that a user mistakes for this one, and how to tell the two apart.
struct Confusion {
    int parameter;
    std::string explanation;
};

struct ParameterNote {
    std::string name; // as the block's header gives it, without the number
    std::string definition;
    std::vector<Confusion> confusions;
    std::vector<std::string> phrasings;
};

struct PrincipleExamples {
    std::string name;
    std::vector<std::string> examples;
};

// A line of a reference text that does not follow the format; the message names the line.
class ReferenceFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The readers of the reference texts' line formats (here and data/Separation.h) fail alike:
// "line N: what", and a field's value after its prefix must not be empty.
[[noreturn]] void failReferenceLine(int lineNumber, const std::string& what);
std::string_view nonEmptyValue(std::string_view line, std::string_view prefix, int lineNumber);

// Parse a whole text, Windows-1251; element N-1 holds block N. Blocks must come in order 1, 2, ... without
// gaps, and every line must be a comment, empty, a block header or a known field.
std::vector<ParameterNote> parseParameterNotes(std::string_view text);
std::vector<PrincipleExamples> parsePrincipleExamples(std::string_view text);

// The embedded texts, parsed on first use. A number outside 1..39 (1..40 for principles)
// gives an empty text or list.
const std::string& definition(int parameter);
const std::vector<Confusion>& confusions(int parameter);
const std::vector<std::string>& phrasings(int parameter);
const std::vector<std::string>& examples(int principle);

// The whole parsed sets, for readers that go through all of them (the reference window, the search).
const std::vector<ParameterNote>& parameterNotes();
const std::vector<PrincipleExamples>& principleExamples();

std::string_view parameterNotesText();    // the resource as embedded, UTF-8
std::string_view principleExamplesText(); // the resource as embedded, UTF-8

} // namespace data
