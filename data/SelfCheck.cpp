// Self-check on the training problems: reading the file of answers and judging a chosen pair.
#include "data/SelfCheck.h"

#include "data/DataSets.h"
#include "data/EmptyCell.h"
#include "data/Variants.h"
#include "text/Text.h"

#include <algorithm>
#include <array>

namespace data {
namespace {

using cp1251::literal;
using text::quoted;
using text::trimmed;

constexpr auto kProblemWord = literal("Задача");
constexpr std::size_t kMaxNumberDigits = 6; // longer numbers are out of range anyway

// The enumerator's value is also the index into Reader's m_fieldLines, so a new field needs a row
// in kFieldNames, a larger array there and a branch in readField.
enum class Field { Contradiction, Accepted, Principles, Solution, Note };

struct FieldName {
    Field field;
    std::string_view name;      // as the README gives it
    std::string_view lowerCase; // the same, as a teacher may type it
};

constexpr auto kContradictionField = literal("Противоречие"), kContradictionLower = literal("противоречие");
constexpr auto kAcceptedField = literal("Допустимо"), kAcceptedLower = literal("допустимо");
constexpr auto kPrinciplesField = literal("Принципы"), kPrinciplesLower = literal("принципы");
constexpr auto kSolutionField = literal("Решение"), kSolutionLower = literal("решение");
constexpr auto kNoteField = literal("Примечание"), kNoteLower = literal("примечание");

// A field name matches as a whole and in these two spellings; in another mix of cases the line is
// not taken for a field and goes on as ordinary text.
constexpr FieldName kFieldNames[] = {
    {Field::Contradiction, kContradictionField, kContradictionLower},
    {Field::Accepted, kAcceptedField, kAcceptedLower},
    {Field::Principles, kPrinciplesField, kPrinciplesLower},
    {Field::Solution, kSolutionField, kSolutionLower},
    {Field::Note, kNoteField, kNoteLower},
};

// The guillemets that quote the problem's words after a pair, in Windows-1251.
constexpr char kOpenQuote = cp1251::literal("«").bytes[0];
// Each guillemet is a single byte in Windows-1251, so the parsers below compare it with one char
// and step over it with an offset of 1.
constexpr char kCloseQuote = cp1251::literal("»").bytes[0];
// The field's name with its colon, in quotes, for the error messages. The capitalised spelling is
// used even where the file has the lower-case one.
std::string fieldLabel(Field field) {
    for (const FieldName& f : kFieldNames)
        if (f.field == field)
            return quoted(std::string(f.name) + ":");
    return {};
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a number, as written, and their value; a number too long for a value
// keeps -1, which no range admits.
struct Number {
    // A view into the text that takeNumber was given, valid as long as that text is. Messages
    // quote it, so the reader sees the number as typed, leading zeros included.
    std::string_view digits;
    int value = -1;
};

// Reads a number at the front of the text and removes it; none read leaves the digits empty.
Number takeNumber(std::string_view& text) {
    Number number;
    std::size_t length = 0;
    while (length < text.size() && isDigit(text[length]))
        ++length;
    number.digits = text.substr(0, length);
    // At most six digits are added up, so the value stays within 999999 and cannot overflow an
    // int: "0042" gives 42. "1234567" is still removed from the text, but its value stays -1, and
    // the caller's range check then reports it with its digits.
    if (length > 0 && length <= kMaxNumberDigits) {
        number.value = 0;
        for (char c : number.digits)
            number.value = number.value * 10 + (c - '0');
    }
    text.remove_prefix(length);
    return number;
}

// The first control character of a line: anything below a blank but the tab, and DEL.
std::optional<unsigned char> controlCharacter(std::string_view line) {
    for (char c : line) {
        // Without the cast, a Cyrillic byte such as 0xC0 would be negative where char is signed,
        // and would pass for a control character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7F)
            return byte;
    }
    return std::nullopt;
}

std::string hexCode(unsigned char byte) {
    const char* const digits = "0123456789ABCDEF";
    // The high four bits give the first digit and the low four the second: 0x1F becomes digits[1]
    // and digits[15], "0x1F".
    return std::string("0x") + digits[byte >> 4] + digits[byte & 0x0F];
}

// Reads the file line by line, building one problem at a time in m_problem and moving it to m_file
// when the next heading or the end of the text closes it. The first mistake stops the reading; the
// problems closed before it stay in the result beside the error. An object reads one text, since
// read() moves the result out.
class Reader {
public:
    SelfCheckFile read(std::string_view text) {
        const std::vector<std::string_view> lines = text::fileLines(text);
        for (std::size_t i = 0; i < lines.size() && !m_file.error; ++i)
            readLine(static_cast<int>(i) + 1, lines[i]);
        // The last problem has no heading after it, so it is closed, and checked for what it
        // lacks, here.
        if (!m_file.error)
            closeProblem();
        if (!m_file.error && m_file.problems.empty())
            fail(1, literal("в файле нет ни одной задачи; задача начинается строкой ") +
                        quoted(literal("Задача 1.")));
        return std::move(m_file);
    }

private:
    // The paragraph that a line without a heading or a field name continues. Nothing means that
    // the last field was one that ends with its own line, so such a line is a mistake.
    enum class Open { Nothing, Text, Solution, Note };

    void fail(int line, std::string what) {
        // The first error is kept and later ones are dropped, so a method may call fail() after
        // another one has already reported something.
        if (!m_file.error)
            m_file.error = SelfCheckError{line, std::move(what)};
    }

    void readLine(int lineNumber, std::string_view line) {
        const std::string_view content = trimmed(line);
        // The whole line is tested before blank and "#" lines are skipped, so a control character
        // in a comment line is a mistake too. The tab is allowed.
        if (const auto control = controlCharacter(line)) {
            // The problem before a new heading is whole, and it stays.
            if (startsProblem(content))
                closeProblem();
            return fail(lineNumber, literal("управляющий символ с кодом ") + hexCode(*control) +
                                        literal(": это не текстовый файл"));
        }
        // Skipped lines leave m_open as it is: a paragraph goes on after a blank line, and a "#"
        // line in its middle does not become part of it.
        if (content.empty() || content.front() == '#')
            return;
        if (readHeading(lineNumber, content) || m_file.error)
            return;
        // A line whose words before the first colon are exactly a field name is a field even in
        // the middle of a text, a solution or a note; it cannot be a continuation line.
        if (readField(lineNumber, content) || m_file.error)
            return;
        if (!m_inProblem)
            return fail(lineNumber,
                        literal("до первой задачи ожидается строка ") + quoted(literal("Задача 1.")));
        // The line is neither a heading nor a field, so it continues whichever paragraph is open.
        if (m_open == Open::Text)
            appendTo(m_problem.text, content);
        else if (m_open == Open::Solution)
            appendTo(m_problem.solution, content);
        else if (m_open == Open::Note)
            appendTo(m_problem.note, content);
        else
            fail(lineNumber, literal("строка не относится ни к одному полю: ожидается ") +
                                 fieldLabel(Field::Contradiction) + ", " + fieldLabel(Field::Accepted) +
                                 ", " + fieldLabel(Field::Principles) + ", " + fieldLabel(Field::Solution) +
                                 ", " + fieldLabel(Field::Note) + literal(" или ") +
                                 quoted(literal("Задача N.")));
    }

    static void appendTo(std::string& paragraph, std::string_view line) {
        // Lines are joined by one blank, so a paragraph wrapped over several lines in the file
        // becomes one line. An empty paragraph takes the line without a leading blank, as when the
        // field's own line held only its name.
        if (!paragraph.empty())
            paragraph += ' ';
        paragraph += line;
    }

    // "Задача" and a number start a problem; "Задача" that no number follows is an ordinary
    // word of the text.
    static bool startsProblem(std::string_view content) {
        if (content.substr(0, kProblemWord.size()) != kProblemWord)
            return false;
        const std::string_view rest = content.substr(kProblemWord.size());
        if (rest.empty() || !isBlank(rest.front()))
            return false;
        // A digit after the word is enough here; the period is readHeading's business. "Задача 12
        // решена" therefore counts as a heading and is then reported for its missing period, while
        // "Задача решена" is plain text.
        const std::string_view number = trimmed(rest);
        return !number.empty() && isDigit(number.front());
    }

    // "Задача N." starts a problem, and its text may follow on the same line.
    bool readHeading(int lineNumber, std::string_view content) {
        if (!startsProblem(content))
            return false;
        // From "Задача 12. Текст" this leaves "12. Текст"; takeNumber then removes "12", and the
        // period must be the very next character. True is returned for a faulty heading as well,
        // because the line has been dealt with.
        std::string_view rest = trimmed(content.substr(kProblemWord.size()));
        const Number number = takeNumber(rest);
        if (rest.empty() || rest.front() != '.') {
            fail(lineNumber, literal("после номера задачи нужна точка: ") +
                                 quoted(literal("Задача ") + std::string(number.digits) + "."));
            return true;
        }
        // A number of more than six digits has the value -1 and is rejected here as well.
        if (number.value < 1 || number.value > 9999) {
            fail(lineNumber, literal("номер задачи ") + std::string(number.digits) +
                                 literal(" вне пределов от 1 до 9999"));
            return true;
        }
        // The earlier problem is closed before the search for a duplicate number, so that it is in
        // m_file.problems and two neighbouring headings with one number are caught. A mistake in
        // the earlier problem is reported ahead of one in this heading.
        closeProblem();
        if (m_file.error)
            return true;
        for (const SelfCheckProblem& earlier : m_file.problems)
            if (earlier.number == number.value) {
                fail(lineNumber, literal("задача ") + std::to_string(number.value) +
                                     literal(" уже есть в строке ") + std::to_string(earlier.line));
                return true;
            }
        // m_problem may have been moved from by closeProblem, and it still holds the last
        // problem's data otherwise, so everything is set anew, with the field lines, before the
        // new problem is filled.
        m_problem = SelfCheckProblem{};
        m_problem.number = number.value;
        m_problem.line = lineNumber;
        m_fieldLines = {};
        m_inProblem = true;
        m_open = Open::Text;
        const std::string_view text = trimmed(rest.substr(1));
        if (!text.empty())
            m_problem.text = std::string(text);
        return true;
    }

    // True means that the line was a field, read or reported as faulty; false hands it back to
    // readLine as possible continuation text.
    bool readField(int lineNumber, std::string_view content) {
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos)
            return false;
        const std::string_view name = trimmed(content.substr(0, colon));
        const FieldName* found = nullptr;
        for (const FieldName& f : kFieldNames)
            if (name == f.name || name == f.lowerCase)
                found = &f;
        // A colon after any other words is ordinary punctuation, so a text may contain lines with
        // colons.
        if (found == nullptr)
            return false;
        if (!m_inProblem) {
            fail(lineNumber,
                 literal("поле ") + fieldLabel(found->field) + literal(" стоит до первой задачи"));
            return true;
        }
        int& seenAt = m_fieldLines[static_cast<std::size_t>(found->field)];
        // The accepted pairs may be spread over several lines; each other field may stand once in
        // a problem. The array holds 0 for a field not yet seen, which is safe to use as a mark
        // because line numbers start at 1.
        if (seenAt != 0 && found->field != Field::Accepted) {
            fail(lineNumber, literal("поле ") + fieldLabel(found->field) + literal(" уже есть в строке ") +
                                 std::to_string(seenAt));
            return true;
        }
        seenAt = lineNumber;
        const std::string_view value = trimmed(content.substr(colon + 1));
        // Each field ends the paragraph before it. Only the solution and the note open a new one
        // below; after the other three fields a line of free text is an error.
        m_open = Open::Nothing;
        switch (found->field) {
        case Field::Contradiction:
            readContradiction(lineNumber, value);
            break;
        case Field::Accepted:
            readAccepted(lineNumber, value);
            break;
        case Field::Principles:
            readPrinciples(lineNumber, value);
            break;
        case Field::Solution:
            m_open = Open::Solution;
            // The value may be empty here, with the paragraph starting on the next line. Whether
            // the solution got any text at all is checked in closeProblem; an empty note is
            // allowed.
            if (!value.empty())
                m_problem.solution = std::string(value);
            break;
        case Field::Note:
            m_open = Open::Note;
            if (!value.empty())
                m_problem.note = std::string(value);
            break;
        }
        return true;
    }

    // The problem's words after a pair: none, or two quotes «...» «...» parted by blanks.
    // False, with the mistake reported, for anything else.
    bool readWords(int lineNumber, std::string_view text, std::vector<std::string>& quotes) {
        std::string_view rest = trimmed(text);
        while (!rest.empty()) {
            // The first closing guillemet ends the quote, so quotes cannot be nested: in "«a «b»
            // c»" the first quote ends after b, and the rest, "c»", is reported because it does
            // not begin with an opening one.
            const std::size_t close = rest.find(kCloseQuote);
            if (rest.front() != kOpenQuote || close == std::string_view::npos) {
                fail(lineNumber, literal("после пары ожидаются слова условия в кавычках: ") +
                                     quoted(literal("что улучшают")) + " " +
                                     quoted(literal("что при этом ухудшается")));
                return false;
            }
            // The front is the opening guillemet, so close is at least 1 and close - 1 is the
            // length between the two: in "«вес»" close is 4 and three bytes are taken.
            quotes.push_back(normaliseParagraph(rest.substr(1, close - 1)));
            rest = trimmed(rest.substr(close + 1));
        }
        if (!quotes.empty() && quotes.size() != 2) {
            fail(lineNumber, literal("после пары нужны две цитаты из условия, а их ") +
                                 std::to_string(quotes.size()) +
                                 literal(": первая о том, что улучшают, вторая о том, что ухудшается"));
            return false;
        }
        // A quote of nothing but blanks has become empty in normaliseParagraph and is rejected
        // like "«»".
        for (const std::string& quote : quotes)
            if (quote.empty()) {
                fail(lineNumber, literal("цитата из условия пуста"));
                return false;
            }
        return true;
    }

    // "9 -> 15": the improving parameter, then the worsening one, and maybe the problem's
    // words for each side.
    std::optional<Contradiction> readPair(int lineNumber, std::string_view text) {
        // Without a quote find gives npos, which min turns into the text's size, so that the
        // substr below yields empty words instead of throwing. The words are checked before the
        // numbers, so their mistake is the one reported when both are wrong.
        const std::size_t quote = std::min(text.find(kOpenQuote), text.size());
        std::vector<std::string> quotes;
        if (!readWords(lineNumber, text.substr(quote), quotes))
            return std::nullopt;
        text = text.substr(0, quote);
        // The pair as typed, without its quotes, is kept for the messages, since takeNumber eats
        // up rest.
        const std::string written(trimmed(text));
        std::string_view rest = trimmed(text);
        const Number improving = takeNumber(rest);
        // For "9 -> 15" rest goes from " -> 15" to "-> 15", then to "15" after the arrow, and ends
        // empty. Blanks round the arrow are optional, so "9->15" reads the same; anything left
        // after the second number is a mistake.
        rest = trimmed(rest);
        const bool arrow = rest.substr(0, 2) == "->";
        if (arrow)
            rest = trimmed(rest.substr(2));
        const Number worsening = takeNumber(rest);
        if (improving.digits.empty() || !arrow || worsening.digits.empty() || !trimmed(rest).empty()) {
            fail(lineNumber, literal("ожидается пара номеров показателей вида ") + quoted("9 -> 15") +
                                 literal(", а написано ") + quoted(written));
            return std::nullopt;
        }
        for (const Number& n : {improving, worsening})
            if (!isParameterNumber(n.value)) {
                fail(lineNumber, literal("показателя ") + std::string(n.digits) +
                                     literal(" нет: номера показателей от 1 до 39"));
                return std::nullopt;
            }
        if (improving.value == worsening.value) {
            fail(lineNumber, literal("в паре ") + quoted(written) +
                                 literal(" показатель противоречит сам себе: нужны два разных"));
            return std::nullopt;
        }
        // The pair is compared with the expected one and with the accepted ones read so far. The
        // check runs for both fields, so a repeated pair is found whichever of the two comes first
        // in the file.
        const Contradiction pair{improving.value, worsening.value};
        const bool named =
            m_problem.expected == pair ||
            std::find(m_problem.accepted.begin(), m_problem.accepted.end(), pair) != m_problem.accepted.end();
        if (named) {
            fail(lineNumber, literal("пара ") + quoted(written) + literal(" в этой задаче уже названа"));
            return std::nullopt;
        }
        // Words are stored with their pair, and a pair is named once in a problem, so wordsFor has
        // no more than one entry to find for it.
        if (!quotes.empty())
            m_problem.words.push_back({pair, quotes[0], quotes[1]});
        return pair;
    }

    void readContradiction(int lineNumber, std::string_view value) {
        if (const auto pair = readPair(lineNumber, value))
            m_problem.expected = *pair;
    }

    // The end of the pair at the front: the first ";" outside the quotes, or the end.
    static std::size_t pairEnd(std::string_view value) {
        // A ";" within a quote belongs to the problem's words: "9 -> 15 «a; b» «c»; 9 -> 14" is
        // split after the second quote. If a quote is not closed, the pair runs to the end of the
        // value and readWords reports it.
        bool inQuote = false;
        for (std::size_t i = 0; i < value.size(); ++i) {
            if (value[i] == kOpenQuote)
                inQuote = true;
            else if (value[i] == kCloseQuote)
                inQuote = false;
            else if (value[i] == ';' && !inQuote)
                return i;
        }
        return value.size();
    }

    // One pair or several, parted by ";"; the field may come again.
    void readAccepted(int lineNumber, std::string_view value) {
        while (!m_file.error) {
            // For "9 -> 15; 9 -> 14" end is 7; the pair and its ";" are removed and the second
            // pass reads the rest. A ";" at the very end leaves an empty value for one more pass,
            // which readPair reports, as it does a field with no pair at all.
            const std::size_t end = pairEnd(value);
            if (const auto pair = readPair(lineNumber, value.substr(0, end)))
                m_problem.accepted.push_back(*pair);
            if (end == value.size())
                break;
            value.remove_prefix(end + 1);
        }
    }

    // Numbers parted by commas or blanks: "19, 14, 15".
    void readPrinciples(int lineNumber, std::string_view value) {
        const std::string written(value);
        std::string_view rest = value;
        for (;;) {
            // Any run of commas and blanks counts as one separator, so "19 14" and "19,, 14" both
            // read as two numbers.
            while (!rest.empty() && (isBlank(rest.front()) || rest.front() == ','))
                rest.remove_prefix(1);
            if (rest.empty())
                break;
            const Number number = takeNumber(rest);
            // A number must be followed by a separator or the end: "19a" and "19;14" are rejected
            // rather than read as 19.
            if (number.digits.empty() || (!rest.empty() && !isBlank(rest.front()) && rest.front() != ',')) {
                fail(lineNumber, literal("ожидаются номера принципов через запятую, например ") +
                                     quoted("19, 14, 15") + literal(", а написано ") + quoted(written));
                return;
            }
            if (!isPrincipleNumber(number.value)) {
                fail(lineNumber, literal("принципа ") + std::string(number.digits) +
                                     literal(" нет: номера принципов от 1 до 40"));
                return;
            }
            if (std::find(m_problem.principles.begin(), m_problem.principles.end(), number.value) !=
                m_problem.principles.end()) {
                fail(lineNumber,
                     literal("принцип ") + std::string(number.digits) + literal(" назван дважды"));
                return;
            }
            m_problem.principles.push_back(number.value);
        }
        // Reached with no number when the value is empty or holds nothing but commas and blanks.
        if (m_problem.principles.empty())
            fail(lineNumber, literal("после ") + fieldLabel(Field::Principles) +
                                 literal(" нужен хотя бы один номер принципа"));
    }

    // A problem ends at the next heading or at the end of the file; what it lacks is
    // reported at its heading.
    void closeProblem() {
        // Nothing is open before the first heading, so the calls made there have no effect.
        if (!m_inProblem)
            return;
        m_inProblem = false;
        const std::string which = literal("в задаче ") + std::to_string(m_problem.number) + " ";
        if (m_problem.text.empty())
            return fail(m_problem.line,
                        which + literal("нет текста условия после ") + quoted(literal("Задача N.")));
        // The accepted pairs and the note are optional; these three fields must be present. The
        // lines in m_fieldLines tell whether a field stood in the file, which the empty solution
        // text alone could not: its name may stand there with nothing after it.
        for (Field field : {Field::Contradiction, Field::Principles, Field::Solution})
            if (m_fieldLines[static_cast<std::size_t>(field)] == 0)
                return fail(m_problem.line, which + literal("нет поля ") + fieldLabel(field));
        if (m_problem.solution.empty())
            return fail(m_problem.line,
                        which + literal("нет текста решения после ") + fieldLabel(Field::Solution));
        // The paragraphs were joined from trimmed lines, but runs of blanks and tabs inside a line
        // are still there and are reduced to one blank here.
        m_problem.text = normaliseParagraph(m_problem.text);
        m_problem.solution = normaliseParagraph(m_problem.solution);
        m_problem.note = normaliseParagraph(m_problem.note);
        m_file.problems.push_back(std::move(m_problem));
    }

    SelfCheckFile m_file;
    // The problem being read; it counts only while m_inProblem is true, and closeProblem moves its
    // contents away.
    SelfCheckProblem m_problem;
    bool m_inProblem = false;
    Open m_open = Open::Nothing;
    std::array<int, 5> m_fieldLines{}; // line of each field in this problem, 0 while it is missing
};

} // namespace

std::string selfCheckFileTooLargeMessage() {
    return literal("Файл ответов больше 1 МБ: такой файл не читается.");
}

std::string SelfCheckError::message() const {
    // The full stop is added here, so the texts passed to fail() go without one.
    return literal("Строка ") + std::to_string(line) + ": " + what + ".";
}

SelfCheckFile readSelfCheck(std::string_view text) {
    return Reader().read(text);
}

std::string normaliseParagraph(std::string_view text) {
    std::string out;
    bool pendingBlank = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // A blank is remembered and written only when another character follows, so leading
            // blanks vanish, trailing ones are not written, and a run becomes one: "  a \r\n b "
            // gives "a b".
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank)
            out += ' ';
        pendingBlank = false;
        out += c;
    }
    return out;
}

// The tests go from the best match to the weakest, and the first that holds decides. With 9 -> 15
// expected and 9 -> 14 accepted, 9 -> 14 is Accepted, 15 -> 9 Reversed, 9 -> 27 ImprovingRight, 12
// -> 15 WorseningRight and 3 -> 4 Wrong.
Verdict judge(const SelfCheckProblem& problem, Contradiction chosen) {
    if (chosen.improving == chosen.worsening)
        return Verdict::SameParameter;
    if (chosen == problem.expected)
        return Verdict::Expected;
    std::vector<Contradiction> formulations{problem.expected};
    formulations.insert(formulations.end(), problem.accepted.begin(), problem.accepted.end());
    const auto any = [&](auto&& test) { return std::any_of(formulations.begin(), formulations.end(), test); };
    if (any([&](const Contradiction& f) { return f == chosen; }))
        return Verdict::Accepted;
    // This comes before the one-sided tests, since a swapped pair may also share a side with
    // another formulation: with 9 -> 15 and 15 -> 14 in the problem, 15 -> 9 is Reversed, not
    // ImprovingRight.
    if (any([&](const Contradiction& f) { return f == Contradiction{chosen.worsening, chosen.improving}; }))
        return Verdict::Reversed;
    // The two sides may match different formulations: with 9 -> 15 and 12 -> 14, the choice 9 ->
    // 14 is not accepted, and this test, being the earlier, makes it ImprovingRight.
    if (any([&](const Contradiction& f) { return f.improving == chosen.improving; }))
        return Verdict::ImprovingRight;
    if (any([&](const Contradiction& f) { return f.worsening == chosen.worsening; }))
        return Verdict::WorseningRight;
    return Verdict::Wrong;
}

std::string verdictText(Verdict verdict) {
    switch (verdict) {
    case Verdict::Expected:
        return literal("Верно: это и есть техническое противоречие задачи.");
    case Verdict::Accepted:
        return literal("Верно: это тоже формулировка противоречия задачи, и ответ ее принимает.");
    case Verdict::ImprovingRight:
        return literal("Что надо изменить, выбрано верно, а ухудшается в этой задаче другое.");
    case Verdict::WorseningRight:
        return literal("Что ухудшается, выбрано верно, а изменить в этой задаче надо другое.");
    case Verdict::Reversed:
        return literal(
            "Показатели переставлены: то, что ухудшается, выбрано как то, что надо изменить, и наоборот.");
    case Verdict::Wrong:
        return literal("Это не противоречие этой задачи: перечитайте, что в ней надо улучшить и что при этом "
                       "ухудшается.");
    case Verdict::SameParameter:
        return literal("Один показатель с обеих сторон — это уже физическое противоречие, а не техническое: "
                       "для матрицы выберите два разных показателя.");
    }
    return {};
}

// The result points into problem.words, so it must not outlive the problem or a change of that
// vector. Null means that the file gives no words for the pair, which is allowed.
const PairWords* wordsFor(const SelfCheckProblem& problem, Contradiction pair) {
    for (const PairWords& words : problem.words)
        if (words.pair == pair)
            return &words;
    return nullptr;
}

namespace {

std::string parameterText(int number) {
    const LineVector& parameters = parameterListLines();
    // A number outside the list is shown bare instead of being used as an index; the list counts
    // from 0 and the parameters from 1.
    if (number < 1 || number > parameters.Count())
        return std::to_string(number);
    return std::to_string(number) + ". " + std::string(parameterName(parameters[number - 1]));
}

// The expected pair first, then the accepted ones, as the file gives them.
std::vector<Contradiction> formulationsOf(const SelfCheckProblem& problem) {
    std::vector<Contradiction> formulations{problem.expected};
    formulations.insert(formulations.end(), problem.accepted.begin(), problem.accepted.end());
    return formulations;
}

// The first formulation that the test picks out, with words if the file gives them.
template <class Test> const PairWords* firstWords(const SelfCheckProblem& problem, Test&& test) {
    // A matching pair without words does not end the search, so the words may come from a later
    // accepted pair when the expected one has none. The pointer leads into the problem, not into
    // the temporary vector of pairs, so it stays valid after the return.
    for (const Contradiction& pair : formulationsOf(problem))
        if (test(pair))
            if (const PairWords* words = wordsFor(problem, pair))
                return words;
    return nullptr;
}

// Why the verdict: the problem's words for the sides, and for another formulation the main one.
std::vector<std::string> reasons(const SelfCheckProblem& problem, Contradiction chosen, Verdict verdict) {
    std::vector<std::string> lines;
    const auto both = [&](const PairWords& words) {
        lines.push_back(literal("В условии: ") + quoted(words.improving) + literal(" — но ") +
                        quoted(words.worsening) + ".");
    };
    switch (verdict) {
    case Verdict::Expected:
        if (const PairWords* words = wordsFor(problem, chosen))
            both(*words);
        break;
    case Verdict::Accepted:
        if (const PairWords* words = wordsFor(problem, chosen))
            both(*words);
        lines.push_back(literal("Главная формулировка задачи: ") + pairText(problem.expected) + ".");
        break;
    case Verdict::Reversed:
        if (const PairWords* words =
                firstWords(problem, [&](Contradiction f) { return f.improving == chosen.worsening; }))
            lines.push_back(literal("Улучшить здесь хотят то, о чем сказано: ") + quoted(words->improving) +
                            literal("; а ухудшается при этом: ") + quoted(words->worsening) + ".");
        break;
    case Verdict::ImprovingRight:
        if (const PairWords* words =
                firstWords(problem, [&](Contradiction f) { return f.improving == chosen.improving; }))
            lines.push_back(literal("Улучшить здесь хотят то, о чем сказано: ") + quoted(words->improving) +
                            literal(". А что ухудшается, перечитайте: ") + quoted(words->worsening) + ".");
        break;
    case Verdict::WorseningRight:
        if (const PairWords* words =
                firstWords(problem, [&](Contradiction f) { return f.worsening == chosen.worsening; }))
            lines.push_back(literal("Ухудшается здесь то, о чем сказано: ") + quoted(words->worsening) +
                            literal(". А что надо изменить, перечитайте: ") + quoted(words->improving) + ".");
        break;
    // Neither side of the choice has a match to explain, so the verdict's own sentence stands
    // alone.
    case Verdict::Wrong:
    case Verdict::SameParameter:
        break;
    }
    return lines;
}

} // namespace

std::string pairText(Contradiction pair) {
    // The two arguments are strings, so this calls the overload for two texts and not itself.
    return pairText(parameterText(pair.improving), parameterText(pair.worsening));
}

std::vector<std::string> checkReport(const SelfCheckProblem& problem, Contradiction chosen) {
    const Verdict verdict = judge(problem, chosen);
    std::vector<std::string> lines{verdictText(verdict)};
    // One parameter on both sides is no pair for the matrix, so the report ends with the verdict.
    if (verdict == Verdict::SameParameter)
        return lines;
    for (std::string& line : reasons(problem, chosen, verdict))
        lines.push_back(std::move(line));
    lines.emplace_back();
    // The problem's principles are passed along so that each recommended principle comes back
    // marked as used in the solution or not.
    const std::vector<RecommendedPrinciple> recommended =
        recommendedPrinciples(matrixLines(), chosen, problem.principles);
    if (recommended.empty()) {
        lines.push_back(noPrinciplesSentence(pairText(chosen)) + ".");
        // Parameters of a moving and of a stationary object are never one object's contradiction.
        if (emptyCellReason(chosen.improving, chosen.worsening, "0") == EmptyCellReason::MovingAndStationary)
            lines.push_back(emptyCellExplanation(EmptyCellReason::MovingAndStationary));
        if (isRight(verdict)) {
            // The list is only tested for being empty, so no solution principles are passed. The
            // ending that points to the main formulation needs both a chosen pair that differs
            // from it and a main pair whose cell has something to offer; otherwise the advice
            // leads outside the matrix.
            const bool mainHasCell = !recommendedPrinciples(matrixLines(), problem.expected, {}).empty();
            lines.push_back(
                literal("Формулировка верна; чтобы получить подсказку матрицы, сформулируйте то же "
                        "противоречие через соседние показатели") +
                (chosen != problem.expected && mainHasCell
                     ? std::string(literal(", как в главной формулировке выше."))
                     : std::string(literal(", а если и там пусто, ищите решение вне матрицы."))));
        }
        return lines;
    }
    lines.push_back(literal("Матрица рекомендует для пары ") + pairText(chosen) + ":");
    if (const std::string note = variantNote(chosen.improving, chosen.worsening); !note.empty())
        lines.push_back(note + ".");
    bool anyUsed = false;
    for (const RecommendedPrinciple& principle : recommended) {
        // The principles are asked for one at a time, so that the mark about the solution lands
        // directly under the principle it belongs to.
        for (const std::string& line : principleLines(principlesLines(), {principle.number}))
            lines.push_back(line);
        if (principle.inSolution)
            lines.push_back(literal("     (этот принцип применен в известном решении)"));
        anyUsed = anyUsed || principle.inSolution;
    }
    if (!anyUsed) {
        lines.emplace_back();
        lines.push_back(literal("Ни один из них в известном решении не применен."));
    }
    return lines;
}

std::vector<std::string> solutionReport(const SelfCheckProblem& problem) {
    std::vector<std::string> lines{literal("Противоречие задачи: ") + pairText(problem.expected) + "."};
    if (!problem.accepted.empty()) {
        lines.push_back(literal("Принимаются и другие формулировки:"));
        for (const Contradiction& pair : problem.accepted)
            lines.push_back("   " + pairText(pair) + ".");
    }
    // str() makes both branches a std::string, which gives the conditional operator one type for
    // literals of different lengths.
    std::string principles = problem.principles.size() == 1 ? literal("Принцип решения: ").str()
                                                            : literal("Принципы решения: ").str();
    for (std::size_t i = 0; i < problem.principles.size(); ++i) {
        const int number = problem.principles[i];
        principles += (i > 0 ? "; " : "") + std::to_string(number) + ". " + principleNameOf(number);
    }
    lines.push_back(principles + ".");
    const std::vector<RecommendedPrinciple> cell =
        recommendedPrinciples(matrixLines(), problem.expected, problem.principles);
    // used holds the principles of the cell that the solution applies, in the cell's order. If the
    // cell had 3, 19 and 14 and the solution 19, 14 and 15, used would be 19 and 14; 15 is outside
    // the cell and appears only in the line of solution principles above.
    std::vector<int> all, used;
    for (const RecommendedPrinciple& principle : cell) {
        all.push_back(principle.number);
        if (principle.inSolution)
            used.push_back(principle.number);
    }
    // Three cases: the cell is empty, it has principles but the solution uses none of them, or it
    // shares some with the solution. The empty case must come first, because used is empty then
    // too.
    if (all.empty())
        lines.push_back(noPrinciplesSentence(pairNumbers(problem.expected)) + ".");
    else if (used.empty())
        lines.push_back(literal("Клетка этой пары: ") + numbersText(all) +
                        (all.size() == 1 ? literal("; этот принцип в решении не применен").str()
                                         : literal("; ни один из них в решении не применен").str()) +
                        literal(", решение лежит вне клетки."));
    else
        lines.push_back(literal("Клетка этой пары: ") + numbersText(all) + literal("; из них в решении ") +
                        (used.size() == 1 ? literal("применен ").str() : literal("применены ").str()) +
                        numbersText(used) + ".");
    if (const std::string variants = variantNote(problem.expected.improving, problem.expected.worsening);
        !variants.empty())
        lines.push_back(variants + ".");
    if (!problem.note.empty())
        lines.push_back(literal("Примечание: ") + problem.note);
    lines.emplace_back();
    lines.push_back(literal("Решение: ") + problem.solution);
    return lines;
}

bool SelfCheckScore::counts(int problemNumber) const {
    return std::find(m_tried.begin(), m_tried.end(), problemNumber) != m_tried.end();
}

void SelfCheckScore::checked(int problemNumber, Verdict verdict) {
    // Choosing one parameter twice does not use up the first try. Any later check of a counted
    // problem changes nothing: Wrong and then Expected for problem 4 leaves it tried but not
    // solved.
    if (verdict == Verdict::SameParameter || counts(problemNumber))
        return;
    m_tried.push_back(problemNumber);
    // m_solved rises only together with a new entry in m_tried, so it does not exceed the number
    // of problems tried.
    m_solved += isRight(verdict) ? 1 : 0;
}

void SelfCheckScore::solutionShown(int problemNumber) {
    // A problem whose solution is shown before any check counts as tried and unsolved, and a right
    // answer given afterwards no longer adds to the score. After a check the call has no effect,
    // so a solved problem stays solved.
    if (!counts(problemNumber))
        m_tried.push_back(problemNumber);
}

std::string SelfCheckScore::text() const {
    return literal("Решено с первой попытки: ") + std::to_string(m_solved) + literal(" из ") +
           std::to_string(tried());
}

} // namespace data
