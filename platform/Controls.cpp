// The controls of a form over their Qt widgets.
#include "platform/Controls.h"

#include "platform/Errors.h"
#include "platform/FormPeer.h"
#include "platform/Forms.h"
#include "platform/Peers.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyledItemDelegate>

namespace {

// Rows of the stored item height, scaled with the layout.
class FixedRowHeight : public QStyledItemDelegate {
public:
    FixedRowHeight(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_height);
    }

private:
    int m_height;
};

QLabel* labelOf(const ControlPeer& peer) {
    return static_cast<QLabel*>(peer.widget);
}

} // namespace

// --- the user's changes of a list's selection ---------------------------------------------

ListBoxWidget::ListBoxWidget(QWidget* parent, bool multiSelect) : QListWidget(parent) {
    setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
    setUniformItemSizes(true);
    const auto noteChange = [this] {
        if (m_userInputDepth > 0)
            m_changedByUser = true;
    };
    connect(this, &QListWidget::itemSelectionChanged, this, noteChange);
    connect(this, &QListWidget::currentRowChanged, this, noteChange);
}

template <class Handle> void ListBoxWidget::asUserInput(Handle&& handle) {
    if (m_userInputDepth++ == 0)
        m_changedByUser = false;
    handle();
    if (--m_userInputDepth == 0 && m_changedByUser) {
        m_changedByUser = false;
        if (onUserSelectionChange)
            onUserSelectionChange();
    }
}

bool ListBoxWidget::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        bool handled = false;
        asUserInput([&] { handled = QListWidget::viewportEvent(event); });
        return handled;
    }
    default:
        return QListWidget::viewportEvent(event);
    }
}

void ListBoxWidget::keyPressEvent(QKeyEvent* event) {
    // With nothing selected yet, the first arrow key selects the entry that has the focus
    // rather than moving past it.
    const bool arrow = event->key() == Qt::Key_Down || event->key() == Qt::Key_Up;
    if (arrow && selectedItems().isEmpty() && currentRow() >= 0) {
        asUserInput([&] { setCurrentRow(currentRow(), QItemSelectionModel::ClearAndSelect); });
        return;
    }
    asUserInput([&] { QListWidget::keyPressEvent(event); });
}

// Space marks the focused entry. Qt also runs a type-ahead search for the space, and as the
// entries begin with a space that search would move the choice on to the next entry.
void ListBoxWidget::keyboardSearch(const QString& search) {
    if (search == QLatin1String(" "))
        return;
    QListWidget::keyboardSearch(search);
}

// A single-selection list cannot be left without a selected entry: Ctrl+click and
// Ctrl+Space select instead of toggling, as on the original platform.
QItemSelectionModel::SelectionFlags ListBoxWidget::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const {
    if (selectionMode() != SingleSelection)
        return QListWidget::selectionCommand(index, event);
    if (!index.isValid())
        return QItemSelectionModel::NoUpdate;
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return command;
}

// --- TControl ------------------------------------------------------------------------------

TControl::TControl(std::string name, std::unique_ptr<ControlPeer> peer)
    : m_name(std::move(name)), m_peer(std::move(peer)) {
    m_peer->widget->setObjectName(QString::fromStdString(m_name));
}

TControl::~TControl() = default;

bool TControl::Visible() const {
    return !m_peer->widget->isHidden();
}

void TControl::SetVisible(bool visible) {
    if (Visible() != visible)
        m_peer->widget->setVisible(visible);
}

bool TControl::Enabled() const {
    return m_peer->widget->isEnabled();
}

void TControl::SetEnabled(bool enabled) {
    if (Enabled() != enabled)
        m_peer->widget->setEnabled(enabled);
}

// --- TLabel --------------------------------------------------------------------------------

TLabel::TLabel(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<ControlPeer>(new QLabel(owner.m_peer->widget))) {
    QLabel* label = labelOf(peer());
    label->setTextFormat(Qt::PlainText);
    owner.m_peer->applyCommon(*label, settings);
    SetCaption(cp1251::fromUtf8(settings.text));
}

std::string TLabel::Caption() const {
    return fromQString(labelOf(peer())->text());
}

void TLabel::SetCaption(const std::string& caption) {
    QLabel* label = labelOf(peer());
    const QString text = toQString(caption);
    if (label->text() == text && label->width() > 0)
        return;
    label->setText(text);
    // Sized to the text; an empty caption keeps the width of 3 of the original.
    const QFontMetrics metrics(label->font());
    const int width = text.isEmpty() ? 3 : metrics.horizontalAdvance(text);
    label->resize(width, metrics.height());
}

// --- TButton -------------------------------------------------------------------------------

TButton::TButton(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<ControlPeer>(new QPushButton(owner.m_peer->widget))) {
    auto* button = static_cast<QPushButton*>(peer().widget);
    button->setText(QString::fromStdString(settings.text));
    // Enter presses a focused button, as Space does.
    button->setAutoDefault(true);
    owner.m_peer->applyCommon(*button, settings);
    button->setAccessibleName(button->text());
    QObject::connect(button, &QPushButton::clicked, button, [this] { dispatchHandler(OnClick, this); });
}

std::string TButton::Caption() const {
    return fromQString(static_cast<QPushButton*>(peer().widget)->text());
}

// --- TBevel --------------------------------------------------------------------------------

TBevel::TBevel(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<ControlPeer>(new QFrame(owner.m_peer->widget))) {
    auto* frame = static_cast<QFrame*>(peer().widget);
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    owner.m_peer->applyCommon(*frame, settings);
}

// --- TStatusBar ----------------------------------------------------------------------------

TStatusBar::TStatusBar(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<ControlPeer>(new QStatusBar(owner.m_peer->widget))) {
    auto* bar = static_cast<QStatusBar*>(peer().widget);
    auto* panel = new QLabel(QString::fromStdString(settings.text), bar);
    panel->setObjectName(QString::fromStdString(settings.name + "SimplePanel"));
    panel->setTextFormat(Qt::PlainText);
    bar->addWidget(panel, 1);
    bar->setSizeGripEnabled(true);
    ControlSpec common = settings;
    common.font.pixelHeight = 0; // not the form font:
    owner.m_peer->applyCommon(*bar, common);
    // the status bar shows the desktop's own font for status bars.
    bar->setFont(QApplication::font(bar));
}

std::string TStatusBar::SimpleText() const {
    const auto* panel = peer().widget->findChild<QLabel*>();
    return panel ? fromQString(panel->text()) : std::string();
}

// --- TListBox ------------------------------------------------------------------------------

TListBox::TListBox(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<ListBoxPeer>(new ListBoxWidget(owner.m_peer->widget, settings.multiSelect),
                                                        settings.multiSelect)) {
    ListBoxWidget* list = listPeer().list;
    m_items.reset(new TListBoxStrings(listPeer()));
    list->setItemDelegate(new FixedRowHeight(owner.m_peer->scaled(settings.itemHeight), list));
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    owner.m_peer->applyCommon(*list, settings);
    list->onUserSelectionChange = [this] { dispatchHandler(OnClick, this); };
}

TListBox::~TListBox() = default;

ListBoxPeer& TListBox::listPeer() const {
    return static_cast<ListBoxPeer&>(peer());
}

bool TListBox::MultiSelect() const {
    return listPeer().multiSelect;
}

int TListBox::ItemIndex() const {
    const ListBoxWidget* list = listPeer().list;
    if (MultiSelect())
        return list->currentRow();
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.front());
}

void TListBox::SetItemIndex(int index) {
    if (index == ItemIndex())
        return;
    ListBoxWidget* list = listPeer().list;
    const QSignalBlocker programChange(list);
    if (index >= 0 && index < list->count())
        list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    else if (index == -1)
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
    // Any other index names no entry: the list selects nothing, and says nothing.
}

bool TListBox::Selected(int index) const {
    const ListBoxWidget* list = listPeer().list;
    if (index < 0 || index >= list->count())
        throw EListError(index);
    return list->item(index)->isSelected();
}

void TListBox::SetSelected(int index, bool selected) {
    ListBoxWidget* list = listPeer().list;
    if (!MultiSelect() || index < 0 || index >= list->count())
        throw EListError(index);
    const QSignalBlocker programChange(list);
    // Only this entry's mark: the current entry and the other marks stay.
    list->selectionModel()->select(list->model()->index(index, 0),
                                   selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

// --- TMemo ---------------------------------------------------------------------------------

TMemo::TMemo(TForm& owner, const ControlSpec& settings)
    : TControl(settings.name, std::make_unique<MemoPeer>(new QPlainTextEdit(owner.m_peer->widget))) {
    QPlainTextEdit* edit = memoPeer().edit;
    m_lines.reset(new TMemoStrings(memoPeer()));
    edit->setReadOnly(settings.readOnly);
    edit->setLineWrapMode(settings.wordWrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(settings.scrollBars == TScrollStyle::Vertical ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of going into the text.
    edit->setTabChangesFocus(true);
    owner.m_peer->applyCommon(*edit, settings);
}

TMemo::~TMemo() = default;

MemoPeer& TMemo::memoPeer() const {
    return static_cast<MemoPeer&>(peer());
}
