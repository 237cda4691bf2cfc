// Reading a text file for a memo: bounded, locked for reading, line breaks normalised, encoding chosen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textfile {

// The most bytes a memo takes from a file; a larger file is refused before it is read whole.
constexpr std::size_t kMemoCapacity = 16u * 1024u * 1024u;

enum class ReadStatus { Ok, CannotOpen, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::CannotOpen;
    std::string bytes;
};

// Reads a regular file (links followed) whole. Directories, FIFOs, devices and sockets
// count as not openable and are never waited on; so is a file that another program
// holds under a write lock. The file is held under a shared lock while it is read.
ReadResult readRegularFile(const std::string& path, std::size_t capacity = kMemoCapacity);

// CR LF stays, a lone CR or a lone LF becomes CR LF; nothing is added at the end.
std::string normaliseLineBreaks(std::string_view text);

// The text as a memo shows it, in UTF-8 with LF between lines: cut at the first NUL,
// line breaks normalised, and decoded as UTF-8 when the bytes start with the UTF-8
// byte-order mark (which is dropped; malformed bytes after it show as U+FFFD) or are
// valid UTF-8 holding non-ASCII characters; as Windows-1251 otherwise.
std::string displayText(std::string_view bytes);

} // namespace textfile
