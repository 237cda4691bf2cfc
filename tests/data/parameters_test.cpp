// The parameter list: its 55 entries and the parameter number read back from an entry.
#include "data/Readers.h"
#include "data/Texts.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <gtest/gtest.h>

namespace {

// The number fills two characters, with a blank in front of a single digit. parameterNumber reads
// those two characters, so the padding is part of the format and not decoration.
const char* const kParameterEntries[] = {
    " 1. Вес подвижного объекта",
    " 2. Вес неподвижного объекта",
    " 3. Длина подвижного объекта",
    " 4. Длина неподвижного объекта",
    " 5. Площадь подвижного объекта",
    " 6. Площадь неподвижного объекта",
    " 7. Объем подвижного объекта",
    " 8. Объем неподвижного объекта",
    " 9. Скорость",
    "10. Сила",
    "11. Напряжение или давление",
    "12. Форма",
    "13. Устойчивость состава объекта",
    "14. Прочность",
    "15. Время действия подвижного объекта",
    "16. Время действия неподвижного объекта",
    "17. Температура",
    "18. Освещенность",
    "19. Расход энергии подвижным объектом",
    "20. Расход энергии неподвижным объектом",
    "21. Мощность",
    "22. Потери энергии",
    "23. Потери вещества",
    "24. Потери информации",
    "25. Потери времени",
    "26. Количество вещества",
    "27. Надежность",
    "28. Точность измерения",
    "29. Точность изготовления",
    "30. Внешние вредные факторы",
    "31. Генерируемые вредные факторы",
    "32. Удобство изготовления",
    "33. Удобство эксплуатации",
    "34. Удобство ремонта",
    "35. Адаптация или универсальность",
    "36. Сложность устройства",
    "37. Сложность контроля и измерения",
    "38. Степень автоматизации",
    "39. Производительность",
};

TEST(ParameterList, HoldsThe39ParametersThen12EmptyAnd4SingleBlankFillers) {
    const std::vector<std::string> entries = text::splitLines(data::parameterListText());
    // 39 parameters, 12 empty lines and 4 lines of one blank make 55. Fatal, because the loops
    // below index up to 54.
    ASSERT_EQ(entries.size(), 55u);
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(entries[i], kParameterEntries[i]) << "position " << i + 1;
    // The two kinds of filler are checked apart, since an empty line and a line with one blank are
    // different entries and their order counts.
    for (int i = 39; i < 51; ++i)
        EXPECT_EQ(entries[i], "") << "position " << i + 1;
    for (int i = 51; i < 55; ++i)
        EXPECT_EQ(entries[i], " ") << "position " << i + 1;
}

// The list itself is UTF-8. Each entry is converted to Windows-1251 and back, and a character
// which that code page lacks would not survive the round trip.
TEST(ParameterList, EveryEntryIsWindows1251AndReadsBackAsItsPosition) {
    const std::vector<std::string> entries = text::splitLines(data::parameterListText());
    for (int i = 0; i < 39; ++i) {
        const std::string inner = cp1251::fromUtf8(entries[i]);
        EXPECT_EQ(cp1251::toUtf8(inner), entries[i]) << "not representable: " << entries[i];
        // The number is read from the converted text, and it must equal the position counted from
        // 1, so moving an entry without renumbering it fails.
        EXPECT_EQ(data::parameterNumber(inner), i + 1) << entries[i];
    }
}

// Only the first two characters matter: " 1" gives 1, "10" gives 10, and "4x" gives 4. Text
// without a digit there gives 0, which no real parameter has, so callers can take it as "none".
TEST(ParameterNumber, ReadsTheFirstTwoCharactersOrTheSecondAfterABlank) {
    const struct {
        const char* entry;
        int number;
    } cases[] = {
        {" 1. Вес подвижного объекта", 1},
        {" 9. Скорость", 9},
        {"10. Сила", 10},
        {"39. Производительность", 39},
        {"", 0}, // filler entries read as no parameter
        {" ", 0},
        {"7", 7},     // shorter than two characters: the whole text
        {"4x. y", 4}, // the parse stops at the first non-digit
    };
    for (const auto& c : cases)
        EXPECT_EQ(data::parameterNumber(cp1251::fromUtf8(c.entry)), c.number) << '"' << c.entry << '"';
}

} // namespace
