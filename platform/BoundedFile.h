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

// The program's one reader of whole files: the training problems, the answers, the
// collection and the windows' places.
enum class ReadStatus { Ok, Missing, CannotOpen, TooLarge };

struct ReadResult {
    ReadStatus status = ReadStatus::CannotOpen;
    std::string bytes;
};

// How a file is read; the bound is always there.
struct ReadPolicy {
    std::size_t capacity = kMemoCapacity;
    // Held under a shared lock while it is read, so that a file another program holds under a
    // write lock counts as not openable; a file with a lock file of its own needs none.
    bool sharedLock = true;
    // A name that is there but cannot be read, or is no regular file, raises EFileError
    // (UserFiles.h) with the reason, instead of giving CannotOpen.
    bool raiseErrors = false;
};

// Reads a regular file (links followed) whole, unless it holds more than the capacity.
// A name that does not exist is Missing. Directories, FIFOs, devices and sockets count as not
// openable and are never opened or waited on.
ReadResult readBoundedFile(const std::string& path, const ReadPolicy& policy);
inline ReadResult readBoundedFile(const std::string& path, std::size_t capacity = kMemoCapacity) {
    return readBoundedFile(path, ReadPolicy{capacity});
}

// A file's text as a memo takes it, not yet decoded: cut at the first NUL, each CR LF and each
// lone CR made one LF, the UTF-8 byte-order mark dropped. With the mark the bytes are UTF-8,
// malformed bytes after it showing as U+FFFD; without it they are UTF-8 when they are valid
// UTF-8, Windows-1251 otherwise. Whoever decodes it validates once, as it converts.
struct MemoText {
    std::string bytes;
    bool byteOrderMark = false;
};
MemoText memoText(std::string_view bytes);

// The text as a memo shows it, in UTF-8 with LF between lines: cut at the first NUL,
// each CR LF and each lone CR made one LF, and decoded as UTF-8 when the bytes start with the UTF-8
// byte-order mark (which is dropped; malformed bytes after it show as U+FFFD) or are
// valid UTF-8 holding non-ASCII characters; as Windows-1251 otherwise.
std::string displayText(std::string_view bytes);

} // namespace textfile
