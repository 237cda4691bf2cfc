// A matrix cell line split into principle numbers.
#include "data/Readers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Feeds arbitrary bytes as one cell line to data::splitCell and checks the count, the digit texts
// and the numbers it leaves behind. The expected fields are found separately, by walking the same
// bytes from dash to dash. A broken property is printed and aborts the run, which libFuzzer
// reports as a crash with its input.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view cell(reinterpret_cast<const char*>(data), size);
    // As the window holds them: filled once, then split into again and again.
    static data::CellDigitArray digits;
    static data::CellNumberArray numbers;
    // The static arrays outlive the call, so they are emptied here; otherwise a slot past this
    // cell's last field could still show the previous input.
    digits.fill(std::string());
    numbers.fill(0);
    const int count = data::splitCell(cell, digits, numbers);

    require(count >= 1 && count <= static_cast<int>(data::kCellNumberSlots), "count is 1 .. 5");
    std::size_t dashes = 0;
    for (char c : cell)
        dashes += c == '-';
    // A cell without dashes, even an empty one, is one field; 1-2 gives 2, and six dashes still
    // give 5.
    require(static_cast<std::size_t>(count) == std::min(dashes + 1, data::kCellNumberSlots),
            "one slot per dash-separated field, at most 5");
    std::string_view rest = cell;
    for (std::size_t slot = 0; slot < data::kCellDigitSlots; ++slot) {
        const std::string& text = digits[slot];
        require(text.size() <= data::kCellDigitLength, "no slot holds more than 15 characters");
        if (slot >= data::kCellNumberSlots) {
            require(text.empty(), "slots past the fifth stay empty");
            continue;
        }
        // With no dash left, find gives npos and substr takes all that remains. Once the cell is
        // used up the field is empty, and so must the slot be.
        const std::string_view field = rest.substr(0, rest.find('-'));
        require(text == field.substr(0, data::kCellDigitLength), "a slot holds the start of its field");
        require(numbers[slot] == data::decimalParse(text), "a slot's number is its text's");
        // Skips the whole field, even where only its first 15 characters were kept, and its dash;
        // the min stops at the end of the cell when no dash follows.
        rest.remove_prefix(std::min(rest.size(), field.size() + 1));
    }
    return 0;
}
