// The editing menu of a text field (a line edit, a plain or a rich text editor): Qt's own items,
// texts, keys and states, but the clipboard is asked within a bound. Qt's menu asks the
// clipboard's owner whether there is anything to paste before it opens, and an owner that does
// not answer holds every window for ten seconds.
#pragma once

#include <QPoint>

class QContextMenuEvent;
class QMenu;
class QWidget;

// The field's editing menu, parented to the field; null for a widget that is not a text field,
// or a field that offers nothing to do (a text that cannot be selected). "Вставить" is enabled
// when the clipboard's owner answers within the bound and offers what the field takes; chosen,
// it asks once more, and beeps where the owner has stopped answering. viewportPoint is where the
// request points in the field's viewport: a rich text's link there can be copied.
QMenu* createEditMenu(QWidget* field, QPoint viewportPoint);

// The same menu with the clipboard's answer already known: false builds it without asking.
QMenu* createEditMenu(QWidget* field, QPoint viewportPoint, bool clipboardAnswers);

// A text field that takes a context menu request itself: a line edit, or a text editor whose
// viewport the request reaches. Null for any other widget.
QWidget* textFieldOf(QWidget* receiver);

// Set on a text field whose context menu requests the program serves itself (ControlInput): its
// editing items come first in that menu.
inline constexpr const char* kOwnMenuProperty = "tarvoskOwnMenu";

// Qt's own context menu of a text field, in its bounded form, for a request that reaches a text
// field with no menu of the program's and Qt's usual policy. False when the request is not one:
// Qt goes on with it.
bool popUpEditMenu(QWidget* receiver, const QContextMenuEvent& request);
