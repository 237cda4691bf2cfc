// The result list's and the training memo's items: what the user takes out of the window.
#include "ui/AnswerMenu.h"

#include "platform/Clipboard.h"
#include "platform/Cp1251.h"
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"
#include "ui/Unit7.h"

#include <ctime>

namespace {

// Converts a UTF-8 literal of this source to Windows-1251, the encoding in which menu captions,
// dialog titles and filters are handed over here.
std::string cp(const char* utf8Text) { return cp1251::fromUtf8(utf8Text); }

// Each filter is a caption, a bar and its patterns, so saveRecord can join whole filters with one
// more bar.
const char* const kTextFilter = "Текст в UTF-8 (*.txt)|*.txt";
const char* const kHtmlFilter = "Страница HTML (*.html)|*.html;*.htm";
const char* const kPdfFilter = "Документ PDF (*.pdf)|*.pdf";
// The values are the positions in saveRecord's filter, counted from 1: text 1, HTML 2, PDF 3.
// Reordering the filter without them would write the wrong format.
enum SavedType { kText = 1, kHtml, kPdf };

// A saved file is the user's document, readable by their other programs.
constexpr unsigned kDocumentPermissions = 0644;

// "TARVOSK, страница 1 из 1, 18.12.2026"
std::string pageFooter() {
    // The marks %page% and %pages% are passed on as they are; the page numbers are not known yet
    // when this text is built.
    return "TARVOSK, " + cp("страница") + " %page% " + cp("из") + " %pages%, " + data::russianDate(today());
}

// Asks for the name of a file to write; an empty text when the user cancelled.
std::string askFileName(const char* title, const std::string& filter, const std::string& suggested, int& type) {
    TSaveDialog dialog;
    dialog.Title = cp(title);
    dialog.Filter = filter;
    // Goes in as the filter shown first and comes back as the one the user left chosen; a cancel
    // leaves the caller's value unchanged.
    dialog.FilterIndex = type;
    dialog.FileName = cp1251::toUtf8(suggested);
    if (!dialog.Execute())
        return std::string();
    type = dialog.FilterIndex;
    return dialog.FileName;
}

} // namespace

data::CalendarDate today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so 126, 11, 18 becomes 2026, 12, 18.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

AnswerMenu::AnswerMenu(TForm7& form, TPopupMenu& resultMenu, TPopupMenu& trainingMenu) : m_form(form) {
    // The form's own handler is copied into the lambda before the assignment replaces it. It must
    // run first, because it sets SelectedColumn and fills ListBox3, which rememberShownPair then
    // reads.
    form.ListBox2->OnClick = [this, listBox2Click = form.ListBox2->OnClick](TObject* sender) {
        listBox2Click(sender);
        rememberShownPair();
    };
    m_copy = resultMenu.Add(cp("Копировать"), [this](TObject*) { copyRecord(); }, "Ctrl+C");
    m_copyLine = resultMenu.Add(cp("Копировать строку"), [this](TObject*) { copySelectedLine(); });
    resultMenu.AddSeparator();
    m_save = resultMenu.Add(cp("Сохранить…"), [this](TObject*) { saveRecord(); }, "Ctrl+S");
    m_print = resultMenu.Add(cp("Печать…"), [this](TObject*) { printRecord(); }, "Ctrl+P");
    m_exportPdf = resultMenu.Add(cp("Экспорт в PDF…"), [this](TObject*) { exportRecordPdf(); });
    m_copy->SetName("copyRecord");
    m_copyLine->SetName("copyLine");
    m_save->SetName("saveRecord");
    m_print->SetName("printRecord");
    m_exportPdf->SetName("exportRecordPdf");
    // Set afresh at each opening, since the result comes and goes between openings. Copying one
    // line also needs a selected line, so it has a test of its own.
    resultMenu.OnPopup = [this](TObject*) {
        const bool result = hasResult();
        for (TMenuItem* item : {m_copy, m_save, m_print, m_exportPdf})
            item->SetEnabled(result);
        m_copyLine->SetEnabled(result && m_form.ListBox3->ItemIndex() >= 0);
    };

    TMenuItem* printTrainingItem = trainingMenu.Add(cp("Печать…"), [this](TObject*) { printTraining(); });
    TMenuItem* exportTrainingItem = trainingMenu.Add(cp("Экспорт в PDF…"), [this](TObject*) { exportTrainingPdf(); });
    printTrainingItem->SetName("printTraining");
    exportTrainingItem->SetName("exportTrainingPdf");
    // The two items are captured by value because the local pointers end with the constructor.
    trainingMenu.OnPopup = [this, printTrainingItem, exportTrainingItem](TObject*) {
        const bool problems = m_form.Memo1->Lines().Count() > 0;
        printTrainingItem->SetEnabled(problems);
        exportTrainingItem->SetEnabled(problems);
    };
}

// Keeps the pair beside the list it produced, because ListBox1Click rewrites SelectedRow by
// itself, for a while even as an index from 0. With an empty list the earlier pair stays.
void AnswerMenu::rememberShownPair() {
    if (m_form.ListBox3->Items().Count() > 0) {
        m_shownImproving = SelectedRow;
        m_shownWorsening = SelectedColumn;
    }
}

// Both tests count: the list starts out enabled but empty, and "Сброс" empties and disables it.
// Showing the training problems merely hides it, so the result remains.
bool AnswerMenu::hasResult() const { return m_form.ListBox3->Enabled() && m_form.ListBox3->Items().Count() > 0; }

// Call it while hasResult() is true. The entries and the cell are read again from the form's data
// by the remembered pair, the lines from the list itself.
data::Consultation AnswerMenu::consultation() const {
    data::Consultation result;
    const TListBoxStrings& parameters = m_form.ListBox1->Items();
    // Parameters are numbered from 1 and list items from 0, so parameter 9 is item 8.
    result.improvingEntry = parameters[m_shownImproving - 1];
    result.worseningEntry = parameters[m_shownWorsening - 1];
    result.cell = data::cellText(m_form.Memo3->Lines(), m_shownImproving, m_shownWorsening);
    const TListBoxStrings& shown = m_form.ListBox3->Items();
    for (int i = 0; i < shown.Count(); ++i)
        result.lines.push_back(shown[i]);
    return result;
}

// The extension is given without its dot; the name comes back in Windows-1251.
std::string AnswerMenu::pairFileName(const char* extension) const {
    return data::suggestedFileName(m_shownImproving, m_shownWorsening, extension);
}

void AnswerMenu::copyRecord() { Clipboard().SetAsText(data::consultationText(consultation(), today())); }

// Without a selection the clipboard keeps what it had.
void AnswerMenu::copySelectedLine() {
    const int index = m_form.ListBox3->ItemIndex();
    if (index >= 0)
        Clipboard().SetAsText(data::selectedLineText(m_form.ListBox3->Items()[index]));
}

void AnswerMenu::saveRecord() {
    int type = kText;
    const std::string filter = cp(kTextFilter) + "|" + cp(kHtmlFilter) + "|" + cp(kPdfFilter);
    const std::string path = askFileName("Сохранить консультацию", filter, pairFileName("txt"), type);
    if (path.empty())
        return;
    // The chosen filter decides the format here, not the ending of the name. PDF goes through the
    // printer code; text and HTML are converted to UTF-8 and written in one step.
    if (type == kPdf)
        Printer().ExportPdf(recordDocument(), path);
    else if (type == kHtml)
        userfiles::writeAtomically(path, cp1251::toUtf8(data::consultationHtml(consultation(), today())),
                                   kDocumentPermissions);
    else
        userfiles::writeAtomically(path, cp1251::toUtf8(data::consultationText(consultation(), today())),
                                   kDocumentPermissions);
}

void AnswerMenu::printRecord() {
    TPrintDialog dialog;
    if (dialog.Execute())
        Printer().Print(recordDocument());
}

void AnswerMenu::exportRecordPdf() {
    // The filter has a single entry, so this merely fills askFileName's in-out parameter and is
    // not read afterwards.
    int type = 1;
    const std::string path = askFileName("Экспорт в PDF", cp(kPdfFilter), pairFileName("pdf"), type);
    if (!path.empty())
        Printer().ExportPdf(recordDocument(), path);
}

void AnswerMenu::printTraining() {
    TPrintDialog dialog;
    if (dialog.Execute())
        Printer().Print(trainingDocument());
}

void AnswerMenu::exportTrainingPdf() {
    int type = 1;
    const std::string path = askFileName("Экспорт в PDF", cp(kPdfFilter), cp("Учебные задачи.pdf"), type);
    if (!path.empty())
        Printer().ExportPdf(trainingDocument(), path);
}

TPrintDocument AnswerMenu::recordDocument() const {
    TPrintDocument document;
    document.Title = pairFileName("pdf");
    // The cut relies on pairFileName("pdf") ending in exactly these four characters; another
    // extension above needs another length here.
    document.Title.resize(document.Title.size() - 4); // without ".pdf"
    document.Html = data::consultationHtml(consultation(), today());
    document.Footer = pageFooter();
    document.FontSize = 10;
    return document;
}

// Unlike the record, this document is made of plain lines, copied from the memo in order, and
// leaves the font size at its default.
TPrintDocument AnswerMenu::trainingDocument() const {
    TPrintDocument document;
    document.Title = cp("Учебные задачи");
    const TMemoStrings& lines = m_form.Memo1->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        document.Lines.push_back(lines[i]);
    document.Footer = pageFooter();
    return document;
}
