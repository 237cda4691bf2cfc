// The command line: arguments, the four commands, and the way out to the terminal.
#include "cli/CommandLine.h"

#include "cli/CommandOutput.h"
#include "cli/MatrixAnswers.h"
#include "data/Collection.h"
#include "data/ConsultationRecord.h"
#include "data/DataSets.h"
#include "data/EmptyCell.h"
#include "data/MatrixFile.h"
#include "data/PairList.h"
#include "data/ParameterFinder.h"
#include "data/Reference.h"
#include "data/TextSearch.h"
#include "text/SystemErrors.h"
#include "text/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

using cp1251::literal;

// Text on its way to the terminal: program text, and among it the user's own words as they
// were written (UTF-8, or any bytes), which Windows-1251 may not hold. It becomes UTF-8 once,
// in the result of runCommand, as it leaves for stdout and stderr.
class Reply {
public:
    // Starts with no pieces, so its utf8() is empty; runCommand relies on this for the stderr text
    // of commands that write none.
    Reply() = default;
    // Left implicit so that strings and commands' answers turn into replies on their own. The
    // piece is marked as program text, so passing the user's UTF-8 here instead of to written()
    // would convert it a second time and garble it.
    Reply(std::string programText)
        : m_pieces{{std::move(programText), false}} {}
    // A literal needs its own constructor because C++ applies only one user-defined conversion
    // implicitly: literal to string to Reply would be two.
    template <std::size_t N>
    Reply(const cp1251::Literal<N>& programText)
        : Reply(programText.str()) {}

    // The user's words, kept byte for byte.
    static Reply written(std::string bytes) {
        Reply reply;
        reply.m_pieces.push_back({std::move(bytes), true});
        return reply;
    }

    // Pieces are appended, not merged, since neighbours may be in different encodings.
    Reply& operator+=(const Reply& more) {
        m_pieces.insert(m_pieces.end(), more.m_pieces.begin(), more.m_pieces.end());
        return *this;
    }
    // As a friend that takes Replies, it lets a literal or a string stand on either side of a
    // Reply in a chain of +.
    friend Reply operator+(Reply left, const Reply& right) { return left += right; }

    // Each piece is converted by its own mark: program text goes from Windows-1251 to UTF-8, the
    // user's bytes are copied as they are.
    std::string utf8() const {
        std::string out;
        for (const Piece& piece : m_pieces)
            out += piece.written ? piece.bytes : cp1251::toUtf8(piece.bytes);
        return out;
    }

private:
    struct Piece {
        std::string bytes;
        // True for bytes that leave unchanged, false for Windows-1251 text still to be converted.
        bool written;
    };
    std::vector<Piece> m_pieces;
};

// A question that cannot be asked; the message may echo the user's words.
struct UsageError {
    // Thrown from any depth of a command and caught in runCommand, which answers with status 2,
    // this message and the usage text.
    explicit UsageError(Reply text)
        : message(std::move(text)) {}
    Reply message;
};

// A valid question without an answer (exit status 1).
struct NoAnswer {
    // Also caught in runCommand, but the usage text is left out there, because the command itself
    // was well formed.
    explicit NoAnswer(Reply text)
        : message(std::move(text)) {}
    Reply message;
};

// An argument as the program reads it (Windows-1251) and as the user wrote it (UTF-8, or
// any bytes): what is echoed is the written form.
struct Argument {
    std::string text;
    std::string written;
};

// The braces matter: a braced list is evaluated from left to right, so the conversion reads the
// string before it is moved from.
Argument argument(std::string written) {
    return {cp1251::fromUtf8(written), std::move(written)};
}

// The written form for a one-line message: valid UTF-8, with line breaks, other control
// characters and bytes that are not UTF-8 shown as escapes ("\n", "\x07", "\xFF").
std::string visible(std::string_view written) {
    static const char* const kHex = "0123456789ABCDEF";
    // Two hexadecimal digits, the high half first: byte 0x1B gives 1 and B, hence \x1B.
    const auto escape = [](std::string& out, unsigned char byte) {
        out += "\\x";
        out += kHex[byte >> 4];
        out += kHex[byte & 0x0F];
    };
    std::string out;
    // The step is taken inside the loop, as one character may cover one to four bytes.
    for (std::size_t i = 0; i < written.size();) {
        const auto byte = static_cast<unsigned char>(written[i]);
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            out += byte == '\n' ? "\\n" : byte == '\r' ? "\\r" : "\\t";
            ++i;
        } else if (byte < 0x20 || byte == 0x7F) {
            escape(out, byte);
            ++i;
        } else {
            // The length is taken from the lead byte alone: 0xD0 starts two bytes, 0xE2 three. A
            // stray continuation byte such as 0x85 is also given two here and is then turned down
            // by the validity check.
            const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            const std::string_view sequence = written.substr(i, length);
            // At the end of the text substr may return fewer bytes than asked for, so the size
            // test makes a sequence that was cut short invalid.
            const bool valid = sequence.size() == length && cp1251::isValidUtf8(sequence);
            // A C1 control (U+0080 .. U+009F) is as invisible as a C0 one.
            const bool control =
                valid && length == 2 && byte == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
            if (!valid || control) {
                // For a C1 control the second byte is its code, so C2 85 is shown as \x85 and both
                // bytes are passed over. An invalid sequence loses only its first byte, so that a
                // valid character right after it is still recognised.
                escape(out, valid ? static_cast<unsigned char>(sequence[1]) : byte);
                i += valid ? length : 1;
                continue;
            }
            out += sequence;
            i += length;
        }
    }
    return out;
}

// The user's words in a one-line message, as written.
Reply shown(std::string_view written) {
    // Escaping comes first and the result is marked as written, so it is valid UTF-8 and passes
    // through Reply::utf8 untouched.
    return Reply::written(visible(written));
}

// «what», the user's words quoted as Russian text quotes them, as written.
Reply quoted(std::string_view written) {
    return literal("«") + shown(written) + literal("»");
}

// Echoes the written form, because the converted text may have lost characters that Windows-1251
// does not hold.
Reply quoted(const Argument& what) {
    return quoted(what.written);
}

// Appended by runCommand to every usage error. Nothing ties it to the parser, so a new command or
// option has to be added here by hand as well as in the help.
constexpr auto kUsage = literal(
    "Использование: tarvosk [--help | --version | --reference | --self-check | --collection | "
    "cell ПОКАЗАТЕЛЬ ПОКАЗАТЕЛЬ | rank ПАРА... | rank - | "
    "rank --collection | params [--describe] [СЛОВО...] | principle [НОМЕР [--examples]] | separation] "
    "[--format text|markdown|json] [--matrix ФАЙЛ]");

// Held in Windows-1251 like the other program text and turned into UTF-8 when runCommand returns
// it. The commands, the option names and the statuses 1 and 2 described here have to agree with
// what runCommand does.
constexpr auto kHelp =
    literal("tarvosk — консультант ТРИЗ: разрешение технических противоречий по матрице.\n"
            "(TRIZ consultant: resolves technical contradictions with the 39 by 39 matrix.)\n"
            "\n"
            "Без аргументов открывается окно программы; стандартные ключи Qt (-platform, -display,\n"
            "-style, -reverse ...) действуют как в любой программе на Qt. С командой программа отвечает\n"
            "в терминале и не открывает окна.\n"
            "\n"
            "Открыть окно программы и поверх него:\n"
            "  --reference             справочник (F2)\n"
            "  --self-check            самопроверку (Ctrl+T)\n"
            "  --collection            подборку противоречий (Ctrl+K)\n"
            "\n"
            "Команды:\n"
            "  cell ПОКАЗАТЕЛЬ ПОКАЗАТЕЛЬ\n"
            "                          клетка матрицы: что надо изменить, что недопустимо ухудшается,\n"
            "                          номера рекомендуемых принципов и полный текст каждого; затем\n"
            "                          обратное противоречие (те же показатели в обратном порядке);\n"
            "                          для пустой клетки — почему она пуста; для клетки, которую\n"
            "                          копии таблицы читают по-разному, — их разночтения\n"
            "  rank ПАРА...            принципы нескольких противоречий, по рангу: сначала те, что\n"
            "                          рекомендуют больше пар, затем по среднему месту в клетках,\n"
            "                          затем по номеру; пара записывается как 1:3\n"
            "  rank -                  то же для пар со стандартного ввода: по паре «1 3» или «1:3»\n"
            "                          в строке, «#» начинает комментарий, пустые строки пропускаются\n"
            "  rank --collection       то же для подборки противоречий, собранной в окне программы\n"
            "  params [СЛОВО...]       39 показателей или те, в названии которых есть каждое слово\n"
            "  params --describe [НОМЕР | СЛОВО...]\n"
            "                          что означает показатель, с чем его путают и как о нем говорят\n"
            "                          в задачах; без аргументов — все 39\n"
            "  principle               номера и названия 40 принципов\n"
            "  principle НОМЕР         полный текст принципа 1...40\n"
            "  principle НОМЕР --examples\n"
            "                          полный текст принципа и примеры его применения\n"
            "  separation              физическое противоречие и принципы разделения: в пространстве,\n"
            "                          во времени, в структуре, по условию; разбор задачи\n"
            "  --help                  эта справка\n"
            "  --version               версия программы\n"
            "\n"
            "  --format text|markdown|json  вид ответа (по умолчанию text); вывод в UTF-8\n"
            "  --matrix ФАЙЛ           команды cell и rank отвечают по матрице из файла: 39 строк по\n"
            "                          39 клеток через табуляцию, клетка — 0 или номера принципов через\n"
            "                          «-»; на диагонали 0; разночтения копий тогда не приводятся.\n"
            "                          Окно программы всегда пользуется своей матрицей\n"
            "\n"
            "Показатель задается номером 1...39 или словами из его названия в любой их форме или\n"
            "началом слова, без учета регистра, «ё» равно «е» («надежный» — 27, «темп» — 17,\n"
            "«потерь энергии» — 22). Слова, подходящие к нескольким показателям, не принимаются:\n"
            "программа называет подходящие; для слов, не подходящих ни к одному, — самые близкие.\n"
            "\n"
            "Коды возврата: 0 — ответ дан; 1 — ответа нет (пустая клетка, показатель против самого\n"
            "себя, params не нашла ни одного показателя, подборка пуста); 2 — неверная команда,\n"
            "аргумент (в том числе слова, которые в cell и rank не называют ни одного показателя),\n"
            "строка ввода или файл матрицы; 3 — ответ не записан (диск полон, вывод закрыт).\n"
            "\n"
            "Примеры:\n"
            "  tarvosk cell 1 3\n"
            "  tarvosk cell вес\\ подв прочн --format markdown\n"
            "  tarvosk rank 1:3 1:14 1:27 --format json\n"
            "  tarvosk params потер энерг\n"
            "  tarvosk principle 35\n"
            "  tarvosk params --describe надежн\n"
            "  tarvosk principle 1 --examples\n"
            "  printf '1 3\\n14 27\\n' | tarvosk rank -\n"
            "  tarvosk separation --format markdown\n"
            "\n"
            "Подробнее: man tarvosk\n");

NamedParameter parameter(int number) {
    return {number, std::string(data::parameterName(data::parameterListLines()[number - 1]))};
}

// Decides whether an argument is read as a number or as words: one word character other than a
// digit is enough for words. "27" has none, and neither has an empty argument.
bool hasLetters(const std::string& argument) {
    return std::any_of(argument.begin(), argument.end(),
                       [](char c) { return data::isWordCharacter(c) && !(c >= '0' && c <= '9'); });
}

// A number of 1 ... `last` written in decimal digits alone, or 0.
int numberIn(const std::string& argument, int last) {
    // At most three digits keep std::stoi from overflowing and still admit leading zeros: "027" is
    // read as 27, "0027" is refused. The digit test also rules out signs and blanks, which
    // std::stoi would accept.
    if (argument.empty() || argument.size() > 3 ||
        !std::all_of(argument.begin(), argument.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = std::stoi(argument);
    // Zero can stand for failure because the valid numbers start at 1; "0" itself gives the same
    // result.
    return number >= 1 && number <= last ? number : 0;
}

// The closest names for words that match none, after the lead; empty when none is close.
std::string suggestion(const std::string& words, std::string_view lead) {
    // The lead is added only when there is something to lead to, so callers can append the result
    // without a test of their own.
    const std::string text = data::suggestionText(data::closestParameters(words));
    return text.empty() ? std::string() : std::string(lead) + text;
}

// A parameter by its number or by words of its name, in any of their forms.
int resolveParameter(const Argument& argument) {
    // An argument without letters is never searched for as words, so "40" gets the message about
    // the range and not a list of similar names. An empty argument takes this path too and is
    // refused.
    if (!hasLetters(argument.text)) {
        const int number = numberIn(argument.text, data::kParameterCount);
        if (number == 0)
            throw UsageError(literal("номер показателя должен быть от 1 до 39: ") + quoted(argument));
        return number;
    }
    // Only a single match is accepted. Several are listed in the error, parted by "; ", so that
    // the user can pick a number and the program does not choose for them.
    const std::vector<int> found = data::parametersNamed(argument.text);
    if (found.empty())
        throw UsageError(literal("ни один показатель не подходит к ") + quoted(argument) +
                         suggestion(argument.text, ". "));
    if (found.size() > 1) {
        std::string candidates;
        for (int number : found)
            candidates +=
                (candidates.empty() ? "" : "; ") + std::to_string(number) + ". " + parameter(number).name;
        throw UsageError(quoted(argument) + literal(" подходит к нескольким показателям: ") + candidates);
    }
    return found.front();
}

// The 40 principles' names, from the principles text.
const std::vector<std::string>& principleNames() {
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid. Element 0 is the name of principle 1.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int number = 1; number <= data::kPrincipleCount; ++number)
            result.push_back(data::principleNameOf(number));
        return result;
    }();
    return names;
}

// The matrix a command answers from: the program's own, or the one the user gave with --matrix.
struct MatrixInUse {
    // Not owned. It points at the program's own matrix by default, or at the one loaded by
    // runCommand, which has to outlive every use of this struct.
    const data::LineVector* lines = &data::matrixLines();
    bool own = true; // the notes on other copies' readings are about the program's own matrix
};

// Why the matrix gives nothing for the pair, or the empty text when it gives principles.
std::string emptyPairNote(data::Contradiction pair, const MatrixInUse& matrix) {
    // The cell is read from the matrix in use, so the same pair may be filled in the user's file
    // and empty in the program's own table. The returned note is Windows-1251 text without a line
    // break.
    const std::string cell = data::cellText(*matrix.lines, pair.improving, pair.worsening);
    const data::EmptyCellReason reason = data::emptyCellReason(pair.improving, pair.worsening, cell);
    if (reason == data::EmptyCellReason::Filled)
        return std::string();
    std::string note = literal("Пара ") + data::pairNumbers(pair) + ". " + data::emptyCellExplanation(reason);
    // A parameter set against itself is no matter for the matrix, so the note sends the reader to
    // the command about separation principles.
    if (reason == data::EmptyCellReason::SameParameter)
        note += literal(" Подробнее: tarvosk separation.");
    return note;
}

// One direction of a contradiction, gathered for the reverse part of the answer to cell. The order
// of the two numbers matters: swapping them reads another cell.
CellSide cellSide(const MatrixInUse& matrix, int improving, int worsening) {
    // Starts without principles and without a note; both are filled in below from the cell text
    // read here.
    CellSide side{parameter(improving),
                  parameter(worsening),
                  data::cellText(*matrix.lines, improving, worsening),
                  {},
                  {}};
    for (int number : data::cellPrinciples(side.cell))
        // A cell names at most five: each read from its own lines, not all 40 names made.
        side.principles.push_back({number, data::principleNameOf(number)});
    // Asked for filled cells too, so here the Filled reason also reaches emptyCellExplanation,
    // unlike in emptyPairNote.
    side.emptyNote = data::emptyCellExplanation(data::emptyCellReason(improving, worsening, side.cell));
    return side;
}

// Each command answers in program text; runCommand turns its answer into UTF-8.
std::string cellCommand(const std::vector<Argument>& arguments, OutputFormat format,
                        const MatrixInUse& matrix, int& status) {
    // Checked before either argument is resolved, so a wrong count is reported first, whatever the
    // words are. The status is changed only for an empty cell; the caller sets it to 0 beforehand.
    if (arguments.size() != 2)
        throw UsageError(
            literal("команде cell нужны два показателя: что надо изменить и что недопустимо ухудшается"));
    // Resolved in the order given, so when both arguments are wrong the message is about the
    // first.
    const int improving = resolveParameter(arguments[0]);
    const int worsening = resolveParameter(arguments[1]);
    // The consultation is made for empty cells as well, because the cell text it holds is used in
    // the answer about an empty cell.
    data::Consultation consultation = data::consultationOf(data::parameterListLines(), *matrix.lines,
                                                           data::principlesLines(), improving, worsening);
    CellExtras extras;
    // The differing readings describe the program's own table. With the user's file no JSON
    // variants are gathered, and the note that came with the consultation is removed.
    if (matrix.own)
        extras.variantsJson = jsonVariants(improving, worsening);
    else
        consultation.variantNote.clear();
    // A pair of equal numbers is its own reverse, so the extras stay empty and the same cell is
    // not shown twice.
    if (improving != worsening) {
        const CellSide reverse = cellSide(matrix, worsening, improving);
        extras.reverse = reverseText(format, reverse, matrix.own);
        extras.reverseJson = jsonReverse(reverse, matrix.own);
    }
    // An empty cell is answered on stdout with status 1, not thrown as NoAnswer: the chosen format
    // is kept and the reverse contradiction, which may well be filled, is still printed.
    const std::string note = emptyPairNote({improving, worsening}, matrix);
    if (!note.empty()) {
        status = 1;
        return emptyCellAnswer(format, parameter(improving), parameter(worsening), consultation.cell, note,
                               extras);
    }
    return cellAnswer(format, parameter(improving), parameter(worsening), consultation, extras);
}

// The written argument's part before or after its colon.
Argument pairSide(const Argument& argument, bool improving) {
    // Each form is split at its own colon, since the offsets differ: in «вес:темп» the colon is at
    // byte 3 in Windows-1251 and at byte 6 in UTF-8. The caller has already made sure that the
    // converted text has exactly one colon, with something on both sides.
    const auto side = [improving](const std::string& both) {
        const std::size_t colon = both.find(':');
        return improving ? both.substr(0, colon) : both.substr(colon + 1);
    };
    return {side(argument.text), side(argument.written)};
}

// Where the pairs of a ranking come from.
enum class PairSource { Arguments, StandardInput, Collection };

// The pairs keep the order of the arguments. The first bad one ends the command, and nothing is
// ranked.
std::vector<data::Contradiction> pairsOfArguments(const std::vector<Argument>& arguments) {
    if (arguments.empty())
        throw UsageError(literal("команде rank нужна хотя бы одна пара, например 1:3"));
    std::vector<data::Contradiction> pairs;
    for (const Argument& argument : arguments) {
        const std::string& text = argument.text;
        const std::size_t colon = text.find(':');
        // Refuses a missing colon, an empty left side, an empty right side and a second colon. In
        // "1:" the colon is at 1 and the size is 2, so nothing follows it; in "1:3" the size is 3
        // and the pair passes.
        if (colon == std::string::npos || colon == 0 || colon + 1 == text.size() ||
            text.find(':', colon + 1) != std::string::npos)
            throw UsageError(literal("пара записывается как ИЗМЕНИТЬ:УХУДШАЕТСЯ, например 1:3, а не ") +
                             quoted(argument));
        // The braces evaluate the left side first, so an error in what is to be improved is
        // reported before one in what gets worse.
        const data::Contradiction pair{resolveParameter(pairSide(argument, true)),
                                       resolveParameter(pairSide(argument, false))};
        // Compared after resolving, so a pair given once by numbers and once by words is found to
        // be the same. Its message prints the numbers, which both spellings share.
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end())
            throw UsageError(literal("пара ") + std::to_string(pair.improving) + ":" +
                             std::to_string(pair.worsening) + literal(" указана дважды"));
        pairs.push_back(pair);
    }
    return pairs;
}

// The pairs of standard input; `lines` gets the line of each, for the messages.
std::vector<data::Contradiction> pairsOfInput(const CommandSources& sources, std::vector<int>& lines) {
    // Without a reader the input counts as empty and ends in the message that there are no pairs.
    const std::string input = sources.standardInput ? sources.standardInput() : std::string();
    // Tested before conversion and parsing, so that a huge input costs no more than its reading.
    if (input.size() > kInputLimit)
        throw UsageError(literal("стандартный ввод: больше 1 МБ, это не список пар"));
    std::vector<data::ListedPair> listed;
    try {
        // The list is parsed as Windows-1251, like the arguments, and the parser's error text is
        // joined to the message as program text.
        listed = data::readPairList(cp1251::fromUtf8(input));
    } catch (const data::PairListError& error) {
        throw UsageError(literal("стандартный ввод, ") + std::string(error.what()));
    }
    // Reached by an empty input, and by one in which the parser found no pair and no error.
    if (listed.empty())
        throw UsageError(
            literal("стандартный ввод: нет ни одной пары; пара записывается как «1 3» или «1:3»"));
    std::vector<data::Contradiction> pairs;
    for (const data::ListedPair& given : listed) {
        const data::Contradiction pair{given.improving, given.worsening};
        // The position of the earlier pair is also the index of its line number, which lets the
        // message name both lines.
        const auto same = std::find(pairs.begin(), pairs.end(), pair);
        if (same != pairs.end())
            throw UsageError(literal("стандартный ввод, строка ") + std::to_string(given.line) +
                             literal(": пара ") + std::to_string(pair.improving) + ":" +
                             std::to_string(pair.worsening) + literal(" уже указана в строке ") +
                             std::to_string(lines[std::size_t(same - pairs.begin())]));
        pairs.push_back(pair);
        // Pushed together with its pair: the two vectors must stay equally long and in the same
        // order, here and in rankCommand.
        lines.push_back(given.line);
    }
    return pairs;
}

// The pairs of the user's collection, read as it stands: the window keeps it, this only reads it.
std::vector<data::Contradiction> pairsOfCollection(const CommandSources& sources) {
    // No folder, no file and an empty collection all give status 1, because the command was valid
    // and there is just nothing to rank.
    if (sources.collectionFile.empty())
        throw NoAnswer(literal("папка данных пользователя неизвестна (не задан HOME), подборки нет"));
    std::ifstream file(sources.collectionFile, std::ios::binary);
    if (!file)
        throw NoAnswer(literal("подборка пуста: противоречия собирают в окне программы"));
    // One byte more than the limit is asked for: if it arrives the file is too large, and this is
    // known without reading the rest.
    std::string bytes(kInputLimit + 1, '\0');
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    // A file shorter than the buffer ends the read early, which is the usual case; gcount gives
    // the bytes that really came, and the zero filling after them is cut off.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // Content over the limit is not parsed at all. It is given a problem by hand, so that the next
    // test treats it like a damaged file.
    const data::ParsedCollection parsed =
        bytes.size() > kInputLimit ? data::ParsedCollection{{}, data::StoredProblem::TooManyPairs, 0, {}}
                                   : data::parseCollection(bytes);
    // The kind of problem is not told apart here, and the file is left as it is; the message sends
    // the user to the window, which deals with it.
    if (parsed.problem != data::StoredProblem::None)
        throw NoAnswer(
            literal("файл подборки ") + quoted(sources.collectionFile) +
            literal(" поврежден или не распознан; откройте подборку в окне программы: оно отложит файл в "
                    "сторону и начнет подборку заново"));
    // The file was understood but holds no pairs, so the answer is the same as when there is no
    // file.
    if (parsed.collection.empty())
        throw NoAnswer(literal("подборка пуста: противоречия собирают в окне программы"));
    return parsed.collection.pairs();
}

std::string rankCommand(const std::vector<Argument>& arguments, OutputFormat format, PairSource source,
                        const CommandSources& sources, const MatrixInUse& matrix) {
    // Pairs from two sources are refused, not merged. The messages are made strings because
    // literals of different lengths are different types, which the conditional operator could not
    // bring together.
    if (source != PairSource::Arguments && !arguments.empty())
        throw UsageError(source == PairSource::StandardInput
                             ? literal("rank - читает пары со стандартного ввода, других пар не нужно").str()
                             : literal("rank --collection ранжирует подборку, других пар не нужно").str());
    // Filled only by pairsOfInput. Its being empty later means that the pairs did not come from
    // standard input and have no line to name.
    std::vector<int> lines;
    const std::vector<data::Contradiction> pairs =
        source == PairSource::Arguments       ? pairsOfArguments(arguments)
        : source == PairSource::StandardInput ? pairsOfInput(sources, lines)
                                              : pairsOfCollection(sources);
    // Every pair has to give principles. The first empty one ends the ranking with status 1, so no
    // partial ranking is printed as if it covered all the pairs.
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string note = emptyPairNote(pairs[i], matrix);
        if (!note.empty())
            throw NoAnswer(lines.empty() ? note
                                         : literal("стандартный ввод, строка ") + std::to_string(lines[i]) +
                                               ": " + note);
    }
    // The ranking uses the same matrix that the pairs were just checked against, the program's own
    // or the user's.
    return rankAnswer(format, data::summarizeCollection(data::parameterListLines(), *matrix.lines,
                                                        data::principlesLines(), pairs));
}

// The words of the arguments, as read and as written, each parted by one blank.
Argument joined(const std::vector<Argument>& arguments) {
    // Both forms are built side by side: the converted text for the search, the written one for
    // messages. "потер" and "энерг" become "потер энерг", with no blank in front.
    Argument words;
    for (const Argument& argument : arguments) {
        words.text += (words.text.empty() ? "" : " ") + argument.text;
        words.written += (words.written.empty() ? "" : " ") + argument.written;
    }
    return words;
}

// The parameters whose names hold every word, in any of its forms; all of them when no word is given.
std::vector<int> parametersMatching(const std::vector<Argument>& arguments) {
    const Argument query = joined(arguments);
    // No words means no restriction: the answer is 1 to 39 in order, which is how plain params
    // lists them all.
    if (arguments.empty()) {
        std::vector<int> all(data::kParameterCount);
        for (int number = 1; number <= data::kParameterCount; ++number)
            all[static_cast<std::size_t>(number - 1)] = number;
        return all;
    }
    // Arguments that hold no searchable word are a usage error. Otherwise they would look like a
    // search that found nothing.
    if (data::searchWords(query.text).empty())
        throw UsageError(literal("в ") + quoted(query) + literal(" нет слов для поиска"));
    return data::parametersNamed(query.text);
}

// What text and Markdown answer when no parameter is found (JSON answers an empty list).
Reply noParameterNote(const std::vector<Argument>& arguments) {
    // The words are shown with control characters escaped, so the note stays on one line. It goes
    // to stdout, while the suggestion goes to stderr.
    return literal("Ни один показатель не подходит к словам: ") + shown(joined(arguments).written) +
           literal(".\n");
}

// The line on stderr that names the closest parameters when none is found, or nothing.
std::string noParameterSuggestion(const std::vector<Argument>& arguments) {
    // The lead carries the program's name as other stderr messages do, and the line break is added
    // only when there is a suggestion.
    const std::string text = suggestion(joined(arguments).text, "tarvosk: ");
    return text.empty() ? text : text + "\n";
}

DescribedParameter described(int number) {
    // The confusions start empty and are filled below, where each number gets its name, so that
    // the output code needs no lookup.
    DescribedParameter result{parameter(number), data::definition(number), {}, data::phrasings(number)};
    for (const data::Confusion& confusion : data::confusions(number))
        result.confusions.push_back({parameter(confusion.parameter), confusion.explanation});
    return result;
}

// params, and with --describe what each parameter means: those whose names hold every word,
// or for --describe also one parameter by its number. None found is status 1, the closest
// names on stderr and a note in text and Markdown (JSON answers an empty list).
Reply paramsCommand(const std::vector<Argument>& arguments, OutputFormat format, bool describe, int& status,
                    Reply& err) {
    std::vector<int> numbers;
    // A lone number means a parameter only with --describe. Plain params searches for it as words,
    // and so does --describe when there are several arguments.
    if (describe && arguments.size() == 1 && !hasLetters(arguments[0].text))
        numbers.push_back(resolveParameter(arguments[0]));
    else
        numbers = parametersMatching(arguments);
    // Status 1 and the suggestion are set for every format. JSON then goes on with the empty list,
    // so that a program reading stdout still gets a document, while text and Markdown return the
    // note at once.
    if (numbers.empty()) {
        status = 1;
        err = noParameterSuggestion(arguments);
        if (format != OutputFormat::Json)
            return noParameterNote(arguments);
    }
    // Definitions, phrasings and confusions are gathered only when asked for; the plain list needs
    // just numbers and names.
    if (describe) {
        std::vector<DescribedParameter> found;
        for (int number : numbers)
            found.push_back(described(number));
        return describedParametersAnswer(format, found);
    }
    std::vector<NamedParameter> found;
    for (int number : numbers)
        found.push_back(parameter(number));
    return parametersAnswer(format, found);
}

std::string principleCommand(const std::vector<Argument>& arguments, OutputFormat format, bool withExamples) {
    // The list of names is given only without --examples. With that option and no number the next
    // test refuses the command, as examples belong to one principle.
    if (arguments.empty() && !withExamples)
        return principleListAnswer(format, principleNames());
    if (arguments.size() != 1)
        throw UsageError(literal("команде principle нужен один номер принципа от 1 до 40"));
    // Unlike a parameter, a principle is taken by number only: words give 0 here and are refused
    // just like 41.
    const int number = numberIn(arguments[0].text, data::kPrincipleCount);
    if (number == 0)
        throw UsageError(literal("номер принципа должен быть от 1 до 40: ") + quoted(arguments[0]));
    const std::vector<std::string> lines = data::principleLines(data::principlesLines(), {number});
    if (!withExamples)
        return principleAnswer(format, lines);
    return principleAnswer(format, lines, &data::examples(number));
}

// The names have to match exactly, letter case included: "JSON" is refused. The message echoes the
// name as it was written.
OutputFormat formatNamed(const Argument& name) {
    if (name.text == "text")
        return OutputFormat::Text;
    if (name.text == "markdown")
        return OutputFormat::Markdown;
    if (name.text == "json")
        return OutputFormat::Json;
    throw UsageError(literal("неизвестный формат ") + quoted(name) +
                     literal(": нужен text, markdown или json"));
}

bool isOption(const std::string& argument) {
    // A lone "-" is no option, as it stands for standard input. A dash followed by a digit is no
    // option either: "-5" stays an argument for the command to judge, while "-x" is reported as an
    // unknown option.
    return argument.size() > 1 && argument[0] == '-' && !(argument[1] >= '0' && argument[1] <= '9');
}

// The toolkit's options that take the next argument as their value; three of them also
// take it after "=", the way the toolkit reads them.
const char* const kToolkitOptionsWithValue[] = {
    "platform",    "platformpluginpath", "platformtheme", "plugin",  "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "session",       "display", "geometry",
    "style",       "stylesheet",         "name",          "title",   "visual",
};
// The names style and stylesheet are in both lists and so take their value either way;
// qmljsdebugger is accepted only with "=".
const char* const kToolkitOptionsWithJoinedValue[] = {"style", "stylesheet", "qmljsdebugger"};
// These take no value, so the argument after one of them is examined in its own right.
const char* const kToolkitFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// The size is deduced from the array, so a name can be added to a list without keeping a count.
// Comparing with a std::string compares the characters, not the pointers.
template <std::size_t N> bool isOneOf(const std::string& name, const char* const (&names)[N]) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* option) { return name == option; });
}

// The user's matrix file, checked; its path is the user's own bytes.
data::LineVector userMatrix(const std::string& path) {
    const Reply shownPath = quoted(path);
    // Cleared so that the reason in the messages below cannot be left over from an earlier call.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw UsageError(literal("не удалось открыть файл матрицы ") + shownPath + literal(": ") +
                         systemerrors::reason(errno));
    // A matrix file holds 1521 cells of at most 11 characters; anything far longer is not one.
    std::string bytes(kInputLimit + 1, '\0');
    file.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    // Only bad() marks a failed read. Reaching the end before the buffer is full sets the eof and
    // fail bits, which happens with every matrix file of ordinary size.
    if (file.bad())
        throw UsageError(literal("не удалось прочитать файл матрицы ") + shownPath + literal(": ") +
                         systemerrors::reason(errno));
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    // The buffer is one byte longer than the limit, so a full buffer means that the file is too
    // large.
    if (bytes.size() > kInputLimit)
        throw UsageError(literal("файл матрицы ") + shownPath + literal(" больше 1 МБ, это не матрица"));
    try {
        // The bytes are passed on without conversion from UTF-8, unlike the pairs of standard
        // input. The reader's error becomes a usage error, so a faulty file ends with status 2.
        return data::LineVector{data::readMatrixFile(bytes)};
    } catch (const data::MatrixFileError& error) {
        throw UsageError(literal("файл матрицы ") + shownPath + literal(", ") + std::string(error.what()));
    }
}

} // namespace

// Works from its arguments and sources to a result and writes to no stream itself; writeAnswer
// does the output. Both texts of the result are UTF-8.
CommandResult runCommand(const std::vector<std::string>& writtenArguments, const CommandSources& sources) {
    // A pass of its own before any parsing, so that help and version answer even beside a wrong
    // option or an unknown command. If both are given, the first one wins.
    for (const std::string& written : writtenArguments) {
        if (written == "--help" || written == "-h")
            return {0, cp1251::toUtf8(kHelp), std::string()};
        if (written == "--version")
            return {0, "tarvosk " TARVOSK_VERSION "\n", std::string()};
    }
    try {
        OutputFormat format = OutputFormat::Text;
        bool describe = false, withExamples = false, collection = false;
        // Optional, so that an empty path given as "--matrix=" is told apart from no option at
        // all: it is tried and reported as a file that does not open.
        std::optional<std::string> matrixPath; // as written
        std::vector<Argument> positional;
        // Options may stand before, between or after the command's words. When one with a value is
        // repeated, the last value holds.
        for (std::size_t i = 0; i < writtenArguments.size(); ++i) {
            const Argument given = argument(writtenArguments[i]);
            if (given.text == "--format") {
                // Tested before the step to the next argument, which would otherwise run past the
                // end.
                if (i + 1 == writtenArguments.size())
                    throw UsageError(literal("после --format нужен формат: text, markdown или json"));
                format = formatNamed(argument(writtenArguments[++i]));
            } else if (given.text.rfind("--format=", 0) == 0) {
                // "--format=" is 9 characters, all ASCII, so the same offset fits the written form
                // although it was the converted text that matched.
                format = formatNamed(argument(given.written.substr(9)));
            } else if (given.text == "--describe") {
                describe = true;
            } else if (given.text == "--examples") {
                withExamples = true;
            } else if (given.text == "--collection") {
                collection = true;
            } else if (given.text == "--matrix") {
                if (i + 1 == writtenArguments.size())
                    throw UsageError(literal("после --matrix нужен файл матрицы"));
                // The path is kept in its written bytes, because a file name passed through
                // Windows-1251 might no longer name the same file.
                matrixPath = writtenArguments[++i];
            } else if (given.text.rfind("--matrix=", 0) == 0) {
                // "--matrix=" is also 9 characters long; the rest is taken from the written form
                // to keep the path's own bytes.
                matrixPath = given.written.substr(9);
            } else if (given.text == "-") {
                positional.push_back(given);
            } else if (isOption(given.text)) {
                throw UsageError(literal("неизвестный ключ ") + quoted(given));
            } else {
                positional.push_back(given);
            }
        }
        // Reached, for example, by --format json with nothing else.
        if (positional.empty())
            throw UsageError(literal("не указана команда"));
        const Argument command = positional.front();
        // From here on positional holds only the command's own arguments.
        positional.erase(positional.begin());
        // An option that the command would not use is refused, so that the user does not take it
        // to have had an effect. These tests come before the command's name is checked, so an
        // unknown command with --describe gets this message.
        if (describe && command.text != "params")
            throw UsageError(literal("--describe относится только к команде params"));
        if (withExamples && command.text != "principle")
            throw UsageError(literal("--examples относится только к команде principle"));
        if (collection && command.text != "rank")
            throw UsageError(literal("--collection относится только к команде rank"));
        if (matrixPath && command.text != "cell" && command.text != "rank")
            throw UsageError(literal("--matrix относится только к командам cell и rank"));
        const auto isDash = [](const Argument& given) { return given.text == "-"; };
        // Only a dash directly after rank selects standard input. It is then removed, so that
        // rankCommand sees just the surplus arguments, which it refuses.
        const bool fromInput = command.text == "rank" && !positional.empty() && isDash(positional.front());
        if (fromInput)
            positional.erase(positional.begin());
        if (fromInput && collection)
            throw UsageError(literal("пары берутся либо со стандартного ввода, либо из подборки"));
        // Applies to every command, so a dash given to cell or principle is refused here too, as
        // is a second dash after rank.
        if (std::any_of(positional.begin(), positional.end(), isDash))
            throw UsageError(literal("«-» (пары со стандартного ввода) стоит сразу после rank"));
        // Declared outside the block below because matrix keeps a pointer into it; it has to live
        // until the command has run.
        std::optional<data::LineVector> usersMatrix;
        MatrixInUse matrix;
        if (matrixPath) {
            usersMatrix = userMatrix(*matrixPath);
            // The address is taken after the assignment, when the lines are in their final place.
            // False turns off the notes about other copies of the table.
            matrix = {&*usersMatrix, false};
        }
        // Passed by reference to cell and params, which may answer and still return 1. The other
        // commands either leave it at 0 or throw.
        int status = 0;
        Reply out, err;
        if (command.text == "cell")
            out = cellCommand(positional, format, matrix, status);
        else if (command.text == "rank")
            out = rankCommand(positional, format,
                              fromInput    ? PairSource::StandardInput
                              : collection ? PairSource::Collection
                                           : PairSource::Arguments,
                              sources, matrix);
        else if (command.text == "separation") {
            if (!positional.empty())
                throw UsageError(literal("команде separation не нужны аргументы"));
            out = separationAnswer(format, principleNames());
        } else if (command.text == "params")
            out = paramsCommand(positional, format, describe, status, err);
        else if (command.text == "principle")
            out = principleCommand(positional, format, withExamples);
        else
            throw UsageError(literal("неизвестная команда ") + quoted(command));
        // The one place where a command's answer becomes UTF-8; converting it earlier would have
        // it converted twice.
        return {status, out.utf8(), err.utf8()};
    } catch (const UsageError& error) {
        // Stdout stays empty, so a reader of the answer never gets an error message in its place.
        return {2, std::string(),
                (literal("tarvosk: ") + error.message + literal("\n") + kUsage + literal("\n")).utf8()};
    } catch (const NoAnswer& answer) {
        return {1, std::string(), (literal("tarvosk: ") + answer.message + literal("\n")).utf8()};
    }
}

// These open the window and are no commands, so onlyToolkitOptions lets them pass. The same
// --collection after the word rank is read by runCommand instead, because that word makes the line
// a command.
const FurtherWindowOption kFurtherWindowOptions[3] = {
    {"--reference", "reference"},
    {"--self-check", "SelfCheckItem"},
    {"--collection", "ShowCollectionItem"},
};

// True when every argument is meant for the window. One argument that is not sends the whole line
// to runCommand, which then answers it or reports the error.
bool onlyToolkitOptions(const std::vector<std::string>& arguments) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        // Compared whole, before the dashes are taken off, so these need both dashes:
        // "-collection" is not accepted as the window's option.
        if (std::any_of(std::begin(kFurtherWindowOptions), std::end(kFurtherWindowOptions),
                        [&](const FurtherWindowOption& further) { return name == further.option; }))
            continue;
        // A bare word such as "cell", a lone "-" and an empty argument all mean that this is no
        // plain window start.
        if (name.size() < 2 || name[0] != '-')
            return false;
        // The toolkit reads "--style" as "-style".
        name.erase(0, name.rfind("--", 0) == 0 ? 2 : 1);
        const std::size_t equals = name.find('=');
        if (equals != std::string::npos) {
            // The name before "=" has to be one that takes a joined value: "--style=fusion"
            // passes, while "--platform=xcb" does not and ends as an unknown option in runCommand.
            if (!isOneOf(name.substr(0, equals), kToolkitOptionsWithJoinedValue))
                return false;
        } else if (isOneOf(name, kToolkitOptionsWithValue)) {
            // Steps over the value without looking at it, so any word may follow. An option at the
            // very end without its value is left for runCommand to refuse.
            if (++i == arguments.size())
                return false;
        } else if (!isOneOf(name, kToolkitFlags)) {
            return false;
        }
    }
    return true;
}

std::optional<int> answerCommandLine(int argc, char** argv, const std::string& collectionFile) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // No value tells the caller to open the window; a number is the exit status of a command
    // already answered.
    if (arguments.empty() || onlyToolkitOptions(arguments))
        return std::nullopt;
    CommandSources sources;
    sources.collectionFile = collectionFile;
    // Called only for rank -, so no other command waits for input from the terminal.
    sources.standardInput = [] {
        std::string input;
        char buffer[65536];
        // Stops once the limit is passed, so an endless input is not gathered in memory. What was
        // read is then over the limit, and pairsOfInput refuses it by its size.
        while (input.size() <= kInputLimit) {
            const std::size_t read = std::fread(buffer, 1, sizeof buffer, stdin);
            input.append(buffer, read);
            // fread returns less than a full buffer only at the end of the input or on an error,
            // so there is nothing more to ask for.
            if (read < sizeof buffer)
                break;
        }
        return input;
    };
    const CommandResult result = runCommand(arguments, sources);
    return writeAnswer(result, stdout, stderr);
}

int writeAnswer(const CommandResult& result, std::FILE* out, std::FILE* err) {
    // The answer counts only once it is out: each write, the flush and the close are checked,
    // so that a full disk, a closed stream or a closed pipe is no silent success.
    errno = 0;
    bool written = std::fwrite(result.out.data(), 1, result.out.size(), out) == result.out.size();
    // The call stands on the left of && so that it is made even when the write has already failed;
    // the earlier failure is still kept.
    written = std::fflush(out) == 0 && written;
    // Closed only when something was to be written: then a late error of the file shows here.
    if (!result.out.empty())
        written = std::fclose(out) == 0 && written;
    // Saved before anything goes to stderr, since those writes may change errno.
    const int error = errno;
    // Written whether or not the answer got out, and after it, so messages follow the answer when
    // both streams share a terminal.
    std::fwrite(result.err.data(), 1, result.err.size(), err);
    if (written)
        return result.status;
    // If errno was never set there is no reason to give, and the general words for a write error
    // are used.
    const std::string line =
        cp1251::toUtf8(literal("tarvosk: ответ не записан в стандартный вывод: ") +
                       (error != 0 ? systemerrors::reason(error) : literal("ошибка записи").str()) + "\n");
    std::fwrite(line.data(), 1, line.size(), err);
    std::fflush(err);
    // Takes the place of the command's own status, even when that was 1 or 2, as the caller did
    // not receive the answer it describes.
    return kOutputLostStatus;
}

std::string noDisplayMessage(const std::string& tried) {
    // Plain UTF-8 from the start, unlike the literals above, so it must not be passed through
    // cp1251::toUtf8; the display tried is inserted unchanged.
    return "tarvosk: не удалось подключиться к дисплею (" + tried +
           "): запустите программу в графическом сеансе или укажите дисплей, например DISPLAY=:0 tarvosk; "
           "команды (tarvosk --help) работают и без дисплея\n";
}
