// The save dialog and the print dialog: the test's display when one is installed, else the toolkit's.
#include "platform/Dialogs.h"

#include "platform/Forms.h"
#include "platform/Peers.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"

// Sends each request to the display installed on the application object or to the toolkit's peer,
// and with no application object both Execute methods fall through to applicationPeer, which
// raises, as it does for the printer's methods.
bool TSaveDialog::Execute() {
    if (Application && Application->m_saveDialogDisplay)
        return Application->m_saveDialogDisplay(*this);
    return applicationPeer().dialogs().executeSaveDialog(*this);
}

bool TPrintDialog::Execute() {
    if (Application && Application->m_printDialogDisplay)
        return Application->m_printDialogDisplay(*this);
    return applicationPeer().printer().executePrintDialog();
}

void TPrinter::Print(const TPrintDocument& document) {
    applicationPeer().printer().print(document);
}

std::string TPrinter::PdfOf(const TPrintDocument& document) {
    return applicationPeer().printer().pdfOf(document);
}

void TPrinter::ExportPdf(const TPrintDocument& document, const std::string& fileName) {
    // The PDF is built whole in memory before writeAtomically is entered, so an error raised by
    // PdfOf leaves the file untouched.
    userfiles::writeAtomically(fileName, PdfOf(document), 0644);
}

void TPrinter::SetPrintToFile(const std::string& fileName) {
    applicationPeer().printer().setPrintToFile(fileName);
}

TPrinter& Printer() {
    static TPrinter printer;
    return printer;
}
