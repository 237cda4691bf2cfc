// The command line in-process: golden answers in the three formats, and bad input.
#include "cli/CommandLine.h"
#include "data/Variants.h"
#include "support/ScratchDirectory.h"
#include "text/Cp1251.h"
#include "text/SystemErrors.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A file that does not open fails the test by its name but does not stop it, so the remaining
// cases still run. Binary mode keeps the bytes as they are for an exact comparison.
std::string golden(const std::string& name) {
    std::ifstream file(std::string(TARVOSK_GOLDEN) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The word that --format takes, then the extension of the golden files written in that format.
const char* const kFormats[][2] = {{"text", "txt"}, {"markdown", "md"}, {"json", "json"}};

// Runs 18 command lines in three formats, 54 answers, each compared byte for byte. Rows that share
// a golden file prove that different spellings of one question, by number, by words or in
// capitals, give the same answer; a change of wording in the program therefore shows up here in
// every format it touches.
TEST(CommandLine, AnswersMatchTheGoldenFilesInEachFormat) {
    const struct {
        const char* file; // golden file name without its extension
        std::vector<std::string> arguments;
    } cases[] = {
        {"cell-06-14", {"cell", "6", "14"}},                   // one principle
        {"cell-03-21", {"cell", "3", "21"}},                   // two
        {"cell-01-18", {"cell", "1", "18"}},                   // three
        {"cell-01-03", {"cell", "1", "3"}},                    // four
        {"cell-28-31", {"cell", "28", "31"}},                  // read otherwise by other copies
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
        {"principle-all", {"principle"}},
        {"separation", {"separation"}},
    };
    for (const auto& c : cases)
        for (const auto& format : kFormats) {
            // A fresh copy for each format, because the option is appended and would otherwise
            // pile up from one run to the next.
            std::vector<std::string> arguments = c.arguments;
            arguments.insert(arguments.end(), {"--format", format[0]});
            const CommandResult result = runCommand(arguments);
            // Doubles as the golden file's name and as the label of a failure, such as
            // "cell-06-14.md".
            const std::string where = std::string(c.file) + "." + format[1];
            EXPECT_EQ(result.status, 0) << where;
            EXPECT_EQ(result.out, golden(where)) << where;
            EXPECT_EQ(result.err, "") << where;
        }
}

// The third call puts the option between the two parameters and joins it with "=", so the parser
// has to take it out before it counts what is left for cell.
TEST(CommandLine, TextIsTheDefaultAndTheFormatMayStandAnywhere) {
    const std::string text = golden("cell-01-03.txt");
    EXPECT_EQ(runCommand({"cell", "1", "3"}).out, text);
    EXPECT_EQ(runCommand({"--format", "text", "cell", "1", "3"}).out, text);
    EXPECT_EQ(runCommand({"cell", "1", "--format=json", "3"}).out, golden("cell-01-03.json"));
}

// The rows cover what the search must overlook: the case of letters, "ё" against "е", a word cut
// short, and other endings, as in "потерями энергии" for "Потери энергии". Where several
// parameters fit, as with "вес", params lists them all in order of number, and a number of one
// digit gets a blank before it to keep the column.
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
        {"надежный", "27. Надежность\n"},
        {"потерями энергии", "22. Потери энергии\n"},
        {"времени действия неподвижных", "16. Время действия неподвижного объекта\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(runCommand({"params", c.words}).out, c.out) << c.words;
}

// Status 1 means that the question was well formed but has no answer, as against 2 for bad input.
// The stream depends on the command: cell and params put the explanation on stdout as their
// answer, while rank, having no ranking to give, leaves stdout empty and explains on stderr. A
// likely spelling also goes to stderr, apart from the answer.
TEST(CommandLine, NoAnswerForAValidQuestionExitsWithOne) {
    const struct {
        std::vector<std::string> arguments;
        const char* out;
        const char* err;
    } cases[] = {
        {{"cell", "14", "14"},
         "Пара 14 -> 14. Показатель стоит против самого себя: одно и то же свойство должно быть и таким, и "
         "противоположным. Это физическое противоречие, матрица его не разрешает; его разрешают принципы "
         "разделения: в пространстве, во времени, в структуре, по условию. Подробнее: tarvosk separation.\n",
         ""},
        {{"params", "ракета"}, "Ни один показатель не подходит к словам: ракета.\n", ""},
        {{"params", "--describe", "ракета"}, "Ни один показатель не подходит к словам: ракета.\n", ""},
        {{"params", "☃снег"}, "Ни один показатель не подходит к словам: ☃снег.\n", ""},
        {{"params", "ёлка", "𝄞"}, "Ни один показатель не подходит к словам: ёлка 𝄞.\n", ""},
        {{"params", "надежнсть"},
         "Ни один показатель не подходит к словам: надежнсть.\n",
         "tarvosk: Возможно, имелось в виду: 27. Надежность\n"},
        {{"params", "--describe", "вез"},
         "Ни один показатель не подходит к словам: вез.\n",
         "tarvosk: Возможно, имелось в виду: 1. Вес подвижного объекта, 2. Вес неподвижного объекта\n"},
        {{"rank", "1:3", "1:4"},
         "",
         "tarvosk: Пара 1 -> 4. Матрица не дает рекомендаций для этой пары: рассмотрите все 40 принципов и "
         "физическое противоречие, которое стоит за этим техническим.\n"},
        {{"rank", "5:5"},
         "",
         "tarvosk: Пара 5 -> 5. Показатель стоит против самого себя: одно и то же свойство должно быть и "
         "таким, и "
         "противоположным. Это физическое противоречие, матрица его не разрешает; его разрешают принципы "
         "разделения: в пространстве, во времени, в структуре, по условию. Подробнее: tarvosk separation.\n"},
    };
    for (const auto& c : cases) {
        // The labels below use the second argument, so a new row needs at least two.
        const CommandResult result = runCommand(c.arguments);
        EXPECT_EQ(result.status, 1) << c.arguments[1];
        EXPECT_EQ(result.out, c.out) << c.arguments[1];
        EXPECT_EQ(result.err, c.err) << c.arguments[1];
    }
    // Held once because it appears twice in the answer below: after "Пара 1 -> 2. " for the pair
    // asked, and without that opening for the reverse, whose numbers already stand beside it.
    const std::string stationary =
        "Это показатели одного рода у подвижного и у неподвижного объекта, то есть у "
        "двух разных объектов, а не противоречие одного объекта. Решите, подвижен ли "
        "объект задачи, и выберите его собственные показатели.";
    // The whole text is compared, which fixes the order of the keys, the indents and the closing
    // line break as well as the values. An empty cell keeps its full shape: "0", an empty list of
    // principles and a note that says why.
    EXPECT_EQ(runCommand({"cell", "1", "2", "--format", "json"}).out,
              "{\n  \"improving\": {\"number\": 1, \"name\": \"Вес подвижного объекта\"},\n"
              "  \"worsening\": {\"number\": 2, \"name\": \"Вес неподвижного объекта\"},\n"
              "  \"cell\": \"0\",\n  \"principles\": [],\n"
              "  \"note\": \"Пара 1 -> 2. " +
                  stationary +
                  "\",\n  \"variants\": [],\n"
                  "  \"reverse\": {\"improving\": {\"number\": 2, \"name\": \"Вес неподвижного объекта\"}, "
                  "\"worsening\": {\"number\": 1, \"name\": \"Вес подвижного объекта\"}, \"cell\": \"0\", "
                  "\"principles\": [], \"note\": \"" +
                  stationary + "\", \"variants\": []}\n}\n");
    // 5 against 5 turned round is the same pair, so the key stays but holds null.
    const CommandResult same = runCommand({"cell", "5", "5", "--format", "json"});
    EXPECT_NE(same.out.find("\"reverse\": null"), std::string::npos)
        << "a parameter against itself has no reverse";
    // In JSON a search without a match is an empty list, not the sentence that the text format
    // prints.
    EXPECT_EQ(runCommand({"params", "ракета", "--format", "json"}).out, "{\n  \"parameters\": []\n}\n");
}

// Each row holds only the middle of the message; the program's name goes before it and the usage
// after it when the two are compared. The rows go through the command's own checks, the
// parameters, the pairs, the options and the options used with the wrong command, and end with
// words that are hard to show on one line.
TEST(CommandLine, BadInputGetsOneLineAndTheUsageOnStderrAndNothingOnStdout) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"lookup", "1", "3"}, "неизвестная команда «lookup»"},
        {{"--format", "json"}, "не указана команда"},
        {{"cell", "1"}, "команде cell нужны два показателя: что надо изменить и что недопустимо ухудшается"},
        {{"cell", "1", "3", "5"},
         "команде cell нужны два показателя: что надо изменить и что недопустимо ухудшается"},
        {{"cell", "0", "3"}, "номер показателя должен быть от 1 до 39: «0»"},
        {{"cell", "1", "40"}, "номер показателя должен быть от 1 до 39: «40»"},
        {{"cell", "-1", "3"}, "номер показателя должен быть от 1 до 39: «-1»"},
        {{"cell", "1.5", "3"}, "номер показателя должен быть от 1 до 39: «1.5»"},
        {{"cell", "99999999999", "3"}, "номер показателя должен быть от 1 до 39: «99999999999»"},
        {{"cell", "вес", "3"},
         "«вес» подходит к нескольким показателям: 1. Вес подвижного объекта; 2. Вес неподвижного объекта"},
        {{"cell", "ракета", "3"}, "ни один показатель не подходит к «ракета»"},
        {{"cell", "надежнсть", "9"},
         "ни один показатель не подходит к «надежнсть». Возможно, имелось в виду: 27. Надежность"},
        {{"rank", "1:скорасть"},
         "ни один показатель не подходит к «скорасть». Возможно, имелось в виду: 9. Скорость"},
        {{"rank"}, "команде rank нужна хотя бы одна пара, например 1:3"},
        {{"rank", "1-3"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1-3»"},
        {{"rank", "1:"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1:»"},
        {{"rank", "1:3:5"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «1:3:5»"},
        {{"rank", "1:3", "1:41"}, "номер показателя должен быть от 1 до 39: «41»"},
        {{"rank", "1:3", "вес подв:длин подв"}, "пара 1:3 указана дважды"},
        {{"principle", "--examples"}, "команде principle нужен один номер принципа от 1 до 40"},
        {{"principle", "1", "2"}, "команде principle нужен один номер принципа от 1 до 40"},
        {{"separation", "1"}, "команде separation не нужны аргументы"},
        {{"rank", "-", "1:3"}, "rank - читает пары со стандартного ввода, других пар не нужно"},
        {{"rank", "1:3", "-"}, "«-» (пары со стандартного ввода) стоит сразу после rank"},
        {{"rank", "--collection", "1:3"}, "rank --collection ранжирует подборку, других пар не нужно"},
        {{"rank", "-", "--collection"}, "пары берутся либо со стандартного ввода, либо из подборки"},
        {{"cell", "1", "3", "--collection"}, "--collection относится только к команде rank"},
        {{"params", "--matrix", "m.tsv"}, "--matrix относится только к командам cell и rank"},
        {{"cell", "1", "3", "--matrix"}, "после --matrix нужен файл матрицы"},
        {{"cell", "1", "3", "--matrix", "/nonexistent/m.tsv"},
         "не удалось открыть файл матрицы «/nonexistent/m.tsv»: нет такого файла или папки"},
        {{"cell", "1", "3", "--matrix", "/"}, "не удалось прочитать файл матрицы «/»: это папка"},
        {{"principle", "41"}, "номер принципа должен быть от 1 до 40: «41»"},
        {{"principle", "дробление"}, "номер принципа должен быть от 1 до 40: «дробление»"},
        {{"params", "..."}, "в «...» нет слов для поиска"},
        {{"params", "--describe", "40"}, "номер показателя должен быть от 1 до 39: «40»"},
        {{"cell", "1", "3", "--describe"}, "--describe относится только к команде params"},
        {{"params", "вес", "--examples"}, "--examples относится только к команде principle"},
        {{"cell", "1", "3", "--format", "xml"}, "неизвестный формат «xml»: нужен text, markdown или json"},
        {{"cell", "1", "3", "--format"}, "после --format нужен формат: text, markdown или json"},
        {{"cell", "1", "3", "--colour"}, "неизвестный ключ «--colour»"},
        // The further windows' options ask for the window, and for it alone.
        {{"--self-chek"}, "неизвестный ключ «--self-chek»"},
        {{"--reference", "cell", "1", "3"}, "неизвестный ключ «--reference»"},
        // The user's words come back as written, whatever Windows-1251 holds; what a one-line
        // message cannot show is escaped.
        {{"cell", "Ω", "3"}, "номер показателя должен быть от 1 до 39: «Ω»"},
        {{"cell", "☃снег", "3"}, "ни один показатель не подходит к «☃снег»"},
        {{"rank", "1:Ω"}, "номер показателя должен быть от 1 до 39: «Ω»"},
        {{"rank", "вес\nподв"}, "пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не «вес\\nподв»"},
        {{"cell", "1\t\r\x1B[2;5", "3"}, "номер показателя должен быть от 1 до 39: «1\\t\\r\\x1B[2;5»"},
        {{"cell", "\xC2\x85", "3"}, "номер показателя должен быть от 1 до 39: «\\x85»"},      // C1 control
        {{"cell", "\xFF\xFE", "3"}, "номер показателя должен быть от 1 до 39: «\\xFF\\xFE»"}, // not UTF-8
        {{"cell", "1", "3", "--format", "ΧML"}, "неизвестный формат «ΧML»: нужен text, markdown или json"},
        {{"cell", "1", "3", "--format=☃"}, "неизвестный формат «☃»: нужен text, markdown или json"},
    };
    // Written out in full rather than taken from the program, so a new command or option has to be
    // entered here as well.
    const std::string usage =
        "Использование: tarvosk [--help | --version | --reference | --self-check | --collection | "
        "cell ПОКАЗАТЕЛЬ ПОКАЗАТЕЛЬ | rank ПАРА... | rank - | "
        "rank --collection | params [--describe] [СЛОВО...] | principle [НОМЕР [--examples]] | separation] "
        "[--format text|markdown|json] [--matrix ФАЙЛ]\n";
    for (const auto& c : cases) {
        const CommandResult result = runCommand(c.arguments);
        EXPECT_EQ(result.status, 2) << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        // Equality over the whole of stderr rules out a second message: one fault is reported,
        // then the usage, then nothing.
        EXPECT_EQ(result.err, "tarvosk: " + std::string(c.message) + "\n" + usage);
    }
}

// Only fragments of the help are looked for, so its wording can change freely while these
// commands, options and the section on return codes remain.
TEST(CommandLine, HelpAndVersion) {
    const CommandResult help = runCommand({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* part :
         {"cell ПОКАЗАТЕЛЬ ПОКАЗАТЕЛЬ", "rank ПАРА...", "params [СЛОВО...]", "principle НОМЕР",
          "--format text|markdown|json", "Коды возврата", "--reference", "--self-check", "--collection"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
    // Here cell lacks both its parameters, yet the help comes instead of an error: --help is
    // honoured before the command's arguments are checked.
    EXPECT_EQ(runCommand({"cell", "--help"}).out, help.out);
    // The version is joined to the text as adjacent literals, so TARVOSK_VERSION has to be defined
    // as a quoted string.
    EXPECT_EQ(runCommand({"--version"}).out, "tarvosk " TARVOSK_VERSION "\n");
}

// The answer is true only when the arguments as a whole ask for the window; one word that is no
// such option, like "cell" after "-reverse", turns it to false. An option with a value takes the
// next argument along, so "offscreen" is accepted after "-platform", while "fusion" standing alone
// is not. The joined form with "=" holds for "-style" but not for "-platform".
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
        {{"--reference"}, true},
        {{"-platform", "offscreen", "--self-check", "--collection"}, true},
        {{"-reference"}, false}, // only as written in the help
        {{"rank", "--collection"}, false},
    };
    // The label reads the first argument, so a row with an empty list cannot be added here as it
    // stands.
    for (const auto& c : cases)
        EXPECT_EQ(onlyToolkitOptions(c.arguments), c.window) << c.arguments[0];
}

// Every cell that other copies read differently says so in each format, in its own answer and
// where it is the reverse of the pair asked.
TEST(CommandLine, VariantCellsCarryTheirNoteInEveryFormat) {
    // The cells come from the data itself, so one added there is tested without a change here.
    for (const data::VariantCell& cell : data::variantCells()) {
        const std::string r = std::to_string(cell.improving), c = std::to_string(cell.worsening);
        const std::string where = r + "/" + c;
        const std::string note = cp1251::toUtf8(data::variantNote(cell));
        const std::string text = runCommand({"cell", r, c}).out;
        // The note belongs to the pair asked and so must come before the heading of the reverse. A
        // note that is missing fails too: find then gives npos, the largest value there is.
        EXPECT_LT(text.find(note), text.find("Обратное противоречие")) << where;
        EXPECT_NE(runCommand({"cell", r, c, "--format", "markdown"}).out.find("- " + note + "\n"),
                  std::string::npos)
            << where;
        const std::string json = runCommand({"cell", r, c, "--format", "json"}).out;
        // JSON must carry both readings as texts of their own, each worded in relation to the
        // program's cell. The list holds pointers into the cell, which lives as long as this turn
        // of the loop.
        for (const data::CellReading* reading : {&cell.englishCopies, &cell.table1973})
            EXPECT_NE(
                json.find("\"text\": \"" + cp1251::toUtf8(data::readingText(cell.program, *reading)) + "\""),
                std::string::npos)
                << where;
        const std::string reverse = runCommand({"cell", c, r}).out;
        EXPECT_GT(reverse.find(note), reverse.find("Обратное противоречие: " + r + " -> " + c + "\n"))
            << where;
    }
    // The counter-check: a cell outside the list must not show the word, or a note printed for
    // every pair would pass unseen.
    EXPECT_EQ(runCommand({"cell", "1", "3"}).out.find("Разночтения"), std::string::npos);
}

// The status follows the pair asked, not its reverse: 4 -> 18 has an answer and gives 0, although
// 18 -> 4 is empty and says so within the same text.
TEST(CommandLine, TheReverseOfAFilledCellMayBeEmptyAndSaysWhy) {
    const CommandResult result = runCommand({"cell", "4", "18"});
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("\nОбратное противоречие: 18 -> 4\n"
                              "Что надо изменить: 18. Освещенность\n"
                              "Что недопустимо ухудшается: 4. Длина неподвижного объекта\n"
                              "Способы разрешения ТП: нет. Матрица не дает рекомендаций для этой пары"),
              std::string::npos)
        << result.out;
}

// Stands in for the real standard input. The lambda holds its own copy of the text, so the sources
// stay usable after the argument is gone; the other sources keep their defaults.
CommandSources input(const std::string& text) {
    CommandSources sources;
    sources.standardInput = [text] { return text; };
    return sources;
}

// The first input mixes what the reader must accept: a blank or a colon between the numbers, a
// comment alone or after a pair, an empty line, a carriage return and a last line without its
// break. It must rank exactly as the same three pairs given as arguments, hence the shared golden
// file.
TEST(CommandLine, RankReadsPairsFromStandardInput) {
    const CommandResult result =
        runCommand({"rank", "-"}, input("# one problem\n1 3\n\n1:14  # strength\r\n1 27"));
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, golden("rank-01-03-14-27.txt"));
    const struct {
        const char* input;
        int status;
        const char* message;
    } cases[] = {
        {"1 3\n1 x\n", 2, "стандартный ввод, строка 2: «1 x» — ожидалась пара «R C» или «R:C»"},
        {"1 3\n40 1\n", 2, "стандартный ввод, строка 2: показателя 40 нет, номера показателей 1...39"},
        {"1 3\n# again\n1:3\n", 2, "стандартный ввод, строка 3: пара 1:3 уже указана в строке 1"},
        {"# nothing\n\n", 2, "стандартный ввод: нет ни одной пары; пара записывается как «1 3» или «1:3»"},
        {"1 3\n7 7\n", 1, "стандартный ввод, строка 2: Пара 7 -> 7. Показатель стоит против самого себя"},
    };
    for (const auto& c : cases) {
        const CommandResult bad = runCommand({"rank", "-"}, input(c.input));
        EXPECT_EQ(bad.status, c.status) << c.input;
        EXPECT_EQ(bad.out, "") << c.input;
        // A search that may match only at position 0 makes this a test of how the text begins;
        // what follows the quoted part is left open.
        EXPECT_EQ(bad.err.rfind("tarvosk: " + std::string(c.message), 0), 0u) << bad.err;
    }
    // One byte over the limit. The input is nothing but line breaks, which without the limit would
    // also end in status 2 for want of a pair, so it is the message that proves the size was the
    // reason.
    const CommandResult huge = runCommand({"rank", "-"}, input(std::string(kInputLimit + 1, '\n')));
    EXPECT_EQ(huge.status, 2);
    EXPECT_NE(huge.err.find("больше 1 МБ"), std::string::npos) << huge.err;
}

// The order of the rows matters: the one without a file has to come first, since the folder is
// shared and a file written by one row is still there for the next. An absent file and a stored
// empty collection get the same message, while a file without its "end" line is reported as
// damaged instead of being ranked by the pair it does hold.
TEST(CommandLine, RankTheCollectionAsStored) {
    const ScratchDirectory folder;
    CommandSources sources;
    sources.collectionFile = folder.path() + "/collection.txt";
    const struct {
        const char* stored; // nullptr: no file
        int status;
        const char* err;
    } cases[] = {
        {nullptr, 1, "tarvosk: подборка пуста: противоречия собирают в окне программы\n"},
        {"tarvosk-collection 1\nend\n", 1,
         "tarvosk: подборка пуста: противоречия собирают в окне программы\n"},
        {"tarvosk-collection 1\n1 3\n", 1, "поврежден или не распознан"},
        {"tarvosk-collection 1\n1 3\n1 14\n1 27\nend\n", 0, ""},
    };
    for (const auto& c : cases) {
        if (c.stored)
            folder.write("collection.txt", c.stored);
        const CommandResult result = runCommand({"rank", "--collection"}, sources);
        EXPECT_EQ(result.status, c.status) << result.err;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << result.err;
        // A ranking is expected only from the last row, and it must equal the one for the same
        // pairs given as arguments.
        if (c.status == 0)
            EXPECT_EQ(result.out, golden("rank-01-03-14-27.txt"));
    }
    // With default sources no collection is named; that counts as having nothing to rank, status
    // 1, and not as bad input.
    EXPECT_EQ(runCommand({"rank", "--collection"}).status, 1) << "no home folder, no collection";
}

// Three files are made from one sound matrix: the matrix as it is, one with a single cell changed
// to show that answers really come from the file, and one with a single cell spoilt to show that
// the file is checked before it is used.
TEST(CommandLine, AUsersMatrixAnswersCellAndRankAfterItsCheck) {
    std::ifstream in(TARVOSK_FIXTURES "/classical_matrix.tsv", std::ios::binary);
    std::ostringstream classical;
    classical << in.rdbuf();
    const ScratchDirectory folder;
    folder.write("classical.tsv", classical.str());
    std::string changed = classical.str();
    // The first row begins with a one-character cell and a tab, so column 2 starts at position 2,
    // and the search from there finds the tab that ends it. Both cells are replaced, the first by
    // the same 0, and the rest of the row stays in place.
    changed.replace(0, changed.find('\t', 2), "0\t5-40"); // row 1: column 2 gets 5-40
    folder.write("changed.tsv", changed);
    // Everything after the last tab is the cell in row 39, column 39. Replacing it keeps the count
    // of rows and columns right, so the only fault is a value on the diagonal.
    folder.write("broken.tsv", classical.str().substr(0, classical.str().rfind('\t')) + "\t41\n");

    // The pair 14 and 36 is one that carries a note on differing readings, as the last of these
    // checks confirms; without that, the absence of the note in the answer from the file would
    // prove nothing.
    const std::string own = runCommand({"cell", "14", "36"}).out;
    const std::string fromFile =
        runCommand({"cell", "14", "36", "--matrix", folder.path() + "/classical.tsv"}).out;
    EXPECT_EQ(fromFile.find("Разночтения"), std::string::npos)
        << "the notes concern the program's own matrix";
    EXPECT_NE(own.find("Разночтения"), std::string::npos);

    // In the program's own matrix 1 -> 2 is empty and gives status 1, so status 0 with 5 and 40
    // can only come from the file. This call joins the option with "=", the next one gives the
    // file as a separate argument.
    const CommandResult cell = runCommand({"cell", "1", "2", "--matrix=" + folder.path() + "/changed.tsv"});
    EXPECT_EQ(cell.status, 0);
    EXPECT_NE(cell.out.find("Способы разрешения ТП: 5, 40\n"), std::string::npos) << cell.out;
    const CommandResult rank = runCommand({"rank", "1:2", "--matrix", folder.path() + "/changed.tsv"});
    EXPECT_EQ(rank.status, 0);
    EXPECT_NE(rank.out.find("(5, 40)"), std::string::npos) << rank.out;

    // The pair asked, 1 and 3, is itself intact in this file. The refusal shows that the whole
    // matrix is checked first, so one bad cell bars every answer from it.
    const CommandResult broken = runCommand({"cell", "1", "3", "--matrix", folder.path() + "/broken.tsv"});
    EXPECT_EQ(broken.status, 2);
    EXPECT_EQ(broken.out, "");
    EXPECT_EQ(broken.err.rfind(
                  "tarvosk: файл матрицы «" + folder.path() +
                      "/broken.tsv», строка 39, столбец 39: на диагонали показатель стоит против самого "
                      "себя, клетка должна быть 0, а в ней «41»\n",
                  0),
              0u)
        << broken.err;
}

// An answer that cannot be written is no success: each shape of lost output gives status 3
// and one line on stderr that says why; an answer written whole keeps its own status.
TEST(CommandLine, OutputThatIsLostGivesItsOwnStatusAndOneLine) {
    // By default a write to a pipe without a reader ends the process by SIGPIPE. Ignored, the
    // signal gives way to a failed write with EPIPE, which the third case needs; the setting then
    // holds for the rest of the test process.
    std::signal(SIGPIPE, SIG_IGN);
    const struct {
        const char* name;
        std::function<std::FILE*()> open;
        int error; // whose reason the line gives
    } cases[] = {
        {"a full disk", [] { return std::fopen("/dev/full", "w"); }, ENOSPC},
        {"a closed stdout",
         [] {
             // The descriptor is closed beneath a stream that still looks open, so the failure,
             // EBADF, comes from the first write that leaves the buffer.
             std::FILE* out = fdopen(::open("/dev/null", O_WRONLY), "w");
             ::close(fileno(out));
             return out;
         },
         EBADF},
        {"a closed pipe",
         [] {
             int ends[2];
             // EXPECT and not ASSERT, because googletest's ASSERT returns without a value and
             // cannot stand in a function that has to give one back.
             EXPECT_EQ(::pipe(ends), 0);
             ::close(ends[0]);
             return fdopen(ends[1], "w");
         },
         EPIPE},
    };
    const CommandResult answer = runCommand({"cell", "1", "3", "--format", "json"});
    // Starts from an answer that succeeded, so the status seen below can only come from the
    // writing.
    ASSERT_EQ(answer.status, 0);
    for (const auto& c : cases) {
        // stderr's file first: the closed descriptor must stay free.
        std::FILE* err = std::tmpfile();
        // The system hands out the lowest free descriptor. A file opened after this call would get
        // the number just closed, and the answer would go into that file instead of failing with
        // EBADF.
        std::FILE* out = c.open();
        ASSERT_NE(out, nullptr) << c.name;
        EXPECT_EQ(writeAnswer(answer, out, err), kOutputLostStatus) << c.name;
        // The same stream was just written to, so it has to go back to the start before it is
        // read.
        std::rewind(err);
        char line[512] = {};
        ASSERT_NE(std::fgets(line, sizeof line, err), nullptr) << c.name;
        // fgets keeps the line break, so this comparison also proves that the line was finished.
        // The message must fit the 512 bytes, or its remainder would fail the check for a single
        // line below.
        EXPECT_EQ(std::string(line), "tarvosk: ответ не записан в стандартный вывод: " +
                                         systemerrors::reasonUtf8(c.error) + "\n");
        EXPECT_EQ(std::fgetc(err), EOF) << c.name << ": one line only";
        std::fclose(err);
    }
    // The counterpart with an output that accepts everything. The question is one without an
    // answer, status 1, so the check tells a status passed through unchanged from a plain 0 for a
    // successful write.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const CommandResult empty = runCommand({"cell", "1", "2"});
    EXPECT_EQ(writeAnswer(empty, out, err), 1) << "written whole, the answer keeps its status";
    std::fclose(err);
}

} // namespace
