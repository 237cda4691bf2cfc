// The Qt peers of the controls: one adapter per control kind, each owning its widget.
#pragma once

#include "platform/Peers.h"
#include "platform/qt/Dispatch.h"
#include "platform/qt/ListBoxWidget.h"
#include "platform/qt/MemoWidget.h"
#include "platform/qt/MenuPeers.h"
#include "platform/qt/WidgetVisibility.h"

#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// What every control's widget has: visibility, the enabled state, the focus, and the popup
// menu and keys of ControlInput. The peer owns the widget; the form's window is only its parent.
template <class Interface, class Widget> class WidgetPeer : public Interface {
public:
    explicit WidgetPeer(Widget* widget)
        : m_widget(widget) {}
    ~WidgetPeer() override { delete m_widget; }
    WidgetPeer(const WidgetPeer&) = delete;
    WidgetPeer& operator=(const WidgetPeer&) = delete;

    bool visible() const override { return !m_widget->isHidden(); }
    void setVisible(bool visible) override { setWidgetVisible(*m_widget, visible); }
    bool enabled() const override { return m_widget->isEnabled(); }
    void setEnabled(bool enabled) override { m_widget->setEnabled(enabled); }
    bool focused() const override { return m_widget->hasFocus(); }
    void setFocus() override { giveFocus(*m_widget); }
    void setPopupMenu(TPopupMenu* menu, TObject* control) override { input().setPopupMenu(menu, control); }
    void addShortCut(const std::string& keys, HandlerCall call) override { input().addShortCut(keys, call); }
    TPoint screenToClient(TPoint screenPoint) const override {
        const QPoint client = clientArea(m_widget)->mapFromGlobal(QPoint(screenPoint.X, screenPoint.Y));
        return {client.x(), client.y()};
    }
    Widget* widget() const { return m_widget; }

protected:
    Widget* const m_widget;

private:
    // Made when the control first gets a menu or a key; a child of the widget.
    ControlInput& input() {
        if (!m_input)
            m_input = new ControlInput(m_widget);
        return *m_input;
    }
    ControlInput* m_input = nullptr;
};

// A label is a graphic control: shown or hidden, it is a part of its form's surface that is
// painted or not. Its widget stays in the window either way, so that showing it makes no
// enter and leave events (Qt asks the X server where the mouse is for those) and no show or
// hide of a widget; what it lets through and what it tells assistive technology follow its
// own visibility.
class CaptionLabel : public QLabel {
public:
    explicit CaptionLabel(QWidget* form);
    bool shown() const { return m_shown; }
    // Repaints its place and tells assistive technology, unless `quietly`.
    void setShown(bool shown, bool quietly = false);
    // The caption's width and the font's height, measured once per text and font.
    QSize textSize(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool m_shown = true;
    int m_textHeight = -1;
    QHash<QString, int> m_widths;
};

class QtLabelPeer : public WidgetPeer<LabelPeer, CaptionLabel> {
public:
    // A label that wraps keeps the bounds it is given.
    QtLabelPeer(QWidget* form, bool wordWrap = false);
    bool visible() const override { return m_widget->shown(); }
    void setVisible(bool visible) override { m_widget->setShown(visible); }
    std::string caption() const override;
    void setCaption(const std::string& caption) override;
};

class QtButtonPeer : public WidgetPeer<ButtonPeer, QPushButton> {
public:
    QtButtonPeer(QWidget* form, const std::string& utf8Caption);
    std::string caption() const override;
    void setClickHandler(HandlerCall onClick) override { m_onClick = onClick; }

private:
    HandlerCall m_onClick{nullptr, nullptr};
};

class QtBevelPeer : public WidgetPeer<ControlPeer, QFrame> {
public:
    explicit QtBevelPeer(QWidget* form);
};

class QtStatusBarPeer : public WidgetPeer<StatusBarPeer, QStatusBar> {
public:
    QtStatusBarPeer(QWidget* form, const std::string& name, const std::string& utf8Text);
    std::string simpleText() const override;
    void setSimpleText(const std::string& text) override;
};

class QtListBoxPeer : public WidgetPeer<ListBoxPeer, ListBoxWidget> {
public:
    QtListBoxPeer(QWidget* form, bool multiSelect, int rowHeight);
    void setClickHandler(HandlerCall onClick) override { m_onClick = onClick; }
    void setDoubleClickHandler(HandlerCall onDoubleClick) override { m_onDoubleClick = onDoubleClick; }
    void appendItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override;
    void clearItems() override;
    void setUpdatesEnabled(bool enabled) override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    bool selected(int index) const override;
    void setSelected(int index, bool selected) override;
    int itemAt(TPoint clientPoint) const override;
    bool belowLastItem(TPoint clientPoint) const override;
    int widthToShow(const std::vector<std::string>& entries) const override;

private:
    // Entries appended while updates are off wait here and go into the widget in one
    // insertion: one model change instead of one per entry.
    void flushAppended() const;

    bool m_multiSelect;
    HandlerCall m_onClick{nullptr, nullptr};
    HandlerCall m_onDoubleClick{nullptr, nullptr};
    bool m_batching = false;
    mutable QStringList m_appended;
};

// The widget holds the memo's text, as the user may edit it. The lines are read from it
// when first asked for after a change and kept until the next. A memo stored hidden gets its
// widget only when it is first shown or something needs the widget (the focus, a point mapped
// into it, the file's text); until then the peer keeps its lines, states, menu and keys, and a
// text given to a hidden widget waits until it is shown: a memo that is never shown builds no
// document.
class QtMemoPeer : public MemoPeer {
public:
    // Puts the new widget in its form: the stored name, bounds, font, colours, tab order and
    // accessible texts, and its place among the form's widgets.
    using Placement = std::function<void(MemoWidget&)>;
    QtMemoPeer(QWidget* form, bool readOnly, bool verticalScrollBar, bool hangingIndents, bool storedVisible,
               bool storedEnabled, Placement place);
    ~QtMemoPeer() override;
    QtMemoPeer(const QtMemoPeer&) = delete;
    QtMemoPeer& operator=(const QtMemoPeer&) = delete;

    bool visible() const override;
    void setVisible(bool visible) override;
    bool enabled() const override;
    void setEnabled(bool enabled) override;
    bool focused() const override;
    void setFocus() override;
    void setPopupMenu(TPopupMenu* menu, TObject* control) override;
    void addShortCut(const std::string& keys, HandlerCall call) override;
    TPoint screenToClient(TPoint screenPoint) const override;

    const std::vector<std::string>& lines() const override;
    void setLines(std::vector<std::string> lines) override;
    void clear() override;
    bool showFileText(const textfile::MemoText& text) override;
    void setHighlights(const std::vector<TTextSpan>& spans) override;
    void setLinks(const std::vector<TTextSpan>& spans) override;
    void setLinkHandler(HandlerCall onLinkClick) override { m_onLinkClick = onLinkClick; }
    int clickedLink() const override { return m_clickedLink; }
    std::string shownTextUtf8() const override;

    // The widget, made now if it is not yet.
    MemoWidget* widget() const;
    // Puts a waiting text into the widget; the lines already are the widget's.
    void putPendingText();

private:
    // Forgets a waiting text before the widget's text is replaced.
    void dropPendingText();
    ControlInput& input() const;
    // The search's marks and the links, as the widget's extra selections.
    void showMarks();
    // Links lead somewhere from the text they were given for: the program's new text has none.
    void dropLinks();

    QWidget* m_form;
    bool m_readOnly;
    bool m_verticalScrollBar;
    bool m_hangingIndents;
    Placement m_place;
    mutable MemoWidget* m_widget = nullptr;
    mutable ControlInput* m_input = nullptr;
    // The states, the menu and the keys, kept for a widget not made yet.
    bool m_visible;
    bool m_enabled;
    std::pair<TPopupMenu*, TObject*> m_menu{nullptr, nullptr};
    std::vector<std::pair<std::string, HandlerCall>> m_shortCuts;

    mutable std::vector<std::string> m_lines; // Windows-1251
    mutable bool m_linesStale = false;        // true once the widget has changed its text
    bool m_textPending = false;               // the lines wait to go into the hidden widget
    // The file's text while the widget holds it unchanged: its length and hash.
    using FileTextPrint = std::pair<qsizetype, std::size_t>;
    std::optional<FileTextPrint> m_fileTextShown;
    QList<QTextEdit::ExtraSelection> m_highlightMarks;
    QList<QTextEdit::ExtraSelection> m_linkMarks;
    HandlerCall m_onLinkClick{nullptr, nullptr};
    int m_clickedLink = -1;
};
