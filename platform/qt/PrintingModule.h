// What the program and its printing module (tarvosk_printing, loaded at the first print or PDF)
// share: a document already in Qt's text, and the printer behind the print dialog. Only Qt
// types cross, and failures come back as values, so the module needs none of the program's
// libraries and no exception leaves it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

struct PrintingDocument {
    QString title;
    // Rich text; when empty, lines are printed as plain paragraphs.
    QString html;
    QStringList lines;
    // "%page%" and "%pages%" become the page's number and the number of pages.
    QString footer;
    double fontSize = 11;
};

class PrintingModule {
public:
    virtual ~PrintingModule() = default;
    // True when the user chose to print.
    virtual bool executePrintDialog(QWidget* owner) = 0;
    // False when printing cannot start (no printer).
    virtual bool print(const PrintingDocument& document) = 0;
    // False when the PDF cannot be laid out; pdf then holds nothing of use.
    virtual bool pdfOf(const PrintingDocument& document, QByteArray& pdf) = 0;
    // Empty: the printer again.
    virtual void setPrintToFile(const QString& fileName) = 0;
};

// The module's one exported function, looked up by this name; a module of another version of
// the interface lacks it and is refused. The caller owns the result.
#define TARVOSK_PRINTING_ENTRY "tarvosk_printing_module_1"
extern "C" PrintingModule* tarvosk_printing_module_1();
