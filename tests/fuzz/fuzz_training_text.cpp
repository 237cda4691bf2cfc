// The bytes of tpz.txt, as the memo reads and shows them.
#include "platform/BoundedFile.h"
#include "text/Cp1251.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Each line break (CR LF, lone CR, lone LF) as one LF.
std::string withLfBreaks(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

bool hasNonAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

void checkDisplayText(std::string_view bytes) {
    const std::string shown = textfile::displayText(bytes);
    require(cp1251::isValidUtf8(shown), "the display text is valid UTF-8");
    require(shown.find('\r') == std::string::npos, "the display text has no CR");
    require(shown.find('\0') == std::string::npos, "the display text has no NUL");

    std::string_view cut = bytes.substr(0, bytes.find('\0'));
    const bool marked = cut.substr(0, 3) == "\xEF\xBB\xBF";
    if (marked)
        cut.remove_prefix(3);
    const std::string expected = withLfBreaks(cut);
    if (!marked && !(hasNonAscii(cut) && cp1251::isValidUtf8(cut))) {
        // Windows-1251 maps every byte to its own character: nothing is lost.
        require(cp1251::fromUtf8(shown) == expected, "Windows-1251 text is shown byte for byte");
    } else if (cp1251::isValidUtf8(cut)) {
        require(shown == expected, "UTF-8 text is shown as it is");
    }
}

// The memo's lines go to the widget as UTF-16 and come back: every byte must survive.
void checkRoundTrips(std::string_view bytes) {
    require(cp1251::fromUtf16(cp1251::toUtf16(bytes)) == bytes, "Windows-1251 survives UTF-16");
    require(cp1251::fromUtf8(cp1251::toUtf8(bytes)) == bytes, "Windows-1251 survives UTF-8");
    require(cp1251::fromUtf8(bytes).size() <= bytes.size(), "decoding UTF-8 never grows the text");
}

std::string g_dir;
std::string g_path;
int g_file = -1;

void removeFile() {
    if (g_file >= 0)
        ::close(g_file);
    ::unlink(g_path.c_str());
    ::rmdir(g_dir.c_str());
}

// A small capacity taken from the first byte, so that both sides of it are reached.
void checkRead(std::string_view bytes) {
    const std::size_t capacity = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]) & 0x3F;
    require(::ftruncate(g_file, 0) == 0, "the file can be emptied");
    require(::pwrite(g_file, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()),
            "the file can be written");
    const textfile::ReadResult result = textfile::readBoundedFile(g_path, capacity);
    if (bytes.size() <= capacity) {
        require(result.status == textfile::ReadStatus::Ok, "a file within the capacity is read");
        require(result.bytes == bytes, "a file is read whole");
    } else {
        require(result.status == textfile::ReadStatus::TooLarge, "a file over the capacity is refused");
        require(result.bytes.empty(), "a refused file gives no bytes");
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A file in memory when there is room for one: each input is written to it.
    const char* tmp = std::getenv("TMPDIR");
    const char* folder = tmp && *tmp ? tmp : ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(folder) + "/tarvosk-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, "a temporary folder can be made");
    g_dir = pattern;
    g_path = g_dir + "/tpz.txt";
    g_file = ::open(g_path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    require(g_file >= 0, "the temporary file can be made");
    std::atexit(removeFile);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkDisplayText(bytes);
    checkRoundTrips(bytes);
    checkRead(bytes);
    return 0;
}
