// The reason of a system error in Russian, as every message of the program gives it.
#include "text/SystemErrors.h"

#include "text/Cp1251.h"

#include <cerrno>

namespace systemerrors {
namespace {

// The errors a user meets with files, folders, pipes and memory; each in the words a desktop
// program of this language uses. UTF-8, like every source text.
const char* known(int error) {
    switch (error) {
    case EACCES:
    case EPERM:
        return "нет доступа";
    case ENOSPC:
        return "нет места на диске";
    case EDQUOT:
        return "превышена дисковая квота";
    case EROFS:
        return "файловая система доступна только для чтения";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    case ENOENT:
        return "нет такого файла или папки";
    case EISDIR:
        return "это папка";
    case ENOTDIR:
        return "часть пути не является папкой";
    case EEXIST:
        return "такой файл уже есть";
    case ENOTEMPTY:
        return "папка не пуста";
    case ELOOP:
        return "слишком много символических ссылок";
    case EXDEV:
        return "файл нельзя перенести на другую файловую систему";
    case EFBIG:
        return "файл слишком велик";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ENOMEM:
        return "не хватает памяти";
    case EIO:
        return "ошибка ввода-вывода";
    case EBUSY:
        return "устройство или ресурс заняты";
    case ETXTBSY:
        return "файл занят";
    case EWOULDBLOCK:
        return "файл занят другой программой";
    case EINTR:
        return "действие прервано";
    case EPIPE:
        return "читающая сторона канала закрыта";
    case EBADF:
        return "вывод закрыт";
    case ENXIO:
    case ENODEV:
        return "нет такого устройства";
    case EINVAL:
        return "недопустимое значение";
    case ETIMEDOUT:
        return "время ожидания истекло";
    case ESTALE:
        return "файл на сетевом диске больше недоступен";
    default:
        return nullptr;
    }
}

} // namespace

std::string reasonUtf8(int error) {
    if (const char* text = known(error))
        return text;
    return "системная ошибка " + std::to_string(error);
}

std::string reason(int error) {
    return cp1251::fromUtf8(reasonUtf8(error));
}

} // namespace systemerrors
