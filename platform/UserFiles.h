// The user's own files kept safe: the data folder, atomic writes, an advisory lock, setting a damaged file
// aside.
#pragma once

#include "platform/Errors.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// A file or folder that could not be read, written, locked, moved or made. Error() is the
// errno value behind it; the message names the action, the path and the reason in Russian.
class EFileError : public Exception {
public:
    // The action in UTF-8 Russian ("записать файл"), the path as the system gives it.
    EFileError(const std::string& action, const std::string& path, int error);
    // With a reason of the program's own (UTF-8) where the system's would mislead.
    EFileError(const std::string& action, const std::string& path, int error, const std::string& reasonUtf8);
    int Error() const { return m_error; }
    const std::string& Path() const { return m_path; }
    // The reason alone ("нет доступа"), Windows-1251 like every text inside the program.
    const std::string& Reason() const { return m_reason; }

private:
    std::string m_path;
    int m_error;
    std::string m_reason;
};

namespace userfiles {

// $XDG_DATA_HOME/<application>, or ~/.local/share/<application> when XDG_DATA_HOME is unset,
// empty or not absolute. Home is $HOME, else the user's entry in the password database;
// an empty text when neither is known. Nothing is created.
std::string userDataPath(const std::string& application);

// Makes the folder and any missing parent with permissions 0700 (an existing one is left as it
// is). Raises EFileError when a part cannot be made or is not a folder.
void makeFolder(const std::string& path);

// userDataPath, made when missing. Raises EFileError when it cannot be made or home is unknown.
std::string userDataFolder(const std::string& application);

// The error for a name that is no regular file: a folder, a FIFO, a device, a socket. Files are
// read by textfile::readBoundedFile (BoundedFile.h).
EFileError notRegularFile(const std::string& action, const std::string& path, unsigned mode);

// Replaces the file's content as one step: writes a temporary file in the same folder, flushes
// it to the disk, renames it over the file and flushes the folder. Raises EFileError on any
// failure, and then the old file is as it was and the temporary file is gone.
// What is replaced, as careful editors do it: a symbolic link is followed and its target
// written (made when missing); the file replaced keeps its permissions, and its owner and group
// where the system allows; a new file gets the given permissions. A folder, FIFO, device or
// socket of that name is never replaced (EFileError saying what it is). A hard link is broken:
// the name written gets the new content, its other names keep the old, since rewriting the
// file in place could leave it half-written. Stale temporaries are removed first.
void writeAtomically(const std::string& path, std::string_view bytes, unsigned permissions = 0600);

// 0 when files can be made and replaced in the folder, else the errno value that says why not
// (EACCES, EROFS ...).
int folderWriteError(const std::string& folder);

// Removes the temporary files that interrupted writes of this program left in the folder:
// those whose writing process is gone, or older than a day. With a file name, also the
// temporaries ".<name>.XXXXXX" of earlier versions older than ten minutes. Only the user's own
// regular files are touched; nothing fails.
void removeStaleTemporaries(const std::string& folder, const std::string& legacyName = {});

// Renames the file to "<path>.<reason>-YYYYMMDD-HHMM" (local time), with "-2", "-3" ... added
// when that name is taken; an existing file is never replaced. Returns the new path, and
// raises EFileError when the file cannot be moved.
std::string moveAside(const std::string& path, const std::string& reason);

// An exclusive advisory lock (flock) on a lock file, held for the object's life. Every holder
// must open the lock file by the same path; the file is made when missing and never removed.
class FileLock {
public:
    // Waits at most the timeout for another holder to let go, so that a stuck program cannot
    // freeze this one; raises EFileError (EWOULDBLOCK) when the wait runs out, or when the lock
    // file cannot be opened (EACCES or EROFS when it is missing in a folder that cannot be
    // written). A symbolic link, FIFO or anything else that is not a regular file is refused.
    explicit FileLock(const std::string& path,
                      std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int m_fd;
};

} // namespace userfiles
