// The result list's and the training memo's commands: what the user takes out of the window.
#include "windows/AnswerCommands.h"

#include "platform/Clipboard.h"
#include "ui/Unit7.h"
#include "windows/ShownConsultation.h"
#include "windows/Texts.h"

using texts::Text;

AnswerCommands::AnswerCommands(TForm7& form, const ShownConsultation& shown)
    : m_form(form),
      m_shown(shown) {}

bool AnswerCommands::hasSelectedLine() const {
    return m_form.ListBox3->ItemIndex() >= 0;
}

bool AnswerCommands::hasTraining() const {
    return m_form.Memo1->Lines().Count() > 0;
}

std::string AnswerCommands::pairFileName(const char* extension) const {
    const data::Contradiction pair = m_shown.resultPair();
    return data::suggestedFileName(pair.improving, pair.worsening, extension);
}

outgoing::Record AnswerCommands::consultationRecord() const {
    outgoing::Record record;
    const data::Consultation shown = m_shown.consultation();
    record.title = pairFileName("");
    record.title.pop_back(); // the name without its dot
    record.saveTitle = texts::text(Text::SaveConsultation);
    const data::WithExamples examples = m_withExamples ? data::WithExamples::Yes : data::WithExamples::No;
    record.text = data::consultationText(shown, outgoing::today(), examples);
    record.html = data::consultationHtml(shown, outgoing::today(), examples);
    record.fileName = [this](std::string_view extension) {
        return pairFileName(std::string(extension).c_str());
    };
    return record;
}

outgoing::Record AnswerCommands::trainingRecord() const {
    outgoing::Record record;
    record.title = texts::text(Text::TrainingProblems);
    const TMemoStrings& lines = m_form.Memo1->Lines();
    for (int i = 0; i < lines.Count(); ++i)
        record.lines.push_back(lines[i]);
    record.plainTextUtf8 = lines.ShownTextUtf8();
    record.fileName = [title = record.title](std::string_view extension) {
        return title + "." + std::string(extension);
    };
    return record;
}

void AnswerCommands::copySelectedLine() {
    const int index = m_form.ListBox3->ItemIndex();
    if (index >= 0)
        Clipboard().SetAsText(data::selectedLineText(m_form.ListBox3->Items()[index]));
}

void AnswerCommands::printTraining() {
    outgoing::print(trainingRecord());
}

void AnswerCommands::exportTrainingPdf() {
    outgoing::exportPdf(trainingRecord());
}
