// Reading a text file whole but never past a bound, under a read lock; and its text as a memo shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace textfile {

// The most bytes a memo takes from a file; a larger file is refused before it is read whole.
constexpr std::size_t kMemoCapacity = 16u * 1024u * 1024u;

// What else the memo holds at most, so that every text it takes opens in bounded time and memory:
// each line costs the widget some hundred bytes and a few microseconds, and a line is laid out
// whole, in a time that grows with the square of its longest run without a break opportunity.
constexpr std::size_t kMemoLineCapacity = 256u * 1024u;
constexpr std::size_t kMemoLineLengthCapacity = 32u * 1024u; // characters

// Whether a memo takes this text (UTF-8, LF between lines): at most kMemoLineCapacity lines,
// none longer than kMemoLineLengthCapacity characters.
bool fitsMemo(std::string_view utf8Text);

enum class ReadStatus { Ok, CannotOpen, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::CannotOpen;
    std::string bytes;
};

// Reads a regular file (links followed) whole, unless it holds more than capacity bytes.
// Directories, FIFOs, devices and sockets count as not openable and are never waited on;
// so is a file that another program holds under a write lock. The file is held under a
// shared lock while it is read.
ReadResult readBoundedFile(const std::string& path, std::size_t capacity = kMemoCapacity);

// The text as a memo shows it, in UTF-8 with LF between lines: cut at the first NUL,
// each CR LF and each lone CR made one LF, and decoded as UTF-8 when the bytes start with the UTF-8
// byte-order mark (which is dropped; malformed bytes after it show as U+FFFD) or are
// valid UTF-8 holding non-ASCII characters; as Windows-1251 otherwise.
std::string displayText(std::string_view bytes);

} // namespace textfile
