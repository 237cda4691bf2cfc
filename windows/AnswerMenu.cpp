// The result list's and the training memo's items: what the user takes out of the window.
#include "windows/AnswerMenu.h"

#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "text/Cp1251.h"
#include "ui/Unit7.h"

namespace {

std::string cp(const char* utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

} // namespace

AnswerMenu::AnswerMenu(TForm7& form, TPopupMenu& resultMenu, TPopupMenu& trainingMenu)
    : m_form(form) {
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
    resultMenu.OnPopup = [this](TObject*) {
        const bool result = hasResult();
        for (TMenuItem* item : {m_copy, m_save, m_print, m_exportPdf})
            item->SetEnabled(result);
        m_copyLine->SetEnabled(result && m_form.ListBox3->ItemIndex() >= 0);
    };

    TMenuItem* printTrainingItem = trainingMenu.Add(cp("Печать…"), [this](TObject*) { printTraining(); });
    TMenuItem* exportTrainingItem =
        trainingMenu.Add(cp("Экспорт в PDF…"), [this](TObject*) { exportTrainingPdf(); });
    printTrainingItem->SetName("printTraining");
    exportTrainingItem->SetName("exportTrainingPdf");
    trainingMenu.OnPopup = [this, printTrainingItem, exportTrainingItem](TObject*) {
        const bool problems = m_form.Memo1->Lines().Count() > 0;
        printTrainingItem->SetEnabled(problems);
        exportTrainingItem->SetEnabled(problems);
    };
}

void AnswerMenu::rememberShownPair() {
    if (m_form.ListBox3->Items().Count() > 0) {
        m_shownImproving = SelectedRow;
        m_shownWorsening = SelectedColumn;
    }
}

bool AnswerMenu::hasResult() const {
    return m_form.ListBox3->Enabled() && m_form.ListBox3->Items().Count() > 0;
}

data::Consultation AnswerMenu::consultation() const {
    data::Consultation result;
    const TListBoxStrings& parameters = m_form.ListBox1->Items();
    result.improvingEntry = parameters[m_shownImproving - 1];
    result.worseningEntry = parameters[m_shownWorsening - 1];
    result.cell = data::cellText(m_form.Memo3->Lines(), m_shownImproving, m_shownWorsening);
    const TListBoxStrings& shown = m_form.ListBox3->Items();
    for (int i = 0; i < shown.Count(); ++i)
        result.lines.push_back(shown[i]);
    return result;
}

std::string AnswerMenu::pairFileName(const char* extension) const {
    return data::suggestedFileName(m_shownImproving, m_shownWorsening, extension);
}

outgoing::Record AnswerMenu::consultationRecord() const {
    outgoing::Record record;
    const data::Consultation shown = consultation();
    record.title = pairFileName("");
    record.title.pop_back(); // the name without its dot
    record.saveTitle = cp("Сохранить консультацию");
    record.text = data::consultationText(shown, outgoing::today());
    record.html = data::consultationHtml(shown, outgoing::today());
    record.fileName = [this](std::string_view extension) {
        return pairFileName(std::string(extension).c_str());
    };
    return record;
}

outgoing::Record AnswerMenu::trainingRecord() const {
    outgoing::Record record;
    record.title = cp("Учебные задачи");
    const TMemoStrings& lines = m_form.Memo1->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        record.lines.push_back(lines[i]);
    record.fileName = [title = record.title](std::string_view extension) {
        return title + "." + std::string(extension);
    };
    return record;
}

void AnswerMenu::copyRecord() {
    outgoing::copy(consultationRecord());
}

void AnswerMenu::copySelectedLine() {
    const int index = m_form.ListBox3->ItemIndex();
    if (index >= 0)
        Clipboard().SetAsText(data::selectedLineText(m_form.ListBox3->Items()[index]));
}

void AnswerMenu::saveRecord() {
    outgoing::save(consultationRecord());
}

void AnswerMenu::printRecord() {
    outgoing::print(consultationRecord());
}

void AnswerMenu::exportRecordPdf() {
    outgoing::exportPdf(consultationRecord());
}

void AnswerMenu::printTraining() {
    outgoing::print(trainingRecord());
}

void AnswerMenu::exportTrainingPdf() {
    outgoing::exportPdf(trainingRecord());
}
