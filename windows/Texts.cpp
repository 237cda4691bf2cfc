// Every caption and message of the windows beside the main one.
#include "windows/Texts.h"

#include "text/Cp1251.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace texts {

namespace {

// Pairs each Text with its UTF-8 words, proves the table's order while compiling, and serves
// Windows-1251 strings from an array filled on the first request. Because rows follow the enum's
// values, a Text converted to a number is directly the index of its string, and no search is
// needed.
struct Row {
    Text id;
    const char* utf8;
};

// One row for each Text, in the order of its values.
constexpr Row kRows[] = {
    {Text::Copy, "Копировать"},
    {Text::CopyLine, "Копировать строку"},
    {Text::Save, "Сохранить…"},
    {Text::Print, "Печать…"},
    {Text::ExportPdf, "Экспорт в PDF…"},
    {Text::SaveDialogTitle, "Сохранить"},
    {Text::ExportPdfDialogTitle, "Экспорт в PDF"},
    {Text::TextFilter, "Текст в UTF-8 (*.txt)|*.txt"},
    {Text::HtmlFilter, "Страница HTML (*.html)|*.html;*.htm"},
    {Text::PdfFilter, "Документ PDF (*.pdf)|*.pdf"},
    {Text::AddToCollection, "Добавить в подборку"},
    {Text::ShowCollection, "Показать подборку"},
    {Text::Examples, "Примеры применения"},
    {Text::WhatItMeans, "Что означает этот показатель?"},
    {Text::SelfCheck, "Проверить себя…"},
    {Text::Help, "Справка"},
    {Text::Reference, "Справочник"},
    {Text::SaveConsultation, "Сохранить консультацию"},
    {Text::TrainingProblems, "Учебные задачи"},
    {Text::Collection, "Подборка противоречий"},
    {Text::SaveCollection, "Сохранить подборку"},
    {Text::CopyArticle, "Копировать статью"},
    {Text::ReferenceParameters, "Справочник: показатели"},
    {Text::ReferencePrinciples, "Справочник: принципы"},
    {Text::ReferenceParametersFile, "Справочник показателей"},
    {Text::ReferencePrinciplesFile, "Справочник принципов"},
    {Text::NothingFound, "Ничего не найдено"},
    {Text::Found, "Найдено: "},
    {Text::FoundOf, " из "},
    {Text::ReverseContradiction, "Обратное противоречие"},
    {Text::VariantReadings, "Разночтения"},
    {Text::FindParameter, "Найти показатель…"},
    {Text::ReferenceSeparation, "Справочник: физические противоречия"},
    {Text::ReferenceSeparationFile, "Физические противоречия"},
    {Text::ReferenceBoth, "Справочник: показатели и принципы"},
    {Text::ReferenceBothFile, "Справочник показателей и принципов"},
    {Text::GoBack, "Назад"},
    {Text::GoForward, "Вперед"},
    {Text::WithExamples, "С примерами применения"},
    {Text::ZoomIn, "Крупнее"},
    {Text::ZoomOut, "Мельче"},
    {Text::ZoomNormal, "Обычный размер"},
};
// Counted from the rows themselves, not from Text::Count, so that the check below compares two
// independent numbers.
constexpr std::size_t kCount = std::size(kRows);

// Row i holds the Text of value i, and there are as many rows as Texts: each Text once, none
// paired with another's words.
constexpr bool eachTextOnceInOrder() {
    // If the rows of Copy (0) and CopyLine (1) were swapped, row 0 would hold value 1 and the
    // check would fail at once.
    for (std::size_t i = 0; i < kCount; ++i)
        if (static_cast<std::size_t>(kRows[i].id) != i)
            return false;
    // The loop alone would accept a table whose last rows are missing, since those present still
    // match their positions.
    return kCount == static_cast<std::size_t>(Text::Count);
}
static_assert(eachTextOnceInOrder(), "kRows lists each Text once, in the order of the enum");

} // namespace

const std::string& text(Text id) {
    // Built once, on the first call; later calls return references into the same array, which stay
    // valid until static objects are destroyed at exit.
    static const std::array<std::string, kCount> converted = [] {
        std::array<std::string, kCount> all;
        for (std::size_t i = 0; i < kCount; ++i)
            all[i] = cp1251::fromUtf8(kRows[i].utf8);
        return all;
    }();
    // Text::Count equals the array's size, so passing it makes at() throw std::out_of_range
    // instead of reading past the end.
    return converted.at(static_cast<std::size_t>(id));
}

} // namespace texts
