// Reading a text file whole but never past a bound, under a read lock; and its text as a memo shows it.
#include "platform/BoundedFile.h"

#include "platform/FileDescriptor.h"
#include "platform/UserFiles.h"
#include "text/Cp1251.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace textfile {
namespace {

// Other readers may go on; a writer that holds a lock of either kind keeps us out.
bool lockForReading(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return false;
    struct flock lock{};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    return ::fcntl(fd, F_SETLK, &lock) == 0;
#endif
}

bool hasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

ReadResult readBoundedFile(const std::string& path, const ReadPolicy& policy) {
    const std::size_t capacity = policy.capacity;
    ReadResult result;
    const char* const action = "прочитать файл";
    // Not openable: CannotOpen, or the error with its reason when the policy asks for it.
    const auto cannotOpen = [&](int error, mode_t mode = 0) {
        if (policy.raiseErrors)
            throw mode != 0 ? userfiles::notRegularFile(action, path, mode) : EFileError(action, path, error);
        return result;
    };
    // The name first: opening a FIFO would release a writer waiting on it, and opening a
    // device may itself act. Only a regular file (links followed) is opened.
    struct stat named{};
    if (::stat(path.c_str(), &named) != 0) {
        if (errno == ENOENT) {
            result.status = ReadStatus::Missing;
            return result;
        }
        return cannotOpen(errno);
    }
    if (!S_ISREG(named.st_mode))
        return cannotOpen(EINVAL, named.st_mode);
    // Non-blocking, so that a FIFO put in the file's place meanwhile cannot hold the window;
    // the descriptor must then be the very file that was looked at.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT) {
        result.status = ReadStatus::Missing;
        return result;
    }
    if (file.get() < 0)
        return cannotOpen(errno);
    struct stat info{};
    if (::fstat(file.get(), &info) != 0)
        return cannotOpen(errno);
    if (!S_ISREG(info.st_mode))
        return cannotOpen(EINVAL, info.st_mode);
    if (info.st_dev != named.st_dev || info.st_ino != named.st_ino)
        return cannotOpen(EAGAIN);
    if (policy.sharedLock && !lockForReading(file.get()))
        return cannotOpen(EWOULDBLOCK);
    if (static_cast<unsigned long long>(info.st_size) > capacity) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    // The file may grow while it is read: read on to its end, but never past the capacity.
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() > capacity) {
                result.status = ReadStatus::TooLarge;
                return result;
            }
            bytes.resize(std::min(capacity + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
        }
        const ssize_t n = ::read(file.get(), &bytes[used], bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return cannotOpen(errno);
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

namespace {

// Each CR LF and each lone CR becomes one LF, in one pass.
std::string lfLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t cr = std::min(text.find('\r', i), text.size());
        out.append(text, i, cr - i);
        if (cr == text.size())
            break;
        out += '\n';
        i = cr + 1;
        if (i < text.size() && text[i] == '\n')
            ++i;
    }
    return out;
}

} // namespace

bool fitsMemo(std::string_view utf8Text) {
    std::size_t lines = 1;
    std::size_t lineStart = 0;
    for (;;) {
        const std::size_t end = std::min(utf8Text.find('\n', lineStart), utf8Text.size());
        // Characters, not bytes: every byte but a UTF-8 continuation byte starts one.
        const std::size_t length = static_cast<std::size_t>(
            std::count_if(utf8Text.begin() + static_cast<std::ptrdiff_t>(lineStart),
                          utf8Text.begin() + static_cast<std::ptrdiff_t>(end),
                          [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
        if (length > kMemoLineLengthCapacity)
            return false;
        if (end == utf8Text.size())
            return true;
        if (++lines > kMemoLineCapacity)
            return false;
        lineStart = end + 1;
    }
}

MemoText memoText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const bool byteOrderMark = bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    if (byteOrderMark)
        bytes.remove_prefix(kByteOrderMark.size());
    // The widget separates paragraphs by LF; each CR LF is one line break.
    return {lfLineBreaks(bytes), byteOrderMark};
}

std::string displayText(std::string_view bytes) {
    MemoText text = memoText(bytes);
    // The byte-order mark alone decides, so the bytes after it may be malformed.
    if (text.byteOrderMark)
        return cp1251::validUtf8(text.bytes);
    if (hasNonAscii(text.bytes) && cp1251::isValidUtf8(text.bytes))
        return std::move(text.bytes);
    return cp1251::toUtf8(text.bytes);
}

} // namespace textfile
