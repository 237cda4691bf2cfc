// The list box's widget: Qt's list, taught to tell the user's changes of the selection from the program's.
#include "platform/qt/ListBoxWidget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Every entry at the list's row height.
class FixedRowHeight : public QStyledItemDelegate {
public:
    explicit FixedRowHeight(ListBoxWidget& list)
        : QStyledItemDelegate(&list),
          m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), m_list.rowHeight());
    }

private:
    ListBoxWidget& m_list;
};

} // namespace

ListBoxWidget::ListBoxWidget(QWidget* parent, bool multiSelect, int rowHeight)
    : QListWidget(parent),
      m_rowHeight(rowHeight) {
    setSelectionMode(multiSelect ? ExtendedSelection : SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedRowHeight(*this));
    const auto noteChange = [this] {
        if (m_userInputDepth > 0)
            m_changedByUser = true;
    };
    connect(this, &QListWidget::itemSelectionChanged, this, noteChange);
    connect(this, &QListWidget::currentRowChanged, this, noteChange);
}

void ListBoxWidget::setRowHeight(int pixels) {
    if (pixels == m_rowHeight)
        return;
    m_rowHeight = pixels;
    // The uniform entries' size is measured again, and the entry in view stays in view.
    const QModelIndex current = currentIndex();
    doItemsLayout();
    if (current.isValid())
        scrollTo(current);
}

template <class Handle> void ListBoxWidget::asUserInput(Handle&& handle, bool choosesAnEntry) {
    if (m_userInputDepth++ == 0)
        m_changedByUser = false;
    handle();
    if (choosesAnEntry)
        m_changedByUser = true;
    if (--m_userInputDepth == 0 && m_changedByUser) {
        m_changedByUser = false;
        if (onUserChoice)
            onUserChoice();
    }
}

// A press of the left button on an entry chooses it, and fires the click even where the
// marks stay as they were (an entry that kept its mark through a reset is chosen again).
// The other buttons neither select nor fire: the context menu comes as an event of its own.
bool ListBoxWidget::viewportEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            event->accept();
            return true;
        }
        const bool press = event->type() != QEvent::MouseButtonRelease;
        const bool onAnEntry = press && indexAt(mouse->position().toPoint()).isValid();
        bool handled = false;
        asUserInput([&] { handled = QListWidget::viewportEvent(event); }, onAnEntry);
        return handled;
    }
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
    // Space chooses the focused entry again, marked or not.
    const bool space = event->key() == Qt::Key_Space && currentIndex().isValid();
    asUserInput([&] { QListWidget::keyPressEvent(event); }, space);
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
