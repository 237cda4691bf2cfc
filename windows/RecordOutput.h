// A record that leaves a window: copied to the clipboard, saved as text, HTML or PDF, printed.
//
// The windows build their record's text and HTML in data/ (ConsultationRecord.h); this is
// where they meet the clipboard, the save dialog, the printer and the files. Files are
// written in UTF-8, each as one step, so that a failed save leaves no half a file; an error
// (EFileError) goes to the error box like any handler's.
#pragma once

#include "data/ConsultationRecord.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace outgoing {

struct Record {
    std::string title;     // the print job's and the PDF's title; Windows-1251
    std::string saveTitle; // the save dialog's title ("Сохранить консультацию"); Windows-1251
    std::string text;      // Windows-1251, lines ending in LF
    std::string html;      // Windows-1251; the page declares UTF-8, as it is written
    // Printed and exported as they stand where there is no page (the training problems).
    std::vector<std::string> lines;
    // The same lines as shown, in UTF-8 (a file's characters beyond Windows-1251 kept); printed
    // and exported in their place when given.
    std::string plainTextUtf8;
    // The name a save offers for an extension (without the dot), Windows-1251.
    std::function<std::string(std::string_view extension)> fileName;
};

// Today's date on the local calendar, as the records print it.
data::CalendarDate today();

void copy(const Record& record);
// Asks for a file name and a type (text, HTML or PDF) and writes the record; false when cancelled.
bool save(const Record& record);
// Asks for a PDF file name and writes the record's pages into it; false when cancelled.
bool exportPdf(const Record& record);
// Asks for a printer and prints the record; false when cancelled.
bool print(const Record& record);

} // namespace outgoing
