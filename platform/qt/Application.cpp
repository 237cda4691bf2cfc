// The application object's Qt side: the QApplication, the message loop and the error box.
#include "platform/Forms.h"
#include "platform/Peers.h"
#include "platform/qt/ClipboardPeer.h"
#include "platform/qt/EditMenu.h"
#include "platform/qt/FormPeer.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ServicePeers.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QTranslator>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// What the program learns of an X display before Qt opens it, in one connection (each costs the
// server a client's setup): whether it answers, and the desktop's own font resolution (Xft.dpi in
// the X resources), which X11 windows are scaled by; empty when not set.
struct XDisplayProbe {
    bool reachable = false;
    std::string dpi;
};

XDisplayProbe probeX(const char* display) {
    xcb_connection_t* connection = xcb_connect(display, nullptr);
    XDisplayProbe probe;
    probe.reachable = xcb_connection_has_error(connection) == 0;
    if (probe.reachable) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
        const xcb_get_property_cookie_t cookie = xcb_get_property(
            connection, 0, screen->root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 64 * 1024);
        if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
            const std::string_view resources(static_cast<const char*>(xcb_get_property_value(reply)),
                                             static_cast<std::size_t>(xcb_get_property_value_length(reply)));
            for (std::size_t at = 0; at < resources.size();) {
                std::size_t end = resources.find('\n', at);
                if (end == std::string_view::npos)
                    end = resources.size();
                std::string_view line = resources.substr(at, end - at);
                if (line.rfind("Xft.dpi:", 0) == 0) {
                    line.remove_prefix(8);
                    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                        line.remove_prefix(1);
                    while (!line.empty() &&
                           (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
                        line.remove_suffix(1);
                    probe.dpi = std::string(line);
                }
                at = end + 1;
            }
            std::free(reply);
        }
    }
    xcb_disconnect(connection);
    return probe;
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
// On X11 the probe's font resolution is kept in xDpi.
std::string unreachableDisplay(int argc, char** argv, bool& onX11, std::string& xDpi) {
    onX11 = false;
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
            XDisplayProbe probe = probeX(xDisplay);
            if (probe.reachable) {
                onX11 = true;
                xDpi = std::move(probe.dpi);
                return std::string();
            }
            const char* display = xDisplay ? xDisplay : std::getenv("DISPLAY");
            tried += std::string(tried.empty() ? "" : ", ") +
                     (display && *display ? "X11 DISPLAY=" + std::string(display) : "X11: DISPLAY не задан");
        } else if (name.startsWith("wayland")) {
            if (canConnectToWayland())
                return std::string();
            tried += std::string(tried.empty() ? "" : ", ") + "Wayland " +
                     qEnvironmentVariable("WAYLAND_DISPLAY", "wayland-0").toStdString();
        } else if (name == "linuxfb") {
            // The framebuffer platform finds no screen without its device and aborts at the first window.
            QString device = QStringLiteral("/dev/fb0");
            for (const QString& option : candidate.section(':', 1).split(':', Qt::SkipEmptyParts))
                if (option.startsWith(QLatin1String("fb=")))
                    device = option.mid(3);
            if (::access(device.toLocal8Bit().constData(), R_OK | W_OK) == 0)
                return std::string();
            tried += std::string(tried.empty() ? "" : ", ") + "linuxfb: нет кадрового буфера " +
                     device.toStdString();
        } else {
            return std::string();
        }
    }
    return tried;
}

// A scale outside this range leaves a window that never settles or does not fit any screen;
// the same range holds for every input that scales the windows or their fonts.
constexpr double kLeastScale = 0.5;
constexpr double kLargestScale = 8.0;
constexpr double kUsualDpi = 96;

// A value as one line of a message: control characters shown as \n, \t, \xNN.
std::string visible(std::string_view value) {
    std::string shown;
    for (const char c : value.substr(0, 80)) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n')
            shown += "\\n";
        else if (c == '\t')
            shown += "\\t";
        else if (byte < 0x20 || byte == 0x7F) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else
            shown += c;
    }
    return value.size() > 80 ? shown + "..." : shown;
}

bool isNumberIn(std::string_view text, double least, double largest) {
    const std::string value(text);
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    return !value.empty() && end && *end == '\0' && number >= least && number <= largest;
}

// The one warning for a scaling input that is not taken.
void warnNotTaken(const std::string& name, std::string_view value, const char* range, const char* instead) {
    const char* from = name.rfind("QT_", 0) == 0 ? "" : " из настроек рабочего стола";
    std::fprintf(stderr, "tarvosk: %s=%s%s не годится (допустимо от %s), %s\n", name.c_str(),
                 visible(value).c_str(), from, range, instead);
}

// "1.5", or per screen "1;2" and "HDMI-1=1.5;DP-2=2": every factor in range, else none is taken.
bool areScreenFactorsSane(std::string_view list) {
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find_first_of(";,", start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view entry = list.substr(start, end - start);
        if (const std::size_t equals = entry.rfind('='); equals != std::string_view::npos)
            entry.remove_prefix(equals + 1);
        if (!isNumberIn(entry, kLeastScale, kLargestScale))
            return false;
        start = end + 1;
    }
    return true;
}

// Every input that scales the windows or their fonts gets one sanity range: a factor from 0.5 to
// 8, a font resolution from 48 to 768 dots per inch. One out of range, or not a number, is
// dropped with one line on stderr, and the windows open as without it.
void dropAbsurdScaling(bool onX11, const std::string& xDpi) {
    const double leastDpi = kUsualDpi * kLeastScale;
    const double largestDpi = kUsualDpi * kLargestScale;
    if (const char* factor = std::getenv("QT_SCALE_FACTOR");
        factor && *factor && !isNumberIn(factor, kLeastScale, kLargestScale)) {
        warnNotTaken("QT_SCALE_FACTOR", factor, "0.5 до 8", "масштаб взят равным 1");
        ::unsetenv("QT_SCALE_FACTOR");
    }
    if (const char* factors = std::getenv("QT_SCREEN_SCALE_FACTORS");
        factors && *factors && !areScreenFactorsSane(factors)) {
        warnNotTaken("QT_SCREEN_SCALE_FACTORS", factors, "0.5 до 8 для каждого экрана",
                     "масштаб взят равным 1");
        ::unsetenv("QT_SCREEN_SCALE_FACTORS");
    }
    if (const char* dpi = std::getenv("QT_FONT_DPI"); dpi && *dpi) {
        if (isNumberIn(dpi, leastDpi, largestDpi))
            return; // it takes the place of the desktop's
        warnNotTaken("QT_FONT_DPI", dpi, "48 до 768", "взято разрешение рабочего стола");
        ::unsetenv("QT_FONT_DPI");
    }
    if (!onX11)
        return;
    if (!xDpi.empty() && !isNumberIn(xDpi, leastDpi, largestDpi)) {
        warnNotTaken("Xft.dpi", xDpi, "48 до 768", "взято 96");
        ::setenv("QT_FONT_DPI", "96", 1);
    }
}

// No window is larger than its screen's available area, and its title bar stays on it: a stored
// place from a larger monitor, a scale that leaves the content larger than the screen, a
// minimum size that would forbid shrinking it. Held for every window as it is shown, so that no
// window is ever laid out, painted or remembered at a size beyond the screen.
class DesktopGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (isPasteFromSilentOwner(watched, event)) {
            QApplication::beep();
            return true;
        }
        // Qt's own editing menu asks the clipboard without a bound: the bounded one instead.
        if (event->type() == QEvent::ContextMenu && watched->isWidgetType() &&
            popUpEditMenu(static_cast<QWidget*>(watched), *static_cast<QContextMenuEvent*>(event)))
            return true;
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
                fit(*widget);
        }
        return false;
    }

private:
    // A paste by key or by the middle button into a text field, while the clipboard's owner
    // does not answer: it is dropped after the bound, where Qt would wait ten seconds.
    // The event's type is tested first: this filter sees every event of the program, and the
    // class tests walk the widget's meta-objects by name.
    static bool isPasteFromSilentOwner(QObject* watched, QEvent* event) {
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::MouseButtonRelease) ||
            !watched->isWidgetType())
            return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const bool takesText =
            widget->inherits("QPlainTextEdit") || widget->inherits("QTextEdit") ||
            widget->inherits("QLineEdit") ||
            (widget->parentWidget() && (widget->parentWidget()->inherits("QPlainTextEdit") ||
                                        widget->parentWidget()->inherits("QTextEdit")));
        if (!takesText)
            return false;
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
            return !clipboardAnswers(ClipboardSelection::Clipboard);
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection())
            return !clipboardAnswers(ClipboardSelection::Primary);
        return false;
    }

    // Room kept for the frame the window manager adds, which is not known before the first show.
    static constexpr int kFrameWidth = 8;
    static constexpr int kTitleBarHeight = 32;

    void fit(QWidget& window) {
        const QWidget* anchor = window.parentWidget() ? window.parentWidget()->window() : nullptr;
        QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
        if (!screen && anchor)
            screen = anchor->screen();
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        const QSize room(std::max(1, area.width() - kFrameWidth),
                         std::max(1, area.height() - kTitleBarHeight));
        const QSize size = window.size();
        if (size.width() > room.width() || size.height() > room.height()) {
            const QSize least = window.minimumSize();
            if (least.width() > room.width() || least.height() > room.height()) {
                window.setMinimumSize(least.boundedTo(room));
                if (!m_told) {
                    m_told = true;
                    std::fprintf(stderr,
                                 "tarvosk: окно «%s» больше экрана %dx%d: оно уменьшено до размеров "
                                 "экрана, и часть его содержимого может быть не видна\n",
                                 window.windowTitle().toUtf8().constData(), area.width(), area.height());
                }
            }
            window.resize(size.boundedTo(room));
        }
        // Only a place the program set is corrected; the window manager places the others. Before
        // the window has its frame, its place is that of its client area, below the title bar.
        if (!window.testAttribute(Qt::WA_Moved) && size == window.size())
            return;
        const bool framed = window.frameGeometry() != window.geometry();
        const QSize outer =
            framed ? window.frameGeometry().size() : window.size() + QSize(kFrameWidth, kTitleBarHeight);
        const int leastLeft = area.left() + (framed ? 0 : kFrameWidth / 2);
        const int leastTop = area.top() + (framed ? 0 : kTitleBarHeight);
        const int left =
            std::clamp(window.x(), leastLeft, std::max(leastLeft, area.right() + 1 - outer.width()));
        const int top =
            std::clamp(window.y(), leastTop, std::max(leastTop, area.bottom() + 1 - outer.height()));
        if (left != window.x() || top != window.y())
            window.move(left, top);
    }

    bool m_told = false;
};

// Qt keeps what it has drawn for reuse (the style's frames and gradients, icons at their sizes)
// up to a limit, 10 MiB by default. Each file dialog draws its icons anew, so a long session
// would fill the whole limit with them: the program keeps what its windows draw, in KiB, four
// times as much on a screen of twice the density.
constexpr int kPixmapCacheKib = 2048;

int pixmapCacheLimit() {
    qreal ratio = 1;
    for (const QScreen* screen : QGuiApplication::screens())
        ratio = std::max(ratio, std::min<qreal>(screen->devicePixelRatio(), kLargestScale));
    return static_cast<int>(kPixmapCacheKib * ratio * ratio);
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
        bool onX11 = false;
        std::string xDpi;
        const std::string unreachable = unreachableDisplay(argc, argv, onX11, xDpi);
        if (!unreachable.empty())
            throw EDisplayUnavailable(unreachable);
        dropAbsurdScaling(onX11, xDpi);
        setClipboardDisplay(toolkitOption(argc, argv, "display"));
        // A style asked for by the user wins; otherwise the window looks the same on every desktop.
        const bool styleChosen =
            toolkitOption(argc, argv, "style") || qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE");
        g_usualMessageHandler = qInstallMessageHandler(exitOnFatalStartupMessage);
        m_application = std::make_unique<QApplication>(argc, argv);
        qInstallMessageHandler(g_usualMessageHandler);
        // A platform that started without a screen (linuxfb without a framebuffer) would end
        // the process with an abort at the first window.
        if (QGuiApplication::screens().isEmpty()) {
            const std::string platform = QGuiApplication::platformName().toStdString();
            m_application.reset();
            throw EDisplayUnavailable("платформа " + platform + ": нет ни одного экрана");
        }
        m_application->installEventFilter(new DesktopGuard(m_application.get()));
        QPixmapCache::setCacheLimit(pixmapCacheLimit());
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
    void beep() override { QApplication::beep(); }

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
