// The command line gives the same bytes as the window: each principle's lines, and a cell's list.
#include "cli/CommandLine.h"
#include "data/Lookup.h"
#include "support/FormTest.h"

namespace {

std::string joinedUtf8(const std::vector<std::string>& cp1251Lines) {
    std::string text;
    for (const std::string& line : cp1251Lines)
        text += utf8(line) + "\n";
    return text;
}

using CommandLineAgainstWindow = FormTest;

TEST_F(CommandLineAgainstWindow, EveryPrincipleIsTheWindowsLinesConverted) {
    for (int number = 1; number <= data::kPrincipleCount; ++number) {
        const std::vector<std::string> lines = data::principleLines(Form7->Memo2->Lines(), {number});
        ASSERT_FALSE(lines.empty()) << number;
        EXPECT_EQ(runCommand({"principle", std::to_string(number)}).out, joinedUtf8(lines)) << number;
    }
}

TEST_F(CommandLineAgainstWindow, ACellListsWhatTheResultListShows) {
    const struct {
        int improving;
        int worsening;
    } cases[] = {{1, 3}, {6, 14}, {12, 39}};
    for (const auto& c : cases) {
        clickButton("Button1");
        chooseRow(c.improving);
        chooseColumn(c.worsening);
        std::string shown;
        for (const std::string& entry : entries("ListBox3"))
            shown += entry + "\n";
        const std::string answer =
            runCommand({"cell", std::to_string(c.improving), std::to_string(c.worsening)}).out;
        // The answer is the three heading lines, an empty line, the list's lines, then the reverse cell.
        std::size_t body = 0;
        for (int i = 0; i < 4; ++i)
            body = answer.find('\n', body) + 1;
        const std::size_t reverse = answer.find("\nОбратное противоречие: ");
        EXPECT_EQ(answer.substr(body, reverse - body), shown) << c.improving << " " << c.worsening;
    }
}

} // namespace
