// Test support for the readers: a data set's text as the window's memos hold it.
#pragma once

#include "data/Readers.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <string>
#include <string_view>

// The UTF-8 text split into lines, each in Windows-1251.
inline data::LineVector cp1251Lines(std::string_view utf8Text) {
    data::LineVector result;
    for (const std::string& line : text::splitLines(utf8Text))
        result.lines.push_back(cp1251::fromUtf8(line));
    return result;
}
