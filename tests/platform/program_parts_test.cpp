// The program's parts (the window program, the printing module): beside it in the build tree,
// else in its private folder, whose path is the one reported when neither is there.
#include "platform/ProgramParts.h"

#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(ProgramParts, BesideTheProgramElseInThePrivateFolder) {
    const ScratchDirectory dir;
    const std::string bin = dir.path() + "/usr/bin";
    const std::string lib = dir.path() + "/usr/lib/tarvosk";
    ASSERT_EQ(::mkdir((dir.path() + "/usr").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(bin.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir((dir.path() + "/usr/lib").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(lib.c_str(), 0700), 0);
    dir.write("usr/bin/built-here", "");
    dir.write("usr/bin/in-both", "");
    dir.write("usr/lib/tarvosk/in-both", "");
    dir.write("usr/lib/tarvosk/installed", "");

    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"built-here", bin + "/built-here"},
        {"in-both", bin + "/in-both"},
        // The private folder's path is made plain: the messages name it without "..".
        {"installed", lib + "/installed"},
        {"missing", lib + "/missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(programparts::partPath(bin, c.name, std::string("../lib/tarvosk/") + c.name), c.expected)
            << c.name;
}

TEST(ProgramParts, TheProgramFolderIsTheRunningTestsOwn) {
    const std::string folder = programparts::programFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    // This test runs from the build tree, where the parts are built beside the programs.
    EXPECT_EQ(programparts::partPath("text_test", "../nowhere/text_test"), folder + "/text_test");
}
