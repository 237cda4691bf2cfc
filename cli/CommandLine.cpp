// The command line: arguments, the four commands, and the way out to the terminal.
#include "cli/CommandLine.h"

#include "cli/CommandOutput.h"
#include "data/ConsultationRecord.h"
#include "data/Reference.h"
#include "data/TextSearch.h"
#include "data/Texts.h"
#include "text/Cp1251.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

// A question that cannot be asked; the message is Windows-1251.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A valid question without an answer (exit status 1); the message is Windows-1251.
struct NoAnswer : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string text(const char* utf8) {
    return cp1251::fromUtf8(utf8);
}

// «what», the user's words quoted as Russian text quotes them.
std::string quoted(const std::string& what) {
    return text("«") + what + text("»");
}

const char* const kUsage =
    "Использование: tarvosk [--help | --version | cell ПАРАМЕТР ПАРАМЕТР | rank ПАРА... | "
    "params [--describe] [СЛОВО...] | principle НОМЕР [--examples]] [--format text|markdown|json]";

const char* const kHelp =
    "tarvosk — консультант ТРИЗ: разрешение технических противоречий по матрице.\n"
    "(TRIZ consultant: resolves technical contradictions with the 39 by 39 matrix.)\n"
    "\n"
    "Без аргументов открывается окно программы; стандартные параметры Qt (-platform, -display,\n"
    "-style, -reverse ...) действуют как в любой программе на Qt. С командой программа отвечает\n"
    "в терминале и не открывает окна.\n"
    "\n"
    "Команды:\n"
    "  cell ПАРАМЕТР ПАРАМЕТР  ячейка матрицы: что надо изменить, что недопустимо ухудшается,\n"
    "                          номера рекомендуемых принципов и полный текст каждого\n"
    "  rank ПАРА...            принципы нескольких противоречий, по рангу: сначала те, что\n"
    "                          рекомендуют больше пар, затем по среднему месту в ячейках,\n"
    "                          затем по номеру; пара записывается как 1:3\n"
    "  params [СЛОВО...]       39 параметров или те, в названии которых есть каждое слово\n"
    "  params --describe [НОМЕР | СЛОВО...]\n"
    "                          что означает параметр, с чем его путают и как о нем говорят\n"
    "                          в задачах; без аргументов — все 39\n"
    "  principle НОМЕР         полный текст принципа 1...40\n"
    "  principle НОМЕР --examples\n"
    "                          полный текст принципа и примеры его применения\n"
    "  --help                  эта справка\n"
    "  --version               версия программы\n"
    "\n"
    "  --format text|markdown|json  вид ответа (по умолчанию text); вывод в UTF-8\n"
    "\n"
    "Параметр задаётся номером 1...39 или словами из его названия: слово ищется в начале\n"
    "любого слова названия, без учёта регистра, «ё» равно «е» («темп» — 17, «потер энерг» — 22).\n"
    "Слова, подходящие к нескольким параметрам, не принимаются: программа называет подходящие.\n"
    "\n"
    "Коды возврата: 0 — ответ дан; 1 — ответа нет (пустая ячейка, параметр против самого\n"
    "себя, ни один параметр не найден); 2 — неверная команда или аргумент.\n"
    "\n"
    "Примеры:\n"
    "  tarvosk cell 1 3\n"
    "  tarvosk cell вес\\ подв прочн --format markdown\n"
    "  tarvosk rank 1:3 1:14 1:27 --format json\n"
    "  tarvosk params потер энерг\n"
    "  tarvosk principle 35\n"
    "  tarvosk params --describe надежн\n"
    "  tarvosk principle 1 --examples\n"
    "\n"
    "Подробнее: man tarvosk\n";

// The data sets in the program's encoding, read once.
struct DataSets {
    data::LineVector parameterList;
    data::LineVector matrix;
    data::LineVector principles;
};

data::LineVector linesOf(std::string_view utf8Text) {
    data::LineVector lines;
    for (const std::string& line : data::splitLines(utf8Text))
        lines.lines.push_back(cp1251::fromUtf8(line));
    return lines;
}

const DataSets& dataSets() {
    static const DataSets sets{linesOf(data::parameterListText()), linesOf(data::matrixText()),
                               linesOf(data::principlesText())};
    return sets;
}

NamedParameter parameter(int number) {
    return {number, std::string(data::parameterName(dataSets().parameterList[number - 1]))};
}

bool hasLetters(const std::string& argument) {
    return std::any_of(argument.begin(), argument.end(),
                       [](char c) { return data::isWordCharacter(c) && !(c >= '0' && c <= '9'); });
}

// A number of 1 ... `last` written in decimal digits alone, or 0.
int numberIn(const std::string& argument, int last) {
    if (argument.empty() || argument.size() > 3 ||
        !std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = std::stoi(argument);
    return number >= 1 && number <= last ? number : 0;
}

// A parameter by its number or by words of its name.
int resolveParameter(const std::string& argument) {
    if (!hasLetters(argument)) {
        const int number = numberIn(argument, data::kParameterCount);
        if (number == 0)
            throw UsageError(text("номер параметра должен быть от 1 до 39: ") + quoted(argument));
        return number;
    }
    const std::vector<std::string> words = data::searchWords(argument);
    std::vector<int> found;
    for (int number = 1; number <= data::kParameterCount; ++number)
        if (data::matchesAllWords(parameter(number).name, words))
            found.push_back(number);
    if (found.empty())
        throw UsageError(text("ни один параметр не подходит к ") + quoted(argument));
    if (found.size() > 1) {
        std::string candidates;
        for (int number : found)
            candidates +=
                (candidates.empty() ? "" : "; ") + std::to_string(number) + ". " + parameter(number).name;
        throw UsageError(quoted(argument) + text(" подходит к нескольким параметрам: ") + candidates);
    }
    return found.front();
}

// Why the matrix gives nothing for the pair, or the empty text when it gives principles.
std::string emptyPairNote(int improving, int worsening, const std::string& cell) {
    const std::string pair = std::to_string(improving) + " -> " + std::to_string(worsening);
    if (improving == worsening)
        return text("Пара ") + pair +
               text(": один и тот же параметр с обеих сторон — это не техническое "
                    "противоречие, а физическое.");
    if (data::cellPrinciples(cell).empty())
        return text("Для пары ") + pair + text(" матрица не рекомендует ни одного принципа.");
    return std::string();
}

std::string cellCommand(const std::vector<std::string>& arguments, OutputFormat format, int& status) {
    if (arguments.size() != 2)
        throw UsageError(
            text("команде cell нужны два параметра: что надо изменить и что недопустимо ухудшается"));
    const int improving = resolveParameter(arguments[0]);
    const int worsening = resolveParameter(arguments[1]);
    const DataSets& sets = dataSets();
    const data::Consultation consultation =
        data::consultationOf(sets.parameterList, sets.matrix, sets.principles, improving, worsening);
    const std::string note = emptyPairNote(improving, worsening, consultation.cell);
    if (!note.empty()) {
        status = 1;
        return emptyCellAnswer(format, parameter(improving), parameter(worsening), consultation.cell, note);
    }
    return cellAnswer(format, parameter(improving), parameter(worsening), consultation);
}

struct Pair {
    int improving = 0;
    int worsening = 0;
};

std::string rankCommand(const std::vector<std::string>& arguments, OutputFormat format) {
    if (arguments.empty())
        throw UsageError(text("команде rank нужна хотя бы одна пара, например 1:3"));
    std::vector<Pair> pairs;
    for (const std::string& argument : arguments) {
        const std::size_t colon = argument.find(':');
        if (colon == std::string::npos || colon == 0 || colon + 1 == argument.size() ||
            argument.find(':', colon + 1) != std::string::npos)
            throw UsageError(text("пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не ") +
                             quoted(argument));
        const Pair pair{resolveParameter(argument.substr(0, colon)),
                        resolveParameter(argument.substr(colon + 1))};
        if (std::any_of(pairs.begin(), pairs.end(), [&](const Pair& other) {
                return other.improving == pair.improving && other.worsening == pair.worsening;
            }))
            throw UsageError(text("пара ") + std::to_string(pair.improving) + ":" +
                             std::to_string(pair.worsening) + text(" указана дважды"));
        pairs.push_back(pair);
    }
    const DataSets& sets = dataSets();
    for (const Pair& pair : pairs) {
        const std::string note = emptyPairNote(pair.improving, pair.worsening,
                                               data::cellText(sets.matrix, pair.improving, pair.worsening));
        if (!note.empty())
            throw NoAnswer(note);
    }
    return rankAnswer(format,
                      data::summarizeCollection(sets.parameterList, sets.matrix, sets.principles, pairs));
}

// The parameters whose names hold every word; all of them when no word is given.
std::vector<int> parametersMatching(const std::vector<std::string>& arguments) {
    std::string query;
    for (const std::string& argument : arguments)
        query += argument + " ";
    const std::vector<std::string> words = data::searchWords(query);
    if (!arguments.empty() && words.empty())
        throw UsageError(text("в ") + quoted(query.substr(0, query.size() - 1)) +
                         text(" нет слов для поиска"));
    std::vector<int> found;
    for (int number = 1; number <= data::kParameterCount; ++number)
        if (data::matchesAllWords(parameter(number).name, words))
            found.push_back(number);
    return found;
}

std::string noParameterNote(const std::vector<std::string>& arguments) {
    std::string words;
    for (const std::string& argument : arguments)
        words += (words.empty() ? "" : " ") + argument;
    return text("Ни один параметр не подходит к словам: ") + words + ".";
}

std::string paramsCommand(const std::vector<std::string>& arguments, OutputFormat format, int& status) {
    std::vector<NamedParameter> found;
    for (int number : parametersMatching(arguments))
        found.push_back(parameter(number));
    if (found.empty())
        status = 1;
    return parametersAnswer(format, found, noParameterNote(arguments));
}

DescribedParameter described(int number) {
    DescribedParameter result{parameter(number), cp1251::fromUtf8(data::definition(number)), {}, {}};
    for (const data::Confusion& confusion : data::confusions(number))
        result.confusions.push_back(
            {parameter(confusion.parameter), cp1251::fromUtf8(confusion.explanation)});
    for (const data::Utf8& phrasing : data::phrasings(number))
        result.phrasings.push_back(cp1251::fromUtf8(phrasing));
    return result;
}

// params --describe: one parameter by its number, or those whose names hold every word.
std::string describeCommand(const std::vector<std::string>& arguments, OutputFormat format, int& status) {
    std::vector<int> numbers;
    if (arguments.size() == 1 && !hasLetters(arguments[0]))
        numbers.push_back(resolveParameter(arguments[0]));
    else
        numbers = parametersMatching(arguments);
    std::vector<DescribedParameter> found;
    for (int number : numbers)
        found.push_back(described(number));
    if (found.empty())
        status = 1;
    return describedParametersAnswer(format, found, noParameterNote(arguments));
}

std::string principleCommand(const std::vector<std::string>& arguments, OutputFormat format,
                             bool withExamples) {
    if (arguments.size() != 1)
        throw UsageError(text("команде principle нужен один номер принципа от 1 до 40"));
    const int number = numberIn(arguments[0], data::kPrincipleCount);
    if (number == 0)
        throw UsageError(text("номер принципа должен быть от 1 до 40: ") + quoted(arguments[0]));
    const std::vector<std::string> lines = data::principleLines(dataSets().principles, {number});
    if (!withExamples)
        return principleAnswer(format, lines);
    std::vector<std::string> examples;
    for (const data::Utf8& example : data::examples(number))
        examples.push_back(cp1251::fromUtf8(example));
    return principleAnswer(format, lines, &examples);
}

OutputFormat formatNamed(const std::string& name) {
    if (name == "text")
        return OutputFormat::Text;
    if (name == "markdown")
        return OutputFormat::Markdown;
    if (name == "json")
        return OutputFormat::Json;
    throw UsageError(text("неизвестный формат ") + quoted(name) + text(": нужен text, markdown или json"));
}

bool isOption(const std::string& argument) {
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

CommandResult utf8Result(int status, const std::string& out, const std::string& err) {
    return {status, cp1251::toUtf8(out), cp1251::toUtf8(err)};
}

// The toolkit's options that take the next argument as their value; three of them also
// take it after "=", the way the toolkit reads them.
const char* const kToolkitOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual",
};
const char* const kToolkitOptionsWithJoinedValue[] = {"style", "stylesheet", "qmljsdebugger"};
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

template <std::size_t N> bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* option) { return name == option; });
}

} // namespace

CommandResult runCommand(const std::vector<std::string>& utf8Arguments) {
    std::vector<std::string> arguments;
    for (const std::string& argument : utf8Arguments)
        arguments.push_back(cp1251::fromUtf8(argument));
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h")
            return utf8Result(0, text(kHelp), std::string());
        if (argument == "--version")
            return utf8Result(0, "tarvosk " TARVOSK_VERSION "\n", std::string());
    }
    try {
        OutputFormat format = OutputFormat::Text;
        bool describe = false, withExamples = false;
        std::vector<std::string> positional;
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--format") {
                if (i + 1 == arguments.size())
                    throw UsageError(text("после --format нужен формат: text, markdown или json"));
                format = formatNamed(arguments[++i]);
            } else if (argument.rfind("--format=", 0) == 0) {
                format = formatNamed(argument.substr(9));
            } else if (argument == "--describe") {
                describe = true;
            } else if (argument == "--examples") {
                withExamples = true;
            } else if (isOption(argument)) {
                throw UsageError(text("неизвестный параметр ") + quoted(argument));
            } else {
                positional.push_back(argument);
            }
        }
        if (positional.empty())
            throw UsageError(text("не указана команда"));
        const std::string command = positional.front();
        positional.erase(positional.begin());
        if (describe && command != "params")
            throw UsageError(text("--describe относится только к команде params"));
        if (withExamples && command != "principle")
            throw UsageError(text("--examples относится только к команде principle"));
        int status = 0;
        std::string out;
        if (command == "cell")
            out = cellCommand(positional, format, status);
        else if (command == "rank")
            out = rankCommand(positional, format);
        else if (command == "params")
            out = describe ? describeCommand(positional, format, status)
                           : paramsCommand(positional, format, status);
        else if (command == "principle")
            out = principleCommand(positional, format, withExamples);
        else
            throw UsageError(text("неизвестная команда ") + quoted(command));
        return utf8Result(status, out, std::string());
    } catch (const UsageError& error) {
        return utf8Result(2, std::string(),
                          "tarvosk: " + std::string(error.what()) + "\n" + text(kUsage) + "\n");
    } catch (const NoAnswer& answer) {
        return utf8Result(1, std::string(), "tarvosk: " + std::string(answer.what()) + "\n");
    }
}

bool onlyToolkitOptions(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        if (name.size() < 2 || name[0] != '-')
            return false;
        // The toolkit reads "--style" as "-style".
        name.erase(0, name.rfind("--", 0) == 0 ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string::npos) {
            if (!isOneOf(name.substr(0, equals), kToolkitOptionsWithJoinedValue))
                return false;
        } else if (isOneOf(name, kToolkitOptionsWithValue)) {
            if (++i == arguments.size())
                return false;
        } else if (!isOneOf(name, kToolkitFlags)) {
            return false;
        }
    }
    return true;
}

std::optional<int> answerCommandLine(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || onlyToolkitOptions(arguments))
        return std::nullopt;
    const CommandResult result = runCommand(arguments);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    std::fflush(stdout);
    return result.status;
}

std::string noDisplayMessage(const std::string& tried) {
    return "tarvosk: не удалось подключиться к дисплею (" + tried +
           "): запустите программу в графическом сеансе или укажите дисплей, например DISPLAY=:0 tarvosk; "
           "команды (tarvosk --help) работают и без дисплея\n";
}
