// The user's own files kept safe: the data folder, atomic writes, an advisory lock, setting a damaged file
// aside.
#include "platform/UserFiles.h"

#include "platform/FileDescriptor.h"
#include "text/Cp1251.h"
#include "text/SystemErrors.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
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

// The end of a chain of symbolic links (its last link's target, which may not exist yet); the
// path itself when it is no link.
std::string linkTarget(const std::string& path) {
    std::string current = path;
    for (int links = 0; links < 40; ++links) {
        struct stat info{};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return current;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(current.c_str(), &target[0], target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size())
            return current;
        target.resize(static_cast<std::size_t>(length));
        current = target.front() == '/' ? target : folderOf(current) + "/" + target;
    }
    throw EFileError("записать файл", path, ELOOP);
}

// A FIFO, a device or a socket is never read or replaced as if it were a file: the message
// says what it is.
EFileError notRegular(const std::string& action, const std::string& path, mode_t mode) {
    if (S_ISDIR(mode))
        return EFileError(action, path, EISDIR);
    const char* what = S_ISFIFO(mode)                   ? "это именованный канал, а не обычный файл"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "это устройство, а не обычный файл"
                       : S_ISSOCK(mode)                 ? "это сокет, а не обычный файл"
                                                        : "это не обычный файл";
    return EFileError(action, path, EINVAL, what);
}

// A temporary file is ".<name>.<process>.XXXXXX.tmp" beside the file it becomes: the process
// tells whether its writer still runs, and the name is cut (at a character's start) so that the
// whole always fits the longest name the system takes.
constexpr int kTemporarySuffixLength = 4; // ".tmp"
constexpr std::size_t kLongestName = NAME_MAX;
// A writer takes well under a minute; a temporary this old is stale even if its process number
// has been given to another program since.
constexpr std::time_t kTemporaryAge = 24 * 60 * 60;
// Earlier versions named a temporary ".<name>.XXXXXX", without the process.
constexpr std::time_t kLegacyTemporaryAge = 10 * 60;
const std::time_t g_started = std::time(nullptr);

std::string temporaryName(const std::string& name) {
    const std::string tail = "." + std::to_string(::getpid()) + ".XXXXXX.tmp";
    std::size_t keep = std::min(name.size(), kLongestName - 1 - tail.size());
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    return "." + name.substr(0, keep) + tail;
}

bool isTemporaryName(const std::string& name, long& pid) {
    const std::size_t size = name.size();
    // ".", at least nothing of the name, ".", a number, ".", six characters, ".tmp"
    if (size < 1 + 1 + 1 + 1 + 6 + 4 || name[0] != '.' || name.compare(size - 4, 4, ".tmp") != 0 ||
        name[size - 11] != '.')
        return false;
    for (std::size_t i = size - 10; i < size - 4; ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i])))
            return false;
    const std::size_t digitsEnd = size - 11;
    std::size_t digitsStart = digitsEnd;
    while (digitsStart > 0 && name[digitsStart - 1] >= '0' && name[digitsStart - 1] <= '9')
        --digitsStart;
    if (digitsStart == digitsEnd || digitsEnd - digitsStart > 9 || digitsStart < 1 ||
        name[digitsStart - 1] != '.')
        return false;
    pid = std::stol(name.substr(digitsStart, digitsEnd - digitsStart));
    return pid > 0;
}

bool isLegacyTemporary(const std::string& name, const std::string& savedName) {
    return name.size() == savedName.size() + 8 && name[0] == '.' &&
           name.compare(1, savedName.size(), savedName) == 0 && name[savedName.size() + 1] == '.';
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

EFileError notRegularFile(const std::string& action, const std::string& path, unsigned mode) {
    return notRegular(action, path, static_cast<mode_t>(mode));
}

int folderWriteError(const std::string& folder) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? 0 : errno;
}

void removeStaleTemporaries(const std::string& folder, const std::string& legacyName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        const bool legacy = !legacyName.empty() && isLegacyTemporary(name, legacyName);
        long pid = 0;
        if (!legacy && !isTemporaryName(name, pid))
            continue;
        const std::string path = folder + "/" + name;
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        const bool old = now - info.st_mtime > (legacy ? kLegacyTemporaryAge : kTemporaryAge);
        const bool ownerGone =
            !legacy && (pid == ::getpid() ? info.st_mtime < g_started
                                          : ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
        if (old || ownerGone)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

void writeAtomically(const std::string& path, std::string_view bytes, unsigned permissions) {
    // A save goes where a symbolic link points, so that the linked file (kept elsewhere, perhaps
    // synced) is the one that changes.
    const std::string target = linkTarget(path);
    const std::string folder = folderOf(target);
    struct stat old{};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode))
        throw notRegular("записать файл", path, old.st_mode);

    removeStaleTemporaries(folder);
    std::string temporary = folder + "/" + temporaryName(nameOf(target));
    FileDescriptor file(::mkostemps(&temporary[0], kTemporarySuffixLength, O_CLOEXEC));
    if (file.get() < 0)
        throw EFileError("записать файл", path, errno);
    const auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        throw EFileError("записать файл", path, error);
    };
    // The file replaced keeps its permissions, and its owner and group where the system lets us
    // give them (root, or a group we are in); a new file gets the permissions asked for. The owner
    // goes first: changing it clears the set-id bits.
    mode_t mode = static_cast<mode_t>(permissions);
    if (replacing) {
        mode = old.st_mode & 07777;
        if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
            // A set-id bit stays only with the owner or group it was given for.
            if (::fchown(file.get(), old.st_uid, old.st_gid) != 0) {
                if (old.st_uid != ::geteuid())
                    mode &= ~static_cast<mode_t>(S_ISUID);
                if (::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid) != 0)
                    mode &= ~static_cast<mode_t>(S_ISGID);
            }
        }
    }
    if (::fchmod(file.get(), mode) != 0 || !writeAll(file.get(), bytes) || ::fsync(file.get()) != 0 ||
        file.close() != 0)
        fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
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
    : m_fd(::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600)) {
    // A lock file that is there already can be locked for reading as well, in a folder we may not
    // write; when there is none, the reason is that the folder cannot be written.
    if (m_fd < 0 && (errno == EACCES || errno == EROFS)) {
        const int cannotWrite = errno;
        m_fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT)
            errno = cannotWrite;
    }
    // Never followed: a symbolic link, dangling or not, would make or lock a file elsewhere.
    if (m_fd < 0 && errno == ELOOP)
        throw EFileError("открыть файл блокировки", path, ELOOP, "это символическая ссылка, а не файл");
    if (m_fd < 0)
        throw EFileError("открыть файл блокировки", path, errno);
    struct stat info{};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t mode = info.st_mode;
        ::close(m_fd);
        throw notRegular("открыть файл блокировки", path, mode);
    }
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
