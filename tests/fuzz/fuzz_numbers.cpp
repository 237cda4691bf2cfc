// Numbers read from data-set text: decimal parse, parameter number, heading number.
#include "data/Readers.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

// Checks three number readers on arbitrary bytes. data::decimalParse must agree with
// expectedDecimal, a separate reading that saturates at the 32-bit limits. The parameter and
// heading numbers are held to properties instead: a range, and the same answer from the first two
// characters alone.
void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// The same reading done another way: the digit run's length decides saturation.
std::int32_t expectedDecimal(std::string_view text) {
    // Only spaces are skipped, not tabs; an empty text or one of spaces alone is 0.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return 0;
    bool negative = false;
    // One sign is taken at most. A second sign or a space after it ends the number before any
    // digit, so "+-5" and "- 5" are both 0.
    if (text[i] == '+' || text[i] == '-')
        negative = text[i++] == '-';
    // Leading zeros must not count towards the length tested below: 000000000007 has one digit
    // that matters, not twelve.
    while (i < text.size() && text[i] == '0')
        ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
        ++end;
    std::int64_t value = 0;
    // Eleven digits or more lie beyond both limits, so any value past them will do and is clamped
    // below. Up to ten digits, at most 9999999999, add up exactly in 64 bits.
    if (end - i > 10) {
        value = std::int64_t{1} << 40;
    } else {
        for (std::size_t k = i; k < end; ++k)
            value = value * 10 + (text[k] - '0');
    }
    if (negative)
        value = -value;
    // Clamped after the sign is applied, as the limits differ by one: -2147483648 stays, while
    // 2147483648 becomes 2147483647.
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    require(data::decimalParse(text) == expectedDecimal(text), "decimal parse");

    // Both numbers are read from the first two characters alone.
    const std::int32_t parameter = data::parameterNumber(text);
    require(parameter == data::parameterNumber(text.substr(0, 2)), "parameter number reads two characters");
    // Two characters hold either two digits or a sign and one digit, hence -9 to 99.
    require(parameter >= -9 && parameter <= 99, "parameter number has at most two digits");
    const std::int32_t heading = data::headingNumber(text);
    require(heading == data::headingNumber(text.substr(0, 2)), "heading number reads two characters");
    require(heading >= -9 && heading <= 99, "heading number has at most two digits");
    return 0;
}
