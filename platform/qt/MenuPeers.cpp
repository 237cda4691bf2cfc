// A control's popup menu and keys on the Qt side: the menu is built from the TPopupMenu's items each time it
// opens.
#include "platform/qt/MenuPeers.h"

#include "platform/Errors.h"
#include "platform/Forms.h"
#include "platform/Menus.h"
#include "platform/qt/Dispatch.h"
#include "platform/qt/EditMenu.h"
#include "platform/qt/QtText.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

QKeySequence keySequenceOf(const std::string& keys) {
    const QKeySequence sequence = QKeySequence::fromString(toQString(keys), QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown)
        throw Exception("No such key: " + keys);
    return sequence;
}

QWidget* clientArea(QWidget* widget) {
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget))
        return scrolling->viewport();
    return widget;
}

namespace {

QKeySequence pressedKey(const QKeyEvent& event) {
    return QKeySequence(QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
}

bool isMenuKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// An item's shortcut as written on it; an empty or unknown text matches no key.
QKeySequence itemKey(const TMenuItem& item) {
    if (item.ShortCut().empty())
        return QKeySequence();
    return QKeySequence::fromString(toQString(item.ShortCut()), QKeySequence::PortableText);
}

} // namespace

ControlInput::ControlInput(QWidget* widget)
    : QObject(widget),
      m_widget(widget) {
    widget->installEventFilter(this);
    if (auto* scrolling = qobject_cast<QAbstractScrollArea*>(widget))
        scrolling->viewport()->installEventFilter(this);
}

void ControlInput::setPopupMenu(TPopupMenu* menu, TObject* control) {
    m_menu = menu;
    m_control = control;
    m_widget->setProperty(kOwnMenuProperty, menu != nullptr);
}

void ControlInput::addShortCut(const std::string& keys, HandlerCall call) {
    m_shortCuts.emplace_back(keySequenceOf(keys), call);
}

bool ControlInput::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ContextMenu: {
        if (!m_menu)
            return false;
        auto* request = static_cast<QContextMenuEvent*>(event);
        if (request->reason() == QContextMenuEvent::Keyboard) {
            popupByKeyboard();
        } else {
            const QWidget* receiver = static_cast<QWidget*>(watched);
            const QWidget* viewport = clientArea(m_widget);
            popup(request->globalPos(), viewport->mapFromGlobal(receiver->mapToGlobal(request->pos())));
        }
        return true;
    }
    case QEvent::ShortcutOverride:
        if (watched == m_widget && claims(*static_cast<QKeyEvent*>(event))) {
            event->accept();
            return true;
        }
        return false;
    case QEvent::KeyPress: {
        if (watched != m_widget)
            return false;
        const auto& key = *static_cast<QKeyEvent*>(event);
        // A popup that is open already has the keyboard: the Menu key that the window system
        // turned into a context menu request arrives at the menu, not here.
        if (m_menu && isMenuKey(key) && !QApplication::activePopupWidget()) {
            popupByKeyboard();
            return true;
        }
        if (claims(key)) {
            actOn(key);
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

int ControlInput::shortCutFor(const QKeySequence& pressed) const {
    for (std::size_t i = 0; i < m_shortCuts.size(); ++i)
        if (m_shortCuts[i].first == pressed)
            return static_cast<int>(i);
    return -1;
}

int ControlInput::menuItemFor(const QKeySequence& pressed) const {
    if (!m_menu)
        return -1;
    for (int i = 0; i < m_menu->Count(); ++i) {
        const TMenuItem& item = *m_menu->Items(i);
        if (item.Visible() && !item.IsLine() && itemKey(item) == pressed)
            return i;
    }
    return -1;
}

bool ControlInput::claims(const QKeyEvent& event) const {
    const QKeySequence pressed = pressedKey(event);
    return shortCutFor(pressed) >= 0 || menuItemFor(pressed) >= 0;
}

void ControlInput::actOn(const QKeyEvent& event) {
    const QKeySequence pressed = pressedKey(event);
    if (const int own = shortCutFor(pressed); own >= 0) {
        dispatchHandler(m_shortCuts[static_cast<std::size_t>(own)].second);
        return;
    }
    const int index = menuItemFor(pressed);
    if (index < 0)
        return;
    // The states of the items are set as the menu would open.
    m_menu->SetPopupComponent(m_control);
    if (!dispatchHandler({&m_menu->OnPopup, m_menu}))
        return;
    TMenuItem* item = m_menu->Items(index);
    if (item->Visible() && item->Enabled())
        dispatchHandler({&item->OnClick, item});
    else if (Application)
        Application->Beep();
}

void ControlInput::popupByKeyboard() {
    // At the current entry of a list, at the caret of a text, else in the middle.
    QWidget* viewport = clientArea(m_widget);
    QPoint point = viewport->rect().center();
    if (auto* view = qobject_cast<QAbstractItemView*>(m_widget)) {
        const QRect entry = view->visualRect(view->currentIndex());
        if (entry.isValid() && viewport->rect().intersects(entry))
            point = entry.center();
    } else if (m_widget->testAttribute(Qt::WA_InputMethodEnabled)) {
        const QRect caret = m_widget->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        if (caret.isValid())
            point = viewport->mapFromGlobal(m_widget->mapToGlobal(caret.bottomLeft()));
    }
    popup(viewport->mapToGlobal(point), point);
}

QMenu* ControlInput::standardMenu(QPoint viewportPoint) const {
    return textFieldOf(m_widget) == m_widget ? createEditMenu(m_widget, viewportPoint) : nullptr;
}

void ControlInput::popup(QPoint globalPoint, QPoint viewportPoint) {
    m_menu->SetPopupComponent(m_control);
    m_menu->SetPopupPoint({globalPoint.x(), globalPoint.y()});
    if (!dispatchHandler({&m_menu->OnPopup, m_menu}))
        return;
    // The handler may have hidden the control.
    if (!m_widget->isVisible())
        return;
    // A disabled control's menu hangs from its window: a child of a disabled widget would be
    // disabled itself. A disabled text control offers no editing menu.
    QWidget* parent = m_widget->isEnabled() ? m_widget : m_widget->window();
    QMenu* menu = m_widget->isEnabled() ? standardMenu(viewportPoint) : nullptr;
    if (menu) {
        menu->setParent(parent, menu->windowFlags());
        menu->addSeparator();
    } else {
        menu = new QMenu(parent);
    }
    menu->setObjectName(toQString(m_menu->Name()));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    addItems(*menu);
    if (menu->isEmpty()) {
        delete menu;
        return;
    }
    menu->popup(globalPoint);
}

void ControlInput::addItems(QMenu& menu) const {
    for (int i = 0; i < m_menu->Count(); ++i) {
        TMenuItem* item = m_menu->Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(toQString(item->Caption()));
        action->setObjectName(toQString(item->Name()));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checkable());
        action->setChecked(item->Checked());
        // Shown beside the caption; the key itself works through this control, not the menu.
        action->setShortcut(itemKey(*item));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        // The item lives as long as its form's menu, which outlives the control's widget and
        // so this menu.
        QObject::connect(action, &QAction::triggered, &menu,
                         [item] { dispatchHandler({&item->OnClick, item}); });
    }
}
