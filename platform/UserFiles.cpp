// The user's own files kept safe: the data folder, atomic writes, an advisory lock, setting a damaged file
// aside.
#include "platform/UserFiles.h"

#include "platform/FileDescriptor.h"
#include "text/Cp1251.h"
#include "text/SystemErrors.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

EFileError::EFileError(const std::string& action, const std::string& path, int error)
    : EFileError(action, path, error, systemerrors::reasonUtf8(error)) {}

EFileError::EFileError(const std::string& action, const std::string& path, int error,
                       const std::string& reasonUtf8)
    : Exception(cp1251::fromUtf8("Не удалось " + action + " «" + path + "»: " + reasonUtf8)),
      m_path(path),
      m_error(error),
      m_reason(cp1251::fromUtf8(reasonUtf8)) {}

namespace userfiles {
namespace {

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutTrailingSlashes(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home)
        return home;
    std::vector<char> buffer(16384);
    struct passwd entry{};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

// The rename and the file's new name survive a crash only once the folder is on the disk too.
// Some file systems cannot flush a folder; the rename has happened either way, so that is no error.
void flushFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Renames without replacing: false with errno EEXIST when the new name is taken.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // The file system cannot rename that way: a hard link fails on a taken name just as well.
    if (::link(from.c_str(), to.c_str()) == 0)
        return ::unlink(from.c_str()) == 0;
    return false;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&now, &local))
        std::strftime(text, sizeof text, "%Y%m%d-%H%M", &local);
    return text;
}

} // namespace

std::string userDataPath(const std::string& application) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // The XDG base directory rules: a relative path in the variable is invalid and ignored.
    if (dataHome && dataHome[0] == '/')
        return withoutTrailingSlashes(dataHome) + (std::strcmp(dataHome, "/") == 0 ? "" : "/") + application;
    const std::string home = homeFolder();
    if (home.empty())
        return {};
    return withoutTrailingSlashes(home) + (home == "/" ? "" : "/") + ".local/share/" + application;
}

void makeFolder(const std::string& path) {
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (!part.empty() && part.back() != '/' && ::mkdir(part.c_str(), 0700) != 0) {
            const int error = errno;
            struct stat info{};
            if (error != EEXIST)
                throw EFileError("создать папку", part, error);
            if (::stat(part.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
                throw EFileError("создать папку", part, ENOTDIR);
        }
        if (end == std::string::npos)
            return;
    }
}

std::string userDataFolder(const std::string& application) {
    const std::string path = userDataPath(application);
    if (path.empty())
        throw EFileError("найти домашнюю папку для", application, ENOENT);
    makeFolder(path);
    return path;
}

ReadResult readFile(const std::string& path, std::size_t capacity) {
    ReadResult result;
    // Non-blocking, so that a FIFO of that name cannot hold the program.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0 && errno == ENOENT)
        return result;
    if (file.get() < 0)
        throw EFileError("прочитать файл", path, errno);
    struct stat info{};
    if (::fstat(file.get(), &info) != 0)
        throw EFileError("прочитать файл", path, errno);
    if (!S_ISREG(info.st_mode))
        throw EFileError("прочитать файл", path, S_ISDIR(info.st_mode) ? EISDIR : EINVAL);
    if (static_cast<unsigned long long>(info.st_size) > capacity) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    // The file may grow while it is read: read on to its end, but never past the capacity.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t used = 0;
    while (used <= capacity) {
        if (used == bytes.size())
            bytes.resize(std::min(capacity + 1, bytes.size() * 2));
        const ssize_t n = ::read(file.get(), &bytes[used], bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFileError("прочитать файл", path, errno);
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    if (used > capacity) {
        result.status = ReadStatus::TooLarge;
        return result;
    }
    bytes.resize(used);
    result.status = ReadStatus::Ok;
    result.bytes = std::move(bytes);
    return result;
}

void writeAtomically(const std::string& path, std::string_view bytes, unsigned permissions) {
    const std::string folder = folderOf(path);
    std::string temporary = folder + "/." + nameOf(path) + ".XXXXXX";
    FileDescriptor file(::mkostemp(&temporary[0], O_CLOEXEC));
    if (file.get() < 0)
        throw EFileError("записать файл", path, errno);
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        throw EFileError("записать файл", path, error);
    };
    if (::fchmod(file.get(), static_cast<mode_t>(permissions)) != 0 || !writeAll(file.get(), bytes) ||
        ::fsync(file.get()) != 0 || file.close() != 0)
        fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        fail(errno);
    flushFolder(folder);
}

std::string moveAside(const std::string& path, const std::string& reason) {
    const std::string base = path + "." + reason + "-" + timeStamp();
    for (int n = 1; n <= 1000; ++n) {
        const std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameNoReplace(path, candidate)) {
            flushFolder(folderOf(path));
            return candidate;
        }
        if (errno != EEXIST)
            throw EFileError("переместить файл", path, errno);
    }
    throw EFileError("переместить файл", path, EEXIST);
}

FileLock::FileLock(const std::string& path, std::chrono::milliseconds timeout)
    : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOCTTY | O_CLOEXEC, 0600)) {
    // A lock file that is there already can be locked for reading as well, in a folder we may not write.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS))
        m_fd = ::open(path.c_str(), O_RDONLY | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0)
        throw EFileError("открыть файл блокировки", path, errno);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (::flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) {
            ::close(m_fd);
            throw EFileError("заблокировать файл", path, error);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::~FileLock() {
    // Closing the last descriptor of the open file lets the lock go.
    ::close(m_fd);
}

} // namespace userfiles
