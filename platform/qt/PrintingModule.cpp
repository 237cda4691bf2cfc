// The printing module: the printer and PDF on the Qt side, one way of laying a document out in
// pages with its footer, for paper and for PDF. The program loads it at the first print or PDF,
// so that its start does not load and relocate Qt's print support.
#include "platform/qt/PrintingModule.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

const char* const kPrintFontFamily = "Liberation Sans";

QString footerOf(const PrintingDocument& document, int page, int pages) {
    QString footer = document.footer;
    footer.replace(QLatin1String("%pages%"), QString::number(pages));
    footer.replace(QLatin1String("%page%"), QString::number(page));
    return footer;
}

// Lays the document out in the device's pages, the footer below each page's text. False when
// painting cannot start.
bool paintDocument(QPagedPaintDevice& device, const PrintingDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRectF area(0, 0, page.width(), page.height());

    QFont font(kPrintFontFamily);
    font.setPointSizeF(document.fontSize);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&device);
    text.setDefaultFont(font);
    if (!document.html.isEmpty())
        text.setHtml(document.html);
    else
        text.setPlainText(document.lines.join(QLatin1Char('\n')));
    const QFontMetricsF footerMetrics(font, &device);
    const double footerHeight = document.footer.isEmpty() ? 0.0 : footerMetrics.height() * 2;
    const double bodyHeight = area.height() - footerHeight;
    text.setPageSize(QSizeF(area.width(), bodyHeight));

    const int pages = std::max(1, text.pageCount());
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        const QRectF clip(0, i * bodyHeight, area.width(), bodyHeight);
        painter.translate(0, -clip.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, Qt::black);
        painter.setClipRect(clip);
        text.documentLayout()->draw(&painter, context);
        painter.restore();
        if (footerHeight > 0) {
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, bodyHeight, area.width(), footerHeight),
                             Qt::AlignHCenter | Qt::AlignBottom, footerOf(document, i + 1, pages));
        }
    }
    painter.end();
    return true;
}

class QtPrintingModule : public PrintingModule {
public:
    bool executePrintDialog(QWidget* owner) override {
        const QPointer<QWidget> wasActive = QApplication::activeWindow();
        QPrintDialog dialog(&printer(), owner);
        dialog.setObjectName("PrintDialog");
        dialog.setWindowModality(Qt::ApplicationModal);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (wasActive)
            wasActive->activateWindow();
        return accepted;
    }

    bool print(const PrintingDocument& document) override {
        printer().setDocName(document.title);
        return paintDocument(printer(), document);
    }

    bool pdfOf(const PrintingDocument& document, QByteArray& pdf) override {
        pdf.clear();
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
        writer.setResolution(300);
        writer.setTitle(document.title);
        writer.setCreator(QCoreApplication::applicationName());
        return paintDocument(writer, document);
    }

    void setPrintToFile(const QString& fileName) override { printer().setOutputFileName(fileName); }

private:
    // Made at the first use: finding the printers takes time the program's start need not spend.
    QPrinter& printer() {
        if (!m_printer) {
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            m_printer->setPageSize(QPageSize(QPageSize::A4));
        }
        return *m_printer;
    }

    std::unique_ptr<QPrinter> m_printer;
};

} // namespace

extern "C" __attribute__((visibility("default"))) PrintingModule* tarvosk_printing_module_1() {
    return new QtPrintingModule;
}
