// Printing and PDF: a document of simple rich text or plain lines, the print dialog and the printer.
#pragma once

#include "platform/Events.h"

#include <string>
#include <vector>

// Texts are Windows-1251.
struct TPrintDocument {
    // The print job's name and the PDF's title.
    std::string Title;
    // Rich text in the subset of HTML that Qt's text engine lays out (headings, paragraphs,
    // lists, bold, tables). The program escapes its own texts in it. When empty, Lines are
    // printed as plain text, one paragraph each, wrapped at the page's width.
    std::string Html;
    std::vector<std::string> Lines;
    // The same as Lines, in UTF-8 with LF between lines, printed in their place when given: a
    // file's text as shown, with characters beyond Windows-1251.
    std::string PlainTextUtf8;
    // Printed at the foot of every page, centred; "%page%" becomes the page's number and
    // "%pages%" the number of pages. Empty: no footer.
    std::string Footer;
    // The text's size in points.
    double FontSize = 11;
};

// What Execute shows: the toolkit's print dialog over the application's printer. Tests
// replace it with TApplication::SetPrintDialogDisplay.
class TPrintDialog : public TObject {
public:
    // True when the user chose to print; the printer is then set up as they chose.
    bool Execute();
};

// The application's printer, as the print dialog set it up.
class TPrinter {
public:
    // Prints on the chosen printer, paginated with the document's footer. Raises when printing
    // cannot start (no printer).
    void Print(const TPrintDocument& document);
    // The document as a PDF of A4 pages (the bytes of the file).
    std::string PdfOf(const TPrintDocument& document);
    // Writes the PDF as one step (userfiles::writeAtomically): the file appears whole or
    // not at all. Raises EFileError when it cannot be written. The path is UTF-8.
    void ExportPdf(const TPrintDocument& document, const std::string& fileName);
    // Prints into this PDF file instead of on a printer, as "print to file" in the dialog
    // does (tests use it with the dialog's seam); an empty name goes back to the printer.
    void SetPrintToFile(const std::string& fileName);
};

// Raises when there is no application object.
TPrinter& Printer();
