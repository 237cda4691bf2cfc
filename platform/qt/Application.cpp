// The application object's Qt side: the QApplication, the message loop and the error box.
#include "platform/Forms.h"
#include "platform/Peers.h"
#include "platform/qt/FormPeer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QStyleFactory>
#include <QTranslator>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The value of a toolkit option on the command line ("-name value", "--name value",
// "-name=value"), or null.
const char* toolkitOption(int argc, char** argv, const char* name) {
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-')
            continue;
        argument += argument[1] == '-' ? 2 : 1;
        if (std::strncmp(argument, name, length) != 0)
            continue;
        if (argument[length] == '=')
            return argument + length + 1;
        if (argument[length] == '\0' && i + 1 < argc)
            return argv[i + 1];
    }
    return nullptr;
}

bool canConnectToX(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    const bool connected = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return connected;
}

bool canConnectToWayland() {
    std::string path = qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0").toStdString();
    if (path.front() != '/') {
        const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime.toStdString() + "/" + path;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const bool connected =
        fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return connected;
}

// Qt ends the process with an abort when its display platform finds no display, so the
// display is tried first, the way Qt chooses its platform. Platforms that need no display
// (offscreen, vnc ...) pass. Empty when a display is reachable, else what was tried.
std::string unreachableDisplay(int argc, char** argv) {
    QString platforms = QString::fromLocal8Bit(toolkitOption(argc, argv, "platform"));
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        platforms = qEnvironmentVariable("XDG_SESSION_TYPE") == "wayland" ? "wayland;xcb" : "xcb";
    const char* xDisplay = toolkitOption(argc, argv, "display");
    std::string tried;
    for (const QString& candidate : platforms.split(';', Qt::SkipEmptyParts)) {
        const QString name = candidate.section(':', 0, 0);
        if (name == "xcb") {
            if (canConnectToX(xDisplay))
                return std::string();
            const char* display = xDisplay ? xDisplay : std::getenv("DISPLAY");
            tried += std::string(tried.empty() ? "" : ", ") +
                     (display && *display ? "X11 DISPLAY=" + std::string(display) : "X11: DISPLAY не задан");
        } else if (name.startsWith("wayland")) {
            if (canConnectToWayland())
                return std::string();
            tried += std::string(tried.empty() ? "" : ", ") + "Wayland " +
                     qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0").toStdString();
        } else {
            return std::string();
        }
    }
    return tried;
}

// A scale outside this range leaves a window that never settles or does not fit any screen.
constexpr double kLeastScale = 0.5;
constexpr double kLargestScale = 8.0;

// QT_SCALE_FACTOR outside the sane range, or not a number, is dropped: the window opens at scale 1.
void dropAbsurdScaleFactor() {
    const char* value = std::getenv("QT_SCALE_FACTOR");
    if (!value || !*value)
        return;
    char* end = nullptr;
    const double factor = std::strtod(value, &end);
    if (*end == '\0' && factor >= kLeastScale && factor <= kLargestScale)
        return;
    std::fprintf(stderr,
                 "tarvosk: QT_SCALE_FACTOR=%s не годится (допустимо от 0.5 до 8), масштаб взят равным 1\n",
                 value);
    ::unsetenv("QT_SCALE_FACTOR");
}

QtMessageHandler g_usualMessageHandler = nullptr;

// Should Qt still find no platform, it ends with exit status 1 instead of an abort and a core.
void exitOnFatalStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_usualMessageHandler(type, context, message);
    if (type == QtFatalMsg)
        std::_Exit(1);
}

class QtApplicationPeer : public ApplicationPeer {
public:
    QtApplicationPeer(int& argc, char** argv) {
        const std::string unreachable = unreachableDisplay(argc, argv);
        if (!unreachable.empty())
            throw EDisplayUnavailable(unreachable);
        dropAbsurdScaleFactor();
        // A style asked for by the user wins; otherwise the window looks the same on every desktop.
        const bool styleChosen =
            toolkitOption(argc, argv, "style") || qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE");
        g_usualMessageHandler = qInstallMessageHandler(exitOnFatalStartupMessage);
        m_application = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(g_usualMessageHandler);
        if (!styleChosen)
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
    void setTitle(const std::string& title) override {
        QCoreApplication::setApplicationName(toQString(title));
    }
    void setIcon(int width, int height, const std::uint32_t* argb) override {
        const QImage pixels(reinterpret_cast<const uchar*>(argb), width, height,
                            width * static_cast<int>(sizeof *argb), QImage::Format_ARGB32);
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(pixels)));
    }
    void setDesktopName(const std::string& name) override {
        QGuiApplication::setDesktopFileName(toQString(name));
    }
    void run() override { QApplication::exec(); }

    void showErrorBox(const std::string& caption, const std::string& text) override {
        QPointer<QWidget> wasActive = QApplication::activeWindow();
        QMessageBox box(QMessageBox::Critical, toQString(caption), toQString(text), QMessageBox::Ok,
                        dialogOwner());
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
    std::unique_ptr<QApplication> m_application;
    // The services go before the QApplication.
    std::unique_ptr<ClipboardPeer> m_clipboard;
    std::unique_ptr<DialogPeer> m_dialogs;
    std::unique_ptr<PrinterPeer> m_printer;
};

} // namespace

TApplication::TApplication(int& argc, char** argv)
    : m_peer(std::make_unique<QtApplicationPeer>(argc, argv)) {
    Application = this;
}
