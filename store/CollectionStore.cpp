// The collection kept in the user's data folder: each change applied to the file as it stands.
#include "store/CollectionStore.h"

#include "data/EmptyCell.h"
#include "data/Matrix.h"
#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "store/ProgramFiles.h"
#include "text/Cp1251.h"
#include "text/SystemErrors.h"
#include "text/Text.h"

#include <cerrno>
#include <optional>

namespace {

using cp1251::literal;

// Given to moveAside for every file that cannot be taken, a foreign one or one of a newer version
// included.
const char* const kAsideReason = "damaged";
// 200 pairs take about 1.5 KiB; a person's comments may add some, but not a megabyte.
constexpr std::size_t kFileCapacity = 1024 * 1024;

// "1 пара", "3 пары", "5 пар", "11 пар", "21 пара".
std::string pairCount(std::size_t count) {
    // The word follows the last digit, except that 11 to 14 take the form for many. 21 has last 1
    // and lastTwo 21 and gives "пара", 22 gives "пары"; 112 has last 2 but lastTwo 12 and stays at
    // "пар", as 0 does.
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    static constexpr auto kMany = literal("пар");
    static constexpr auto kOne = literal("пара");
    static constexpr auto kFew = literal("пары");
    std::string_view word = kMany;
    if (last == 1 && lastTwo != 11)
        word = kOne;
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = kFew;
    return std::to_string(count) + " " + std::string(word);
}

// Why a stored text was not taken, as a clause; true in `recognised` for a file of this format.
std::string problemText(const data::ParsedCollection& parsed, bool tooLarge, bool& recognised) {
    recognised = true;
    const std::string line = literal("строка ") + std::to_string(parsed.line) + ": ";
    // Settled before the switch, because apply does not parse an oversized file and passes an
    // empty ParsedCollection, whose problem would say nothing.
    if (tooLarge)
        return literal("он слишком велик");
    switch (parsed.problem) {
    // Clearing recognised here and in the next case changes only the wording in apply; the file is
    // moved aside just as a damaged one is.
    case data::StoredProblem::Foreign:
        recognised = false;
        return literal("это не файл подборки");
    case data::StoredProblem::NewerVersion:
        recognised = false;
        return literal("он записан более новой версией программы");
    case data::StoredProblem::Truncated:
        return literal("он обрезан");
    case data::StoredProblem::Binary:
        return literal("в нем двоичные данные");
    case data::StoredProblem::WrongNumbers:
        return line + literal("ожидались два номера показателей от 1 до 39");
    case data::StoredProblem::EmptyCell:
        return line + data::noPrinciplesClause(data::pairNumbers(parsed.pair));
    case data::StoredProblem::Diagonal:
        return line + literal("пара ") + data::pairNumbers(parsed.pair) +
               literal(" сводит показатель с самим собой");
    case data::StoredProblem::TooManyPairs:
        return literal("в нем больше ") + std::to_string(data::kCollectionCapacity) + literal(" пар");
    case data::StoredProblem::TextTooLong:
        return line + literal("текст длиннее допустимого (задача — до ") +
               std::to_string(data::kProblemCapacity) + literal(" знаков, формулировка — до ") +
               std::to_string(data::kNoteCapacity) + ")";
    case data::StoredProblem::NotUtf8:
        return line + literal("текст не в кодировке UTF-8");
    case data::StoredProblem::SecondProblem:
        return line + literal("задача записана второй раз");
    case data::StoredProblem::None:
        break;
    }
    return {};
}

// The full stop goes in only between two messages that are both there: "A" and "B" give "A. B",
// while "A" and an empty text give "A" alone.
std::string joined(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty())
        return first + second;
    return first + ". " + second;
}

// A path as the file system spells it (UTF-8), quoted in the program's text.
std::string quoted(const std::string& path) {
    // Status texts are in Windows-1251 and paths in UTF-8, so a path must be converted before it
    // is joined to one.
    return text::quoted(cp1251::fromUtf8(path));
}

} // namespace

// The file paths are built from m_folder, since the parameter has been moved from by then;
// m_folder must therefore stay declared before the other two in the class. An empty folder would
// give paths in the root directory, which is why apply returns before using them in that case.
CollectionStore::CollectionStore(std::string folder)
    : m_folder(std::move(folder)),
      m_file(m_folder + "/" + programfiles::kCollectionFile),
      m_lock(m_folder + "/" + programfiles::kCollectionLock) {}

// The change passed here only words the status and leaves the collection alone. The true at the
// end makes apply clear leftover temporaries and choose the messages meant for loading.
CollectionStore::Result CollectionStore::load() {
    return apply(
        [](data::Collection& collection) {
            Change change;
            change.status = collection.empty() ? literal("Подборка пуста").str()
                                               : literal("В подборке ") + pairCount(collection.size());
            return change;
        },
        true);
}

// The pair is added to the collection apply has just read, so the answer may be AlreadyThere
// because of another copy of the program. Only Added sets changed, which is what makes apply write
// the file.
CollectionStore::Result CollectionStore::add(data::Contradiction pair) {
    return apply([pair](data::Collection& collection) {
        Change change;
        switch (collection.add(pair)) {
        case data::Collection::AddResult::Added:
            change.changed = true;
            change.status = literal("Пара ") + data::pairNumbers(pair) + literal(" добавлена в подборку");
            break;
        case data::Collection::AddResult::AlreadyThere:
            change.status = literal("Пара ") + data::pairNumbers(pair) + literal(" уже есть в подборке");
            break;
        case data::Collection::AddResult::Full:
            change.status = literal("В подборке уже ") + pairCount(data::kCollectionCapacity) +
                            literal(", больше нельзя; пара ") + data::pairNumbers(pair) +
                            literal(" не добавлена");
            break;
        case data::Collection::AddResult::NotCollectable:
            change.status = data::noPrinciplesSentence(data::pairNumbers(pair)) +
                            literal("; в подборку она не добавлена");
            break;
        }
        return change;
    });
}

// The result of remove serves both as the flag that makes apply write and as the choice of
// message, so removing an absent pair does not rewrite the file.
CollectionStore::Result CollectionStore::remove(data::Contradiction pair) {
    return apply([pair](data::Collection& collection) {
        Change change;
        change.changed = collection.remove(pair);
        change.status = change.changed
                            ? literal("Пара ") + data::pairNumbers(pair) + literal(" удалена из подборки")
                            : literal("Пары ") + data::pairNumbers(pair) + literal(" в подборке нет");
        return change;
    });
}

// The text can be captured by reference because apply calls the function before it returns. An
// empty text that changes something is reported as the problem's removal.
CollectionStore::Result CollectionStore::setProblem(const std::string& text) {
    return apply([&text](data::Collection& collection) {
        Change change;
        change.changed = collection.setProblem(text);
        if (!change.changed)
            change.status = literal("Задача уже сохранена в подборке");
        else if (collection.problem().empty())
            change.status = literal("Задача убрана из подборки");
        else
            change.status = literal("Задача сохранена в подборке");
        return change;
    });
}

CollectionStore::Result CollectionStore::setNote(data::Contradiction pair, const std::string& text) {
    return apply([pair, &text](data::Collection& collection) {
        Change change;
        const std::string ofPair = literal("Формулировка пары ") + data::pairNumbers(pair);
        // The pair shown to the user may be gone from the file by now, since apply reads it anew.
        // The note is then refused with a message, and the pair is not put back for its sake.
        if (!collection.contains(pair)) {
            change.status = literal("Пары ") + data::pairNumbers(pair) +
                            literal(" в подборке уже нет; формулировка не сохранена");
            return change;
        }
        change.changed = collection.setNote(pair, text);
        if (!change.changed)
            change.status = ofPair + literal(" уже сохранена");
        else if (collection.note(pair).empty())
            change.status = ofPair + literal(" убрана");
        else
            change.status = ofPair + literal(" сохранена");
        return change;
    });
}

CollectionStore::Result CollectionStore::clear() {
    return apply([](data::Collection& collection) {
        Change change;
        // Must be taken before clear(), after which the collection is empty in either case.
        change.changed = !collection.empty();
        collection.clear();
        change.status =
            change.changed ? literal("Подборка очищена").str() : literal("Подборка уже пуста").str();
        return change;
    });
}

// Every operation runs through here: take the lock, read the file anew, apply the change to that
// copy, and write the whole collection back if it changed. Holding the lock from before the read
// until the return keeps two copies of the program from overwriting each other's changes. File
// errors caught here become a status text, and the result carries the collection as last read or
// written.
CollectionStore::Result CollectionStore::apply(const std::function<Change(data::Collection&)>& change,
                                               bool isLoad) {
    Result result;
    // An early return hands back the collection of the last successful read or write, so a passing
    // failure such as a busy lock does not empty what the caller has.
    result.collection = m_lastRead;
    const std::string untouched =
        isLoad ? literal("подборка не прочитана").str() : literal("изменение не сохранено").str();
    const auto finish = [&](std::string status) {
        result.status = std::move(status);
        return result;
    };
    if (m_folder.empty())
        return finish(literal("Не найдена домашняя папка пользователя; ") + untouched);

    // Declared outside the try block so that the lock outlives it and covers the reading and the
    // writing below.
    std::optional<userfiles::FileLock> lock;
    // A folder that cannot be written still shows the collection: read as it stands, unlocked,
    // since nobody can change it through this folder either.
    std::string readOnly;
    try {
        userfiles::makeFolder(m_folder);
        lock.emplace(m_lock);
    } catch (const EFileError& error) {
        // The order of these tests matters: a busy lock comes first, then trouble with the lock
        // file itself, then with the folder. EACCES and EROFS pass through all of them, also when
        // they concern the lock file, and lead to read-only use.
        if (error.Error() == EWOULDBLOCK)
            return finish(literal("Файл подборки занят другой копией программы; ") + untouched);
        if (error.Path() == m_lock && error.Error() != EACCES && error.Error() != EROFS)
            return finish(literal("Не удалось открыть файл блокировки подборки ") + quoted(m_lock) + " (" +
                          error.Reason() + "); " + untouched);
        if (error.Error() != EACCES && error.Error() != EROFS)
            return finish(literal("Папка подборки ") + quoted(m_folder) + literal(" недоступна (") +
                          error.Reason() + "); " + untouched);
        readOnly = literal("в папку подборки ") + quoted(m_folder) + literal(" нельзя записывать (") +
                   error.Reason() + ")";
    }
    // Taking the lock does not prove that the folder can be written, because the lock file may
    // exist already. The folder is asked separately, and only if the steps above have not found it
    // read-only.
    if (const int error = readOnly.empty() ? userfiles::folderWriteError(m_folder) : 0; error != 0)
        readOnly = literal("в папку подборки ") + quoted(m_folder) + literal(" нельзя записывать (") +
                   systemerrors::reason(error) + ")";
    // Only done with the lock held, when no other copy of the program that keeps to the lock can
    // be in the middle of writing a temporary.
    if (isLoad && readOnly.empty())
        userfiles::removeStaleTemporaries(m_folder, programfiles::kCollectionFile);

    textfile::ReadResult read;
    try {
        // The lock file keeps other copies of the program out; no lock on the file itself.
        read = textfile::readBoundedFile(m_file, {kFileCapacity, false, true});
    } catch (const EFileError& error) {
        return finish(literal("Не удалось прочитать файл подборки ") + quoted(m_file) + " (" +
                      error.Reason() + "); " + untouched);
    }

    data::Collection collection;
    std::string notice;
    // A missing file is no error: the collection stays empty and there is no notice, as before the
    // first pair is saved.
    if (read.status != textfile::ReadStatus::Missing) {
        const bool tooLarge = read.status == textfile::ReadStatus::TooLarge;
        data::ParsedCollection parsed =
            tooLarge ? data::ParsedCollection{} : data::parseCollection(read.bytes);
        if (tooLarge || parsed.problem != data::StoredProblem::None) {
            bool recognised = true;
            const std::string why = problemText(parsed, tooLarge, recognised);
            const std::string what = recognised ? literal("Файл подборки поврежден (").str()
                                                : literal("Файл подборки не распознан (").str();
            std::string aside;
            try {
                // The unreadable file is moved away before anything new can be written under its
                // name. If that fails, apply stops here, because going on would let the next write
                // replace the user's data with a nearly empty collection.
                aside = userfiles::moveAside(m_file, kAsideReason);
            } catch (const EFileError& error) {
                return finish(what + why + literal("), и отложить его не удалось (") + error.Reason() +
                              "); " + untouched);
            }
            notice = what + why + literal("); он сохранен как ") + quoted(aside) +
                     literal(", подборка начата заново");
        } else {
            collection = std::move(parsed.collection);
        }
    }
    // Recorded before the change runs, so that a change that cannot be saved still returns what
    // the file holds. Change functions work on the local collection and do not touch these two
    // copies.
    m_lastRead = collection;
    result.collection = collection;
    result.stored = true;

    const Change outcome = change(collection);
    if (!readOnly.empty()) {
        if (isLoad)
            return finish(joined(outcome.status, literal("Подборка открыта только для чтения: ") + readOnly +
                                                     literal(", изменения не сохранятся")));
        // stored turns false only when a real change is lost. Adding a pair that is already there
        // needs no write, so it keeps its usual status even in a read-only folder.
        result.stored = !outcome.changed;
        return finish(outcome.changed ? literal("Изменение не сохранено: ") + readOnly : outcome.status);
    }
    // After a failed parse the notice already says that the collection starts anew, so the status
    // about an empty one is left out. The other operations join both texts below.
    if (isLoad && !notice.empty())
        return finish(notice);
    if (outcome.changed) {
        try {
            userfiles::writeAtomically(m_file, data::serializeCollection(collection));
        } catch (const EFileError& error) {
            result.stored = false;
            // The promise that the earlier file is untouched is made only when there was no
            // notice; otherwise that file has just been moved aside under another name.
            const std::string kept = notice.empty() ? literal("; прежний файл подборки не тронут").str() : "";
            return finish(
                joined(notice, literal("Изменение не сохранено: не удалось записать файл подборки (") +
                                   error.Reason() + ")" + kept));
        }
        // Reached only after the write succeeded. Until then both copies keep the state without
        // the change, which is what the failure return above hands back.
        m_lastRead = collection;
        result.collection = collection;
    }
    return finish(joined(notice, outcome.status));
}
