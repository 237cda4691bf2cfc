// The collection kept in the user's data folder: each change applied to the file as it stands.
#include "store/CollectionStore.h"

#include "data/Matrix.h"
#include "platform/BoundedFile.h"
#include "platform/UserFiles.h"
#include "store/ProgramFiles.h"
#include "text/Cp1251.h"
#include "text/SystemErrors.h"

#include <cerrno>
#include <optional>

namespace {

const char* const kAsideReason = "damaged";
// 200 pairs take about 1.5 KiB; a person's comments may add some, but not a megabyte.
constexpr std::size_t kFileCapacity = 1024 * 1024;

// "1 пара", "3 пары", "5 пар", "11 пар", "21 пара".
std::string pairCount(std::size_t count) {
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    const char* word = "пар";
    if (last == 1 && lastTwo != 11)
        word = "пара";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14))
        word = "пары";
    return std::to_string(count) + " " + word;
}

// Why a stored text was not taken, as a clause; true in `recognised` for a file of this format.
std::string problemText(const data::ParsedCollection& parsed, bool tooLarge, bool& recognised) {
    recognised = true;
    const std::string line = "строка " + std::to_string(parsed.line) + ": ";
    if (tooLarge)
        return "он слишком велик";
    switch (parsed.problem) {
    case data::StoredProblem::Foreign:
        recognised = false;
        return "это не файл подборки";
    case data::StoredProblem::NewerVersion:
        recognised = false;
        return "он записан более новой версией программы";
    case data::StoredProblem::Truncated:
        return "он обрезан";
    case data::StoredProblem::Binary:
        return "в нем двоичные данные";
    case data::StoredProblem::WrongNumbers:
        return line + "ожидались два номера показателей от 1 до 39";
    case data::StoredProblem::EmptyCell:
        return line + "для пары " + data::pairNumbers(parsed.pair) + " матрица не дает принципов";
    case data::StoredProblem::Diagonal:
        return line + "пара " + data::pairNumbers(parsed.pair) + " сводит показатель с самим собой";
    case data::StoredProblem::TooManyPairs:
        return "в нем больше " + std::to_string(data::kCollectionCapacity) + " пар";
    case data::StoredProblem::None:
        break;
    }
    return {};
}

std::string joined(const std::string& first, const std::string& second) {
    if (first.empty() || second.empty())
        return first + second;
    return first + ". " + second;
}

// The sentence is built in UTF-8 and converted once; the error's reason is inner text already.
std::string reasonOf(const EFileError& error) {
    return cp1251::toUtf8(error.Reason());
}

// Paths are shown as the file system spells them, in UTF-8 like the rest of the sentence.
std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

} // namespace

CollectionStore::CollectionStore(std::string folder)
    : m_folder(std::move(folder)),
      m_file(m_folder + "/" + programfiles::kCollectionFile),
      m_lock(m_folder + "/" + programfiles::kCollectionLock) {}

CollectionStore::Result CollectionStore::load() {
    return apply(
        [](data::Collection& collection) {
            Change change;
            change.status =
                collection.empty() ? "Подборка пуста" : "В подборке " + pairCount(collection.size());
            return change;
        },
        true);
}

CollectionStore::Result CollectionStore::add(data::Contradiction pair) {
    return apply([pair](data::Collection& collection) {
        Change change;
        switch (collection.add(pair)) {
        case data::Collection::AddResult::Added:
            change.changed = true;
            change.status = "Пара " + data::pairNumbers(pair) + " добавлена в подборку";
            break;
        case data::Collection::AddResult::AlreadyThere:
            change.status = "Пара " + data::pairNumbers(pair) + " уже есть в подборке";
            break;
        case data::Collection::AddResult::Full:
            change.status = "В подборке уже " + pairCount(data::kCollectionCapacity) +
                            ", больше нельзя; пара " + data::pairNumbers(pair) + " не добавлена";
            break;
        case data::Collection::AddResult::NotCollectable:
            change.status = "Для пары " + data::pairNumbers(pair) +
                            " матрица не дает принципов; в подборку она не добавлена";
            break;
        }
        return change;
    });
}

CollectionStore::Result CollectionStore::remove(data::Contradiction pair) {
    return apply([pair](data::Collection& collection) {
        Change change;
        change.changed = collection.remove(pair);
        change.status = change.changed ? "Пара " + data::pairNumbers(pair) + " удалена из подборки"
                                       : "Пары " + data::pairNumbers(pair) + " в подборке нет";
        return change;
    });
}

CollectionStore::Result CollectionStore::clear() {
    return apply([](data::Collection& collection) {
        Change change;
        change.changed = !collection.empty();
        collection.clear();
        change.status = change.changed ? "Подборка очищена" : "Подборка уже пуста";
        return change;
    });
}

CollectionStore::Result CollectionStore::apply(const std::function<Change(data::Collection&)>& change,
                                               bool isLoad) {
    Result result;
    result.collection = m_lastRead;
    const std::string untouched = isLoad ? "подборка не прочитана" : "изменение не сохранено";
    const auto finish = [&](const std::string& utf8) {
        result.status = cp1251::fromUtf8(utf8);
        return result;
    };
    if (m_folder.empty())
        return finish("Не найдена домашняя папка пользователя; " + untouched);

    std::optional<userfiles::FileLock> lock;
    // A folder that cannot be written still shows the collection: read as it stands, unlocked,
    // since nobody can change it through this folder either.
    std::string readOnly;
    try {
        userfiles::makeFolder(m_folder);
        lock.emplace(m_lock);
    } catch (const EFileError& error) {
        if (error.Error() == EWOULDBLOCK)
            return finish("Файл подборки занят другой копией программы; " + untouched);
        if (error.Path() == m_lock && error.Error() != EACCES && error.Error() != EROFS)
            return finish("Не удалось открыть файл блокировки подборки " + quoted(m_lock) + " (" +
                          reasonOf(error) + "); " + untouched);
        if (error.Error() != EACCES && error.Error() != EROFS)
            return finish("Папка подборки " + quoted(m_folder) + " недоступна (" + reasonOf(error) + "); " +
                          untouched);
        readOnly = "в папку подборки " + quoted(m_folder) + " нельзя записывать (" + reasonOf(error) + ")";
    }
    if (const int error = readOnly.empty() ? userfiles::folderWriteError(m_folder) : 0; error != 0)
        readOnly = "в папку подборки " + quoted(m_folder) + " нельзя записывать (" +
                   systemerrors::reasonUtf8(error) + ")";
    if (isLoad && readOnly.empty())
        userfiles::removeStaleTemporaries(m_folder, programfiles::kCollectionFile);

    textfile::ReadResult read;
    try {
        // The lock file keeps other copies of the program out; no lock on the file itself.
        read = textfile::readBoundedFile(m_file, {kFileCapacity, false, true});
    } catch (const EFileError& error) {
        return finish("Не удалось прочитать файл подборки " + quoted(m_file) + " (" + reasonOf(error) +
                      "); " + untouched);
    }

    data::Collection collection;
    std::string notice;
    if (read.status != textfile::ReadStatus::Missing) {
        const bool tooLarge = read.status == textfile::ReadStatus::TooLarge;
        data::ParsedCollection parsed =
            tooLarge ? data::ParsedCollection{} : data::parseCollection(read.bytes);
        if (tooLarge || parsed.problem != data::StoredProblem::None) {
            bool recognised = true;
            const std::string why = problemText(parsed, tooLarge, recognised);
            const std::string what =
                recognised ? "Файл подборки поврежден (" : "Файл подборки не распознан (";
            std::string aside;
            try {
                aside = userfiles::moveAside(m_file, kAsideReason);
            } catch (const EFileError& error) {
                return finish(what + why + "), и отложить его не удалось (" + reasonOf(error) + "); " +
                              untouched);
            }
            notice = what + why + "); он сохранен как " + quoted(aside) + ", подборка начата заново";
        } else {
            collection = std::move(parsed.collection);
        }
    }
    m_lastRead = collection;
    result.collection = collection;
    result.stored = true;

    const Change outcome = change(collection);
    if (!readOnly.empty()) {
        if (isLoad)
            return finish(joined(outcome.status, "Подборка открыта только для чтения: " + readOnly +
                                                     ", изменения не сохранятся"));
        result.stored = !outcome.changed;
        return finish(outcome.changed ? "Изменение не сохранено: " + readOnly : outcome.status);
    }
    if (isLoad && !notice.empty())
        return finish(notice);
    if (outcome.changed) {
        try {
            userfiles::writeAtomically(m_file, data::serializeCollection(collection));
        } catch (const EFileError& error) {
            result.stored = false;
            const std::string kept = notice.empty() ? "; прежний файл подборки не тронут" : "";
            return finish(joined(notice, "Изменение не сохранено: не удалось записать файл подборки (" +
                                             reasonOf(error) + ")" + kept));
        }
        m_lastRead = collection;
        result.collection = collection;
    }
    return finish(joined(notice, outcome.status));
}
