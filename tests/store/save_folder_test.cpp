// Where a save dialog starts: the folder last saved into, else the documents folder, else home;
// never the current folder.
#include "store/SaveFolder.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Checks first the reading of a user-dirs text, given as plain strings, and then the whole choice
// of a starting folder against real directories inside a scratch directory. The second test steers
// the lookup through HOME and the XDG variables. Its steps build on one another, each adding or
// removing one folder or setting before asking again, so their order matters.
TEST(SaveFolder, TheDocumentsFolderIsReadAsTheDesktopWritesIt) {
    const struct {
        const char* userDirs;
        // An empty result stands for no usable documents folder. The second case also expects
        // blanks before the key to be skipped and the closing slash dropped.
        const char* folder;
    } cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n", "/home/u/Документы"},
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", ""},   // home itself: no folder of its own
        {"XDG_DOCUMENTS_DIR=\"docs\"\n", ""},     // not a path
        {"XDG_DOCUMENTS_DIR=\"$HOME/Docs\n", ""}, // unclosed
        {"#XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(savefolder::documentsFolder(c.userDirs, "/home/u"), c.folder) << c.userDirs;
}

TEST(SaveFolder, StartsInTheLastFolderWhileItIsOneElseDocumentsElseHome) {
    const ScratchDirectory scratch;
    const std::string home = scratch.path() + "/home", documents = home + "/Документы";
    const std::string elsewhere = scratch.path() + "/elsewhere";
    ::mkdir(home.c_str(), 0700);
    ::mkdir(elsewhere.c_str(), 0700);
    const char* previousHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate what getenv returned; afterwards the pointer only
    // tells whether HOME was set.
    const std::string homeBefore = previousHome ? previousHome : "";
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_DATA_HOME", (scratch.path() + "/data").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (scratch.path() + "/config").c_str(), 1);
    EXPECT_EQ(savefolder::start(), home);

    ::mkdir((scratch.path() + "/config").c_str(), 0700);
    scratch.write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Документы\"\n");
    EXPECT_EQ(savefolder::start(), home) << "named, but not made";
    ::mkdir(documents.c_str(), 0700);
    EXPECT_EQ(savefolder::start(), documents);

    // No such file is made: only the folder part of the path is expected back.
    savefolder::keep(elsewhere + "/консультация.txt");
    EXPECT_EQ(savefolder::start(), elsewhere);
    ::rmdir(elsewhere.c_str());
    EXPECT_EQ(savefolder::start(), documents) << "the kept folder is gone";

    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    if (previousHome)
        ::setenv("HOME", homeBefore.c_str(), 1);
}

} // namespace
