// Reading a text file for a memo: bounded, locked for reading, line breaks normalised, encoding chosen.
#include "platform/TrainingText.h"

#include "platform/Cp1251.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace textfile {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Other readers may go on; a writer that holds a lock of either kind keeps us out.
bool lockForReading(int fd) {
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0)
        return false;
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
#ifdef F_OFD_SETLK
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
#else
    return ::fcntl(fd, F_SETLK, &lock) == 0;
#endif
}

bool hasNonAscii(std::string_view bytes) {
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

ReadResult readRegularFile(const std::string& path, std::size_t capacity) {
    ReadResult result;
    // Non-blocking, so that a FIFO of that name cannot hold the window.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) || !lockForReading(file.get()))
        return result;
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
            return result;
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    bytes.resize(used);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

std::string normaliseLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

std::string displayText(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    bool utf8 = false;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
        utf8 = true;
    } else {
        utf8 = hasNonAscii(bytes) && cp1251::isValidUtf8(bytes);
    }
    std::string text = normaliseLineBreaks(bytes);
    // The widget separates paragraphs by LF; each CR LF is one line break.
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    // The byte-order mark alone decides, so the bytes after it may be malformed.
    return utf8 ? cp1251::validUtf8(text) : cp1251::toUtf8(text);
}

} // namespace textfile
