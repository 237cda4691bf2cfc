// A record that leaves a window: copied to the clipboard, saved as text or HTML, exported as PDF, printed.
//
// The windows build their record's text and HTML in data/ (ConsultationRecord.h); this is the
// one place that hands them to the clipboard, the save dialog, the printer and the files.
// Files are written in UTF-8, each as one step, so that a failed save leaves no half a file.
#pragma once

#include "data/ConsultationRecord.h"

#include <string>

struct OutgoingRecord {
    std::string title; // the print job's and the PDF's title; Windows-1251
    std::string text;  // Windows-1251, lines ending in LF
    std::string html;  // Windows-1251; the page declares UTF-8, as it is written
    // The name a save offers for an extension (without the dot), Windows-1251.
    std::string (*fileName)(std::string_view extension) = nullptr;
};

// Today's date on this computer's clock, as the records print it.
data::CalendarDate today();

void copyRecord(const OutgoingRecord& record);
// Asks for a file name and a type (text or HTML) and writes the record; false when cancelled.
// Raises EFileError when the file cannot be written.
bool saveRecord(const OutgoingRecord& record);
// Asks for a PDF file name and writes the record's pages into it; false when cancelled.
bool exportRecordPdf(const OutgoingRecord& record);
// Asks for a printer and prints the record; false when cancelled.
bool printRecord(const OutgoingRecord& record);
