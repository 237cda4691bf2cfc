// The reasons of system errors as the user reads them.
#include "text/Cp1251.h"
#include "text/SystemErrors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(SystemErrors, TheErrorsAUserMeetsHaveRussianReasons) {
    const struct {
        int error;
        const char* reason;
    } cases[] = {
        {EACCES, "нет доступа"},
        {EPERM, "нет доступа"},
        {ENOSPC, "нет места на диске"},
        {EROFS, "файловая система доступна только для чтения"},
        {ENAMETOOLONG, "слишком длинное имя"},
        {ENOENT, "нет такого файла или папки"},
        {EISDIR, "это папка"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(systemerrors::reasonUtf8(c.error), c.reason) << c.error;
        EXPECT_EQ(systemerrors::reason(c.error), cp1251::fromUtf8(c.reason)) << c.error;
    }
}

TEST(SystemErrors, AnUnknownErrorKeepsItsNumber) {
    EXPECT_EQ(systemerrors::reasonUtf8(4321), "системная ошибка 4321");
    EXPECT_EQ(systemerrors::reasonUtf8(-1), "системная ошибка -1");
}

// Whatever the locale, no reason falls back to the system's English, and each one holds in
// Windows-1251 and reads after a colon.
TEST(SystemErrors, NoReasonHasLatinLettersOrLosesACharacter) {
    for (int error = 0; error < 140; ++error) {
        const std::string utf8 = systemerrors::reasonUtf8(error);
        ASSERT_FALSE(utf8.empty()) << error;
        for (char c : utf8)
            EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) << error << ": " << utf8;
        EXPECT_EQ(cp1251::toUtf8(systemerrors::reason(error)), utf8) << error;
        EXPECT_EQ(systemerrors::reason(error).find('?'), std::string::npos) << error;
    }
}

} // namespace
