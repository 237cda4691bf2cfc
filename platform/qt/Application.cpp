// The application object's Qt side: the QApplication, the message loop and the error box.
#include "platform/Forms.h"
#include "platform/Peers.h"
#include "platform/qt/FormPeer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>

namespace {

class QtApplicationPeer : public ApplicationPeer {
public:
    explicit QtApplicationPeer(char* programName) {
        m_argv[0] = programName;
        m_application = std::make_unique<QApplication>(m_argc, m_argv);
        QApplication::setStyle(QStyleFactory::create("Fusion"));
        // Qt's own texts (the memo's context menu, dialogs) in Russian, as the window speaks;
        // without Qt's translation file they stay in English and the program runs as ever.
        auto* qtTexts = new QTranslator(m_application.get());
        if (qtTexts->load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(qtTexts);
        m_clipboard = makeClipboardPeer();
        m_dialogs = makeDialogPeer();
        m_printer = makePrinterPeer();
    }

    std::unique_ptr<FormPeer> makeForm(TForm& owner, const FormSpec& stored) override {
        return std::make_unique<QtFormPeer>(owner, stored);
    }
    void setTitle(const std::string& title) override { QCoreApplication::setApplicationName(toQString(title)); }
    void setIcon(const char* const* xpm) override { QApplication::setWindowIcon(QIcon(QPixmap(xpm))); }
    void setDesktopName(const std::string& name) override { QGuiApplication::setDesktopFileName(toQString(name)); }
    void run() override { QApplication::exec(); }

    void showErrorBox(const std::string& caption, const std::string& text) override {
        QPointer<QWidget> wasActive = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok, dialogOwner());
        box.setObjectName("ErrorBox");
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
        if (wasActive)
            wasActive->activateWindow();
    }

    ClipboardPeer& clipboard() override { return *m_clipboard; }
    DialogPeer& dialogs() override { return *m_dialogs; }
    PrinterPeer& printer() override { return *m_printer; }

private:
    // The program reads no command line: Qt sees only the program's name.
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> m_application;
    // The services go before the QApplication.
    std::unique_ptr<ClipboardPeer> m_clipboard;
    std::unique_ptr<DialogPeer> m_dialogs;
    std::unique_ptr<PrinterPeer> m_printer;
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : m_peer(std::make_unique<QtApplicationPeer>(argc > 0 ? argv[0] : const_cast<char*>(""))) {
    Application = this;
}
