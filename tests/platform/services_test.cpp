// The application's services: the clipboard's text through UTF-8, the save dialog, the question box, PDF and
// printing.
#include "platform/Clipboard.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "platform/UserFiles.h"
#include "support/FormTest.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Runs the action once the modal window of that class shows, while the caller's code waits in it.
template <class Window> void whenShown(std::function<void(Window&)> action) {
    // The timer fires inside the modal window's own event loop, so this must be called before the
    // call that opens the window and blocks. It looks every 20 ms.
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* shown = qobject_cast<Window*>(top); shown && shown->isVisible()) {
                // Stopped before the action, which may itself process events and would otherwise
                // be started again. It is deleted later, since the lambda now running belongs to
                // the timer.
                timer->stop();
                timer->deleteLater();
                action(*shown);
                return;
            }
    });
    timer->start(20);
}

class Services : public FormTest {
protected:
    ScratchDirectory scratch;
};

TEST_F(Services, TheClipboardHoldsUtf8AndGivesBackWindows1251) {
    Clipboard().SetAsText(cp("Принцип дробления\nёлка"));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data("text/plain").toStdString(),
              "Принцип дробления\nёлка");
    EXPECT_EQ(utf8(Clipboard().AsText()), "Принцип дробления\nёлка");
    // Ω has no place in Windows-1251 and comes back as "?", while the letters after it are kept.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("Ωмега"));
    EXPECT_EQ(utf8(Clipboard().AsText()), "?мега");
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Clipboard().AsText(), "");
}

// Copied out of the dialog while it is open, for the checks made after Execute() returns.
struct SaveDialogSeen {
    QStringList filters;
    QString selectedFilter, typedName, nameAfterSwitch;
    bool nonNative = false;
};

TEST_F(Services, TheSaveDialogOffersTheTypesAndGivesTheChosenNameTheTypesExtension) {
    TSaveDialog dialog;
    dialog.Title = cp("Сохранить консультацию");
    // Pairs of label and patterns, all parted by "|". A label without its patterns gets them
    // added: "Страница HTML" with "*.html;*.htm" is shown as "Страница HTML (*.html *.htm)".
    dialog.Filter = cp("Текст (*.txt)|*.txt|Страница HTML|*.html;*.htm|PDF (*.pdf)|*.pdf");
    // Counted from 1, whereas the combo box counts from 0: choosing its row 2 below makes this 3.
    dialog.FilterIndex = 1;
    dialog.FileName = "ТП 01-03.txt";
    dialog.InitialDir = scratch.path();
    SaveDialogSeen seen;
    whenShown<QFileDialog>([&](QFileDialog& shown) {
        seen.filters = shown.nameFilters();
        seen.selectedFilter = shown.selectedNameFilter();
        seen.nonNative = shown.testOption(QFileDialog::DontUseNativeDialog);
        // Object names that Qt's own dialog gives its children; a native dialog would have none to
        // find.
        auto* name = shown.findChild<QLineEdit*>("fileNameEdit");
        auto* types = shown.findChild<QComboBox*>("fileTypeCombo");
        ASSERT_TRUE(name && types);
        seen.typedName = name->text();
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user, so it is emitted by hand.
        types->setCurrentIndex(2);
        Q_EMIT types->activated(2);
        seen.nameAfterSwitch = name->text();
        // accept() is protected in QFileDialog but public in QDialog; being virtual, the call
        // still runs QFileDialog's.
        static_cast<QDialog&>(shown).accept();
    });
    ASSERT_TRUE(dialog.Execute());
    EXPECT_TRUE(seen.nonNative);
    EXPECT_EQ(seen.filters, (QStringList{QString::fromUtf8("Текст (*.txt)"),
                                         QString::fromUtf8("Страница HTML (*.html *.htm)"), "PDF (*.pdf)"}));
    EXPECT_EQ(seen.selectedFilter, QString::fromUtf8("Текст (*.txt)"));
    EXPECT_EQ(seen.typedName, QString::fromUtf8("ТП 01-03.txt"));
    EXPECT_EQ(seen.nameAfterSwitch, QString::fromUtf8("ТП 01-03.pdf"));
    EXPECT_EQ(dialog.FilterIndex, 3);
    // The bare name that went in comes back with its folder and with the chosen type's extension
    // in place of .txt.
    EXPECT_EQ(dialog.FileName, scratch.path() + "/ТП 01-03.pdf");

    // Cancelled, it leaves the name and the type as they were.
    whenShown<QFileDialog>([](QFileDialog& shown) { shown.reject(); });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(dialog.FilterIndex, 3);
    EXPECT_EQ(dialog.FileName, scratch.path() + "/ТП 01-03.pdf");
}

TEST_F(Services, TheSaveDialogsSeamAnswersInsteadOfTheDialog) {
    // The function stands in for the dialog: it gets the caller's TSaveDialog to fill, and its
    // result is what Execute() returns.
    Application->SetSaveDialogDisplay([](TSaveDialog& dialog) {
        dialog.FileName = "/tmp/x.html";
        dialog.FilterIndex = 2;
        return true;
    });
    TSaveDialog dialog;
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName, "/tmp/x.html");
    EXPECT_EQ(dialog.FilterIndex, 2);
}

struct Answer {
    std::string name;
    QMessageBox::StandardButton press; // NoButton: Esc
    bool yes;
};
using table::operator<<;

class QuestionBox : public FormTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(QuestionBox, AsksWithDaAndNetAndNetIsTheDefault) {
    struct {
        QString title, text, yesText, noText;
        bool noIsDefault = false;
    } seen;
    // Registered first, because Confirm() returns only when the box is closed. The texts are read
    // before the box is answered; Esc must count as No.
    whenShown<QMessageBox>([&](QMessageBox& box) {
        seen = {box.windowTitle(), box.text(), box.button(QMessageBox::Yes)->text(),
                box.button(QMessageBox::No)->text(), box.defaultButton() == box.button(QMessageBox::No)};
        if (GetParam().press == QMessageBox::NoButton)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.button(GetParam().press)->click();
    });
    EXPECT_EQ(Application->Confirm(cp("Очистить подборку?")), GetParam().yes);
    EXPECT_EQ(seen.title, "TARVOSK");
    EXPECT_EQ(seen.text, QString::fromUtf8("Очистить подборку?"));
    EXPECT_EQ(seen.yesText, QString::fromUtf8("Да"));
    EXPECT_EQ(seen.noText, QString::fromUtf8("Нет"));
    EXPECT_TRUE(seen.noIsDefault);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuestionBox,
                         ::testing::Values(Answer{"da", QMessageBox::Yes, true},
                                           Answer{"net", QMessageBox::No, false},
                                           Answer{"esc", QMessageBox::NoButton, false}),
                         ByRowName());

TEST_F(Services, TheQuestionsSeamAnswersInsteadOfTheBox) {
    std::string asked;
    // The question reaches the function in Windows-1251, hence the utf8() before it is compared.
    Application->SetConfirmDisplay([&](const std::string&, const std::string& question) {
        asked = question;
        return true;
    });
    EXPECT_TRUE(Application->Confirm(cp("Заменить файл?")));
    EXPECT_EQ(utf8(asked), "Заменить файл?");
}

// --- PDF and printing ----------------------------------------------------------------------

TPrintDocument longDocument(bool html) {
    TPrintDocument document;
    document.Title = cp("Консультация");
    document.Footer = cp("TARVOSK, страница %page% из %pages%");
    if (html) {
        // A single word of 12000 letters has no place to break a line; the rows after it, up to
        // "Строка 59", must still come out.
        document.Html = cp("<h1>Принцип дробления</h1><p>") + std::string(12000, 'x') + " " +
                        cp("<p>а) Разделить объект на независимые части.</p>");
        for (int i = 0; i < 60; ++i)
            document.Html += "<p>" + cp("Строка ") + std::to_string(i) + "</p>";
    } else {
        document.Lines.push_back(cp("Принцип дробления"));
        // Rows 0 to 119, so "Строка 59" is here as it is in the rich text, and one test can look
        // for it in both kinds.
        for (int i = 0; i < 120; ++i)
            document.Lines.push_back(cp("Строка ") + std::to_string(i));
    }
    return document;
}

struct Kind {
    std::string name;
    bool html;
};

class Pdf : public Services, public ::testing::WithParamInterface<Kind> {};

TEST_P(Pdf, HoldsTheTextInA4PagesWithTheFooterOnEach) {
    const std::string path = scratch.path() + "/консультация.pdf";
    Printer().ExportPdf(longDocument(GetParam().html), path);
    const std::string text = pdfText(path);
    EXPECT_NE(text.find("Принцип дробления"), std::string::npos) << text;
    EXPECT_NE(text.find("Строка 59"), std::string::npos);
    // pdftotext ends each page with a form feed.
    const auto pages = std::count(text.begin(), text.end(), '\f');
    // With a single page the footer's numbering would prove little. With 3 pages the loop looks
    // for "страница 1 из 3", then "2 из 3" and "3 из 3".
    EXPECT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page)
        EXPECT_NE(text.find("TARVOSK, страница " + std::to_string(page) + " из " + std::to_string(pages)),
                  std::string::npos)
            << page;
}

INSTANTIATE_TEST_SUITE_P(Kinds, Pdf, ::testing::Values(Kind{"rich text", true}, Kind{"lines", false}),
                         ByRowName());

TEST_F(Services, APdfThatCannotBeWrittenRaisesAndLeavesTheOldFile) {
    scratch.write("old.pdf", "old");
    EXPECT_THROW(Printer().ExportPdf(longDocument(false), scratch.path()), EFileError) << "a folder";
    // The folder named here does not exist; the export raises the same error as for a path that is
    // itself a folder.
    EXPECT_THROW(Printer().ExportPdf(longDocument(false), scratch.path() + "/none/old.pdf"), EFileError);
    std::ifstream old(scratch.path() + "/old.pdf");
    std::stringstream content;
    content << old.rdbuf();
    EXPECT_EQ(content.str(), "old");
}

TEST_F(Services, PrintingAfterThePrintDialogGoesToThePrinterItChose) {
    const std::string path = scratch.path() + "/printed.pdf";
    Application->SetPrintDialogDisplay([&](TPrintDialog&) {
        // The setting outlasts this call: the Print() below writes to this file, and the path is
        // emptied afterwards so that later printing does not go there too.
        Printer().SetPrintToFile(path);
        return true;
    });
    TPrintDialog dialog;
    ASSERT_TRUE(dialog.Execute());
    Printer().Print(longDocument(true));
    Printer().SetPrintToFile("");
    // The number after "из" is left out, since how many pages the text takes is not fixed here.
    // Finding the second page's footer is enough.
    EXPECT_NE(pdfText(path).find("TARVOSK, страница 2 из"), std::string::npos);
}

} // namespace
