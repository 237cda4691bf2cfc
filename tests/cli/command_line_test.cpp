// The command line in-process: golden answers in the three formats, and bad input.
#include "cli/CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string golden(const std::string& name) {
    std::ifstream file(std::string(TARVOSK_GOLDEN) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

const char* const kFormats[][2] = {{"text", "txt"}, {"markdown", "md"}, {"json", "json"}};

TEST(CommandLine, AnswersMatchTheGoldenFilesInEachFormat) {
    const struct {
        const char* file; // golden file name without its extension
        std::vector<std::string> arguments;
    } cases[] = {
        {"cell-06-14", {"cell", "6", "14"}},                   // one principle
        {"cell-03-21", {"cell", "3", "21"}},                   // two
        {"cell-01-18", {"cell", "1", "18"}},                   // three
        {"cell-01-03", {"cell", "1", "3"}},                    // four
        {"cell-01-03", {"cell", "вес подв", "длин подв"}},     // parameters by words
        {"cell-01-03", {"cell", "ВЕС ПОДВ", "3"}},             // by words and number
        {"rank-01-03-14-27", {"rank", "1:3", "1:14", "1:27"}}, // ties by place, then number
        {"rank-01-03-14-27", {"rank", "1:3", "вес подв:прочн", "1:надёжн"}},
        {"principle-17", {"principle", "17"}}, // five sub-items, wrapped lines
        {"params-all", {"params"}},
        {"params-poter-energ", {"params", "потер", "энерг"}},
        {"params-poter-energ", {"params", "ПОТЕР Энерг"}},
        {"params-describe-27", {"params", "--describe", "27"}}, // definition, four confusions
        {"params-describe-27", {"params", "--describe", "надёжн"}},
        {"principle-examples-01", {"principle", "1", "--examples"}},
    };
    for (const auto& c : cases)
        for (const auto& format : kFormats) {
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--format", format[0]});
            const CommandResult result = runCommand(arguments);
            const std::string where = std::string(c.file) + "." + format[1];
            EXPECT_EQ(result.status, 0) << where;
            EXPECT_EQ(result.out, golden(where)) << where;
            EXPECT_EQ(result.err, "") << where;
        }
}

TEST(CommandLine, TextIsTheDefaultAndTheFormatMayStandAnywhere) {
    const std::string text = golden("cell-01-03.txt");
    EXPECT_EQ(runCommand({"cell", "1", "3"}).out, text);
    EXPECT_EQ(runCommand({"--format", "text", "cell", "1", "3"}).out, text);
    EXPECT_EQ(runCommand({"cell", "1", "--format=json", "3"}).out, golden("cell-01-03.json"));
}

TEST(CommandLine, WordsFindParametersAsTheSearchDoes) {
    const struct {
        const char* words;
        const char* out;
    } cases[] = {
        {"темп", "17. Температура\n"},
        {"ТЕМП", "17. Температура\n"},
        {"освещённость", "18. Освещенность\n"},
        {"потер энерг", "22. Потери энергии\n"},
        {"вес", " 1. Вес подвижного объекта\n 2. Вес неподвижного объекта\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runCommand({"params", c.words}).out, c.out) << c.words;
}

TEST(CommandLine, NoAnswerForAValidQuestionExitsWithOne) {
    const struct {
        std::vector<std::string> arguments;
        const char* out;
        const char* err;
    } cases[] = {
        {{"cell", "1", "2"}, "Для пары 1 -> 2 матрица не рекомендует ни одного принципа.\n", ""},
        {{"cell", "14", "14"},
         "Пара 14 -> 14: один и тот же параметр с обеих сторон — это не техническое противоречие, а "
         "физическое.\n",
         ""},
        {{"params", "ракета"}, "Ни один параметр не подходит к словам: ракета.\n", ""},
        {{"params", "--describe", "ракета"}, "Ни один параметр не подходит к словам: ракета.\n", ""},
        {{"params", "☃снег"}, "Ни один параметр не подходит к словам: ☃снег.\n", ""},
        {{"params", "ёлка", "𝄞"}, "Ни один параметр не подходит к словам: ёлка 𝄞.\n", ""},
        {{"rank", "1:3", "1:2"}, "", "tarvosk: Для пары 1 -> 2 матрица не рекомендует ни одного принципа.\n"},
        {{"rank", "5:5"},
         "",
         "tarvosk: Пара 5 -> 5: один и тот же параметр с обеих сторон — это не техническое противоречие, а "
         "физическое.\n"},
    };
    for (const auto& c : cases) {
        const CommandResult result = runCommand(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments[1];
        EXPECT_EQ(result.out, c.out) << c.arguments[1];
        EXPECT_EQ(result.err, c.err) << c.arguments[1];
    }
    EXPECT_EQ(runCommand({"cell", "1", "2", "--format", "json"}).out,
              "{\n  \"improving\": {\"number\": 1, \"name\": \"Вес подвижного объекта\"},\n"
              "  \"worsening\": {\"number\": 2, \"name\": \"Вес неподвижного объекта\"},\n"
              "  \"cell\": \"0\",\n  \"principles\": [],\n"
              "  \"note\": \"Для пары 1 -> 2 матрица не рекомендует ни одного принципа.\"\n}\n");
    EXPECT_EQ(runCommand({"params", "ракета", "--format", "json"}).out, "{\n  \"parameters\": []\n}\n");
}

TEST(CommandLine, BadInputGetsOneLineAndTheUsageOnStderrAndNothingOnStdout) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"lookup", "1", "3"}, "неизвестная команда «lookup»"},
        {{"--format", "json"}, "не указана команда"},
        {{"cell", "1"}, "команде cell нужны два параметра: что надо изменить и что недопустимо ухудшается"},
        {{"cell", "1", "3", "5"},
         "команде cell нужны два параметра: что надо изменить и что недопустимо ухудшается"},
        {{"cell", "0", "3"}, "номер параметра должен быть от 1 до 39: «0»"},
        {{"cell", "1", "40"}, "номер параметра должен быть от 1 до 39: «40»"},
        {{"cell", "-1", "3"}, "номер параметра должен быть от 1 до 39: «-1»"},
        {{"cell", "1.5", "3"}, "номер параметра должен быть от 1 до 39: «1.5»"},
        {{"cell", "99999999999", "3"}, "номер параметра должен быть от 1 до 39: «99999999999»"},
        {{"cell", "вес", "3"},
         "«вес» подходит к нескольким параметрам: 1. Вес подвижного объекта; 2. Вес неподвижного объекта"},
        {{"cell", "ракета", "3"}, "ни один параметр не подходит к «ракета»"},
        {{"rank"}, "команде rank нужна хотя бы одна пара, например 1:3"},
        {{"rank", "1-3"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1-3»"},
        {{"rank", "1:"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1:»"},
        {{"rank", "1:3:5"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1:3:5»"},
        {{"rank", "1:3", "1:41"}, "номер параметра должен быть от 1 до 39: «41»"},
        {{"rank", "1:3", "вес подв:длин подв"}, "пара 1:3 указана дважды"},
        {{"principle"}, "команде principle нужен один номер принципа от 1 до 40"},
        {{"principle", "41"}, "номер принципа должен быть от 1 до 40: «41»"},
        {{"principle", "дробление"}, "номер принципа должен быть от 1 до 40: «дробление»"},
        {{"params", "..."}, "в «...» нет слов для поиска"},
        {{"params", "--describe", "40"}, "номер параметра должен быть от 1 до 39: «40»"},
        {{"cell", "1", "3", "--describe"}, "--describe относится только к команде params"},
        {{"params", "вес", "--examples"}, "--examples относится только к команде principle"},
        {{"cell", "1", "3", "--format", "xml"}, "неизвестный формат «xml»: нужен text, markdown или json"},
        {{"cell", "1", "3", "--format"}, "после --format нужен формат: text, markdown или json"},
        {{"cell", "1", "3", "--colour"}, "неизвестный параметр «--colour»"},
        // The user's words come back as written, whatever Windows-1251 holds; what a one-line
        // message cannot show is escaped.
        {{"cell", "Ω", "3"}, "номер параметра должен быть от 1 до 39: «Ω»"},
        {{"cell", "☃снег", "3"}, "ни один параметр не подходит к «☃снег»"},
        {{"rank", "1:Ω"}, "номер параметра должен быть от 1 до 39: «Ω»"},
        {{"rank", "вес\nподв"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «вес\\nподв»"},
        {{"cell", "1\t\r\x1B[2;5", "3"}, "номер параметра должен быть от 1 до 39: «1\\t\\r\\x1B[2;5»"},
        {{"cell", "\xC2\x85", "3"}, "номер параметра должен быть от 1 до 39: «\\x85»"},      // C1 control
        {{"cell", "\xFF\xFE", "3"}, "номер параметра должен быть от 1 до 39: «\\xFF\\xFE»"}, // not UTF-8
        {{"cell", "1", "3", "--format", "ΧML"}, "неизвестный формат «ΧML»: нужен text, markdown или json"},
        {{"cell", "1", "3", "--format=☃"}, "неизвестный формат «☃»: нужен text, markdown или json"},
    };
    const std::string usage =
        "Использование: tarvosk [--help | --version | cell ПАРАМЕТР ПАРАМЕТР | rank ПАРА... | "
        "params [--describe] [СЛОВО...] | principle НОМЕР [--examples]] [--format text|markdown|json]\n";
    for (const auto& c : cases) {
        const CommandResult result = runCommand(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        EXPECT_EQ(result.err, "tarvosk: " + std::string(c.message) + "\n" + usage);
    }
}

TEST(CommandLine, HelpAndVersion) {
    const CommandResult help = runCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part : {"cell ПАРАМЕТР ПАРАМЕТР", "rank ПАРА...", "params [СЛОВО...]", "principle НОМЕР",
                             "--format text|markdown|json", "Коды возврата"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    EXPECT_EQ(runCommand({"cell", "--help"}).out, help.out);
    EXPECT_EQ(runCommand({"--version"}).out, "tarvosk " TARVOSK_VERSION "\n");
}

TEST(CommandLine, TheToolkitsOwnOptionsAskForTheWindow) {
    const struct {
        std::vector<std::string> arguments;
        bool window;
    } cases[] = {
        {{"-platform", "offscreen"}, true},
        {{"--platform", "offscreen", "-reverse"}, true},
        {{"-style=fusion", "-display", ":1"}, true},
        {{"-style", "fusion", "-stylesheet", "a.qss", "-qwindowtitle", "T"}, true},
        {{"-platform"}, false},           // its value is missing
        {{"-platform=offscreen"}, false}, // the toolkit reads no "=" here
        {{"-reverse", "cell"}, false},
        {{"-fullscreen"}, false},
        {{"fusion"}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(onlyToolkitOptions(c.arguments), c.window) << c.arguments[0];
}

} // namespace
