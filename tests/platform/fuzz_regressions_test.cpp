// Inputs the fuzz targets found faults with, kept as ordinary cases.
#include "platform/BoundedFile.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The byte-order mark chooses UTF-8 whatever follows it; the memo must still get valid
// UTF-8, with each byte that starts no sequence shown as U+FFFD.
TEST(FuzzRegressions, MalformedBytesAfterAByteOrderMarkBecomeReplacementCharacters) {
    const std::string bom = "\xEF\xBB\xBF";
    const std::string replacement = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"lone continuation byte", bom + "\xBB", replacement},
        {"sequence cut at the end", bom + "ok\xD0", "ok" + replacement},
        {"sequence cut by a line break", bom + "\xE2\x80\r\nx", replacement + replacement + "\nx"},
        {"surrogate", bom + "\xED\xA0\x80", replacement + replacement + replacement},
        {"Windows-1251 text", bom + "\xC7\xE0", replacement + replacement},
        {"valid text stays", bom + "Задача\r\n", "Задача\n"},
    };
    for (const auto& c : cases) {
        const std::string shown = textfile::displayText(c.bytes);
        EXPECT_TRUE(cp1251::isValidUtf8(shown)) << c.name;
        EXPECT_EQ(shown, c.shown) << c.name;
    }
}

} // namespace
