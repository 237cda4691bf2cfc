// The printer and PDF on the Qt side: one way of laying a document out in pages with its footer, for paper
// and for PDF.
#include "platform/Cp1251.h"
#include "platform/Errors.h"
#include "platform/Printing.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

#include <memory>

namespace {

const char* const kPrintFontFamily = "Liberation Sans";

QString footerOf(const TPrintDocument& document, int page, int pages) {
    QString footer = toQString(document.Footer);
    footer.replace(QLatin1String("%pages%"), QString::number(pages));
    footer.replace(QLatin1String("%page%"), QString::number(page));
    return footer;
}

// Lays the document out in the device's pages, the footer below each page's text.
void paintDocument(QPagedPaintDevice& device, const TPrintDocument& document) {
    QPainter painter;
    if (!painter.begin(&device))
        throw Exception(cp1251::fromUtf8("Не удалось начать печать «") + document.Title +
                        cp1251::fromUtf8("»"));
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const QRectF area(0, 0, page.width(), page.height());

    QFont font(kPrintFontFamily);
    font.setPointSizeF(document.FontSize);
    QTextDocument text;
    text.documentLayout()->setPaintDevice(&device);
    text.setDefaultFont(font);
    if (!document.Html.empty()) {
        text.setHtml(toQString(document.Html));
    } else {
        QString plain;
        for (std::size_t i = 0; i < document.Lines.size(); ++i) {
            if (i > 0)
                plain += QLatin1Char('\n');
            plain += toQString(document.Lines[i]);
        }
        text.setPlainText(plain);
    }
    const QFontMetricsF footerMetrics(font, &device);
    const double footerHeight = document.Footer.empty() ? 0.0 : footerMetrics.height() * 2;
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
}

class QtPrinterPeer : public PrinterPeer {
public:
    bool executePrintDialog() override {
        const QPointer<QWidget> wasActive = QApplication::activeWindow();
        QPrintDialog dialog(&printer(), dialogOwner());
        dialog.setObjectName("PrintDialog");
        dialog.setWindowModality(Qt::ApplicationModal);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        if (wasActive)
            wasActive->activateWindow();
        return accepted;
    }

    void print(const TPrintDocument& document) override {
        printer().setDocName(toQString(document.Title));
        paintDocument(printer(), document);
    }

    std::string pdfOf(const TPrintDocument& document) override {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QPdfWriter pdf(&buffer);
            pdf.setPageSize(QPageSize(QPageSize::A4));
            pdf.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
            pdf.setResolution(300);
            pdf.setTitle(toQString(document.Title));
            pdf.setCreator(QCoreApplication::applicationName());
            paintDocument(pdf, document);
        }
        return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }

    void setPrintToFile(const std::string& fileName) override {
        printer().setOutputFileName(QString::fromUtf8(fileName.c_str()));
    }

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

std::unique_ptr<PrinterPeer> makePrinterPeer() {
    return std::make_unique<QtPrinterPeer>();
}
