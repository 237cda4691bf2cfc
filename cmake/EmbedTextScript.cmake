# Writes the bytes of INPUT as a C++ function SYMBOL() returning them, into OUTPUT.
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR byte_count "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Generated from ${INPUT}; do not edit.\n#include <string_view>\n\nnamespace data {\nnamespace {\nconst unsigned char kBytes[] = {\n${bytes}0};\n}\n\nstd::string_view ${SYMBOL}() {\n    return std::string_view(reinterpret_cast<const char*>(kBytes), ${byte_count});\n}\n\n} // namespace data\n")
