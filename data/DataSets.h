// The three data sets in program text: the parameter list, the matrix and the principles.
//
// Each is made once per process, on first use, from its resource (data/Texts.h) and converted
// to Windows-1251 then; a command that needs one set makes only that one. Everyone who is not
// the specified window asks these (the window's own lists and memos are filled as its stored
// form says).
#pragma once

#include "data/Readers.h"

namespace data {

const LineVector& parameterListLines(); // 55 entries of the parameter lists
const LineVector& matrixLines();        // 1565 lines of the matrix
const LineVector& principlesLines();    // 239 lines of the principles

} // namespace data
