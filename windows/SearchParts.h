// What the windows that search share: the rows of a search field, of the list of what it finds and
// of a text to read, and the marking of the words found in that text.
#pragma once

#include "platform/Forms.h"

#include <string_view>

namespace searchparts {

// A one-line field for the words of a search, growing with the window's width.
ControlRow fieldRow(const char* name, int left, int top, int width, int height, const char* placeholder,
                    const char* heading);
// The list of what the search finds, on the window's colour.
ControlRow foundRow(const char* name, int left, int top, int width, int height, const char* heading);
// A read-only text with its scroll bar, on the window's colour.
ControlRow readingRow(const char* name, int left, int top, int width, int height, const char* heading);

// Marks in the memo the words of its lines that the query's words meet, by form or by start, in
// place of the marks before; function words ("и", "при") mark nothing.
void markHits(TMemo& memo, std::string_view query);

} // namespace searchparts
