// The user's own files: where they live, how they are replaced, locked and set aside.
#include "platform/UserFiles.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

namespace {

std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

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
        if (const char* old = std::getenv(name))
            m_old = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~EnvironmentVariable() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class UserFiles : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return m_dir.path() + "/" + name; }
    const ScratchDirectory m_dir;
};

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
        const EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
        const EnvironmentVariable home("HOME", c.home);
        EXPECT_EQ(userfiles::userDataPath("tarvosk"), c.path) << c.name;
    }
}

TEST_F(UserFiles, TheDataFolderIsMadeWithItsParentsForTheUserAlone) {
    const EnvironmentVariable dataHome("XDG_DATA_HOME", nullptr);
    const EnvironmentVariable home("HOME", m_dir.path().c_str());
    const std::string folder = userfiles::userDataFolder("tarvosk");
    EXPECT_EQ(folder, path(".local/share/tarvosk"));
    EXPECT_EQ(permissions(folder), 0700u);
    EXPECT_EQ(permissions(path(".local")), 0700u);
    EXPECT_NO_THROW(userfiles::makeFolder(folder)); // there already

    m_dir.write("file", "x");
    try {
        userfiles::makeFolder(path("file/sub"));
        ADD_FAILURE() << "a file in the way was taken for a folder";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), ENOTDIR);
    }
}

TEST_F(UserFiles, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    m_dir.write("small", "abc");
    EXPECT_EQ(userfiles::readFile(path("small"), 3).bytes, "abc");
    EXPECT_EQ(userfiles::readFile(path("small"), 2).status, userfiles::ReadStatus::TooLarge);
    EXPECT_EQ(userfiles::readFile(path("absent"), 3).status, userfiles::ReadStatus::Missing);
    ::mkdir(path("folder").c_str(), 0700);
    ::mkfifo(path("fifo").c_str(), 0600);
    EXPECT_THROW(userfiles::readFile(path("folder"), 3), EFileError);
    EXPECT_THROW(userfiles::readFile(path("fifo"), 3), EFileError); // and returns: no writer is waited for
}

TEST_F(UserFiles, AnAtomicWriteReplacesTheFileAndLeavesNothingElse) {
    userfiles::writeAtomically(path("f.txt"), "first");
    EXPECT_EQ(contents(path("f.txt")), "first");
    EXPECT_EQ(permissions(path("f.txt")), 0600u);
    userfiles::writeAtomically(path("f.txt"), "second, longer");
    EXPECT_EQ(contents(path("f.txt")), "second, longer");
    EXPECT_EQ(entries(m_dir.path()), std::set<std::string>{"f.txt"});
}

TEST_F(UserFiles, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    m_dir.write("f.txt", "old");
    // Even root cannot write past the file-size limit: the write fails half-way.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit oldLimit{};
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    rlimit limit = oldLimit;
    limit.rlim_cur = 4;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    try {
        userfiles::writeAtomically(path("f.txt"), "much more than four bytes");
        ADD_FAILURE() << "the write past the limit succeeded";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), EFBIG);
        EXPECT_EQ(error.Path(), path("f.txt"));
    }
    ::setrlimit(RLIMIT_FSIZE, &oldLimit);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(contents(path("f.txt")), "old");
    EXPECT_EQ(entries(m_dir.path()), std::set<std::string>{"f.txt"});

    EXPECT_THROW(userfiles::writeAtomically(path("no/such/folder/f.txt"), "x"), EFileError);
}

TEST_F(UserFiles, AWriteIntoAReadOnlyFolderFailsWithItsReason) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the permission check needs another user";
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
    const std::string damaged("bad\0bytes\xFF", 10);
    m_dir.write("c.txt", damaged);
    const std::string first = userfiles::moveAside(path("c.txt"), "damaged");
    EXPECT_EQ(first.rfind(path("c.txt.damaged-"), 0), 0u) << first;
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
    EXPECT_EQ(entries(m_dir.path()).size(), 3u);
    EXPECT_THROW(userfiles::moveAside(path("c.txt"), "damaged"), EFileError); // nothing left to move
}

TEST_F(UserFiles, ALockKeepsASecondHolderOutUntilItIsLetGo) {
    std::optional<userfiles::FileLock> first;
    first.emplace(path("x.lock"));
    try {
        const userfiles::FileLock second(path("x.lock"), std::chrono::milliseconds(50));
        ADD_FAILURE() << "two holders at once";
    } catch (const EFileError& error) {
        EXPECT_EQ(error.Error(), EWOULDBLOCK);
    }
    first.reset();
    EXPECT_NO_THROW(userfiles::FileLock(path("x.lock"), std::chrono::milliseconds(0)));
    EXPECT_THROW(userfiles::FileLock(path("no/such/x.lock")), EFileError);
}

} // namespace
