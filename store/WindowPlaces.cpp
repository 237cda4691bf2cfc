// A further window's place and size, and the size of its text, kept between sessions.
#include "store/WindowPlaces.h"

#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "store/ProgramFiles.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

namespace windowplaces {

namespace {

// Far more than a line of four numbers, far less than anything worth reading.
constexpr std::size_t kFileCapacity = 256;
// Bounds a position on both sides of zero and a size from above.
constexpr int kLargest = 100000;

} // namespace

// The last " %c" catches anything after the fourth number. "10 20 640 480" with a line break fills
// four fields, as the blank before %c swallows the break; "10 20 640 480 5" and "10 20 640 480.5"
// fill five and are refused, and "10 20 640" fills three.
std::optional<FormPlacement> parse(const std::string& bytes) {
    FormPlacement placement;
    char rest = 0;
    const int fields = std::sscanf(bytes.c_str(), "%d %d %d %d %c", &placement.left, &placement.top,
                                   &placement.clientWidth, &placement.clientHeight, &rest);
    const auto inRange = [](int v, int least) { return v >= least && v <= kLargest; };
    // A left or top may be negative, as on a screen to the left of the main one, but a width or
    // height must be at least 1.
    if (fields != 4 || !inRange(placement.left, -kLargest) || !inRange(placement.top, -kLargest) ||
        !inRange(placement.clientWidth, 1) || !inRange(placement.clientHeight, 1))
        return std::nullopt;
    return placement;
}

std::string format(const FormPlacement& p) {
    return std::to_string(p.left) + " " + std::to_string(p.top) + " " + std::to_string(p.clientWidth) + " " +
           std::to_string(p.clientHeight) + "\n";
}

namespace {

// An unknown folder and a failed read both give nullopt, so read and readWidth treat them alike;
// an empty file still gives text, which the parsers then refuse.
std::optional<std::string> fileText(const char* fileName) {
    const std::string path = programfiles::userFile(fileName);
    if (path.empty())
        return std::nullopt;
    const textfile::ReadResult read = textfile::readBoundedFile(path, {kFileCapacity, false, false});
    if (read.status != textfile::ReadStatus::Ok)
        return std::nullopt;
    return read.bytes;
}

// The folder is made first because on a first run it may not exist yet. An EFileError from either
// step ends here, so callers never learn that the text was not kept.
void write(const char* fileName, const std::string& text) {
    const std::string path = programfiles::userFile(fileName);
    if (path.empty())
        return;
    try {
        userfiles::makeFolder(programfiles::userFolder());
        userfiles::writeAtomically(path, text);
    } catch (const EFileError&) {
    }
}

} // namespace

std::optional<FormPlacement> read(const char* fileName) {
    const std::optional<std::string> text = fileText(fileName);
    return text ? parse(*text) : std::nullopt;
}

void keep(const char* fileName, const FormPlacement& placement) {
    write(fileName, format(placement));
}

// The same test of the tail as in parse: "240" and a line break fill one field and give 240, while
// "240 px" fills two and gives nullopt.
std::optional<int> parseWidth(const std::string& bytes) {
    int width = 0;
    char rest = 0;
    if (std::sscanf(bytes.c_str(), "%d %c", &width, &rest) != 1 || width < 1 || width > kLargest)
        return std::nullopt;
    return width;
}

std::optional<int> readWidth(const char* fileName) {
    const std::optional<std::string> text = fileText(fileName);
    return text ? parseWidth(*text) : std::nullopt;
}

void keepWidth(const char* fileName, int width) {
    write(fileName, std::to_string(width) + "\n");
}

} // namespace windowplaces

namespace windowzoom {

namespace {

// Room for every further window's line many times over.
constexpr std::size_t kFileCapacity = 4096;
constexpr std::size_t kLongestName = 64;

// With only ASCII letters and digits in a name, no blank or line break can get into a line and
// split it wrongly when it is read back.
bool isName(std::string_view name) {
    return !name.empty() && name.size() <= kLongestName && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    });
}

// A whole number held to the range, however many digits it has; nullopt for anything else.
std::optional<int> heldNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    // Checked after the sign is taken off, so a lone "-" is refused here, while "-5" passes and is
    // held to kLeast below.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (negative)
        return kLeast;
    // Leading zeros do not count towards the length: "000150" has three digits that matter and
    // gives 150. More than four such digits mean at least 10000, well above kLargest, and
    // returning early keeps the loop below from overflowing an int. A text of zeros alone has
    // none, gives 0 and is raised to kLeast.
    const std::size_t first = std::min(text.find_first_not_of('0'), text.size());
    if (text.size() - first > 4)
        return kLargest;
    int value = 0;
    for (const char c : text)
        value = value * 10 + (c - '0');
    return std::clamp(value, kLeast, kLargest);
}

// The name is a view into the text that was parsed, so that text must outlive the Line.
struct Line {
    std::string_view name;
    int percent;
};

// "Name number", blanks around and between; nullopt for a line of any other form.
std::optional<Line> parseLine(std::string_view line) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    // The ends are already trimmed, so a blank found here has something on both sides. In
    // "ReferenceForm 150 x" the rest is "150 x", which heldNumber refuses.
    const std::size_t gap = line.find_first_of(" \t");
    if (gap == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = line.substr(0, gap);
    std::string_view number = line.substr(gap);
    while (!number.empty() && blank(number.front()))
        number.remove_prefix(1);
    const std::optional<int> percent = heldNumber(number);
    if (!isName(name) || !percent)
        return std::nullopt;
    return Line{name, *percent};
}

std::vector<Line> parseLines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        if (const std::optional<Line> line = parseLine(bytes.substr(0, end)))
            lines.push_back(*line);
        // The last line may lack its line break; then end is already the full size and the min
        // keeps remove_prefix from stepping past the end.
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return lines;
}

std::string fileText() {
    const std::string path = programfiles::userFile(programfiles::kWindowZoom);
    if (path.empty())
        return std::string();
    textfile::ReadResult read = textfile::readBoundedFile(path, {kFileCapacity, false, false});
    return read.status == textfile::ReadStatus::Ok ? std::move(read.bytes) : std::string();
}

} // namespace

// The loop runs to the end, so of several lines for one window the last counts, the same choice
// withZoom makes.
int parse(const std::string& bytes, const std::string& window) {
    int percent = kNormal;
    for (const Line& line : parseLines(bytes))
        if (line.name == window)
            percent = line.percent;
    return percent;
}

// The text is built anew from the lines that parse, with this window's line put last. "A 120", "B
// 150", "A 200" with B set to 90 become "A 200", "B 90".
std::string withZoom(const std::string& bytes, const std::string& window, int percent) {
    std::string text;
    const std::vector<Line> lines = parseLines(bytes);
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        // Each other window once, as read: its last line.
        const auto sameName = [&](const Line& other) { return other.name == line->name; };
        // A window whose last line says kNormal vanishes altogether: its earlier lines fall to the
        // later one, and that one to the comparison with kNormal.
        if (line->name != window && line->percent != kNormal && std::none_of(line + 1, lines.end(), sameName))
            text += std::string(line->name) + " " + std::to_string(line->percent) + "\n";
    }
    // Held to the range before the comparison, so that what is written is what parse would give
    // back.
    percent = std::clamp(percent, kLeast, kLargest);
    if (isName(window) && percent != kNormal)
        text += window + " " + std::to_string(percent) + "\n";
    return text;
}

int read(const std::string& window) {
    return parse(fileText(), window);
}

void keep(const std::string& window, int percent) {
    const std::string path = programfiles::userFile(programfiles::kWindowZoom);
    if (path.empty())
        return;
    try {
        userfiles::makeFolder(programfiles::userFolder());
        // The whole file is rewritten from what it holds now, which is how the other windows'
        // lines survive; an absent file reads as empty and is started here.
        userfiles::writeAtomically(path, withZoom(fileText(), window, percent));
    } catch (const EFileError&) {
    }
}

} // namespace windowzoom
