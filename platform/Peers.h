// The toolkit's side of the application, the forms and the controls, as the class library sees it.
//
// Each control holds one peer; the peer owns the widget and does what only the toolkit can
// (show, measure, take the user's input). platform/qt/ implements these for Qt. Private to
// the class library: forms and handlers use the controls, never their peers.
#pragma once

#include "platform/Events.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct ControlSpec;
struct FormSpec;
struct SplitterSpec;
namespace textfile {
struct MemoText;
}
struct TPrintDocument;
class TForm;
class TPopupMenu;
class TSaveDialog;

// Texts are Windows-1251, as everywhere in the program, unless a name says otherwise.

class ControlPeer {
public:
    virtual ~ControlPeer() = default;
    // Visible: not hidden itself; the form may still be hidden.
    virtual bool visible() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool focused() const = 0;
    virtual void setFocus() = 0;
    // The menu that the right button, the Menu key and Shift+F10 open over the control, which
    // is its popup component; nullptr for none. The menu belongs to the control's form.
    virtual void setPopupMenu(TPopupMenu* menu, TObject* control) = 0;
    // A key that fires the handler while the control has the focus, before any key of the
    // form or of the control's own. Raises for a text that names no key.
    virtual void addShortCut(const std::string& keys, HandlerCall call) = 0;
    // Screen to client coordinates; a scrolling control's client area is its viewport.
    virtual TPoint screenToClient(TPoint screenPoint) const = 0;
};

class LabelPeer : public ControlPeer {
public:
    virtual std::string caption() const = 0;
    // The label sizes itself to its text.
    virtual void setCaption(const std::string& caption) = 0;
};

class ButtonPeer : public ControlPeer {
public:
    virtual std::string caption() const = 0;
    // The handler that a press of the button fires.
    virtual void setClickHandler(HandlerCall onClick) = 0;
};

class StatusBarPeer : public ControlPeer {
public:
    virtual std::string simpleText() const = 0;
    virtual void setSimpleText(const std::string& text) = 0;
};

// The widget of a list box or a combo box mirrors the items that TListBoxStrings holds;
// indexes are checked there.
class ItemListPeer : public ControlPeer {
public:
    virtual void appendItem(const std::string& text) = 0;
    virtual void setItem(int index, const std::string& text) = 0;
    virtual void clearItems() = 0;
    virtual void setUpdatesEnabled(bool enabled) = 0;
};

class ListBoxPeer : public ItemListPeer {
public:
    // The handler that the user's choices fire (TListBox::OnClick), and no change the program makes.
    virtual void setClickHandler(HandlerCall onClick) = 0;
    // The handler that a double click on an entry fires (TListBox::OnDblClick).
    virtual void setDoubleClickHandler(HandlerCall onDoubleClick) = 0;
    // As TListBox::ItemIndex: the selected entry, or the focused one of a multiple selection.
    virtual int itemIndex() const = 0;
    // Makes an existing entry current and the only selected one; -1 leaves none current.
    virtual void setItemIndex(int index) = 0;
    virtual bool selected(int index) const = 0;
    // Only this entry's mark; the current entry and the other marks stay.
    virtual void setSelected(int index, bool selected) = 0;
    // The entry at a point of the viewport, -1 for none; whether the point lies in the
    // viewport below the last entry.
    virtual int itemAt(TPoint clientPoint) const = 0;
    virtual bool belowLastItem(TPoint clientPoint) const = 0;
    // The width in pixels that shows each of the entries whole in the list's font, its frame and
    // scroll bar included.
    virtual int widthToShow(const std::vector<std::string>& entries) const = 0;
};

// The memo's one owner of its text and lines: the user may edit the text, so the peer reads
// the lines back from the widget when they are asked for after a change.
class MemoPeer : public ControlPeer {
public:
    virtual const std::vector<std::string>& lines() const = 0;
    // The lines are taken, not copied: a form being built hands over the stored ones.
    virtual void setLines(std::vector<std::string> lines) = 0;
    virtual void clear() = 0;
    // Shows a file's text unless the memo shows it already; false, and the memo left as it
    // was, when the text is over the memo's capacity (textfile::fitsMemo).
    virtual bool showFileText(const textfile::MemoText& text) = 0;
    // Marks the stretches as found, in place of the ones marked before; none clears them.
    virtual void setHighlights(const std::vector<TTextSpan>& spans) = 0;
    // Makes the stretches links, in place of the ones before, until the lines are set again: a left
    // click on one fires the handler, and clickedLink() is then its index.
    virtual void setLinks(const std::vector<TTextSpan>& spans) = 0;
    virtual void setLinkHandler(HandlerCall onLinkClick) = 0;
    virtual int clickedLink() const = 0;
    // The text as the memo shows it, in UTF-8 and LF between lines: a file's characters beyond
    // Windows-1251 included, for output that leaves the program.
    virtual std::string shownTextUtf8() const = 0;
};

// A one-line text field.
class EditPeer : public ControlPeer {
public:
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
    // The handler that the user's edits fire, and no change the program makes.
    virtual void setChangeHandler(HandlerCall onChange) = 0;
    // The handler that fires when the user is done with the text: Enter, or the focus leaving
    // the field for another control or another window.
    virtual void setExitHandler(HandlerCall onExit) = 0;
};

// A drop-down list to choose one of its items from; -1 while none is chosen.
class ComboBoxPeer : public ItemListPeer {
public:
    virtual int itemIndex() const = 0;
    virtual void setItemIndex(int index) = 0;
    // The handler that the user's choice of another item fires, and no change the program makes.
    virtual void setChangeHandler(HandlerCall onChange) = 0;
};

// Where a form's window is: its frame's top left corner and its client size, in screen pixels.
struct FormPlacement {
    int left = 0, top = 0, clientWidth = 0, clientHeight = 0;
};

class FormPeer {
public:
    virtual ~FormPeer() = default;
    virtual std::string caption() const = 0;
    // Shows the window, brings it to the front and makes it the active one.
    virtual void show() = 0;
    virtual void close() = 0;
    virtual bool visible() const = 0;
    virtual FormPlacement placement() const = 0;
    // A place off every screen leaves the window where it is; a size below the stored one
    // becomes the stored one.
    virtual void setPlacement(const FormPlacement& placement) = 0;
    // The handler that closing the window fires (close box, Esc, the program's Close).
    virtual void setCloseHandler(HandlerCall onClose) = 0;
    // The font of the lists and memos, and the lists' entry height, at that percent of the stored.
    virtual void setTextZoom(int percent) = 0;
    // A key that fires the handler while the window is active. Raises for a text that names
    // no key, and for a key the form has already.
    virtual void addShortCut(const std::string& keys, HandlerCall call) = 0;

    // One widget of the form per stored control, in the order of creation, which is also
    // the stacking order.
    virtual std::unique_ptr<LabelPeer> makeLabel(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<ButtonPeer> makeButton(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<ControlPeer> makeBevel(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<StatusBarPeer> makeStatusBar(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<ListBoxPeer> makeListBox(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<MemoPeer> makeMemo(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<EditPeer> makeEdit(const ControlSpec& settings) = 0;
    virtual std::unique_ptr<ComboBoxPeer> makeComboBox(const ControlSpec& settings) = 0;
    // Once every control is made: the Tab key follows the stored tab order.
    virtual void applyTabOrder() = 0;
    // Once every control is made: a bar in the gap between the two controls that moves the gap.
    // Raises when a control is not in the form.
    virtual void addSplitter(const SplitterSpec& splitter) = 0;
    // The width of the splitter's left control, in pixels at the stored size of the window; set,
    // it is held to what leaves each side its least width. Raises for a splitter not in the form.
    virtual int splitterPosition(const std::string& name) const = 0;
    virtual void setSplitterPosition(const std::string& name, int leftWidth) = 0;
};

class ClipboardPeer {
public:
    virtual ~ClipboardPeer() = default;
    virtual std::string text() const = 0;
    virtual void setText(const std::string& text) = 0;
};

// The modal dialogs that ask the user something, over the active window.
class DialogPeer {
public:
    virtual ~DialogPeer() = default;
    virtual bool executeSaveDialog(TSaveDialog& dialog) = 0;
    // A question with the buttons "Да" and "Нет"; true for "Да".
    virtual bool confirm(const std::string& caption, const std::string& question) = 0;
};

// The application's printer, which the print dialog sets up, and the writing of PDF.
class PrinterPeer {
public:
    virtual ~PrinterPeer() = default;
    virtual bool executePrintDialog() = 0;
    virtual void print(const TPrintDocument& document) = 0;
    virtual std::string pdfOf(const TPrintDocument& document) = 0;
    // UTF-8 path; empty: the printer again.
    virtual void setPrintToFile(const std::string& fileName) = 0;
};

class ApplicationPeer {
public:
    virtual ~ApplicationPeer() = default;
    virtual std::unique_ptr<FormPeer> makeForm(TForm& owner, const FormSpec& stored) = 0;
    virtual void setTitle(const std::string& title) = 0;
    // The icon as 0xAARRGGBB pixels, row by row.
    virtual void setIcon(int width, int height, const std::uint32_t* argb) = 0;
    virtual void setDesktopName(const std::string& name) = 0;
    // Runs the message loop until the main form is closed.
    virtual void run() = 0;
    virtual void showErrorBox(const std::string& caption, const std::string& text) = 0;
    virtual void beep() = 0;
    virtual ClipboardPeer& clipboard() = 0;
    virtual DialogPeer& dialogs() = 0;
    virtual PrinterPeer& printer() = 0;
};

// The application object's toolkit, for the class library's services (clipboard, dialogs,
// printer); raises when there is no application object.
ApplicationPeer& applicationPeer();
