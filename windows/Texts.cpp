// Every caption and message of the windows beside the main one.
#include "windows/Texts.h"

#include "text/Cp1251.h"

#include <array>
#include <cstddef>

namespace texts {

namespace {

// In the order of the Text values.
constexpr const char* kUtf8[] = {
    "Копировать",
    "Копировать строку",
    "Сохранить…",
    "Печать…",
    "Экспорт в PDF…",
    "Сохранить",
    "Экспорт в PDF",
    "Текст в UTF-8 (*.txt)|*.txt",
    "Страница HTML (*.html)|*.html;*.htm",
    "Документ PDF (*.pdf)|*.pdf",
    "Добавить в подборку",
    "Показать подборку",
    "Примеры применения",
    "Что означает этот показатель?",
    "Проверить себя…",
    "Справка",
    "Справочник",
    "Сохранить консультацию",
    "Учебные задачи",
    "Подборка противоречий",
    "Сохранить подборку",
    "Копировать статью",
    "Справочник: показатели",
    "Справочник: принципы",
    "Справочник показателей",
    "Справочник принципов",
    "Ничего не найдено",
    "Найдено: ",
    " из ",
    "Обратное противоречие",
    "Обратное противоречие, клетка пуста",
    "Разночтения",
    "Найти показатель…",
    "Справочник: физические противоречия",
    "Физические противоречия",
};
constexpr std::size_t kCount = sizeof kUtf8 / sizeof kUtf8[0];
static_assert(kCount == static_cast<std::size_t>(Text::ReferenceSeparationFile) + 1, "a text for each Text");

} // namespace

const std::string& text(Text id) {
    static const std::array<std::string, kCount> converted = [] {
        std::array<std::string, kCount> all;
        for (std::size_t i = 0; i < kCount; ++i)
            all[i] = cp1251::fromUtf8(kUtf8[i]);
        return all;
    }();
    return converted.at(static_cast<std::size_t>(id));
}

} // namespace texts
