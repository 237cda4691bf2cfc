// The user's own files: where they live, how they are replaced, locked and set aside.
#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "text/Cp1251.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <thread>
#include <utime.h>

namespace {

// A fixture's link that could not be made would leave the case testing something else.
void makeSymlink(const std::string& target, const std::string& path) {
    // A link stores its target as plain text, so the target need not exist yet: dangling links,
    // loops and relative targets are made the same way as working ones.
    if (::symlink(target.c_str(), path.c_str()) != 0)
        ADD_FAILURE() << "cannot link " << path << " to " << target;
}

// Reads in binary so that zero bytes and line ends come back unchanged. A file that cannot be
// opened gives an empty string, the same as an empty file, so comparing with "" does not prove
// that the file exists.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Hidden names are listed too, which is how a leftover temporary file shows up in the comparisons
// below. A folder that cannot be opened yields an empty set.
std::set<std::string> entries(const std::string& folder) {
    std::set<std::string> names;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..")
                names.insert(entry->d_name);
        ::closedir(dir);
    }
    return names;
}

// Masks off the file type and keeps the twelve permission bits: a regular file's st_mode of
// 0100600 becomes 0600. The struct starts zeroed, so a path that stat cannot reach reads as 0.
unsigned permissions(const std::string& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Sets an environment variable (nullptr unsets it) and puts the old value back.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, const char* value)
        : m_name(name) {
        // The old value is copied before the change because setenv and unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Two such objects in one scope are undone in reverse order, so even two guards of the same
    // variable would end with the value from before the first.
    ~EnvironmentVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    // Kept as a pointer, not a copy: the name must outlive the object. The callers here pass
    // string literals.
    const char* m_name;
    // Empty when the variable was not set at all, which the destructor must tell apart from a
    // variable set to "".
    std::optional<std::string> m_old;
};

// GoogleTest builds a new fixture object for each test, so each one starts with a scratch folder
// of its own and no names from another test.
class UserFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.path() + "/" + name; }
    const ScratchDirectory m_dir;
};

// The program's folder name is appended to XDG_DATA_HOME if that is an absolute path, otherwise to
// .local/share under HOME. A trailing slash must not double: "/data/me/" still gives
// "/data/me/tarvosk".
TEST(UserDataPath, FollowsTheXdgBaseDirectoryRules) {
    const struct {
        const char* name;
        const char* dataHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"XDG_DATA_HOME set", "/data/me", "/home/me", "/data/me/tarvosk"},
        {"with a trailing slash", "/data/me/", "/home/me", "/data/me/tarvosk"},
        {"unset", nullptr, "/home/me", "/home/me/.local/share/tarvosk"},
        {"empty", "", "/home/me", "/home/me/.local/share/tarvosk"},
        {"relative, which the XDG rules ignore", "data", "/home/me", "/home/me/.local/share/tarvosk"},
        {"home with a trailing slash", nullptr, "/home/me/", "/home/me/.local/share/tarvosk"},
    };
    for (const auto& c : cases) {
        // Both variables are set anew in each round and put back at its end, so neither the real
        // environment nor the previous row can decide the result.
        const EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(userfiles::userDataPath("tarvosk"), c.path) << c.name;
    }
}

TEST_F(UserFiles, TheDataFolderIsMadeWithItsParentsForTheUserAlone) {
    // With XDG_DATA_HOME unset, HOME decides, and it points into the scratch folder; the test
    // never touches the real home.
    const EnvironmentVariable dataHome("XDG_DATA_HOME", nullptr);
    const EnvironmentVariable home("HOME", m_dir.path().c_str());
    const std::string folder = userfiles::userDataFolder("tarvosk");
    EXPECT_EQ(folder, path(".local/share/tarvosk"));
    EXPECT_EQ(permissions(folder), 0700u);
    // The parents made on the way get the same private mode as the last folder, not the usual one
    // for new folders.
    EXPECT_EQ(permissions(path(".local")), 0700u);
    EXPECT_NO_THROW(userfiles::makeFolder(folder)); // there already

    // A regular file stands where a parent folder is needed, so "file/sub" cannot be made and the
    // system's reason has to reach the caller.
    m_dir.write("file", "x");
    try {
        userfiles::makeFolder(path("file/sub"));
        ADD_FAILURE() << "a file in the way was taken for a folder";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), ENOTDIR);
    }
}

// The policy the user's own files are read with: a missing file is no error, any other failure
// raises with its reason.
TEST_F(UserFiles, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    // Goes through the overload that takes options. The overload with a bare capacity, used at the
    // end of the test, reports a status where this one throws.
    const auto read = [&](const char* name, std::size_t capacity) {
        return textfile::readBoundedFile(path(name), {capacity, false, true});
    };
    m_dir.write("small", "abc");
    // The capacity is inclusive: three bytes fit a capacity of 3, while a capacity of 2 gives
    // TooLarge, as a status and not as an exception.
    EXPECT_EQ(read("small", 3).bytes, "abc");
    EXPECT_EQ(read("small", 2).status, textfile::ReadStatus::TooLarge);
    EXPECT_EQ(read("absent", 3).status, textfile::ReadStatus::Missing);
    ::mkdir(path("folder").c_str(), 0700);
    ::mkfifo(path("fifo").c_str(), 0600);
    EXPECT_THROW(read("folder", 3), EFileError);
    EXPECT_THROW(read("fifo", 3), EFileError); // and returns: no writer is waited for
    // Without raising, the same names are only not openable.
    EXPECT_EQ(textfile::readBoundedFile(path("fifo"), 3).status, textfile::ReadStatus::CannotOpen);
}

TEST_F(UserFiles, AnAtomicWriteReplacesTheFileAndLeavesNothingElse) {
    userfiles::writeAtomically(path("f.txt"), "first");
    EXPECT_EQ(contents(path("f.txt")), "first");
    // With no mode passed, a new file is readable and writable by its owner alone.
    EXPECT_EQ(permissions(path("f.txt")), 0600u);
    userfiles::writeAtomically(path("f.txt"), "second, longer");
    EXPECT_EQ(contents(path("f.txt")), "second, longer");
    // The whole folder is compared, hidden names included, so a temporary file left by either
    // write would fail here.
    EXPECT_EQ(entries(m_dir.path()), std::set<std::string>{"f.txt"});
}

TEST_F(UserFiles, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    m_dir.write("f.txt", "old");
    // Even root cannot write past the file-size limit: the write fails half-way.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // SIGXFSZ is ignored first: its default action would kill the test process, whereas an ignored
    // signal lets the write return EFBIG. The old limit is kept for putting back.
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    // Lowers the soft limit alone. The hard limit stays, so an ordinary user can raise the soft
    // one again afterwards. The text has 25 bytes, so the write fits 4 of them and then fails.
    limit.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        userfiles::writeAtomically(path("f.txt"), "much more than four bytes");
        ADD_FAILURE() << "the write past the limit succeeded";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), EFBIG);
        // The error names the file the caller asked for, not the temporary one on which the write
        // failed.
        EXPECT_EQ(error.Path(), path("f.txt"));
    }
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    // The signal comes back after the limit, so at no moment is the low limit in force with a
    // signal that would end the process.
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(contents(path("f.txt")), "old");
    EXPECT_EQ(entries(m_dir.path()), std::set<std::string>{"f.txt"});

    // An atomic write does not make missing parent folders; it raises instead.
    EXPECT_THROW(userfiles::writeAtomically(path("no/such/folder/f.txt"), "x"), EFileError);
}

TEST_F(UserFiles, AWriteIntoAReadOnlyFolderFailsWithItsReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the permission check needs another user";
    // Written before the folder turns read-only. Mode 0500 still lets names be looked up and files
    // read, but no entry can be created or renamed, which is what a replacement needs.
    m_dir.write("f.txt", "old");
    ::chmod(m_dir.path().c_str(), 0500);
    try {
        userfiles::writeAtomically(path("f.txt"), "new");
        ADD_FAILURE() << "wrote into a read-only folder";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), EACCES);
        EXPECT_NE(error.Message().find(path("f.txt")), std::string::npos) << error.Message();
        EXPECT_FALSE(error.Reason().empty());
    }
    ::chmod(m_dir.path().c_str(), 0700);
    EXPECT_EQ(contents(path("f.txt")), "old");
}

TEST_F(UserFiles, AFileSetAsideKeepsItsBytesAndTakesNoNameInUse) {
    // The length is given because the text holds a zero byte, at which a plain C string would
    // stop: 3 + 1 + 5 + 1 = 10 bytes.
    const std::string damaged("bad\0bytes\xFF", 10);
    m_dir.write("c.txt", damaged);
    const std::string first = userfiles::moveAside(path("c.txt"), "damaged");
    EXPECT_EQ(first.rfind(path("c.txt.damaged-"), 0), 0u) << first;
    // The stamp depends on the clock, so only the length is compared: eight digits of date, a dash
    // and four digits of time.
    EXPECT_EQ(first.size(), path("c.txt.damaged-20261218-1420").size()) << first;
    EXPECT_EQ(contents(first), damaged);

    // Two more within the same minute: each gets a name of its own, none is replaced.
    m_dir.write("c.txt", "second");
    const std::string second = userfiles::moveAside(path("c.txt"), "damaged");
    m_dir.write("c.txt", "third");
    const std::string third = userfiles::moveAside(path("c.txt"), "damaged");
    EXPECT_EQ(contents(first), damaged);
    EXPECT_EQ(contents(second), "second");
    EXPECT_EQ(contents(third), "third");
    // Three files set aside and no c.txt, since each call moves the file away and does not copy
    // it.
    EXPECT_EQ(entries(m_dir.path()).size(), 3u);
    EXPECT_THROW(userfiles::moveAside(path("c.txt"), "damaged"), EFileError); // nothing left to move
}

TEST_F(UserFiles, ALockKeepsASecondHolderOutUntilItIsLetGo) {
    // Held in an optional so that the lock can be let go in the middle of the test, by reset.
    std::optional<userfiles::FileLock> first;
    first.emplace(path("x.lock"));
    try {
        // Both holders live in this one process, so the lock has to conflict between two objects
        // and not just between two processes. The short wait keeps the test quick.
        const userfiles::FileLock second(path("x.lock"), std::chrono::milliseconds(50));
        ADD_FAILURE() << "two holders at once";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), EWOULDBLOCK);
    }
    first.reset();
    // A wait of zero is enough once the lock is free. The temporary lets it go again at the end of
    // the statement.
    EXPECT_NO_THROW(userfiles::FileLock(path("x.lock"), std::chrono::milliseconds(0)));
    EXPECT_THROW(userfiles::FileLock(path("no/such/x.lock")), EFileError);
}

// The fixture's path() knows just its own folder, while the table cases below each work in a
// scratch folder of their own.
std::string in(const ScratchDirectory& folder, const std::string& name) {
    return folder.path() + "/" + name;
}

struct FileState {
    std::string content;
    unsigned mode = 0;
    uid_t owner = 0;
    gid_t group = 0;
};

// stat follows links, so for a link this gives the mode and owner of the file it leads to,
// matching the content that is read through it.
FileState stateOf(const std::string& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    return {contents(path), static_cast<unsigned>(info.st_mode & 07777), info.st_uid, info.st_gid};
}

// lstat looks at the name itself; stat would follow the link and never report one.
bool isLink(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Each shape of what a save may find under its name, and what becomes of it.
TEST_F(UserFiles, ASaveKeepsWhatTheFileItReplacesWas) {
    // Only root may give a file to another user, so the ownership case sets up and expects a
    // foreign owner just when the test runs as root.
    const bool root = ::geteuid() == 0;
    const struct {
        const char* name;
        std::function<void(const ScratchDirectory&)> make; // makes "f.txt" (and what it points at)
        const char* written;                               // where the content lands
        unsigned mode;
        uid_t owner; // 0: the writer's own
        bool linkKept;
    } cases[] = {
        {"a new file gets the permissions asked for", [](const ScratchDirectory&) {}, "f.txt", 0644, 0,
         false},
        {"a private file stays private",
         [](const ScratchDirectory& t) {
             t.write("f.txt", "old");
             ::chmod(in(t, "f.txt").c_str(), 0600);
         },
         "f.txt", 0600, 0, false},
        {"an executable stays executable",
         [](const ScratchDirectory& t) {
             t.write("f.txt", "old");
             ::chmod(in(t, "f.txt").c_str(), 0751);
         },
         "f.txt", 0751, 0, false},
        {"another user's file keeps its owner where the system allows",
         [root](const ScratchDirectory& t) {
             t.write("f.txt", "old");
             ::chmod(in(t, "f.txt").c_str(), 0660);
             if (root && ::chown(in(t, "f.txt").c_str(), 4321, 4321) != 0)
                 ADD_FAILURE() << "chown";
         },
         "f.txt", 0660, root ? 4321u : 0u, false},
        {"a symbolic link is followed to its target",
         [](const ScratchDirectory& t) {
             ::mkdir(in(t, "elsewhere").c_str(), 0700);
             t.write("elsewhere/synced.txt", "old");
             ::chmod(in(t, "elsewhere/synced.txt").c_str(), 0640);
             // A relative target is resolved from the folder that holds the link, so it leads to
             // elsewhere/synced.txt inside the scratch folder, whatever the working directory.
             makeSymlink("elsewhere/synced.txt", in(t, "f.txt"));
         },
         "elsewhere/synced.txt", 0640, 0, true},
        {"a chain of links, absolute and relative",
         [](const ScratchDirectory& t) {
             ::mkdir(in(t, "a").c_str(), 0700);
             t.write("a/end.txt", "old");
             ::chmod(in(t, "a/end.txt").c_str(), 0600);
             // "end.txt" counts from the folder "a", where the link lies. The path is f.txt, then
             // a/middle by its absolute name, then a/end.txt; resolving "end.txt" beside f.txt
             // would create a wrong file.
             makeSymlink("end.txt", in(t, "a/middle"));
             makeSymlink(in(t, "a/middle"), in(t, "f.txt"));
         },
         "a/end.txt", 0600, 0, true},
        {"a dangling link makes its target",
         [](const ScratchDirectory& t) { makeSymlink("made.txt", in(t, "f.txt")); }, "made.txt", 0644, 0,
         true},
    };
    for (const auto& c : cases) {
        const ScratchDirectory t;
        c.make(t);
        const uid_t self = ::geteuid();
        // The mode passed is for a file that does not exist yet. An existing one keeps its own:
        // 0751 stays 0751, while the new file and the dangling link's target come out as 0644.
        userfiles::writeAtomically(in(t, "f.txt"), "new", 0644);
        const FileState after = stateOf(in(t, c.written));
        EXPECT_EQ(after.content, "new") << c.name;
        EXPECT_EQ(after.mode, c.mode) << c.name;
        EXPECT_EQ(after.owner, c.owner ? c.owner : self) << c.name;
        // A save that renamed its temporary file over the name itself would turn the link into a
        // regular file.
        EXPECT_EQ(isLink(in(t, "f.txt")), c.linkKept) << c.name;
        for (const std::string& name : entries(t.path()))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << c.name << ": " << name;
    }
}

// What is no regular file is never replaced, and the message says what it is.
TEST_F(UserFiles, ASaveRefusesToReplaceWhatIsNoFile) {
    const struct {
        const char* name;
        std::function<void(const ScratchDirectory&)> make;
        const char* said;
    } cases[] = {
        {"a folder", [](const ScratchDirectory& t) { ::mkdir(in(t, "f.txt").c_str(), 0700); }, "это папка"},
        {"a FIFO", [](const ScratchDirectory& t) { ::mkfifo(in(t, "f.txt").c_str(), 0600); },
         "это именованный канал, а не обычный файл"},
        {"a link to a device", [](const ScratchDirectory& t) { makeSymlink("/dev/null", in(t, "f.txt")); },
         "это устройство, а не обычный файл"},
        {"a socket",
         [](const ScratchDirectory& t) {
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const std::string name = in(t, "f.txt");
             // Strictly less, to leave room for the terminating zero that the next line copies
             // too. On failure it leaves just this lambda.
             ASSERT_LT(name.size(), sizeof address.sun_path);
             std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
             // Binding makes the socket's name in the folder, and closing the descriptor does not
             // remove it, so the name is still there for the save to find.
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
             ::close(fd);
         },
         "это сокет, а не обычный файл"},
        {"a link loop",
         [](const ScratchDirectory& t) {
             // Each link leads to the other, so following them never reaches a file.
             makeSymlink("g.txt", in(t, "f.txt"));
             makeSymlink("f.txt", in(t, "g.txt"));
         },
         "слишком много символических ссылок"},
    };
    for (const auto& c : cases) {
        const ScratchDirectory t;
        c.make(t);
        // Taken after the fixture is made, so the comparison at the end catches both a name lost
        // and a temporary file left by the refused save.
        const std::set<std::string> before = entries(t.path());
        try {
            userfiles::writeAtomically(in(t, "f.txt"), "new");
            ADD_FAILURE() << c.name << " was replaced";
        } catch (const EFileError& error) {
            // Reasons and messages are held in CP1251, while the expected texts in this source are
            // UTF-8.
            EXPECT_EQ(cp1251::toUtf8(error.Reason()), c.said) << c.name;
            EXPECT_EQ(cp1251::toUtf8(error.Message()),
                      "Не удалось записать файл «" + in(t, "f.txt") + "»: " + c.said)
                << c.name;
        }
        EXPECT_EQ(entries(t.path()), before) << c.name;
    }
}

// A hard link is broken on purpose: the name saved gets the new text whole, the other keeps the old.
TEST_F(UserFiles, ASaveBreaksAHardLinkRatherThanWriteInPlace) {
    m_dir.write("f.txt", "old");
    ASSERT_EQ(::link(path("f.txt").c_str(), path("other.txt").c_str()), 0);
    // The new text arrives as another file moved over this name. The second name still refers to
    // the old one, which writing in place would have changed under both.
    userfiles::writeAtomically(path("f.txt"), "new");
    EXPECT_EQ(contents(path("f.txt")), "new");
    EXPECT_EQ(contents(path("other.txt")), "old");
}

// A temporary name made by adding to the full name would exceed the limit, so it must be cut for
// these names to be saved.
TEST_F(UserFiles, ANameAsLongAsTheSystemTakesCanBeSaved) {
    const std::string latin(NAME_MAX, 'n');
    std::string cyrillic;
    // NAME_MAX counts bytes and this letter takes two in UTF-8. With a limit of 255 the loop stops
    // at 127 letters, 254 bytes.
    while (cyrillic.size() + 2 <= NAME_MAX)
        cyrillic += "ж";
    for (const std::string& name : {latin, cyrillic, std::string("x")}) {
        userfiles::writeAtomically(path(name), "text");
        EXPECT_EQ(contents(path(name)), "text") << name.size();
        EXPECT_EQ(entries(m_dir.path()).count(name), 1u);
        ::unlink(path(name).c_str());
    }
    EXPECT_TRUE(entries(m_dir.path()).empty());
}

pid_t finishedProcess() {
    // The child exits at once and is waited for, so no process, not even a zombie, is left under
    // this number when it is returned.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// Moves both the access and the modification time back by the given seconds; 0 leaves the file as
// new as now.
void age(const std::string& path, std::time_t seconds) {
    const utimbuf times{std::time(nullptr) - seconds, std::time(nullptr) - seconds};
    ::utime(path.c_str(), &times);
}

// What interrupted writes leave behind goes at the next save; nothing else does.
TEST_F(UserFiles, StaleTemporariesAreRemovedAtTheNextSave) {
    const std::string dead = std::to_string(finishedProcess());
    // The parent serves as a running process other than the test itself.
    const std::string alive = std::to_string(::getppid());
    // A name is ours when it reads dot, file name, process number, six letters or digits, ".tmp".
    // A dead writer's file goes at once, whatever its age; a running one's goes only when old,
    // here at two days.
    const struct {
        std::string name;
        std::time_t age;
        bool removed;
    } cases[] = {
        {".f.txt." + dead + ".aB3xYz.tmp", 0, true},            // its writer was killed
        {".other.txt." + dead + ".Qq0000.tmp", 0, true},        // of another file in the folder
        {"." + dead + ".Qq0000.tmp", 0, true},                  // of a name cut to nothing
        {".f.txt." + alive + ".aB3xYz.tmp", 0, false},          // a running copy is writing it
        {".f.txt." + alive + ".aB3xYz.tmp2", 3 * 86400, false}, // not of this naming
        {".f.txt." + alive + ".Zz9Zz9.tmp", 2 * 86400, true},   // older than any write takes
        {".f.txt.aB3xYz", 3600, false},                         // an earlier version's, kept by a save
        {"f.txt." + dead + ".aB3xYz.tmp", 0, false},            // not hidden: the user's
        {".notes." + dead + ".back-u.tmp", 0, false},           // no random letters of ours
    };
    for (const auto& c : cases) {
        m_dir.write(c.name, "partial");
        age(path(c.name), c.age);
    }
    ::mkdir(path(".x." + dead + ".aB3xYz.tmp").c_str(), 0700); // a folder is never removed
    // The save of one file sweeps the whole folder, so the leftovers of other.txt go as well.
    userfiles::writeAtomically(path("f.txt"), "new");
    const std::set<std::string> left = entries(m_dir.path());
    for (const auto& c : cases)
        EXPECT_EQ(left.count(c.name), c.removed ? 0u : 1u) << c.name;
    EXPECT_EQ(left.count(".x." + dead + ".aB3xYz.tmp"), 1u);

    // The collection's folder also clears what earlier versions left, once it is surely stale.
    m_dir.write(".collection.txt.Ab12Cd", "partial");
    m_dir.write(".collection.txt.Xy34Zw", "partial");
    age(path(".collection.txt.Ab12Cd"), 3600);
    // Here the older naming without a process number counts too, but for the given file name
    // alone. The copy an hour old goes and the fresh one stays; .f.txt.aB3xYz is also an hour old
    // and stays, being of another file.
    userfiles::removeStaleTemporaries(m_dir.path(), "collection.txt");
    EXPECT_EQ(entries(m_dir.path()).count(".collection.txt.Ab12Cd"), 0u);
    EXPECT_EQ(entries(m_dir.path()).count(".collection.txt.Xy34Zw"), 1u);
    EXPECT_EQ(entries(m_dir.path()).count(".f.txt.aB3xYz"), 1u);
}

TEST_F(UserFiles, ReadingAFifoLetsNoWaitingWriterGo) {
    ::mkfifo(path("collection.txt").c_str(), 0600);
    std::atomic<bool> opened{false};
    // Opening a FIFO for writing blocks until some reader opens it, so the flag turns true as soon
    // as anything opens the other end.
    std::thread writer([&] {
        const int fd = ::open(path("collection.txt").c_str(), O_WRONLY); // waits for a reader
        opened = true;
        ::close(fd);
    });
    try {
        textfile::readBoundedFile(path("collection.txt"), {100, false, true});
        ADD_FAILURE() << "a FIFO was read";
    } catch (const EFileError& error) {
        EXPECT_EQ(cp1251::toUtf8(error.Reason()), "это именованный канал, а не обычный файл");
    }
    // Gives the writer time to get past its open, had the read let it go; checking at once could
    // miss that.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(opened) << "the writer went on";
    // Must come before the join, which would otherwise wait forever. O_NONBLOCK lets the reader
    // open without waiting in turn for a writer.
    const int reader = ::open(path("collection.txt").c_str(), O_RDONLY | O_NONBLOCK); // lets it go
    writer.join();
    ::close(reader);
}

TEST_F(UserFiles, ALockFileIsNeverALinkOrAFifo) {
    // The link's folder is made right after, so following the link would succeed and leave
    // made.lock there; the last check looks for just that.
    makeSymlink(path("elsewhere/made.lock"), path("dangling.lock"));
    ::mkdir(path("elsewhere").c_str(), 0700);
    ::mkfifo(path("fifo.lock").c_str(), 0600);
    m_dir.write("real", "");
    makeSymlink(path("real"), path("link.lock"));
    const struct {
        const char* name;
        const char* said;
    } cases[] = {
        {"dangling.lock", "это символическая ссылка, а не файл"},
        {"link.lock", "это символическая ссылка, а не файл"},
        {"fifo.lock", "это именованный канал, а не обычный файл"},
    };
    for (const auto& c : cases) {
        try {
            const userfiles::FileLock lock(path(c.name), std::chrono::milliseconds(0));
            ADD_FAILURE() << c.name << " was locked";
        } catch (const EFileError& error) {
            EXPECT_EQ(cp1251::toUtf8(error.Reason()), c.said) << c.name;
        }
    }
    EXPECT_TRUE(entries(path("elsewhere")).empty()) << "a file was made where the link points";
}

} // namespace
