// The application object and the form: a window built from its stored form, and the message loop.
#include "platform/Forms.h"

#include "packaging/icons/tarvosk.xpm"
#include "platform/Cp1251.h"
#include "platform/FormPeer.h"
#include "platform/Peers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>

#include <algorithm>
#include <cmath>

TApplication* Application = nullptr;

namespace {

const char* const kStoredFontFamily = "MS Sans Serif";

QString utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::vector<std::string> cp1251Lines(std::string_view utf8Text) {
    std::vector<std::string> lines;
    while (!utf8Text.empty()) {
        const std::size_t end = utf8Text.find('\n');
        lines.push_back(cp1251::fromUtf8(utf8Text.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        utf8Text.remove_prefix(end + 1);
    }
    return lines;
}

// The stored items of a list box or lines of a memo, converted once, as the form is built.
void fillFromStoredLines(TControl& control, std::string_view utf8Text) {
    if (utf8Text.empty())
        return;
    if (auto* list = dynamic_cast<TListBox*>(&control))
        list->Items().Assign(cp1251Lines(utf8Text));
    else if (auto* memo = dynamic_cast<TMemo*>(&control))
        memo->Lines().Assign(cp1251Lines(utf8Text));
}

} // namespace

// --- the form's window -------------------------------------------------------------------

void FormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closing the main form ends the program.
    if (Application && Application->MainForm() == &m_owner)
        QCoreApplication::quit();
}

FormPeer::FormPeer(TForm& owner, const FormSpec& stored) : widget(new FormWidget(owner)) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        densityRatio = screen->logicalDotsPerInchY() / stored.pixelsPerInch;
    // The layout follows the form font's text height. The stored font's substitute is a
    // pixel shorter than the original, so the height is compared with the substitute's own
    // at the stored density, not with the stored figure: at 96 dpi the layout is as stored.
    const QFont storedDensityFont = [&] {
        QFont f(kStoredFontFamily);
        f.setPixelSize(stored.font.pixelHeight);
        return f;
    }();
    const int referenceHeight = QFontMetrics(storedDensityFont).height();
    const int actualHeight = QFontMetrics(font(stored.font)).height();
    if (referenceHeight > 0 && densityRatio != 1.0)
        layoutScale = static_cast<double>(actualHeight) / referenceHeight;

    widget->setWindowTitle(toQString(cp1251::fromUtf8(stored.caption)));
    widget->setObjectName(QString::fromStdString(stored.name));
    widget->setFont(font(stored.font));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color(TColor::BtnFace));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setWindowIcon(QIcon(QPixmap(tarvosk_xpm)));
    // The form sizes itself to its controls: the stored client area, not resizable.
    widget->setFixedSize(scaled(stored.clientWidth), scaled(stored.clientHeight));
    widget->move(stored.left, stored.top);
}

int FormPeer::scaled(int storedPixels) const {
    return static_cast<int>(std::lround(storedPixels * layoutScale));
}

QFont FormPeer::font(const FontSpec& settings) const {
    QFont f(kStoredFontFamily);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(settings.pixelHeight * densityRatio))));
    return f;
}

QColor FormPeer::color(TColor c) const {
    const QPalette system = QApplication::palette();
    switch (c) {
    case TColor::BtnFace:
        return system.color(QPalette::Button);
    case TColor::Window:
        return system.color(QPalette::Base);
    case TColor::WindowText:
        return system.color(QPalette::WindowText);
    case TColor::Black:
        return QColor(0, 0, 0);
    case TColor::Blue:
        return QColor(0, 0, 255);
    case TColor::Default:
        break;
    }
    return QColor();
}

void FormPeer::applyCommon(QWidget& w, const ControlSpec& settings) const {
    w.setGeometry(scaled(settings.left), scaled(settings.top), scaled(settings.width), scaled(settings.height));
    QPalette palette = w.palette();
    if (settings.font.pixelHeight > 0) {
        w.setFont(font(settings.font));
        const QColor text = color(settings.font.color);
        palette.setColor(QPalette::WindowText, text);
        palette.setColor(QPalette::Text, text);
    }
    if (settings.color != TColor::Default)
        palette.setColor(QPalette::Base, color(settings.color));
    w.setPalette(palette);
    w.setEnabled(settings.enabled);
    if (!settings.visible)
        w.setVisible(false);
    w.setFocusPolicy(settings.tabOrder >= 0 ? Qt::StrongFocus : Qt::NoFocus);
    if (!settings.hint.empty()) {
        w.setToolTip(utf8(settings.hint));
        w.setAccessibleDescription(utf8(settings.hint));
    }
    if (!settings.accessibleName.empty())
        w.setAccessibleName(utf8(settings.accessibleName));
}

// --- TForm ---------------------------------------------------------------------------------

TForm::TForm(const FormSpec& stored) : m_peer(std::make_unique<FormPeer>(*this, stored)) {
    for (const ControlSpec& settings : stored.controls) {
        switch (settings.controlClass) {
        case ControlClass::Label:
            m_controls.emplace_back(new TLabel(*this, settings));
            break;
        case ControlClass::ListBox:
            m_controls.emplace_back(new TListBox(*this, settings));
            break;
        case ControlClass::Memo:
            m_controls.emplace_back(new TMemo(*this, settings));
            break;
        case ControlClass::Button:
            m_controls.emplace_back(new TButton(*this, settings));
            break;
        case ControlClass::Bevel:
            m_controls.emplace_back(new TBevel(*this, settings));
            break;
        case ControlClass::StatusBar:
            m_controls.emplace_back(new TStatusBar(*this, settings));
            break;
        }
    }
    for (std::size_t i = 0; i < stored.controls.size(); ++i)
        fillFromStoredLines(*m_controls[i], stored.controls[i].lines);
    // The Tab key follows the stored tab order; Qt skips hidden and disabled controls.
    std::vector<std::pair<int, QWidget*>> focusChain;
    for (std::size_t i = 0; i < stored.controls.size(); ++i)
        if (stored.controls[i].tabOrder >= 0)
            focusChain.emplace_back(stored.controls[i].tabOrder, m_controls[i]->peer().widget);
    std::sort(focusChain.begin(), focusChain.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < focusChain.size(); ++i)
        QWidget::setTabOrder(focusChain[i - 1].second, focusChain[i].second);
}

TForm::~TForm() {
    // The controls' widgets go first, then the window.
    m_controls.clear();
}

std::string TForm::Caption() const {
    return fromQString(m_peer->widget->windowTitle());
}

void TForm::Show() {
    m_peer->widget->show();
    m_peer->widget->activateWindow();
}

void TForm::Close() {
    m_peer->widget->close();
}

TControl* TForm::findControl(const std::string& name) const {
    for (const auto& control : m_controls)
        if (control->Name() == name)
            return control.get();
    return nullptr;
}

// --- TApplication --------------------------------------------------------------------------

struct TApplication::Impl {
    // The program reads no command line: Qt sees only the program's name.
    int argc = 1;
    char* argv[2] = {nullptr, nullptr};
    std::unique_ptr<QApplication> qt;
};

TApplication::TApplication(int& argc, char** argv) : m_impl(std::make_unique<Impl>()) {
    m_impl->argv[0] = argc > 0 ? argv[0] : const_cast<char*>("tarvosk");
    QFont::insertSubstitution(kStoredFontFamily, "Liberation Sans");
    m_impl->qt = std::make_unique<QApplication>(m_impl->argc, m_impl->argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setWindowIcon(QIcon(QPixmap(tarvosk_xpm)));
    QApplication::setDesktopFileName("tarvosk");
    Application = this;
}

TApplication::~TApplication() {
    DestroyForms();
    if (Application == this)
        Application = nullptr;
}

void TApplication::Initialize() {
    // No start-up hook is installed: nothing to do.
}

void TApplication::SetTitle(const std::string& title) {
    m_title = title;
    QCoreApplication::setApplicationName(toQString(title));
}

void TApplication::adoptForm(std::unique_ptr<TForm> form) {
    m_forms.push_back(std::move(form));
}

void TApplication::Run() {
    if (TForm* main = MainForm()) {
        main->Show();
        QApplication::exec();
    }
    DestroyForms();
}

void TApplication::DestroyForms() {
    // The main form goes last, as it was made first.
    while (!m_forms.empty())
        m_forms.pop_back();
}

void TApplication::ShowException(const Exception& error) {
    const std::string text = errorBoxText(error.Message());
    if (m_errorDisplay) {
        m_errorDisplay(m_title, text);
        return;
    }
    QPointer<QWidget> wasActive = QApplication::activeWindow();
    QWidget* owner = wasActive ? wasActive.data() : (MainForm() ? MainForm()->m_peer->widget : nullptr);
    QMessageBox box(QMessageBox::Critical, toQString(m_title), toQString(text), QMessageBox::Ok, owner);
    box.setObjectName("ErrorBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    if (wasActive)
        wasActive->activateWindow();
}

namespace {

// A handler that disables the control with the focus leaves the focus where Tab would take
// it from that control now, after the handler's other changes (Qt moves it on at once, when
// the next control may still be disabled).
void moveFocusOnFrom(QWidget* disabled) {
    for (QWidget* w = disabled->nextInFocusChain(); w && w != disabled; w = w->nextInFocusChain()) {
        if (w->window() == disabled->window() && w->isEnabled() && w->isVisible() &&
            (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

} // namespace

void dispatchHandler(const TNotifyEvent& handler, TObject* sender) {
    if (!handler)
        return;
    const QPointer<QWidget> focused = QApplication::focusWidget();
    struct FocusFollowsTabOrder {
        const QPointer<QWidget>& focused;
        ~FocusFollowsTabOrder() {
            if (!focused)
                return;
            if (!focused->isEnabled())
                moveFocusOnFrom(focused);
            // Disabled and enabled again (a blank row of ListBox1): Qt moved the focus on
            // meanwhile, but Tab never left the control, so the focus goes back to it.
            else if (focused->isVisible() && QApplication::focusWidget() != focused)
                focused->setFocus(Qt::OtherFocusReason);
        }
    } focusAfterwards{focused};
    try {
        handler(sender);
    } catch (const Exception& error) {
        if (Application)
            Application->ShowException(error);
    } catch (const std::exception& error) {
        if (Application)
            Application->ShowException(Exception(error.what()));
    } catch (...) {
        if (Application)
            Application->ShowException(Exception("Unknown error"));
    }
}
