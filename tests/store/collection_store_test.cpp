// The collection in the user's data folder: kept between sessions, never lost to a damaged file,
// a failed write or a second copy of the program.
#include "store/CollectionStore.h"

#include "support/ScratchDirectory.h"
#include "text/Cp1251.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using data::Contradiction;

// An absent file reads as "", so the tests that care whether the file is there ask exists() as
// well.
std::string contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// lstat does not follow links, so a dangling link counts as existing.
bool exists(const std::string& path) {
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0;
}

// Serves to tell whether a save took place. A save puts a new file in place of the old one, so the
// inode changes even if the bytes are equal; the same inode means nothing was written.
ino_t inode(const std::string& path) {
    struct stat info{};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

// Gives full paths, in whatever order the system lists them. A missing folder gives an empty list.
std::vector<std::string> setAside(const std::string& folder) {
    std::vector<std::string> paths;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir))
            if (std::string(entry->d_name).rfind("collection.txt.damaged-", 0) == 0)
                paths.push_back(folder + "/" + entry->d_name);
        ::closedir(dir);
    }
    return paths;
}

// One line a pair in the collection's own order, so comparing the text checks the order as well:
// {1, 3} then {14, 7} gives "1 3\n14 7\n".
std::string pairLines(const data::Collection& collection) {
    std::string text;
    for (const Contradiction& pair : collection.pairs())
        text += std::to_string(pair.improving) + " " + std::to_string(pair.worsening) + "\n";
    return text;
}

std::string utf8(const CollectionStore::Result& result) {
    return cp1251::toUtf8(result.status);
}

bool endsWith(const std::string& text, const std::string& end) {
    // The size is compared first: with a text shorter than the ending, the subtraction would wrap
    // round to a huge position.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The result of add is dropped, so callers must pass pairs the collection accepts; a refused one
// would just be absent.
data::Collection collectionOf(std::initializer_list<Contradiction> pairs) {
    data::Collection collection;
    for (const Contradiction& pair : pairs)
        collection.add(pair);
    return collection;
}

class Store : public ::testing::Test {
protected:
    // A folder that does not exist yet, as on the first start.
    std::string folder(const std::string& name = "tarvosk") const { return m_dir.path() + "/" + name; }
    std::string file(const std::string& name = "tarvosk") const { return folder(name) + "/collection.txt"; }
    // Puts raw bytes under the collection's name without going through CollectionStore, so a test
    // can start from any damaged file. If the folder exists already, mkdir fails and that is fine.
    void store(const std::string& bytes, const std::string& name = "tarvosk") const {
        ::mkdir(folder(name).c_str(), 0700);
        // The stream is a temporary, closed at the end of the statement, so the bytes are in the
        // file before the store opens it.
        std::ofstream(file(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string scratch() const { return m_dir.path(); }

private:
    const ScratchDirectory m_dir;
};

TEST_F(Store, KeepsThePairsBetweenSessions) {
    CollectionStore first(folder());
    EXPECT_EQ(utf8(first.add({1, 3})), "Пара 1 -> 3 добавлена в подборку");
    first.add({14, 7});
    const CollectionStore::Result third = first.add({39, 38});
    EXPECT_TRUE(third.stored);
    EXPECT_EQ(pairLines(third.collection), "1 3\n14 7\n39 38\n");
    // The returned collection and the file must agree to the byte: what the window shows is what
    // was saved.
    EXPECT_EQ(contents(file()), data::serializeCollection(third.collection));

    // A new object has no memory of the first one, so the pairs can come just from the file, as in
    // the next run of the program.
    const CollectionStore::Result next = CollectionStore(folder()).load();
    EXPECT_TRUE(next.stored);
    EXPECT_EQ(pairLines(next.collection), "1 3\n14 7\n39 38\n");
    EXPECT_EQ(utf8(next), "В подборке 3 пары");
}

TEST_F(Store, AMissingOrEmptyFileIsAnEmptyCollection) {
    const CollectionStore::Result missing = CollectionStore(folder()).load();
    EXPECT_TRUE(missing.stored);
    EXPECT_TRUE(missing.collection.empty());
    EXPECT_EQ(utf8(missing), "Подборка пуста");
    EXPECT_FALSE(exists(file())) << "loading wrote a file";

    // An empty file counts as an empty collection and not as a damaged one, hence no copy set
    // aside.
    store("");
    const CollectionStore::Result empty = CollectionStore(folder()).load();
    EXPECT_TRUE(empty.stored);
    EXPECT_TRUE(empty.collection.empty());
    EXPECT_TRUE(setAside(folder()).empty());
}

TEST_F(Store, ADamagedFileIsSetAsideWholeAndTheCollectionStartsAfresh) {
    const std::string valid = data::serializeCollection(collectionOf({{1, 3}, {14, 7}, {39, 38}}));
    std::string twoHundredAndOne = "tarvosk-collection 1\n";
    // The count runs across both loops and grows only for pairs the matrix has principles for. At
    // 201 the inner loop stops and the remaining rows add nothing, which leaves one pair more than
    // a collection may hold.
    for (int improving = 1, count = 0; improving <= 39; ++improving)
        for (int worsening = 1; worsening <= 39 && count < 201; ++worsening)
            if (data::checkPair({improving, worsening}) == data::PairCheck::Collectable && ++count)
                twoHundredAndOne += std::to_string(improving) + " " + std::to_string(worsening) + "\n";
    twoHundredAndOne += "end\n";
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"truncated", valid.substr(0, valid.size() - 7), "поврежден (он обрезан)"},
        {"binary",
         std::string("\x7F"
                     "ELF\x02\x01\x01\0\0\0",
                     10),
         "поврежден (в нем двоичные данные)"},
        {"wrong numbers", "tarvosk-collection 1\n1 3\n3 99\nend\n",
         "поврежден (строка 3: ожидались два номера показателей от 1 до 39)"},
        {"an empty cell", "tarvosk-collection 1\n1 2\nend\n",
         "поврежден (строка 2: для пары 1 -> 2 матрица не дает принципов)"},
        {"a diagonal pair", "tarvosk-collection 1\n4 4\nend\n",
         "поврежден (строка 2: пара 4 -> 4 сводит показатель с самим собой)"},
        {"201 pairs", twoHundredAndOne, "поврежден (в нем больше 200 пар)"},
        {"over a megabyte", "tarvosk-collection 1\n" + std::string(1024 * 1024, '#') + "\nend\n",
         "поврежден (он слишком велик)"},
        {"foreign", "<html>\n", "не распознан (это не файл подборки)"},
        {"a later version", "tarvosk-collection 3\n1 3\nend\n",
         "не распознан (он записан более новой версией программы)"},
        {"a note too long", "tarvosk-collection 2\n1 3: " + std::string(201, 'x') + "\nend\n",
         "поврежден (строка 2: текст длиннее допустимого (задача — до 1000 знаков, формулировка — до 200))"},
        {"a problem too long", "tarvosk-collection 2\nproblem: " + std::string(1001, 'x') + "\n1 3\nend\n",
         "поврежден (строка 2: текст длиннее допустимого (задача — до 1000 знаков, формулировка — до 200))"},
        {"a note not in UTF-8", "tarvosk-collection 2\n1 3\n14 7: \xE5\xF1\xEB\xE8\nend\n",
         "поврежден (строка 3: текст не в кодировке UTF-8)"},
        {"two problems", "tarvosk-collection 2\nproblem: одна\n1 3\nproblem: другая\nend\n",
         "поврежден (строка 4: задача записана второй раз)"},
        {"a note after wrong numbers", "tarvosk-collection 2\n1 40: если …\nend\n",
         "поврежден (строка 2: ожидались два номера показателей от 1 до 39)"},
    };
    for (const auto& c : cases) {
        // On opening the window: the file goes aside and nothing new is written yet.
        store(c.bytes, c.name);
        const CollectionStore::Result loaded = CollectionStore(folder(c.name)).load();
        // Fatal on failure, because front() on an empty list below would be undefined.
        ASSERT_EQ(setAside(folder(c.name)).size(), 1u) << c.name;
        const std::string aside = setAside(folder(c.name)).front();
        EXPECT_EQ(contents(aside), c.bytes) << c.name;
        // Stored is true even here: the damaged bytes are kept under another name, and the empty
        // collection matches the absent file.
        EXPECT_TRUE(loaded.stored) << c.name;
        EXPECT_TRUE(loaded.collection.empty()) << c.name;
        EXPECT_EQ(utf8(loaded), std::string("Файл подборки ") + c.reason + "; он сохранен как «" + aside +
                                    "», подборка начата заново")
            << c.name;
        EXPECT_FALSE(exists(file(c.name))) << c.name;

        // On a change: the file goes aside under another name and the change starts the new collection.
        store(c.bytes, c.name);
        // The folder still holds the first file set aside, so two are expected now, both with the
        // original bytes: the second must not replace the first.
        const CollectionStore::Result added = CollectionStore(folder(c.name)).add({5, 7});
        ASSERT_EQ(setAside(folder(c.name)).size(), 2u) << c.name;
        for (const std::string& path : setAside(folder(c.name)))
            EXPECT_EQ(contents(path), c.bytes) << c.name;
        EXPECT_EQ(pairLines(added.collection), "5 7\n") << c.name;
        EXPECT_EQ(contents(file(c.name)), data::serializeCollection(added.collection)) << c.name;
        // One status carries both facts: first what became of the damaged file, then the usual
        // sentence about the added pair.
        EXPECT_TRUE(endsWith(utf8(added), ", подборка начата заново. Пара 5 -> 7 добавлена в подборку"))
            << c.name << ": " << utf8(added);
    }
}

// The problem and the notes go into the file with the pairs; another copy of the program sees
// them, and a pair's note goes with the pair.
TEST_F(Store, KeepsTheProblemAndEachPairsNote) {
    CollectionStore first(folder());
    first.add({1, 3});
    first.add({14, 7});
    // The header line with its line end is 21 characters long. The version in it depends on the
    // content: 1 while there are pairs alone, 2 once a problem or a note is present.
    EXPECT_EQ(contents(file()).substr(0, 21), "tarvosk-collection 1\n") << "no texts yet: version 1";
    // The store takes and returns texts in CP1251, so the UTF-8 literals are converted before they
    // are passed or compared.
    const std::string problem = cp1251::fromUtf8("Автокран опрокидывается при большом вылете стрелы");
    const std::string note = cp1251::fromUtf8("если удлинить стрелу, вылет растет, но кран опрокидывается");
    EXPECT_EQ(utf8(first.setProblem(problem)), "Задача сохранена в подборке");
    EXPECT_EQ(utf8(first.setNote({14, 7}, note)), "Формулировка пары 14 -> 7 сохранена");
    EXPECT_EQ(contents(file()).substr(0, 21), "tarvosk-collection 2\n");

    // A second store on the same folder stands for another copy of the program, which learns of
    // the texts through the file.
    CollectionStore second(folder());
    const CollectionStore::Result read = second.load();
    EXPECT_EQ(read.collection.problem(), problem);
    EXPECT_EQ(read.collection.note({14, 7}), note);
    EXPECT_EQ(read.collection.note({1, 3}), "");

    // The steps run in this order on one store and build on each other: the note and the problem
    // must still be there for the first rows and are emptied by the last two. Spaces around a text
    // are dropped, so the padded problem counts as the same and a note of one space as none.
    const struct {
        const char* name;
        CollectionStore::Result (*step)(CollectionStore&);
        const char* status;
        bool written;
    } cases[] = {
        {"the same problem",
         [](CollectionStore& s) {
             return s.setProblem(cp1251::fromUtf8(" Автокран опрокидывается при большом вылете стрелы "));
         },
         "Задача уже сохранена в подборке", false},
        {"the same note",
         [](CollectionStore& s) {
             return s.setNote({14, 7},
                              cp1251::fromUtf8("если удлинить стрелу, вылет растет, но кран опрокидывается"));
         },
         "Формулировка пары 14 -> 7 уже сохранена", false},
        {"a note for a pair not there", [](CollectionStore& s) { return s.setNote({3, 1}, "x"); },
         "Пары 3 -> 1 в подборке уже нет; формулировка не сохранена", false},
        {"a note emptied", [](CollectionStore& s) { return s.setNote({14, 7}, " "); },
         "Формулировка пары 14 -> 7 убрана", true},
        {"the problem emptied", [](CollectionStore& s) { return s.setProblem(""); },
         "Задача убрана из подборки", true},
    };
    for (const auto& c : cases) {
        // Taken anew before each step, since a step that writes changes the inode for the ones
        // after it.
        const ino_t before = inode(file());
        EXPECT_EQ(utf8(c.step(second)), c.status) << c.name;
        EXPECT_EQ(inode(file()) != before, c.written) << c.name;
    }
    EXPECT_EQ(contents(file()).substr(0, 21), "tarvosk-collection 1\n") << "the texts gone: version 1 again";

    // The two stores take turns, so each call has to start from what the other has just written,
    // not from what it last read itself.
    first.setNote({1, 3}, "x");
    EXPECT_EQ(utf8(second.remove({1, 3})), "Пара 1 -> 3 удалена из подборки");
    // The pair is added again because a note left behind in the file would come back with it.
    EXPECT_EQ(first.add({1, 3}).collection.note({1, 3}), "") << "the note went with the pair";
    second.setProblem(problem);
    EXPECT_EQ(first.clear().collection.problem(), problem) << "clearing takes the pairs, not the problem";
}

TEST_F(Store, AChangeThatChangesNothingSaysWhyAndWritesNothing) {
    CollectionStore store(folder());
    store.add({1, 3});
    // Compared after every step below: none of them may replace the file, even with identical
    // bytes.
    const ino_t written = inode(file());
    const struct {
        const char* name;
        CollectionStore::Result (*step)(CollectionStore&);
        const char* status;
    } cases[] = {
        {"a pair already there", [](CollectionStore& s) { return s.add({1, 3}); },
         "Пара 1 -> 3 уже есть в подборке"},
        {"a pair the matrix has nothing for", [](CollectionStore& s) { return s.add({1, 2}); },
         "Для пары 1 -> 2 матрица не дает принципов; в подборку она не добавлена"},
        {"removing a pair not there", [](CollectionStore& s) { return s.remove({3, 1}); },
         "Пары 3 -> 1 в подборке нет"},
    };
    for (const auto& c : cases) {
        const CollectionStore::Result result = c.step(store);
        EXPECT_EQ(utf8(result), c.status) << c.name;
        // The result still carries the current collection, so a refused change does not leave the
        // caller with an empty one.
        EXPECT_EQ(pairLines(result.collection), "1 3\n") << c.name;
        EXPECT_EQ(inode(file()), written) << c.name << ": the file was rewritten";
    }

    EXPECT_EQ(utf8(store.remove({1, 3})), "Пара 1 -> 3 удалена из подборки");
    store.add({14, 7});
    EXPECT_EQ(utf8(store.clear()), "Подборка очищена");
    // Clearing writes an empty collection and does not delete the file.
    EXPECT_EQ(contents(file()), data::serializeCollection({}));
    EXPECT_EQ(utf8(store.clear()), "Подборка уже пуста");
}

TEST_F(Store, AFullCollectionTakesNoFurtherPair) {
    data::Collection full;
    Contradiction next;
    // Offers the pairs row by row until the collection is full, and remembers the first pair
    // refused for that reason. An improving of 0 marks that none has been found yet, as real
    // numbers start at 1.
    for (int improving = 1; improving <= 39; ++improving)
        for (int worsening = 1; worsening <= 39; ++worsening)
            if (full.add({improving, worsening}) == data::Collection::AddResult::Full && next.improving == 0)
                next = {improving, worsening};
    // The file is written directly, so the store meets a full collection on its first read.
    store(data::serializeCollection(full));
    const CollectionStore::Result result = CollectionStore(folder()).add(next);
    EXPECT_EQ(utf8(result), "В подборке уже 200 пар, больше нельзя; пара " + std::to_string(next.improving) +
                                " -> " + std::to_string(next.worsening) + " не добавлена");
    EXPECT_EQ(result.collection.size(), 200u);
    EXPECT_EQ(contents(file()), data::serializeCollection(full));
}

// Adds a pair while writes fail, and expects the file as it was and a status that says so, which
// it returns for the reason to be checked.
std::string expectFailedAddLeavesTheFile(const std::string& folder,
                                         void (*breakWrites)(const std::string& folder),
                                         void (*repair)(const std::string& folder)) {
    // The first add happens while writes still work, so there is a sound file that the failing
    // change could lose.
    CollectionStore store(folder);
    store.add({1, 3});
    const std::string before = contents(folder + "/collection.txt");
    breakWrites(folder);
    const CollectionStore::Result result = store.add({14, 7});
    // Repaired before anything is checked, so that the checks and their output do not run under
    // the broken conditions.
    repair(folder);

    EXPECT_FALSE(result.stored);
    // The result shows what is in the file and not the pair that could not be saved.
    EXPECT_EQ(pairLines(result.collection), "1 3\n");
    EXPECT_EQ(contents(folder + "/collection.txt"), before);
    // A fresh store reads the file again, which shows that it is still valid and not just equal in
    // bytes.
    EXPECT_EQ(pairLines(CollectionStore(folder).load().collection), "1 3\n");
    return utf8(result);
}

TEST_F(Store, AWriteIntoAReadOnlyFolderLeavesTheOldFileAndSaysSo) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root writes into any folder; the permission check needs another user";
    // The folder is found read-only before anything is written.
    EXPECT_EQ(expectFailedAddLeavesTheFile(
                  folder(), [](const std::string& f) { ::chmod(f.c_str(), 0500); },
                  [](const std::string& f) { ::chmod(f.c_str(), 0700); }),
              "Изменение не сохранено: в папку подборки «" + folder() + "» нельзя записывать (нет доступа)");
}

// A file-size limit stops every user, root too, half-way through the write.
TEST_F(Store, AWriteThatFailsHalfWayLeavesTheOldFileAndSaysSo) {
    // Static because the two lambdas are passed as plain function pointers and so cannot capture;
    // a static can be used without capturing.
    static rlimit oldLimit;
    ::getrlimit(RLIMIT_FSIZE, &oldLimit);
    // Otherwise the signal sent at the limit would end the test process instead of letting the
    // write fail.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::string status = expectFailedAddLeavesTheFile(
        folder(),
        [](const std::string&) {
            rlimit limit = oldLimit;
            // Less than the 21 bytes of the header line, so no collection can be written whole.
            limit.rlim_cur = 16;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        },
        [](const std::string&) { ::setrlimit(RLIMIT_FSIZE, &oldLimit); });
    std::signal(SIGXFSZ, SIG_DFL);
    // The system's own reason stands in the brackets, so just the text before and after it is
    // compared.
    EXPECT_EQ(status.rfind("Изменение не сохранено: не удалось записать файл подборки (", 0), 0u) << status;
    EXPECT_TRUE(endsWith(status, "); прежний файл подборки не тронут")) << status;
}

TEST_F(Store, TwoCopiesOfTheProgramKeepEachOthersPairs) {
    // Both exist before the first change. Had they kept what they saw at the start, the second add
    // would wipe out the pair of the first.
    CollectionStore first(folder());
    CollectionStore second(folder());
    first.add({1, 3});
    second.add({14, 7});
    EXPECT_EQ(pairLines(first.add({39, 38}).collection), "1 3\n14 7\n39 38\n");
    EXPECT_EQ(pairLines(second.remove({1, 3}).collection), "14 7\n39 38\n");
    EXPECT_EQ(pairLines(first.load().collection), "14 7\n39 38\n");

    // At the same time: each copy adds the pairs of its own rows, one change after another.
    const auto addRows = [this](int fromRow, int toRow) {
        // Each thread has a store of its own, as two programs would; what they share is the folder
        // and its files.
        CollectionStore store(folder());
        for (int improving = fromRow; improving <= toRow; ++improving)
            for (int worsening = 1; worsening <= 39; ++worsening)
                if (data::checkPair({improving, worsening}) == data::PairCheck::Collectable)
                    store.add({improving, worsening});
    };
    first.clear();
    // The rows do not overlap, so no add finds its pair already there. Four rows hold at most 4 ×
    // 39 = 156 pairs, below the limit of 200, so none is refused as one too many.
    std::thread one(addRows, 1, 2);
    std::thread other(addRows, 3, 4);
    one.join();
    other.join();
    std::size_t expected = 0;
    for (int improving = 1; improving <= 4; ++improving)
        for (int worsening = 1; worsening <= 39; ++worsening)
            expected += data::checkPair({improving, worsening}) == data::PairCheck::Collectable;
    // If one thread read the file, and the other saved before the first wrote, that pair would be
    // lost and the size would fall short.
    EXPECT_EQ(first.load().collection.size(), expected);
}

// The collection's own files get the care of any file the program reads: a FIFO is not
// opened, a lock file that is a link makes nothing elsewhere.
TEST_F(Store, AFifoOrALinkInPlaceOfItsFilesIsRefusedUntouched) {
    ::mkdir(folder().c_str(), 0700);
    ::mkfifo(file().c_str(), 0600);
    std::atomic<bool> released{false};
    // The open returns only when something opens the FIFO for reading, so the flag shows whether
    // the store did.
    std::thread writer([&] {
        const int fd = ::open(file().c_str(), O_WRONLY); // waits for a reader
        released = true;
        ::close(fd);
    });
    CollectionStore store(folder());
    EXPECT_EQ(utf8(store.load()), "Не удалось прочитать файл подборки «" + file() +
                                      "» (это именованный канал, а не обычный файл); подборка не прочитана");
    // A change has to read the collection first, so it is refused as well instead of replacing the
    // FIFO with a new file.
    EXPECT_FALSE(store.add({1, 3}).stored);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(released) << "the FIFO's writer went on";
    // Lets the writer go without blocking here; without a reader the join would never return.
    const int reader = ::open(file().c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    ::close(reader);

    ::mkdir(folder("other").c_str(), 0700);
    const std::string lock = folder("other") + "/collection.lock";
    // Lies in a folder that exists and can be written, so a lock opened through the link would
    // really make this file.
    const std::string elsewhere = folder() + "/made-by-the-lock";
    ASSERT_EQ(::symlink(elsewhere.c_str(), lock.c_str()), 0) << lock;
    CollectionStore linked(folder("other"));
    EXPECT_EQ(utf8(linked.add({1, 3})),
              "Не удалось открыть файл блокировки подборки «" + lock +
                  "» (это символическая ссылка, а не файл); изменение не сохранено");
    EXPECT_FALSE(exists(elsewhere));
    // Without the lock the change is not made either: no collection file appears.
    EXPECT_FALSE(exists(file("other")));
}

// Runs the steps as a user who cannot write the folder: as that user when the test runs as
// root, who writes anywhere. The steps' texts come back through a pipe.
std::string asReader(const std::string& scratch, const std::string& folder,
                     const std::function<std::string()>& steps) {
    // An ordinary user owns the folder, so taking away its write permission is enough and the
    // steps can run in this process. The permission comes back before returning.
    if (::geteuid() != 0) {
        ::chmod(folder.c_str(), 0500);
        const std::string said = steps();
        ::chmod(folder.c_str(), 0700);
        return said;
    }
    ::chmod(scratch.c_str(), 0755);
    ::chmod(folder.c_str(), 0755);
    // For root the folder becomes readable by others but writable by its owner alone, and the
    // steps run as another user. That needs a child process, because a process that has given up
    // root for good could not go on with the other tests.
    int out[2];
    if (::pipe(out) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        // The group goes first: once the user is no longer root, the process has no right to
        // change its group.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(1);
        // A failed expectation in the child would not count in the parent's results, so the steps
        // return text for the parent to compare.
        const std::string said = steps();
        const bool written = ::write(out[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
        ::_exit(written ? 0 : 1);
    }
    ::close(out[1]);
    // The parent has closed its writing end by now. While it stayed open, the read loop would
    // never see the end of the pipe, even after the child was gone.
    std::string said;
    char buffer[4096];
    // Reads until the end of the pipe or an error, and only then waits for the child. Waiting
    // first could hang if the text were larger than the pipe holds.
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

TEST_F(Store, AFolderThatCannotBeWrittenShowsTheCollectionReadOnly) {
    const std::string stored = data::serializeCollection(collectionOf({{1, 3}, {14, 7}}));
    // Written by the test's own user; the file is then opened to reading by others, since the
    // steps may run as a different user.
    store(stored);
    ::chmod(file().c_str(), 0644);
    const std::string said = asReader(scratch(), folder(), [this] {
        CollectionStore store(folder());
        const CollectionStore::Result loaded = store.load();
        const CollectionStore::Result added = store.add({39, 38});
        // Everything the steps learn goes into one string, as that is what can cross from the
        // child process.
        return pairLines(loaded.collection) + utf8(loaded) + "\n" + utf8(added) + "\n" +
               (added.stored ? "stored" : "not stored");
    });
    const std::string why = "в папку подборки «" + folder() + "» нельзя записывать (нет доступа)";
    EXPECT_EQ(said, "1 3\n14 7\nВ подборке 2 пары. Подборка открыта только для чтения: " + why +
                        ", изменения не сохранятся\nИзменение не сохранено: " + why + "\nnot stored");
    EXPECT_EQ(contents(file()), stored);
    // The store must notice the read-only folder without leaving a trace, so not even the lock
    // file may appear.
    EXPECT_FALSE(exists(folder() + "/collection.lock"));
}

} // namespace
