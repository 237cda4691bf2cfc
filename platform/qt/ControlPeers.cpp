// The Qt peers of the controls: one adapter per control kind, each owning its widget.
#include "platform/qt/ControlPeers.h"

#include "platform/BoundedFile.h"
#include "platform/Strings.h"
#include "platform/qt/Dispatch.h"
#include "platform/qt/QtText.h"
#include "text/Cp1251.h"
#include "text/Text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <string_view>
#include <utility>

namespace {

// Fills a memo's widget with its waiting text as the memo is shown, before it is laid out.
class PendingTextOnShow : public QObject {
public:
    PendingTextOnShow(QtMemoPeer& peer, QObject* parent)
        : QObject(parent),
          m_peer(peer) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show)
            m_peer.putPendingText();
        return false;
    }

private:
    QtMemoPeer& m_peer;
};

} // namespace

// --- label, button, bevel, status bar -----------------------------------------------------

namespace {

// What assistive technology reads of a caption label, as of Qt's own text label, but visible
// as the label is.
class CaptionLabelAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit CaptionLabelAccessible(CaptionLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        if (!label()->shown())
            state.invisible = true;
        return state;
    }
    // A hidden control has no place on the screen.
    QRect rect() const override { return label()->shown() ? QAccessibleWidget::rect() : QRect(); }
    QString text(QAccessible::Text t) const override {
        QString text;
        if (t == QAccessible::Name) {
            text = widget()->accessibleName();
            if (text.isEmpty())
                text = withoutMnemonicMarks(label()->text());
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    // A caption shows no picture.
    QString imageDescription() const override { return widget()->toolTip(); }
    QSize imageSize() const override { return QPixmap().size(); }
    QPoint imagePosition() const override { return QPoint(); }

private:
    CaptionLabel* label() const { return static_cast<CaptionLabel*>(widget()); }
    // "&&" reads as "&", a single '&' marks the next letter and is not read.
    static QString withoutMnemonicMarks(QString text) {
        for (qsizetype i = text.indexOf(u'&'); i >= 0 && i < text.size(); i = text.indexOf(u'&', i + 1))
            text.remove(i, 1);
        return text;
    }
};

QAccessibleInterface* captionLabelAccessible(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<CaptionLabel*>(object))
        return new CaptionLabelAccessible(label);
    return nullptr;
}

} // namespace

CaptionLabel::CaptionLabel(QWidget* form)
    : QLabel(form) {
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(captionLabelAccessible);
        return true;
    }();
    (void)factoryInstalled;
}

void CaptionLabel::setShown(bool shown, bool quietly) {
    if (shown == m_shown)
        return;
    m_shown = shown;
    // Hidden, the label lets the mouse through to what lies under it, as a hidden widget does.
    setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    if (quietly)
        return;
    update();
    QAccessibleEvent event(this, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
}

QSize CaptionLabel::textSize(const QString& text) {
    if (m_textHeight < 0)
        m_textHeight = fontMetrics().height();
    auto width = m_widths.constFind(text);
    if (width == m_widths.constEnd())
        width = m_widths.insert(text, fontMetrics().horizontalAdvance(text));
    return {*width, m_textHeight};
}

void CaptionLabel::paintEvent(QPaintEvent* event) {
    if (m_shown)
        QLabel::paintEvent(event);
}

void CaptionLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_widths.clear();
        m_textHeight = -1;
    }
    QLabel::changeEvent(event);
}

QtLabelPeer::QtLabelPeer(QWidget* form, bool wordWrap)
    : WidgetPeer(new CaptionLabel(form)) {
    m_widget->setTextFormat(Qt::PlainText);
    if (wordWrap) {
        m_widget->setWordWrap(true);
        m_widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

std::string QtLabelPeer::caption() const {
    return fromQString(m_widget->text());
}

void QtLabelPeer::setCaption(const std::string& caption) {
    const QString text = toQString(caption);
    if (m_widget->text() == text && m_widget->width() > 0)
        return;
    m_widget->setText(text);
    if (m_widget->wordWrap())
        return;
    // Sized to the text; an empty caption keeps the width of 3 of the original.
    const QSize size = m_widget->textSize(text);
    m_widget->resize(text.isEmpty() ? 3 : size.width(), size.height());
}

QtButtonPeer::QtButtonPeer(QWidget* form, const std::string& utf8Caption)
    : WidgetPeer(new QPushButton(form)) {
    m_widget->setText(storedText(utf8Caption));
    // Enter presses a focused button, as Space does.
    m_widget->setAutoDefault(true);
    QObject::connect(m_widget, &QPushButton::clicked, m_widget, [this] { dispatchHandler(m_onClick); });
}

std::string QtButtonPeer::caption() const {
    return fromQString(m_widget->text());
}

QtBevelPeer::QtBevelPeer(QWidget* form)
    : WidgetPeer(new QFrame(form)) {
    m_widget->setFrameStyle(QFrame::Box | QFrame::Sunken);
}

QtStatusBarPeer::QtStatusBarPeer(QWidget* form, const std::string& name, const std::string& utf8Text)
    : WidgetPeer(new QStatusBar(form)) {
    auto* panel = new QLabel(storedText(utf8Text), m_widget);
    panel->setObjectName(toQString(name + "SimplePanel"));
    panel->setTextFormat(Qt::PlainText);
    m_widget->addWidget(panel, 1);
    // The form's size is fixed: no grip that promises otherwise.
    m_widget->setSizeGripEnabled(false);
}

std::string QtStatusBarPeer::simpleText() const {
    const auto* panel = m_widget->findChild<QLabel*>();
    return panel ? fromQString(panel->text()) : std::string();
}

void QtStatusBarPeer::setSimpleText(const std::string& text) {
    if (auto* panel = m_widget->findChild<QLabel*>()) {
        const QString shown = toQString(text);
        panel->setText(shown);
        // A text wider than the line (where a damaged file went, say) is shown whole as its tip.
        const int room = std::max(panel->width(), m_widget->width()) - 2 * panel->margin() - 8;
        panel->setToolTip(panel->fontMetrics().horizontalAdvance(shown) > room ? shown : QString());
    }
}

// --- list box ------------------------------------------------------------------------------

QtListBoxPeer::QtListBoxPeer(QWidget* form, bool multiSelect, int rowHeight)
    : WidgetPeer(new ListBoxWidget(form, multiSelect, rowHeight)),
      m_multiSelect(multiSelect) {
    m_widget->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_widget->onUserChoice = [this] { dispatchHandler(m_onClick); };
    QObject::connect(m_widget, &QListWidget::itemDoubleClicked, m_widget,
                     [this](QListWidgetItem*) { dispatchHandler(m_onDoubleClick); });
}

void QtListBoxPeer::appendItem(const std::string& text) {
    if (m_batching) {
        m_appended.append(toQString(text));
        return;
    }
    m_widget->addItem(toQString(text));
}

void QtListBoxPeer::flushAppended() const {
    if (m_appended.isEmpty())
        return;
    m_widget->addItems(m_appended);
    m_appended.clear();
}

void QtListBoxPeer::setItem(int index, const std::string& text) {
    flushAppended();
    m_widget->item(index)->setText(toQString(text));
}

void QtListBoxPeer::clearItems() {
    m_appended.clear();
    m_widget->clear();
}

void QtListBoxPeer::setUpdatesEnabled(bool enabled) {
    m_batching = !enabled;
    if (enabled)
        flushAppended();
    m_widget->setUpdatesEnabled(enabled);
}

int QtListBoxPeer::itemIndex() const {
    flushAppended();
    if (m_multiSelect)
        return m_widget->currentRow();
    const QList<QListWidgetItem*> selected = m_widget->selectedItems();
    return selected.isEmpty() ? -1 : m_widget->row(selected.front());
}

void QtListBoxPeer::setItemIndex(int index) {
    flushAppended();
    if (index >= 0)
        m_widget->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else
        m_widget->setCurrentRow(-1, QItemSelectionModel::Clear);
}

int QtListBoxPeer::itemAt(TPoint clientPoint) const {
    flushAppended();
    const QModelIndex entry = m_widget->indexAt(QPoint(clientPoint.X, clientPoint.Y));
    return entry.isValid() ? entry.row() : -1;
}

bool QtListBoxPeer::belowLastItem(TPoint clientPoint) const {
    flushAppended();
    const QPoint point(clientPoint.X, clientPoint.Y);
    if (!m_widget->viewport()->rect().contains(point))
        return false;
    const int count = m_widget->count();
    return count == 0 || point.y() > m_widget->visualItemRect(m_widget->item(count - 1)).bottom();
}

bool QtListBoxPeer::selected(int index) const {
    flushAppended();
    return m_widget->item(index)->isSelected();
}

int QtListBoxPeer::widthToShow(const std::vector<std::string>& entries) const {
    // The item view elides a text wider than its row less the focus frame's margin on each side.
    const QFontMetrics metrics(m_widget->font());
    int widest = 0;
    for (const std::string& entry : entries)
        widest = std::max(widest, metrics.horizontalAdvance(toQString(entry)));
    QStyle* style = m_widget->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_widget) + 1;
    const int bar = m_widget->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_widget);
    return widest + 2 * margin + 2 * m_widget->frameWidth() + bar + 2;
}

void QtListBoxPeer::setSelected(int index, bool selected) {
    flushAppended();
    m_widget->selectionModel()->select(m_widget->model()->index(index, 0),
                                       selected ? QItemSelectionModel::Select
                                                : QItemSelectionModel::Deselect);
}

// --- memo ----------------------------------------------------------------------------------

QtMemoPeer::QtMemoPeer(QWidget* form, bool readOnly, bool verticalScrollBar, bool hangingIndents,
                       bool storedVisible, bool storedEnabled, Placement place)
    : m_form(form),
      m_readOnly(readOnly),
      m_verticalScrollBar(verticalScrollBar),
      m_hangingIndents(hangingIndents),
      m_place(std::move(place)),
      m_visible(storedVisible),
      m_enabled(storedEnabled) {
    if (storedVisible)
        widget();
}

QtMemoPeer::~QtMemoPeer() {
    delete m_widget;
}

MemoWidget* QtMemoPeer::widget() const {
    if (m_widget)
        return m_widget;
    auto* memo = new MemoWidget(m_form);
    if (m_hangingIndents)
        memo->setHangingIndents();
    memo->setReadOnly(m_readOnly);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(m_verticalScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of going into the text.
    memo->setTabChangesFocus(true);
    auto* self = const_cast<QtMemoPeer*>(this);
    QObject::connect(memo->document(), &QTextDocument::contentsChanged, memo, [self] {
        self->m_linesStale = true;
        self->m_fileTextShown.reset();
    });
    memo->onLinkClick = [self](int link) {
        self->m_clickedLink = link;
        dispatchHandler(self->m_onLinkClick);
    };
    memo->installEventFilter(new PendingTextOnShow(*self, memo));
    m_place(*memo);
    memo->setEnabled(m_enabled);
    if (!m_visible)
        memo->setVisible(false);
    m_widget = memo;
    if (m_menu.first || !m_shortCuts.empty()) {
        input().setPopupMenu(m_menu.first, m_menu.second);
        for (const auto& [keys, call] : m_shortCuts)
            input().addShortCut(keys, call);
    }
    return memo;
}

bool QtMemoPeer::visible() const {
    return m_widget ? !m_widget->isHidden() : m_visible;
}

void QtMemoPeer::setVisible(bool visible) {
    m_visible = visible;
    if (visible || m_widget)
        setWidgetVisible(*widget(), visible);
}

bool QtMemoPeer::enabled() const {
    return m_widget ? m_widget->isEnabled() : m_enabled && m_form->isEnabled();
}

void QtMemoPeer::setEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_widget)
        m_widget->setEnabled(enabled);
}

bool QtMemoPeer::focused() const {
    return m_widget && m_widget->hasFocus();
}

void QtMemoPeer::setFocus() {
    giveFocus(*widget());
}

void QtMemoPeer::setPopupMenu(TPopupMenu* menu, TObject* control) {
    m_menu = {menu, control};
    if (m_widget)
        input().setPopupMenu(menu, control);
}

void QtMemoPeer::addShortCut(const std::string& keys, HandlerCall call) {
    keySequenceOf(keys); // raises for a text that names no key, widget or not
    m_shortCuts.emplace_back(keys, call);
    if (m_widget)
        input().addShortCut(keys, call);
}

ControlInput& QtMemoPeer::input() const {
    if (!m_input)
        m_input = new ControlInput(m_widget);
    return *m_input;
}

TPoint QtMemoPeer::screenToClient(TPoint screenPoint) const {
    const QPoint client = clientArea(widget())->mapFromGlobal(QPoint(screenPoint.X, screenPoint.Y));
    return {client.x(), client.y()};
}

const std::vector<std::string>& QtMemoPeer::lines() const {
    if (m_linesStale) {
        m_lines = text::splitLines(fromQString(m_widget->toPlainText()));
        m_linesStale = false;
    }
    return m_lines;
}

namespace {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::size_t size = lines.size();
    for (const std::string& line : lines)
        size += line.size();
    std::string joined;
    joined.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            joined += '\n';
        joined += lines[i];
    }
    return joined;
}

// The widget gives back these lines as they are: none breaks into more, none reads back
// otherwise, and no empty last line vanishes.
// A plain test of each character: find_first_of asks memchr once per character, which was
// the half of a form's start spent on the matrix's lines.
bool readBackUnchanged(const std::vector<std::string>& lines) {
    const auto breaks = [](char c) { return c == '\n' || c == '\r' || c == '\0' || c == '\xA0'; };
    return (lines.empty() || !lines.back().empty()) &&
           std::none_of(lines.begin(), lines.end(), [&](const std::string& line) {
               return std::any_of(line.begin(), line.end(), breaks);
           });
}

} // namespace

void QtMemoPeer::setLines(std::vector<std::string> lines) {
    dropLinks();
    // A hidden memo keeps the lines alone, once; they go into the widget when it is shown.
    if (!visible() && readBackUnchanged(lines)) {
        m_lines = std::move(lines);
        m_linesStale = false;
        m_textPending = true;
        return;
    }
    dropPendingText();
    widget()->setPlainText(toQString(joinedLines(lines)));
}

void QtMemoPeer::clear() {
    dropPendingText();
    dropLinks();
    if (m_widget) {
        m_widget->clear();
        return;
    }
    m_lines.clear();
    m_linesStale = false;
}

namespace {

// textfile::fitsMemo for a decoded text: a pair of surrogates is one character. A line of no
// more UTF-16 units than the capacity is within it.
bool fitsMemo(QStringView text) {
    constexpr auto kLineLength = static_cast<qsizetype>(textfile::kMemoLineLengthCapacity);
    qsizetype lines = 1;
    qsizetype lineStart = 0;
    for (;;) {
        qsizetype end = text.indexOf(u'\n', lineStart);
        if (end < 0)
            end = text.size();
        if (end - lineStart > kLineLength) {
            const QStringView line = text.sliced(lineStart, end - lineStart);
            const auto trailing =
                std::count_if(line.begin(), line.end(), [](QChar c) { return c.isLowSurrogate(); });
            if (line.size() - trailing > kLineLength)
                return false;
        }
        if (end == text.size())
            return true;
        if (++lines > static_cast<qsizetype>(textfile::kMemoLineCapacity))
            return false;
        lineStart = end + 1;
    }
}

} // namespace

bool QtMemoPeer::showFileText(const textfile::MemoText& file) {
    const QString text = memoFileText(file);
    if (!fitsMemo(text))
        return false;
    widget();
    putPendingText();
    // An unchanged text leaves the memo alone, with its caret, scroll position and undo. It is
    // compared with the text as given, since the widget reads some characters back otherwise
    // (a no-break space as a blank); by its length and hash, so that no second copy of a text
    // of up to the memo's capacity is kept beside the document.
    const FileTextPrint print{text.size(), qHash(text)};
    if (m_fileTextShown == print)
        return true;
    // In one piece, into the shown widget: only the lines in view are laid out before the paint.
    dropLinks();
    m_widget->setPlainText(text);
    m_fileTextShown = print;
    return true;
}

namespace {

// The spans as cursors over the document's text; a span outside its line is left out.
QList<QTextCursor> spanCursors(const QTextDocument& document, const std::vector<TTextSpan>& spans) {
    QList<QTextCursor> cursors;
    for (const TTextSpan& span : spans) {
        const QTextBlock block = document.findBlockByNumber(span.line);
        // A block's length counts the paragraph's end, which is no character of the line.
        if (!block.isValid() || span.start < 0 || span.length <= 0 ||
            span.start > block.length() - 1 - span.length) {
            cursors.push_back(QTextCursor());
            continue;
        }
        QTextCursor cursor(block);
        cursor.setPosition(block.position() + span.start);
        cursor.setPosition(block.position() + span.start + span.length, QTextCursor::KeepAnchor);
        cursors.push_back(cursor);
    }
    return cursors;
}

} // namespace

void QtMemoPeer::setHighlights(const std::vector<TTextSpan>& spans) {
    widget();
    putPendingText();
    // Dark text on a marker's yellow, whatever the theme, and unlike the selection's colour.
    QTextCharFormat found;
    found.setBackground(QColor(255, 230, 100));
    found.setForeground(QColor(Qt::black));
    m_highlightMarks.clear();
    for (const QTextCursor& cursor : spanCursors(*m_widget->document(), spans))
        if (!cursor.isNull())
            m_highlightMarks.push_back({cursor, found});
    showMarks();
}

void QtMemoPeer::setLinks(const std::vector<TTextSpan>& spans) {
    widget();
    putPendingText();
    // Underlined in the theme's colour of links.
    QTextCharFormat link;
    link.setForeground(m_widget->palette().color(QPalette::Link));
    link.setFontUnderline(true);
    m_linkMarks.clear();
    std::vector<std::pair<int, int>> ranges;
    for (const QTextCursor& cursor : spanCursors(*m_widget->document(), spans)) {
        // The indexes stay those of the spans given: a span left out is a range that holds nothing.
        ranges.emplace_back(cursor.isNull() ? -1 : cursor.selectionStart(),
                            cursor.isNull() ? -2 : cursor.selectionEnd());
        if (!cursor.isNull())
            m_linkMarks.push_back({cursor, link});
    }
    m_widget->setLinks(std::move(ranges));
    showMarks();
}

void QtMemoPeer::dropLinks() {
    // Before the text changes: a cursor is not to go while the document changes under it.
    if (m_linkMarks.isEmpty())
        return;
    m_linkMarks.clear();
    m_widget->setLinks({});
    showMarks();
}

void QtMemoPeer::showMarks() {
    // The search's marks over the links, so that a found word inside a link shows as found.
    m_widget->setExtraSelections(m_linkMarks + m_highlightMarks);
}

std::string QtMemoPeer::shownTextUtf8() const {
    // Lines not yet in the widget are the program's own, all within Windows-1251.
    if (!m_widget || m_textPending)
        return cp1251::toUtf8(joinedLines(m_lines));
    return shownUtf8(m_widget->toPlainText());
}

void QtMemoPeer::putPendingText() {
    if (!m_textPending)
        return;
    m_textPending = false;
    const bool stale = m_linesStale;
    m_widget->setPlainText(toQString(joinedLines(m_lines)));
    m_linesStale = stale;
}

void QtMemoPeer::dropPendingText() {
    if (!m_textPending)
        return;
    m_textPending = false;
    // Without a widget the lines are the peer's alone.
    m_linesStale = m_widget != nullptr;
}
