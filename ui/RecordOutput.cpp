// A record that leaves a window: copied to the clipboard, saved as text or HTML, exported as PDF, printed.
#include "ui/RecordOutput.h"

#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"

#include <ctime>

namespace {

std::string cp(const char* utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Pages numbered at their foot: "Страница 2 из 3".
TPrintDocument printDocumentOf(const OutgoingRecord& record) {
    TPrintDocument document;
    document.Title = record.title;
    document.Html = record.html;
    document.Footer = cp("Страница %page% из %pages%");
    return document;
}

// The save dialog offering the record's name for the first type.
TSaveDialog saveDialogFor(const OutgoingRecord& record, const char* utf8Title, const char* utf8Filter,
                          const char* extension) {
    TSaveDialog dialog;
    dialog.Title = cp(utf8Title);
    dialog.Filter = cp(utf8Filter);
    dialog.DefaultExt = extension;
    dialog.FileName = cp1251::toUtf8(record.fileName(extension));
    return dialog;
}

} // namespace

data::CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return {};
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void copyRecord(const OutgoingRecord& record) {
    Clipboard().SetAsText(record.text);
}

bool saveRecord(const OutgoingRecord& record) {
    TSaveDialog dialog = saveDialogFor(record, "Сохранить", "Текст (*.txt)|*.txt|Страница HTML (*.html)|*.html;*.htm",
                                       "txt");
    if (!dialog.Execute())
        return false;
    // The name the user typed decides the type before the type chosen in the list does.
    const bool html = endsWith(dialog.FileName, ".html") || endsWith(dialog.FileName, ".htm") ||
                      (!endsWith(dialog.FileName, ".txt") && dialog.FilterIndex == 2);
    userfiles::writeAtomically(dialog.FileName, cp1251::toUtf8(html ? record.html : record.text), 0644);
    return true;
}

bool exportRecordPdf(const OutgoingRecord& record) {
    TSaveDialog dialog = saveDialogFor(record, "Экспорт в PDF", "Документ PDF (*.pdf)|*.pdf", "pdf");
    if (!dialog.Execute())
        return false;
    Printer().ExportPdf(printDocumentOf(record), dialog.FileName);
    return true;
}

bool printRecord(const OutgoingRecord& record) {
    TPrintDialog dialog;
    if (!dialog.Execute())
        return false;
    Printer().Print(printDocumentOf(record));
    return true;
}
