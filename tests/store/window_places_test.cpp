// A further window's place between sessions: what is taken back from the file and what is not.
#include "store/WindowPlaces.h"

#include "store/ProgramFiles.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

namespace {

TEST(WindowPlaces, TakesBackFourNumbersInRangeAndNothingElse) {
    const struct {
        const char* name;
        const char* text;
        bool taken;
    } cases[] = {
        {"as written", "40 30 700 520\n", true},   {"off the left and top", "-200 -100 700 520", true},
        {"three numbers", "40 30 700", false},     {"a fifth field", "40 30 700 520 9", false},
        {"a zero size", "40 30 0 520", false},     {"beyond any screen", "0 0 100001 520", false},
        {"words", "left top width height", false}, {"empty", "", false},
    };
    for (const auto& c : cases) {
        const std::optional<FormPlacement> place = windowplaces::parse(c.text);
        EXPECT_EQ(place.has_value(), c.taken) << c.name;
    }
    const std::optional<FormPlacement> back = windowplaces::parse(windowplaces::format({-5, 7, 700, 520}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->left, -5);
    EXPECT_EQ(back->top, 7);
    EXPECT_EQ(back->clientWidth, 700);
    EXPECT_EQ(back->clientHeight, 520);
}

TEST(WindowPlaces, AreKeptInTheUserFolderAndAFolderThatCannotBeMadeCostsOnlyThePlace) {
    const ScratchDirectory scratch;
    ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    EXPECT_FALSE(windowplaces::read(programfiles::kCollectionWindowPlace).has_value());
    windowplaces::keep(programfiles::kCollectionWindowPlace, {10, 20, 600, 460});
    std::ifstream file(scratch.path() + "/tarvosk/collection-window.txt");
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "10 20 600 460");
    const std::optional<FormPlacement> kept = windowplaces::read(programfiles::kCollectionWindowPlace);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->clientWidth, 600);

    // A file where the folder should be.
    scratch.write("blocked", "x");
    ::setenv("XDG_DATA_HOME", (scratch.path() + "/blocked").c_str(), 1);
    EXPECT_NO_THROW(windowplaces::keep(programfiles::kCollectionWindowPlace, {10, 20, 600, 460}));
    EXPECT_FALSE(windowplaces::read(programfiles::kCollectionWindowPlace).has_value());
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
