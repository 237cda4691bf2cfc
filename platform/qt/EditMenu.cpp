// The editing menu of a text field, built as Qt builds its own, with Qt's texts (Russian where
// Qt's translation is installed), but with the clipboard asked within a bound.
#include "platform/qt/EditMenu.h"

#include "platform/qt/ClipboardPeer.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTextCursor>
#include <QTextEdit>

#include <type_traits>

namespace {

// The key written after an item's text, as Qt writes it in its own context menus.
QString keyText(QKeySequence::StandardKey key) {
    // Either switch, the application's attribute or the platform's style hint, is enough to leave
    // the key out.
    if (QCoreApplication::testAttribute(Qt::AA_DontShowShortcutsInContextMenus) ||
        !QGuiApplication::styleHints()->showShortcutsInContextMenus())
        return QString();
    // A menu shows what follows the tab in its shortcut column. This is text only and registers no
    // shortcut, so the key press itself remains the field's business.
    return QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
}

// One item: its text in Qt's words of that context, its key, Qt's object name and theme icon.
QAction* addItem(QMenu& menu, const char* context, const char* text, QKeySequence::StandardKey key,
                 const char* name, const char* icon, bool enabled) {
    // Context and text are the lookup key in Qt's translations, so both must match Qt's source
    // strings exactly, ampersand included; otherwise the English text is shown.
    QString caption = QCoreApplication::translate(context, text);
    if (key != QKeySequence::UnknownKey)
        caption += keyText(key);
    QAction* action = menu.addAction(caption);
    action->setEnabled(enabled);
    action->setObjectName(QLatin1String(name));
    if (icon) {
        // A theme without this icon yields a null one, and the item then stays without a picture.
        const QIcon themed = QIcon::fromTheme(QLatin1String(icon));
        if (!themed.isNull())
            action->setIcon(themed);
    }
    return action;
}

// Pastes when the clipboard's owner still answers; an owner that has stopped answering since
// the menu opened gets a beep, not a frozen program.
template <class Field> void pasteWithinBound(Field* field) {
    // A menu can stay open for long, so the answer it was built with may be out of date by now.
    // This is a template because the three field classes have no common base that declares
    // paste().
    if (clipboardAnswers(ClipboardSelection::Clipboard))
        field->paste();
    else
        QApplication::beep();
}

QMenu* lineEditMenu(QLineEdit* line, bool clipboardAnswers) {
    static const char* const context = "QLineEdit";
    // The field owns the menu and is also the context object of the connections below, so none of
    // them can call into a field that is gone.
    auto* menu = new QMenu(line);
    menu->setObjectName(QStringLiteral("qt_edit_menu"));
    const bool editable = !line->isReadOnly();
    // In a password field, or with any other echo mode that hides the text, Cut and Copy stay
    // disabled so that the hidden text does not reach the clipboard.
    const bool shownAsItIs = line->echoMode() == QLineEdit::Normal;
    const bool selected = line->hasSelectedText();
    if (editable) {
        QObject::connect(addItem(*menu, context, "&Undo", QKeySequence::Undo, "edit-undo", "edit-undo",
                                 line->isUndoAvailable()),
                         &QAction::triggered, line, &QLineEdit::undo);
        QObject::connect(addItem(*menu, context, "&Redo", QKeySequence::Redo, "edit-redo", "edit-redo",
                                 line->isRedoAvailable()),
                         &QAction::triggered, line, &QLineEdit::redo);
        menu->addSeparator();
        QObject::connect(addItem(*menu, context, "Cu&t", QKeySequence::Cut, "edit-cut", "edit-cut",
                                 selected && shownAsItIs),
                         &QAction::triggered, line, &QLineEdit::cut);
    }
    QObject::connect(addItem(*menu, context, "&Copy", QKeySequence::Copy, "edit-copy", "edit-copy",
                             selected && shownAsItIs),
                     &QAction::triggered, line, &QLineEdit::copy);
    if (editable) {
        // The order matters: reading the text is what waits for the clipboard's owner, so it
        // happens only once the owner is known to answer.
        const bool pastable = clipboardAnswers && !QGuiApplication::clipboard()->text().isEmpty();
        QObject::connect(
            addItem(*menu, context, "&Paste", QKeySequence::Paste, "edit-paste", "edit-paste", pastable),
            &QAction::triggered, line, [line] { pasteWithinBound(line); });
        // Delete does not depend on the echo mode, since it puts nothing on the clipboard.
        QObject::connect(addItem(*menu, context, "Delete", QKeySequence::UnknownKey, "edit-delete",
                                 "edit-delete", selected && !line->text().isEmpty()),
                         &QAction::triggered, line, [line] {
                             // The selection may have gone since the menu was built, and del()
                             // without one would remove the character after the cursor.
                             if (line->hasSelectedText())
                                 line->del();
                         });
    }
    if (!menu->isEmpty())
        menu->addSeparator();
    // With "abcd", a selection from 0 of length 4 disables Select All; one from 1 of length 3
    // leaves it enabled.
    const bool allSelected =
        selected && line->selectionStart() == 0 && line->selectionLength() == line->text().size();
    QObject::connect(addItem(*menu, context, "Select All", QKeySequence::SelectAll, "select-all", nullptr,
                             !line->text().isEmpty() && !allSelected),
                     &QAction::triggered, line, &QLineEdit::selectAll);
    return menu;
}

// Whether the editor would take what the clipboard holds: its own, overridable, judgement.
template <class Editor> struct PasteJudge : Editor {
    static bool takes(const Editor& editor, const QMimeData* source) {
        // canInsertFromMimeData is protected in the editor, and naming it through this derived
        // class is what gives access. The member pointer still calls virtually, so an editor's own
        // override decides, and no PasteJudge object is ever made.
        return (editor.*(&PasteJudge::canInsertFromMimeData))(source);
    }
};

// QPlainTextEdit and QTextEdit share their menu, Qt's text control's.
template <class Editor> QMenu* textEditMenu(Editor* editor, QPoint viewportPoint, bool clipboardAnswers) {
    static const char* const context = "QWidgetTextControl";
    const Qt::TextInteractionFlags flags = editor->textInteractionFlags();
    const bool editable = flags & Qt::TextEditable;
    // An editable text counts as selectable even without the two selection flags, so it gets Copy
    // and Select All as well.
    const bool selectable =
        flags & (Qt::TextEditable | Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    const bool linksShown = flags & (Qt::LinksAccessibleByKeyboard | Qt::LinksAccessibleByMouse);
    QString link;
    // Only QTextEdit has anchorAt, so this branch is not compiled for QPlainTextEdit, whose link
    // stays empty. The point (0, 0) counts as no position and finds no link.
    if constexpr (std::is_base_of_v<QTextEdit, Editor>) {
        if (!viewportPoint.isNull())
            link = editor->anchorAt(viewportPoint);
    }
    // Decided before the menu is created, so there is nothing to delete on this way out. A text
    // that cannot be selected still gets a menu when the request points at a link.
    if (link.isEmpty() && !selectable)
        return nullptr;

    auto* menu = new QMenu(editor);
    const bool selected = editor->textCursor().hasSelection();
    if (editable) {
        QObject::connect(addItem(*menu, context, "&Undo", QKeySequence::Undo, "edit-undo", "edit-undo",
                                 editor->document()->isUndoAvailable()),
                         &QAction::triggered, editor, &Editor::undo);
        QObject::connect(addItem(*menu, context, "&Redo", QKeySequence::Redo, "edit-redo", "edit-redo",
                                 editor->document()->isRedoAvailable()),
                         &QAction::triggered, editor, &Editor::redo);
        menu->addSeparator();
        QObject::connect(addItem(*menu, context, "Cu&t", QKeySequence::Cut, "edit-cut", "edit-cut", selected),
                         &QAction::triggered, editor, &Editor::cut);
    }
    if (selectable)
        QObject::connect(
            addItem(*menu, context, "&Copy", QKeySequence::Copy, "edit-copy", "edit-copy", selected),
            &QAction::triggered, editor, &Editor::copy);
    // Shown whenever links are active, but enabled only over one. The address is captured by
    // value, because the local variable is gone by the time the item is chosen.
    if (linksShown)
        QObject::connect(addItem(*menu, context, "Copy &Link Location", QKeySequence::UnknownKey, "link-copy",
                                 nullptr, !link.isEmpty()),
                         &QAction::triggered, editor,
                         [link] { QGuiApplication::clipboard()->setText(link); });
    if (editable) {
        bool pastable = false;
        // The clipboard's data is fetched only from an owner that answers; it may be null, and
        // otherwise the editor judges whether it can take that format.
        if (clipboardAnswers) {
            const QMimeData* source = QGuiApplication::clipboard()->mimeData();
            pastable = source && PasteJudge<Editor>::takes(*editor, source);
        }
        QObject::connect(
            addItem(*menu, context, "&Paste", QKeySequence::Paste, "edit-paste", "edit-paste", pastable),
            &QAction::triggered, editor, [editor] { pasteWithinBound(editor); });
        // textCursor() returns a copy, but the copy edits the same document, so the removal takes
        // effect without setting the cursor back. With no selection it does nothing, so no second
        // check is needed here.
        QObject::connect(addItem(*menu, context, "Delete", QKeySequence::UnknownKey, "edit-delete",
                                 "edit-delete", selected),
                         &QAction::triggered, editor,
                         [editor] { editor->textCursor().removeSelectedText(); });
    }
    if (selectable) {
        menu->addSeparator();
        // Unlike in the line edit, a text that is already fully selected leaves this enabled; only
        // an empty document disables it.
        QObject::connect(addItem(*menu, context, "Select All", QKeySequence::SelectAll, "select-all",
                                 "edit-select-all", !editor->document()->isEmpty()),
                         &QAction::triggered, editor, &Editor::selectAll);
    }
    return menu;
}

} // namespace

// The casts accept subclasses too. Neither text editor class derives from the other, so the order
// of the tests does not affect the result.
QMenu* createEditMenu(QWidget* field, QPoint viewportPoint, bool clipboardAnswers) {
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return lineEditMenu(line, clipboardAnswers);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return textEditMenu(plain, viewportPoint, clipboardAnswers);
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return textEditMenu(rich, viewportPoint, clipboardAnswers);
    return nullptr;
}

QMenu* createEditMenu(QWidget* field, QPoint viewportPoint) {
    // Only an editable field asks the clipboard: a read-only one has no "Вставить".
    const bool asks = (qobject_cast<QLineEdit*>(field) && !static_cast<QLineEdit*>(field)->isReadOnly()) ||
                      (qobject_cast<QPlainTextEdit*>(field) &&
                       (static_cast<QPlainTextEdit*>(field)->textInteractionFlags() & Qt::TextEditable)) ||
                      (qobject_cast<QTextEdit*>(field) &&
                       (static_cast<QTextEdit*>(field)->textInteractionFlags() & Qt::TextEditable));
    return createEditMenu(field, viewportPoint, asks && clipboardAnswers(ClipboardSelection::Clipboard));
}

QWidget* textFieldOf(QWidget* receiver) {
    if (!receiver)
        return nullptr;
    if (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver) ||
        qobject_cast<QTextEdit*>(receiver))
        return receiver;
    // Mouse requests in a text editor arrive at its viewport, a child widget, so the editor is
    // looked for one level up. Comparing with viewport() keeps other children of the editor from
    // passing for its text, and a missing parent simply fails both casts.
    QWidget* parent = receiver->parentWidget();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(parent); plain && plain->viewport() == receiver)
        return plain;
    if (auto* rich = qobject_cast<QTextEdit*>(parent); rich && rich->viewport() == receiver)
        return rich;
    return nullptr;
}

bool popUpEditMenu(QWidget* receiver, const QContextMenuEvent& request) {
    QWidget* field = textFieldOf(receiver);
    // An unset property reads as false. Any policy but the default means the field's menu is
    // arranged in another way, so the request is left alone.
    if (!field || field->property(kOwnMenuProperty).toBool() ||
        field->contextMenuPolicy() != Qt::DefaultContextMenu)
        return false;
    // A spin box's field belongs to the spin box's own menu, with its steps.
    if (qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
        return false;
    // The request's position is in the receiver's coordinates, while the link lookup needs the
    // viewport's. If the viewport lies at (2, 2) in the editor, (30, 40) sent to the editor
    // becomes (28, 38); a request sent to the viewport, or to a line edit, passes unchanged.
    auto* scrolling = qobject_cast<QAbstractScrollArea*>(field);
    const QPoint viewportPoint = scrolling && receiver != scrolling->viewport()
                                     ? scrolling->viewport()->mapFrom(field, request.pos())
                                     : request.pos();
    QMenu* menu = createEditMenu(field, viewportPoint);
    if (!menu)
        return false;
    // popup() returns at once, so the menu has to outlive this call. It deletes itself on closing;
    // otherwise each request would leave another menu among the field's children.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(request.globalPos());
    return true;
}
