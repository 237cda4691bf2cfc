// A further window's place and size kept between sessions.
#include "store/WindowPlaces.h"

#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "store/ProgramFiles.h"

#include <cstdio>

namespace windowplaces {

namespace {

// Far more than a line of four numbers, far less than anything worth reading.
constexpr std::size_t kFileCapacity = 256;
constexpr int kLargest = 100000;

} // namespace

std::optional<FormPlacement> parse(const std::string& bytes) {
    FormPlacement placement;
    char rest = 0;
    const int fields = std::sscanf(bytes.c_str(), "%d %d %d %d %c", &placement.left, &placement.top,
                                   &placement.clientWidth, &placement.clientHeight, &rest);
    const auto inRange = [](int v, int least) { return v >= least && v <= kLargest; };
    if (fields != 4 || !inRange(placement.left, -kLargest) || !inRange(placement.top, -kLargest) ||
        !inRange(placement.clientWidth, 1) || !inRange(placement.clientHeight, 1))
        return std::nullopt;
    return placement;
}

std::string format(const FormPlacement& p) {
    return std::to_string(p.left) + " " + std::to_string(p.top) + " " + std::to_string(p.clientWidth) + " " +
           std::to_string(p.clientHeight) + "\n";
}

std::optional<FormPlacement> read(const char* fileName) {
    const std::string path = programfiles::userFile(fileName);
    if (path.empty())
        return std::nullopt;
    const textfile::ReadResult read = textfile::readBoundedFile(path, {kFileCapacity, false, false});
    if (read.status != textfile::ReadStatus::Ok)
        return std::nullopt;
    return parse(read.bytes);
}

void keep(const char* fileName, const FormPlacement& placement) {
    const std::string path = programfiles::userFile(fileName);
    if (path.empty())
        return;
    try {
        userfiles::makeFolder(programfiles::userFolder());
        userfiles::writeAtomically(path, format(placement));
    } catch (const EFileError&) {
    }
}

} // namespace windowplaces
