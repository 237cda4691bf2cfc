// The Qt side of a form: its window, its fonts, the scale of its layout, and the making of its controls'
// widgets.
#include "platform/qt/FormPeer.h"

#include "platform/Forms.h"
#include "platform/qt/ControlPeers.h"
#include "platform/qt/Dispatch.h"
#include "platform/qt/QtText.h"
#include "platform/qt/TextControlPeers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

QString formFontFamily() {
    static const QString family = [] {
        const QString stored = QStringLiteral("MS Sans Serif");
        return QFontDatabase::families().contains(stored, Qt::CaseInsensitive)
                   ? stored
                   : QStringLiteral("Liberation Sans");
    }();
    return family;
}

QFont desktopFont(const QWidget* widget) {
    QFont font = QApplication::font(widget);
    const QString family = font.family();
    if (family != QLatin1String("Sans Serif") && family != QLatin1String("Serif") &&
        family != QLatin1String("Monospace"))
        return font;
    // The pattern Qt would sort by: the family as named, upright or slanted.
    FcPattern* pattern = FcPatternCreate();
    if (!pattern)
        return font;
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_SLANT,
                        font.style() == QFont::StyleNormal ? FC_SLANT_ROMAN : FC_SLANT_ITALIC);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* chosen = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &chosen) == FcResultMatch && chosen)
            font.setFamily(QString::fromUtf8(reinterpret_cast<const char*>(chosen)));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return font;
}

// --- the form's window -------------------------------------------------------------------

namespace {

// The bar between two controls: the pointer is a splitting arrow over it, and a drag with the left
// button tells how far it has gone since the press.
class SplitterBar : public QWidget {
public:
    SplitterBar(QWidget* form, std::function<void()> pressed, std::function<void(int)> dragged)
        : QWidget(form),
          m_pressed(std::move(pressed)),
          m_dragged(std::move(dragged)) {
        setCursor(Qt::SplitHCursor);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return;
        m_from = event->globalPosition().x();
        m_dragging = true;
        m_pressed();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_dragging)
            m_dragged(static_cast<int>(std::lround(event->globalPosition().x() - m_from)));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton)
            m_dragging = false;
    }

private:
    std::function<void()> m_pressed;
    std::function<void(int)> m_dragged;
    qreal m_from = 0;
    bool m_dragging = false;
};

} // namespace

void FormWidget::closeEvent(QCloseEvent* event) {
    event->accept();
    dispatchHandler(onClose);
    // Closing the main form ends the program; a further form is only hidden.
    if (Application && Application->MainForm() == &m_owner)
        QCoreApplication::quit();
}

void FormWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (onResize)
        onResize();
}

QtFormPeer::QtFormPeer(TForm& owner, const FormSpec& stored)
    : m_widget(new FormWidget(owner)) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen)
        m_densityRatio = screen->logicalDotsPerInchY() / stored.pixelsPerInch;
    // The layout follows the form font's text height. The stored font's substitute is a
    // pixel shorter than the original, so the height is compared with the substitute's own
    // at the stored density, not with the stored figure: at 96 dpi the layout is as stored.
    const QFont storedDensityFont = [&] {
        QFont f(formFontFamily());
        f.setPixelSize(stored.font.pixelHeight);
        return f;
    }();
    const int referenceHeight = QFontMetrics(storedDensityFont).height();
    const int actualHeight = QFontMetrics(font(stored.font)).height();
    if (referenceHeight > 0 && m_densityRatio != 1.0)
        m_layoutScale = static_cast<double>(actualHeight) / referenceHeight;

    m_widget->setWindowTitle(storedText(stored.caption));
    m_widget->setObjectName(toQString(stored.name));
    m_widget->setFont(font(stored.font));
    QPalette palette = m_widget->palette();
    palette.setColor(QPalette::Window, color(TColor::BtnFace));
    m_widget->setPalette(palette);
    m_widget->setAutoFillBackground(true);
    m_widget->setWindowIcon(QApplication::windowIcon());
    // The form sizes itself to its controls: the stored client area, not resizable unless
    // the stored form says so, and then never smaller. A fixed form offers no maximise box;
    // title, system menu, minimise and close boxes as usual.
    m_storedSize = QSize(scaled(stored.clientWidth), scaled(stored.clientHeight));
    if (stored.sizeable) {
        m_widget->setMinimumSize(m_storedSize);
        m_widget->resize(m_storedSize);
        m_widget->onResize = [this] { followAnchors(); };
    } else {
        m_widget->setFixedSize(m_storedSize);
        m_widget->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    }
    m_widget->move(stored.left, stored.top);
    if (stored.closeOnEscape) {
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_widget);
        QObject::connect(escape, &QShortcut::activated, m_widget, [this] { m_widget->close(); });
    }
}

int QtFormPeer::scaled(int storedPixels) const {
    return static_cast<int>(std::lround(storedPixels * m_layoutScale));
}

QFont QtFormPeer::font(const FontSpec& settings, int percent) const {
    QFont f(formFontFamily());
    f.setPixelSize(
        std::max(1, static_cast<int>(std::lround(settings.pixelHeight * m_densityRatio * percent / 100.0))));
    return f;
}

void QtFormPeer::applyTextZoom(const TextControl& control) const {
    if (!control.widget)
        return;
    if (control.font.pixelHeight > 0)
        control.widget->setFont(font(control.font, m_textZoom));
    if (auto* list = dynamic_cast<ListBoxWidget*>(control.widget.data()))
        list->setRowHeight(std::max(
            1, static_cast<int>(std::lround(control.itemHeight * m_layoutScale * m_textZoom / 100.0))));
}

void QtFormPeer::setTextZoom(int percent) {
    if (percent == m_textZoom)
        return;
    m_textZoom = percent;
    for (const TextControl& control : m_textControls)
        applyTextZoom(control);
}

QColor QtFormPeer::color(TColor c) const {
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

void QtFormPeer::applyCommon(QWidget& w, const ControlSpec& settings) {
    applySettings(w, settings);
    m_stacking.emplace_back(&w);
}

void QtFormPeer::placeLate(QWidget& w, const ControlSpec& settings, std::size_t slot) {
    applySettings(w, settings);
    m_stacking[slot] = &w;
    // Under the controls made after it, as if it had been made in its turn.
    const auto above =
        std::find_if(m_stacking.begin() + static_cast<std::ptrdiff_t>(slot) + 1, m_stacking.end(),
                     [](const QPointer<QWidget>& made) { return !made.isNull(); });
    if (above != m_stacking.end())
        w.stackUnder(*above);
    if (!(settings.anchors == TAnchors()))
        followAnchors();
}

void QtFormPeer::addTabStop(QWidget& w, int order) {
    if (!m_tabOrderApplied) {
        m_tabOrder.emplace_back(order, &w);
        return;
    }
    const auto at = m_tabOrder.insert(
        std::upper_bound(m_tabOrder.begin(), m_tabOrder.end(), order,
                         [](int value, const std::pair<int, QWidget*>& stop) { return value < stop.first; }),
        {order, &w});
    if (at != m_tabOrder.begin())
        QWidget::setTabOrder(std::prev(at)->second, &w);
    else if (std::next(at) != m_tabOrder.end())
        QWidget::setTabOrder(&w, std::next(at)->second);
}

void QtFormPeer::applySettings(QWidget& w, const ControlSpec& settings) {
    w.setObjectName(toQString(settings.name));
    w.setGeometry(scaled(settings.left), scaled(settings.top), scaled(settings.width),
                  scaled(settings.height));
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
    if (settings.tabOrder >= 0)
        addTabStop(w, settings.tabOrder);
    if (!settings.hint.empty()) {
        w.setToolTip(storedText(settings.hint));
        w.setAccessibleDescription(storedText(settings.hint));
    }
    if (!settings.accessibleName.empty())
        w.setAccessibleName(storedText(settings.accessibleName));
    if (!(settings.anchors == TAnchors()))
        m_anchored.push_back({&w, w.geometry(), settings.anchors});
    if (settings.controlClass == ControlClass::ListBox || settings.controlClass == ControlClass::Memo) {
        m_textControls.push_back({&w, settings.font, settings.itemHeight});
        if (m_textZoom != 100)
            applyTextZoom(m_textControls.back());
    }
}

void QtFormPeer::followAnchors() {
    const int dx = m_widget->width() - m_storedSize.width();
    const int dy = m_widget->height() - m_storedSize.height();
    // Anchored to both sides a control grows, to the far side alone it moves, to neither it
    // keeps its place in proportion.
    const auto along = [](bool nearSide, bool farSide, int position, int length, int current, int delta) {
        if (nearSide && farSide)
            return std::pair(position, length + delta);
        if (farSide)
            return std::pair(position + delta, current);
        if (nearSide)
            return std::pair(position, current);
        return std::pair(position + delta / 2, current);
    };
    for (const Anchored& control : m_anchored) {
        if (!control.widget)
            continue;
        const auto [x, width] = along(control.anchors.left, control.anchors.right, control.stored.x(),
                                      control.stored.width(), control.widget->width(), dx);
        const auto [y, height] = along(control.anchors.top, control.anchors.bottom, control.stored.y(),
                                       control.stored.height(), control.widget->height(), dy);
        control.widget->setGeometry(x, y, width, height);
    }
}

std::string QtFormPeer::caption() const {
    return fromQString(m_widget->windowTitle());
}

namespace {

class WindowManagerPlacement : public QObject {
public:
    WindowManagerPlacement(QtFormPeer& form, QObject* parent)
        : QObject(parent),
          m_form(form) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Show)
            QTimer::singleShot(0, this, [this] { m_form.keepInsideAvailableArea(); });
        return false;
    }

private:
    QtFormPeer& m_form;
};

// A window that asks to be activated as it is first shown is painted once, active: its paint
// waits for the activation, which repaints every control whose colours differ when inactive,
// and after a moment paints without it (a window manager may keep the focus elsewhere).
class PaintWhenActive : public QObject {
public:
    explicit PaintWhenActive(QWidget& window)
        : QObject(&window),
          m_window(window) {
        m_window.setUpdatesEnabled(false);
        m_window.installEventFilter(this);
        QTimer::singleShot(250, this, [this] { paint(); });
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            paint();
        return false;
    }

private:
    void paint() {
        m_window.removeEventFilter(this);
        m_window.setUpdatesEnabled(true);
        deleteLater();
    }
    QWidget& m_window;
};

} // namespace

void QtFormPeer::show() {
    if (m_widget->isMinimized())
        m_widget->showNormal();
    const bool placing = m_widget->isHidden();
    if (placing)
        keepInsideAvailableArea();
    if (placing && !m_widget->isActiveWindow())
        new PaintWhenActive(*m_widget);
    m_widget->show();
    // A window mapped for the first time lies above the others already; a raise would only
    // bring back a configure event that Qt answers with four waits for the X server.
    if (m_shownBefore)
        m_widget->raise();
    m_shownBefore = true;
    m_widget->activateWindow();
    if (!placing)
        return;
    // The window manager's frame is known only once it has placed the window: its moves in
    // the first moments are checked too, and none of the user's later ones.
    auto* placement = new WindowManagerPlacement(*this, m_widget);
    m_widget->installEventFilter(placement);
    QTimer::singleShot(2000, placement, &QObject::deleteLater);
}

// At a high density the stored position, scaled with the rest, can put the buttons and the
// status bar below the screen's edge: the window moves as little as it must to lie inside the
// available area, the stored position kept where it fits. A window larger than that area (it
// cannot be resized) keeps its top left corner, title bar and menu keys on the screen; the
// window manager moves it to reach the rest, and the Tab key reaches every control.
void QtFormPeer::keepInsideAvailableArea() {
    const QScreen* screen = QGuiApplication::screenAt(m_widget->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect frame = m_widget->frameGeometry();
    if (!m_widget->isVisible() && frame.size() == m_widget->size()) {
        // Before the first show the frame is unknown: leave room for a title bar.
        frame.setTop(frame.top() - m_widget->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    QPoint topLeft = frame.topLeft();
    topLeft.setX(std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - frame.width())));
    topLeft.setY(std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - frame.height())));
    if (topLeft != frame.topLeft())
        m_widget->move(m_widget->pos() + (topLeft - frame.topLeft()));
}

void QtFormPeer::close() {
    m_widget->close();
}

bool QtFormPeer::visible() const {
    return m_widget->isVisible();
}

FormPlacement QtFormPeer::placement() const {
    return {m_widget->x(), m_widget->y(), m_widget->width(), m_widget->height()};
}

void QtFormPeer::setPlacement(const FormPlacement& placement) {
    const QSize least = m_widget->minimumSize();
    m_widget->resize(std::max(placement.clientWidth, least.width()),
                     std::max(placement.clientHeight, least.height()));
    // A place remembered on a screen that is gone is not taken.
    if (QGuiApplication::screenAt(QPoint(placement.left, placement.top) + QPoint(20, 20)))
        m_widget->move(placement.left, placement.top);
}

void QtFormPeer::addShortCut(const std::string& keys, HandlerCall call) {
    const QKeySequence sequence = keySequenceOf(keys);
    if (std::find(m_shortCuts.begin(), m_shortCuts.end(), sequence) != m_shortCuts.end())
        throw Exception("Key " + keys + " is taken in form " + fromQString(m_widget->objectName()));
    m_shortCuts.push_back(sequence);
    auto* shortCut = new QShortcut(sequence, m_widget);
    shortCut->setContext(Qt::WindowShortcut);
    QObject::connect(shortCut, &QShortcut::activated, m_widget, [call] { dispatchHandler(call); });
}

// --- the controls' widgets -----------------------------------------------------------------

std::unique_ptr<LabelPeer> QtFormPeer::makeLabel(const ControlSpec& settings) {
    auto peer = std::make_unique<QtLabelPeer>(m_widget, settings.wordWrap);
    // The label's widget stays in the window; the label shows itself or not.
    ControlSpec inWindow = settings;
    inWindow.visible = true;
    applyCommon(*peer->widget(), inWindow);
    peer->widget()->setShown(settings.visible, true);
    return peer;
}

std::unique_ptr<ButtonPeer> QtFormPeer::makeButton(const ControlSpec& settings) {
    auto peer = std::make_unique<QtButtonPeer>(m_widget, settings.text);
    applyCommon(*peer->widget(), settings);
    peer->widget()->setAccessibleName(peer->widget()->text());
    return peer;
}

std::unique_ptr<ControlPeer> QtFormPeer::makeBevel(const ControlSpec& settings) {
    auto peer = std::make_unique<QtBevelPeer>(m_widget);
    applyCommon(*peer->widget(), settings);
    return peer;
}

std::unique_ptr<StatusBarPeer> QtFormPeer::makeStatusBar(const ControlSpec& settings) {
    auto peer = std::make_unique<QtStatusBarPeer>(m_widget, settings.name, settings.text);
    ControlSpec common = settings;
    common.font.pixelHeight = 0; // not the form font:
    applyCommon(*peer->widget(), common);
    // the status bar shows the desktop's own font for status bars.
    peer->widget()->setFont(desktopFont(peer->widget()));
    return peer;
}

std::unique_ptr<ListBoxPeer> QtFormPeer::makeListBox(const ControlSpec& settings) {
    auto peer = std::make_unique<QtListBoxPeer>(m_widget, settings.multiSelect, scaled(settings.itemHeight));
    applyCommon(*peer->widget(), settings);
    return peer;
}

std::unique_ptr<MemoPeer> QtFormPeer::makeMemo(const ControlSpec& settings) {
    const std::size_t slot = m_stacking.size();
    m_stacking.emplace_back();
    return std::make_unique<QtMemoPeer>(
        m_widget, settings.readOnly, settings.scrollBars == TScrollStyle::Vertical, settings.hangingIndents,
        settings.visible, settings.enabled,
        [this, settings, slot](MemoWidget& memo) { placeLate(memo, settings, slot); });
}

std::unique_ptr<EditPeer> QtFormPeer::makeEdit(const ControlSpec& settings) {
    auto peer = std::make_unique<QtEditPeer>(m_widget, settings.textHint, settings.maxLength);
    applyCommon(*peer->widget(), settings);
    return peer;
}

std::unique_ptr<ComboBoxPeer> QtFormPeer::makeComboBox(const ControlSpec& settings) {
    auto peer = std::make_unique<QtComboBoxPeer>(m_widget);
    applyCommon(*peer->widget(), settings);
    return peer;
}

int QtFormPeer::anchoredIndex(const std::string& name) const {
    for (std::size_t i = 0; i < m_anchored.size(); ++i)
        if (m_anchored[i].widget && m_anchored[i].widget->objectName() == toQString(name))
            return static_cast<int>(i);
    return -1;
}

void QtFormPeer::addSplitter(const SplitterSpec& splitter) {
    const int left = anchoredIndex(splitter.left);
    const int right = anchoredIndex(splitter.right);
    if (left < 0 || right < 0)
        throw Exception("Splitter " + splitter.name + " needs two anchored controls that are made");
    const QRect leftStored = m_anchored[std::size_t(left)].stored;
    const QRect rightStored = m_anchored[std::size_t(right)].stored;
    const std::size_t index = m_splitters.size();
    m_splitters.push_back({splitter.name, std::size_t(left), std::size_t(right), m_anchored.size()});
    // The left control's width at the press; a drag moves the gap from there.
    auto start = std::make_shared<int>(0);
    auto* widget = new SplitterBar(
        m_widget, [this, start, index] { *start = m_anchored[m_splitters[index].left].stored.width(); },
        [this, start, index](int moved) { moveSplitter(m_splitters[index], *start + moved); });
    widget->setObjectName(toQString(splitter.name));
    const int gapLeft = leftStored.left() + leftStored.width();
    const QRect barStored(gapLeft, leftStored.top(), std::max(1, rightStored.left() - gapLeft),
                          leftStored.height());
    widget->setGeometry(barStored);
    m_anchored.push_back({widget, barStored, m_anchored[std::size_t(left)].anchors});
    followAnchors();
    widget->show();
}

const QtFormPeer::Splitter& QtFormPeer::splitter(const std::string& name) const {
    for (const Splitter& each : m_splitters)
        if (each.name == name)
            return each;
    throw Exception("Splitter " + name + " not found in the form");
}

int QtFormPeer::splitterPosition(const std::string& name) const {
    return m_anchored[splitter(name).left].stored.width();
}

void QtFormPeer::setSplitterPosition(const std::string& name, int leftWidth) {
    moveSplitter(splitter(name), leftWidth);
}

void QtFormPeer::moveSplitter(const Splitter& splitter, int leftWidth) {
    Anchored& left = m_anchored[splitter.left];
    Anchored& right = m_anchored[splitter.right];
    Anchored& bar = m_anchored[splitter.bar];
    // Each side keeps a least width, at the least size of the window too; a side already below
    // it is not made narrower.
    const int least = scaled(80);
    const int now = left.stored.width();
    const int width =
        std::clamp(leftWidth, std::min(now, least), std::max(now, now + right.stored.width() - least));
    const int by = width - now;
    left.stored.setWidth(width);
    right.stored.setLeft(right.stored.left() + by);
    bar.stored.moveLeft(bar.stored.left() + by);
    // A control anchored to its left side alone keeps the width it has: it is given the new one.
    if (left.widget && !left.anchors.right)
        left.widget->resize(left.stored.width(), left.widget->height());
    followAnchors();
}

// The Tab key follows the stored tab order; Qt skips hidden and disabled controls.
void QtFormPeer::applyTabOrder() {
    // Controls of one tab order keep the order they were made in. The position breaks the tie
    // in a plain sort: clang deprecates what libstdc++ 12's stable_sort uses inside.
    std::vector<std::pair<std::pair<int, std::size_t>, QWidget*>> keyed;
    keyed.reserve(m_tabOrder.size());
    for (std::size_t i = 0; i < m_tabOrder.size(); ++i)
        keyed.push_back({{m_tabOrder[i].first, i}, m_tabOrder[i].second});
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < keyed.size(); ++i)
        m_tabOrder[i] = {keyed[i].first.first, keyed[i].second};
    for (std::size_t i = 1; i < m_tabOrder.size(); ++i)
        QWidget::setTabOrder(m_tabOrder[i - 1].second, m_tabOrder[i].second);
    m_tabOrderApplied = true;
}
