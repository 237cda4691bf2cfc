// A further window's place and text size between sessions: what is taken back from the file and what is not.
#include "store/WindowPlaces.h"

#include "store/ProgramFiles.h"
#include "support/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// Checks two kinds of small settings text, window places and text sizes, first as strings and then
// as files kept below XDG_DATA_HOME. The two treat bad input differently: a place or width out of
// range is refused whole, while a text size is pulled into 80 to 300 and becomes 100 when no sound
// line names the window. The file tests point XDG_DATA_HOME at a scratch directory before the
// first read or keep, and unset it at the end.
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
    // A negative left edge must survive the round trip, as a window may stand partly off the
    // screen.
    const std::optional<FormPlacement> back = windowplaces::parse(windowplaces::format({-5, 7, 700, 520}));
    // ASSERT ends the test here on an empty result, because the lines below dereference it.
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->left, -5);
    EXPECT_EQ(back->top, 7);
    EXPECT_EQ(back->clientWidth, 700);
    EXPECT_EQ(back->clientHeight, 520);
}

// Both ends of the range are tried from either side: 1 and 100000 are taken, 0 and 100001 are
// refused, not moved to the nearest bound. A second number spoils the line even when the first is
// sound.
TEST(WindowPlaces, TakeBackASplittersWidthAsOneNumberInRange) {
    const struct {
        const char* text;
        std::optional<int> width;
    } cases[] = {
        {"300\n", 300},           {"1", 1},
        {"100000", 100000},       {"0", std::nullopt},
        {"-40", std::nullopt},    {"100001", std::nullopt},
        {"300 20", std::nullopt}, {"wide", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowplaces::parseWidth(c.text), c.width) << c.text;
}

TEST(WindowPlaces, AreKeptInTheUserFolderAndAFolderThatCannotBeMadeCostsOnlyThePlace) {
    const ScratchDirectory scratch;
    ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    // Nothing has been kept yet, so a missing file must read as no place.
    EXPECT_FALSE(windowplaces::read(programfiles::kCollectionWindowPlace).has_value());
    windowplaces::keep(programfiles::kCollectionWindowPlace, {10, 20, 600, 460});
    // The file is opened directly, so its name and layout are checked too, and not merely that
    // read undoes keep.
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
    // XDG_DATA_HOME now names a regular file, under which no folder can be made. The failed keep
    // must stay silent, and the read after it must not find the place kept earlier in the scratch
    // directory.
    EXPECT_NO_THROW(windowplaces::keep(programfiles::kCollectionWindowPlace, {10, 20, 600, 460}));
    EXPECT_FALSE(windowplaces::read(programfiles::kCollectionWindowPlace).has_value());
    ::unsetenv("XDG_DATA_HOME");
}

// Nothing in the file is trusted: a number is held to the range whatever its size, and a line of any
// other form is no size at all.
TEST(WindowZoom, TakesTheWindowsNumberHeldToTheRangeAndTheUsualSizeForAnythingElse) {
    const struct {
        const char* name;
        const char* text;
        // Whole numbers are held to the bounds, so -150 gives 80 and a number too long for an
        // integer gives 300. A field that is not a plain whole number, such as 1.5 or 1e9, makes
        // its line count for nothing, which leaves 100.
        int percent;
    } cases[] = {
        {"as written", "HelpForm 150\n", 150},
        {"between the steps", "HelpForm 137", 137},
        {"blanks, tabs and CR LF", "  HelpForm\t 125 \r\n", 125},
        {"among other windows", "ReferenceForm 200\nHelpForm 175\nSelfCheckForm 90\n", 175},
        {"the last of two lines", "HelpForm 150\nHelpForm 200\n", 200},
        {"a giant size", "HelpForm 100000", 300},
        {"more digits than any integer", "HelpForm 99999999999999999999999", 300},
        {"leading zeros", "HelpForm 000000000000125", 125},
        {"too small", "HelpForm 10", 80},
        {"zero", "HelpForm 0", 80},
        {"negative", "HelpForm -150", 80},
        {"a fraction", "HelpForm 1.5", 100},
        {"an exponent", "HelpForm 1e9", 100},
        {"words", "HelpForm large", 100},
        {"no number", "HelpForm", 100},
        {"a third field", "HelpForm 150 9", 100},
        {"another window only", "ReferenceForm 200", 100},
        {"a name that only begins the same", "HelpFormX 200", 100},
        {"binary", "HelpForm \x01\xff 150", 100},
        {"empty", "", 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(windowzoom::parse(c.text, "HelpForm"), c.percent) << c.name;
}

// In the first call the later ReferenceForm line wins over 200, the damaged line is dropped, 9000
// comes down to 300, and HelpForm's old line goes while its new one is put last.
TEST(WindowZoom, ASizeReplacesTheWindowsLineAndKeepsTheOthersSoundOnes) {
    const std::string kept = windowzoom::withZoom(
        "ReferenceForm 200\nHelpForm 150\ndamaged line\nReferenceForm 250\nSelfCheckForm 9000\n", "HelpForm",
        175);
    EXPECT_EQ(kept, "ReferenceForm 250\nSelfCheckForm 300\nHelpForm 175\n");
    // The usual size is kept as no line at all, since parse gives 100 for a window without one.
    EXPECT_EQ(windowzoom::withZoom(kept, "HelpForm", 100), "ReferenceForm 250\nSelfCheckForm 300\n");
    EXPECT_EQ(windowzoom::withZoom("", "HelpForm", 5000), "HelpForm 300\n");
}

TEST(WindowZoom, IsKeptInTheUserFolderAndAnOversizedFileGivesTheUsualSize) {
    const ScratchDirectory scratch;
    ::setenv("XDG_DATA_HOME", scratch.path().c_str(), 1);
    EXPECT_EQ(windowzoom::read("HelpForm"), 100);
    windowzoom::keep("HelpForm", 150);
    windowzoom::keep("ReferenceForm", 200);
    EXPECT_EQ(windowzoom::read("HelpForm"), 150);
    EXPECT_EQ(windowzoom::read("ReferenceForm"), 200);
    std::ifstream file(scratch.path() + "/tarvosk/window-zoom.txt");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "HelpForm 150\nReferenceForm 200\n");

    // A file far larger than any set of sizes is not read; the next size kept replaces it.
    scratch.write("tarvosk/window-zoom.txt", std::string(100000, ' ') + "\nHelpForm 250\n");
    // The HelpForm line is sound in itself, so 100 here shows that the file was passed over for
    // its size.
    EXPECT_EQ(windowzoom::read("HelpForm"), 100);
    windowzoom::keep("ReferenceForm", 125);
    EXPECT_EQ(windowzoom::read("ReferenceForm"), 125);
    // Still 100: the new file must hold nothing carried over from the oversized one.
    EXPECT_EQ(windowzoom::read("HelpForm"), 100);

    // A file where the folder should be costs only the size.
    scratch.write("blocked", "x");
    ::setenv("XDG_DATA_HOME", (scratch.path() + "/blocked").c_str(), 1);
    EXPECT_NO_THROW(windowzoom::keep("HelpForm", 150));
    EXPECT_EQ(windowzoom::read("HelpForm"), 100);
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
