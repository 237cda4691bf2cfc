// The answer leaves the window: the consultation the result list shows copied, saved, printed
// and exported, and the training problems printed and exported.
#pragma once

#include "windows/RecordOutput.h"

class TForm7;
class ShownConsultation;

class AnswerCommands {
public:
    AnswerCommands(TForm7& form, const ShownConsultation& shown);

    // A line of the result list is selected.
    bool hasSelectedLine() const;
    // The training memo holds problems.
    bool hasTraining() const;

    outgoing::Record consultationRecord() const;
    // Whether the consultation's record gives each principle's examples under it; off when the
    // program starts.
    bool withExamples() const { return m_withExamples; }
    void switchExamples() { m_withExamples = !m_withExamples; }
    void copySelectedLine();
    void printTraining();
    void exportTrainingPdf();

private:
    outgoing::Record trainingRecord() const;
    std::string pairFileName(const char* extension) const;

    TForm7& m_form;
    const ShownConsultation& m_shown;
    bool m_withExamples = false;
};
