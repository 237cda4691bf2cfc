// A further window's place and size kept between sessions, one small file each in the user's
// data folder, as "left top width height".
//
// A place is only a convenience: a file that is missing, unreadable or not of that form gives
// no place, and a place that cannot be written is lost without a word.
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

} // namespace windowplaces
