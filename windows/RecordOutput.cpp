// A record that leaves a window: copied to the clipboard, saved as text, HTML or PDF, printed.
#include "windows/RecordOutput.h"

#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"
#include "store/SaveFolder.h"
#include "text/Cp1251.h"
#include "windows/Texts.h"

#include <ctime>

namespace outgoing {

namespace {

using cp1251::literal;

using texts::Text;
using texts::text;
// The values count from 1 because they double as the dialog's FilterIndex, so their order must
// match the order in which save() joins its filters: text, HTML, PDF.
enum SavedType { kText = 1, kHtml, kPdf };

// A saved file is the user's document, readable by their other programs.
constexpr unsigned kDocumentPermissions = 0644;

// "TARVOSK, страница 1 из 2, 18.12.2026" at the foot of each page.
TPrintDocument printDocumentOf(const Record& record) {
    // A record with a page prints that page, and its lines are then not looked at; without one,
    // the lines and their UTF-8 twin are both handed over.
    TPrintDocument document;
    document.Title = record.title;
    if (record.html.empty()) {
        document.Lines = record.lines;
        document.PlainTextUtf8 = record.plainTextUtf8;
    } else {
        document.Html = data::printedPage(record.html);
        document.FontSize = 10;
    }
    // The page placeholders go out unfilled, since neither number is known while the document is
    // being put together; the date is fixed here.
    document.Footer = literal("TARVOSK, страница %page% из %pages%, ") + data::russianDate(today());
    return document;
}

// The chosen path, or an empty text when the user cancelled; `type` is the chosen type.
std::string askFileName(const Record& record, const std::string& title, const std::string& filter,
                        const char* extension, int& type) {
    // `type` goes both ways: it preselects a filter and brings back the user's choice. On cancel
    // it is left as it was and the folder is not kept. The record must have its fileName set, as
    // calling an empty std::function throws.
    TSaveDialog dialog;
    dialog.Title = title;
    dialog.Filter = filter;
    dialog.FilterIndex = type;
    dialog.FileName = cp1251::toUtf8(record.fileName(extension));
    dialog.InitialDir = savefolder::start();
    if (!dialog.Execute())
        return std::string();
    savefolder::keep(dialog.FileName);
    type = dialog.FilterIndex;
    return dialog.FileName;
}

} // namespace

data::CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local))
        return {};
    // std::tm counts years from 1900 and months from 0, so December 2026 arrives as 126 and 11 and
    // leaves as 2026 and 12.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void copy(const Record& record) {
    Clipboard().SetAsText(record.text);
}

bool save(const Record& record) {
    int type = kText;
    const std::string filter =
        text(Text::TextFilter) + "|" + text(Text::HtmlFilter) + "|" + text(Text::PdfFilter);
    const std::string path =
        askFileName(record, record.saveTitle.empty() ? text(Text::SaveDialogTitle) : record.saveTitle, filter,
                    "txt", type);
    if (path.empty())
        return false;
    // A PDF is laid out by the printer code from the same document that print() uses. The other
    // two types are plain strings, turned from Windows-1251 into UTF-8 just before they are
    // written.
    if (type == kPdf)
        Printer().ExportPdf(printDocumentOf(record), path);
    else
        userfiles::writeAtomically(path, cp1251::toUtf8(type == kHtml ? record.html : record.text),
                                   kDocumentPermissions);
    return true;
}

bool exportPdf(const Record& record) {
    int type = 1;
    const std::string path =
        askFileName(record, text(Text::ExportPdfDialogTitle), text(Text::PdfFilter), "pdf", type);
    if (path.empty())
        return false;
    Printer().ExportPdf(printDocumentOf(record), path);
    return true;
}

bool print(const Record& record) {
    TPrintDialog dialog;
    if (!dialog.Execute())
        return false;
    Printer().Print(printDocumentOf(record));
    return true;
}

} // namespace outgoing
