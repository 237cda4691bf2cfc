// Reading tpz.txt for the memo: which files are read, how far, and how their text is shown.
#include "platform/BoundedFile.h"

#include "support/ScratchDirectory.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

// Tests how files are read and prepared for the memo: readBoundedFile by its status and bytes,
// displayText by the UTF-8 it makes from raw bytes, and fitsMemo by its bounds on the number and
// length of lines. The fixture gives each test a scratch directory of its own, and path and write
// both default to tpz.txt, so a test names only its additional files. Special files and locks are
// made with POSIX and Linux calls.
class TrainingFile : public ::testing::Test {
protected:
    std::string path(const char* name = "tpz.txt") const { return m_dir.path() + "/" + name; }
    void write(const std::string& bytes, const char* name = "tpz.txt") const { m_dir.write(name, bytes); }

private:
    const ScratchDirectory m_dir;
};

// The shapes that once froze the memo for minutes, each at the capacity and one past it.
TEST(MemoCapacity, TakesEveryShapeUpToItsBoundsAndNoMore) {
    using textfile::kMemoLineCapacity;
    using textfile::kMemoLineLengthCapacity;
    // U+0301, two bytes in UTF-8. It counts as a character of its own although it is drawn on the
    // letter before it, so one letter and a full line's length of marks is one too many.
    const std::string combiningMark = "\xCC\x81";
    auto repeated = [](const std::string& piece, std::size_t times) {
        std::string text;
        text.reserve(piece.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    // A text has one line more than it has breaks, so kMemoLineCapacity - 1 breaks just fit and
    // one more does not. The letter with its no-break space is two characters, so half the length
    // capacity plus one such pair goes over by one or two.
    const struct {
        const char* name;
        std::string text; // UTF-8, LF between lines
        bool fits;
    } cases[] = {
        {"one line without breaks, at the line length", std::string(kMemoLineLengthCapacity, 'x'), true},
        {"one line without breaks, one character longer", std::string(kMemoLineLengthCapacity + 1, 'x'),
         false},
        {"Cyrillic counts characters, not bytes", repeated("Ж", kMemoLineLengthCapacity), true},
        {"combining marks, one character longer", "a" + repeated(combiningMark, kMemoLineLengthCapacity),
         false},
        {"words with no-break spaces", repeated("a\xC2\xA0", kMemoLineLengthCapacity / 2 + 1), false},
        {"the longest line last", "short\n" + std::string(kMemoLineLengthCapacity + 1, 'x'), false},
        {"LF, at the line count", std::string(kMemoLineCapacity - 1, '\n'), true},
        {"LF, one line more", std::string(kMemoLineCapacity, '\n'), false},
        {"\"a\" lines, one line more", repeated("a\n", kMemoLineCapacity), false},
        {"one-letter words on short lines", repeated(repeated("a ", 30) + "\n", kMemoLineCapacity - 1), true},
        {"empty", "", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textfile::fitsMemo(c.text), c.fits) << c.name;
}

TEST(DisplayText, ChoosesTheEncodingAndCutsAtNul) {
    // CR CR LF is a lone CR and then a CR LF, hence two breaks, and LF CR is two as well. In the
    // last row 0xD0 could open a UTF-8 pair, but 0xE5 cannot continue it, so the whole text is
    // taken as Windows-1251.
    const struct {
        const char* name;
        // The row with a NUL passes its length, 8, because a string made from the literal alone
        // would stop at the NUL. The byte-order mark before abc is a separate literal, as the hex
        // escape would otherwise take in the letters as further digits.
        std::string bytes;
        std::string shown; // UTF-8, LF between lines
    } cases[] = {
        {"CR LF", "a\r\nb", "a\nb"},
        {"LF", "a\nb\n", "a\nb\n"},
        {"CR", "a\rb", "a\nb"},
        {"CR CR LF", "a\r\r\nb", "a\n\nb"},
        {"LF CR", "a\n\rb", "a\n\nb"},
        {"NUL ends the text", std::string("ab\0cd\nef", 8), "ab"},
        {"empty", "", ""},
        {"Windows-1251", "\xCF\xF0\xE8\xEC\xE5\xF0", "Пример"},
        {"UTF-8", "Пример\n", "Пример\n"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBFПример", "Пример"},
        {"ASCII with byte-order mark",
         "\xEF\xBB\xBF"
         "abc",
         "abc"},
        {"Windows-1251 that happens to start like UTF-8", "\xD0\xE5\xF8\xE8", "Реши"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textfile::displayText(c.bytes), c.shown) << c.name;
}

TEST_F(TrainingFile, ARegularFileIsReadWhole) {
    // The CR LF must come back unchanged: line breaks are converted in displayText, not while
    // reading.
    write("first\r\nsecond");
    const textfile::ReadResult result = textfile::readBoundedFile(path());
    EXPECT_EQ(result.status, textfile::ReadStatus::Ok);
    EXPECT_EQ(result.bytes, "first\r\nsecond");
}

TEST_F(TrainingFile, AnEmptyFileIsReadAsAnEmptyText) {
    write("");
    const textfile::ReadResult result = textfile::readBoundedFile(path());
    // No bytes with status Ok tells an empty file from a missing or refused one, which may have no
    // bytes either.
    EXPECT_EQ(result.status, textfile::ReadStatus::Ok);
    EXPECT_EQ(result.bytes, "");
}

TEST_F(TrainingFile, ALinkToARegularFileIsFollowed) {
    write("via link", "real.txt");
    // The link is followed before the kind of file is judged, so it is the target that must be
    // regular.
    ASSERT_EQ(::symlink(path("real.txt").c_str(), path().c_str()), 0);
    EXPECT_EQ(textfile::readBoundedFile(path()).bytes, "via link");
}

TEST_F(TrainingFile, WhatIsNotARegularFileCannotBeOpened) {
    ASSERT_EQ(::mkdir(path("directory").c_str(), 0755), 0);
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    // The link itself exists but its target does not, which is why it counts as Missing below.
    ASSERT_EQ(::symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
    const int unixSocket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // snprintf keeps the name within the fixed array and ends it with NUL. The scratch path must
    // be short enough to fit whole, or the socket would be bound under another name.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path("socket").c_str());
    // Binding is what creates the socket's entry in the directory; it need not listen.
    ASSERT_EQ(::bind(unixSocket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // A FIFO with no writer would block an ordinary open; it must return at once.
    for (const char* name : {"directory", "fifo", "socket"})
        EXPECT_EQ(textfile::readBoundedFile(path(name)).status, textfile::ReadStatus::CannotOpen) << name;
    // A name that leads nowhere is missing, told apart from one that cannot be opened.
    for (const char* name : {"missing", "dangling"})
        EXPECT_EQ(textfile::readBoundedFile(path(name)).status, textfile::ReadStatus::Missing) << name;
    // Reading this device never reaches an end, so it must be turned away for its kind and not by
    // counting bytes.
    EXPECT_EQ(textfile::readBoundedFile("/dev/zero").status, textfile::ReadStatus::CannotOpen);
    ::close(unixSocket);
}

// A FIFO is refused by its name alone: opening it would release a writer waiting on it,
// which would then die of SIGPIPE; a device is not opened either, nor a link to either.
TEST_F(TrainingFile, ASpecialFileIsRefusedWithoutBeingOpened) {
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::symlink(path("fifo").c_str(), path("link to fifo").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/null", path("link to device").c_str()), 0);
    // The child serves as a detector: it hangs in open until somebody opens the FIFO for reading,
    // so it would be let go if readBoundedFile did so.
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        // Blocks until a reader opens the FIFO.
        const int fd = ::open(path("fifo").c_str(), O_WRONLY);
        // _exit skips the exit handlers and output buffers copied from the parent, which would
        // otherwise run and be flushed twice. Code 0 means the byte was written.
        _exit(fd >= 0 && ::write(fd, "x", 1) == 1 ? 0 : 1);
    }
    ::usleep(100 * 1000);
    for (const char* name : {"fifo", "link to fifo", "link to device"})
        EXPECT_EQ(textfile::readBoundedFile(path(name)).status, textfile::ReadStatus::CannotOpen) << name;
    EXPECT_EQ(textfile::readBoundedFile("/dev/null").status, textfile::ReadStatus::CannotOpen);
    ::usleep(100 * 1000);
    int status = 0;
    // WNOHANG asks without waiting, and 0 means the child is still running. The pauses give it
    // time to reach its open and, had it been released, to end.
    ASSERT_EQ(::waitpid(writer, &status, WNOHANG), 0) << "the writer was released";
    // Now release it as a reader would, and see it write its byte.
    const int reader = ::open(path("fifo").c_str(), O_RDONLY);
    char byte = 0;
    // Read before the reader closes; a child that had not yet written would otherwise find no
    // reader and die of SIGPIPE.
    EXPECT_EQ(::read(reader, &byte, 1), 1);
    ::close(reader);
    // This wait blocks until the child ends, and it also reaps it.
    ASSERT_EQ(::waitpid(writer, &status, 0), writer);
    // Both parts are needed: a child killed by a signal did not exit normally, and code 1 means
    // its open or write failed.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST_F(TrainingFile, AFileOverTheCapacityIsRefusedBeforeItIsRead) {
    write("12345678");
    // The capacity is inclusive: 8 bytes fit into 8 but not into 7.
    EXPECT_EQ(textfile::readBoundedFile(path(), 8).status, textfile::ReadStatus::Ok);
    EXPECT_EQ(textfile::readBoundedFile(path(), 7).status, textfile::ReadStatus::TooLarge);
    // A sparse file over the real capacity: refused from its size alone.
    const int fd = ::open(path("huge").c_str(), O_CREAT | O_WRONLY, 0644);
    // One byte past the capacity. The cast comes first so that the addition is done in off_t.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(textfile::kMemoCapacity) + 1), 0);
    ::close(fd);
    const textfile::ReadResult result = textfile::readBoundedFile(path("huge"));
    EXPECT_EQ(result.status, textfile::ReadStatus::TooLarge);
    EXPECT_TRUE(result.bytes.empty());
}

TEST_F(TrainingFile, AFileUnderAnotherProgramsWriteLockCannotBeOpened) {
    write("locked");
    const int writer = ::open(path().c_str(), O_RDWR);
    // The zeros matter: a start and length of 0 cover the whole file, and F_OFD_SETLK requires
    // l_pid to be 0.
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // This kind of lock belongs to the open file description and not to the process, so it
    // conflicts with the descriptor readBoundedFile opens here. Ordinary fcntl locks of one
    // process do not conflict with each other, and the test would show nothing.
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
    EXPECT_EQ(textfile::readBoundedFile(path()).status, textfile::ReadStatus::CannotOpen);
    lock.l_type = F_UNLCK;
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
    // The same file is read once the lock is gone, so the lock alone caused the refusal.
    EXPECT_EQ(textfile::readBoundedFile(path()).status, textfile::ReadStatus::Ok);
    // Readers do not keep each other out.
    lock.l_type = F_RDLCK;
    ASSERT_EQ(::fcntl(writer, F_OFD_SETLK, &lock), 0);
    EXPECT_EQ(textfile::readBoundedFile(path()).status, textfile::ReadStatus::Ok);
    ::close(writer);
}

TEST_F(TrainingFile, AFileWithoutReadPermissionCannotBeOpened) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads any file; the permission check needs another user";
    write("secret");
    // Mode 0 takes reading away from the owner too. The name still leads to a regular file, so the
    // answer is CannotOpen and not Missing.
    ASSERT_EQ(::chmod(path().c_str(), 0), 0);
    EXPECT_EQ(textfile::readBoundedFile(path()).status, textfile::ReadStatus::CannotOpen);
}

} // namespace
