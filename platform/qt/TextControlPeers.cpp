// The Qt peers of the edit and the combo box: Qt's own signals of the user's input tell their changes from
// the program's.
#include "platform/qt/TextControlPeers.h"

#include "platform/qt/Dispatch.h"
#include "platform/qt/QtText.h"

// --- edit ----------------------------------------------------------------------------------

QtEditPeer::QtEditPeer(QWidget* form, const std::string& utf8TextHint, int maxLength)
    : WidgetPeer(new QLineEdit(form)) {
    m_widget->setPlaceholderText(storedText(utf8TextHint));
    if (maxLength > 0)
        m_widget->setMaxLength(maxLength);
    QObject::connect(m_widget, &QLineEdit::textEdited, m_widget, [this] { dispatchHandler(m_onChange); });
    QObject::connect(m_widget, &QLineEdit::editingFinished, m_widget, [this] { dispatchHandler(m_onExit); });
}

std::string QtEditPeer::text() const {
    return fromQString(m_widget->text());
}

void QtEditPeer::setText(const std::string& text) {
    m_widget->setText(toQString(text));
}

// --- combo box -----------------------------------------------------------------------------

QtComboBoxPeer::QtComboBoxPeer(QWidget* form)
    : WidgetPeer(new QComboBox(form)) {
    m_widget->setEditable(false);
    m_widget->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    QObject::connect(m_widget, &QComboBox::activated, m_widget, [this](int index) {
        if (index == m_chosen)
            return;
        m_chosen = index;
        dispatchHandler(m_onChange);
    });
}

void QtComboBoxPeer::appendItem(const std::string& text) {
    m_widget->addItem(toQString(text));
    // Qt chooses the first item that comes into an empty box; the program has chosen none.
    if (m_widget->currentIndex() != m_chosen)
        m_widget->setCurrentIndex(m_chosen);
}

void QtComboBoxPeer::setItem(int index, const std::string& text) {
    m_widget->setItemText(index, toQString(text));
}

void QtComboBoxPeer::clearItems() {
    m_widget->clear();
    m_chosen = -1;
}

void QtComboBoxPeer::setUpdatesEnabled(bool enabled) {
    m_widget->setUpdatesEnabled(enabled);
}

int QtComboBoxPeer::itemIndex() const {
    return m_widget->currentIndex();
}

void QtComboBoxPeer::setItemIndex(int index) {
    m_chosen = index;
    m_widget->setCurrentIndex(index);
}
