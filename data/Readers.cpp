// Readers of the data sets: parameter number of an entry, row header search, cell split.
#include "data/Readers.h"

#include <algorithm>
#include <limits>

namespace data {

// Turns fixed-position text into numbers without failing: text with no digits where they are
// looked for reads as 0. The other functions cut out the characters that matter and leave the
// conversion to decimalParse, which splitCell calls on a slot's text as it grows.
std::int32_t decimalParse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::int64_t value = 0;
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    // Capping one above the 32-bit maximum keeps the product within 64 bits and still lets
    // -2147483648 come out exactly.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = std::min(value * 10 + (text[i] - '0'), kLimit + 1);
    if (negative)
        return static_cast<std::int32_t>(-std::min(value, kLimit + 1));
    return static_cast<std::int32_t>(std::min(value, kLimit));
}

std::int32_t parameterNumber(std::string_view entry) {
    const std::string_view firstTwo = entry.substr(0, 2);
    if (!firstTwo.empty() && firstTwo.front() == ' ')
        return decimalParse(firstTwo.substr(1));
    return decimalParse(firstTwo);
}

std::int32_t headingNumber(std::string_view line) {
    if (line.size() >= 2 && line[1] == '.')
        return decimalParse(line.substr(0, 1));
    return decimalParse(line.substr(0, 2));
}

int splitCell(std::string_view cell, CellDigitArray& digits, CellNumberArray& numbers) {
    std::size_t slot = 0;
    for (char c : cell) {
        if (c == '-') {
            ++slot;
            continue;
        }
        if (slot >= kCellNumberSlots)
            continue;
        // Characters are appended, so the caller must pass empty strings; "10-35" then fills "10"
        // and "35" and returns 2.
        std::string& text = digits[slot];
        if (text.size() < kCellDigitLength)
            text += c;
        numbers[slot] = decimalParse(text);
    }
    return static_cast<int>(std::min(slot + 1, kCellNumberSlots));
}

} // namespace data
