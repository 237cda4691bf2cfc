// A further window's place and size kept between sessions, one small file each in the user's
// data folder, as "left top width height"; and the size of each further window's text, all in one
// file (programfiles::kWindowZoom), a line a window: "ReferenceForm 150".
//
// A place and a text size are only a convenience: a file that is missing, unreadable or not of
// that form gives no place and the usual size, and one that cannot be written is lost without a
// word.
#pragma once

#include "platform/Peers.h"

#include <optional>
#include <string>

namespace windowplaces {

// The place kept in the file of that name (programfiles::kCollectionWindowPlace ...).
std::optional<FormPlacement> read(const char* fileName);
void keep(const char* fileName, const FormPlacement& placement);

// The file's text as a place; nullopt unless it is four numbers in range.
std::optional<FormPlacement> parse(const std::string& bytes);
std::string format(const FormPlacement& placement);

// A splitter's place, the width of its left side, kept in the file of that name
// (programfiles::kReferenceSplitter) as one number; the window holds it to its least widths.
std::optional<int> readWidth(const char* fileName);
void keepWidth(const char* fileName, int width);
// The file's text as a width; nullopt unless it is one whole number from 1 to 100000.
std::optional<int> parseWidth(const std::string& bytes);

} // namespace windowplaces

namespace windowzoom {

// Percent of the stored text size; whatever a file says is held to the range.
constexpr int kNormal = 100;
constexpr int kLeast = 80;
constexpr int kLargest = 300;

// The size kept for the window of that object name; kNormal when none is kept.
int read(const std::string& window);
// Keeps the window's size beside the others' (kNormal keeps none).
void keep(const std::string& window, int percent);

// The window's size in the file's text: the number on its line held to the range, kNormal when
// there is no such line or it is not a name and a whole number.
int parse(const std::string& bytes, const std::string& window);
// The text with the window's line given that size, the other windows' sound lines kept.
std::string withZoom(const std::string& bytes, const std::string& window, int percent);

} // namespace windowzoom
