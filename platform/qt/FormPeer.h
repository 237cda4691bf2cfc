// The Qt side of a form: its window, its fonts, the scale of its layout, and the making of its controls'
// widgets.
#pragma once

#include "platform/Peers.h"
#include "platform/StoredForm.h"

#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TForm;

// The stored form's font family where the desktop has it, else the one we ship, a sans-serif
// with Cyrillic of the right width. Asked for directly, so that no look-up goes through
// fontconfig's fallback search for a family that is absent.
QString formFontFamily();

// The desktop's font for `widget`'s class. Where the desktop names only a generic family ("Sans
// Serif", "Serif", "Monospace"), the face fontconfig chooses for it is named instead: the same
// face, but Qt finds the face behind a generic name only by sorting every installed font, once
// for each script the text is in.
QFont desktopFont(const QWidget* widget);

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& owner)
        : m_owner(owner) {}
    TForm& owner() const { return m_owner; }
    HandlerCall onClose{nullptr, nullptr};
    std::function<void()> onResize;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& m_owner;
};

class QtFormPeer : public FormPeer {
public:
    QtFormPeer(TForm& owner, const FormSpec& stored);
    ~QtFormPeer() override { delete m_widget; }
    QtFormPeer(const QtFormPeer&) = delete;
    QtFormPeer& operator=(const QtFormPeer&) = delete;

    std::string caption() const override;
    void show() override;
    void close() override;
    bool visible() const override;
    FormPlacement placement() const override;
    void setPlacement(const FormPlacement& placement) override;
    void setCloseHandler(HandlerCall onClose) override { m_widget->onClose = onClose; }
    void setTextZoom(int percent) override;
    void addShortCut(const std::string& keys, HandlerCall call) override;

    std::unique_ptr<LabelPeer> makeLabel(const ControlSpec& settings) override;
    std::unique_ptr<ButtonPeer> makeButton(const ControlSpec& settings) override;
    std::unique_ptr<ControlPeer> makeBevel(const ControlSpec& settings) override;
    std::unique_ptr<StatusBarPeer> makeStatusBar(const ControlSpec& settings) override;
    std::unique_ptr<ListBoxPeer> makeListBox(const ControlSpec& settings) override;
    std::unique_ptr<MemoPeer> makeMemo(const ControlSpec& settings) override;
    std::unique_ptr<EditPeer> makeEdit(const ControlSpec& settings) override;
    std::unique_ptr<ComboBoxPeer> makeComboBox(const ControlSpec& settings) override;
    void applyTabOrder() override;
    void addSplitter(const SplitterSpec& splitter) override;
    int splitterPosition(const std::string& name) const override;
    void setSplitterPosition(const std::string& name, int leftWidth) override;

    // Moves the window as little as it must to lie inside its screen's available area.
    void keepInsideAvailableArea();

private:
    int scaled(int storedPixels) const;
    QFont font(const FontSpec& settings, int percent = 100) const;
    // A list or a memo, whose text follows the zoom: its stored font and entry height.
    struct TextControl {
        QPointer<QWidget> widget;
        FontSpec font;
        int itemHeight;
    };
    // The font and, for a list, the entry height at the text zoom.
    void applyTextZoom(const TextControl& control) const;
    QColor color(TColor color) const;
    // Name, bounds, font, colours, states, tab stop, hint and accessible texts of one control,
    // made next in the stacking order.
    void applyCommon(QWidget& widget, const ControlSpec& settings);
    void applySettings(QWidget& widget, const ControlSpec& settings);
    // A widget made after the form, for a control whose place in the stacking order is `slot`.
    void placeLate(QWidget& widget, const ControlSpec& settings, std::size_t slot);
    // The widget takes its place in the stored tab order, in the chain too once it is applied.
    void addTabStop(QWidget& widget, int order);
    // Keeps the anchored controls' distances to the sides they are anchored to.
    void followAnchors();
    // The anchored control's entry, -1 when the control is not anchored or not made.
    int anchoredIndex(const std::string& name) const;

    // A splitter: its name and the entries of its left and right controls and of its bar.
    struct Splitter {
        std::string name;
        std::size_t left, right, bar;
    };
    const Splitter& splitter(const std::string& name) const;
    // Gives the left control that width, held to the least widths, and the right one the rest.
    void moveSplitter(const Splitter& splitter, int leftWidth);

    // A control that moves or grows with a sizeable form, and its bounds at the stored size.
    struct Anchored {
        QPointer<QWidget> widget;
        QRect stored;
        TAnchors anchors;
    };

    FormWidget* m_widget;
    QSize m_storedSize;
    std::vector<Anchored> m_anchored;
    std::vector<TextControl> m_textControls;
    int m_textZoom = 100;
    std::vector<Splitter> m_splitters;
    std::vector<QKeySequence> m_shortCuts;
    double m_densityRatio = 1.0; // screen density over the stored 96 pixels per inch
    double m_layoutScale = 1.0;
    std::vector<std::pair<int, QWidget*>> m_tabOrder; // stored tab order, widget
    bool m_tabOrderApplied = false;
    bool m_shownBefore = false; // a window shown the first time is on top without a raise
    // The controls' widgets in the order of creation, a slot kept empty for one not made yet.
    std::vector<QPointer<QWidget>> m_stacking;
};
