// The Qt peers of the edit and the combo box: Qt's own signals of the user's input tell their changes from
// the program's.
#pragma once

#include "platform/qt/ControlPeers.h"

#include <QComboBox>
#include <QLineEdit>

// textEdited comes of the user's edits only; editingFinished of Enter and of the focus leaving
// (Qt leaves out a popup menu over the field).
class QtEditPeer : public WidgetPeer<EditPeer, QLineEdit> {
public:
    // A maxLength of 0 lets the text grow as long as Qt lets it.
    QtEditPeer(QWidget* form, const std::string& utf8TextHint, int maxLength);
    std::string text() const override;
    void setText(const std::string& text) override;
    void setChangeHandler(HandlerCall onChange) override { m_onChange = onChange; }
    void setExitHandler(HandlerCall onExit) override { m_onExit = onExit; }

private:
    HandlerCall m_onChange{nullptr, nullptr};
    HandlerCall m_onExit{nullptr, nullptr};
};

// activated comes of the user's choice only (mouse, keys, wheel), and also when the user
// chooses the item that was chosen: the peer keeps the chosen index to tell.
class QtComboBoxPeer : public WidgetPeer<ComboBoxPeer, QComboBox> {
public:
    explicit QtComboBoxPeer(QWidget* form);
    void appendItem(const std::string& text) override;
    void setItem(int index, const std::string& text) override;
    void clearItems() override;
    void setUpdatesEnabled(bool enabled) override;
    int itemIndex() const override;
    void setItemIndex(int index) override;
    void setChangeHandler(HandlerCall onChange) override { m_onChange = onChange; }

private:
    HandlerCall m_onChange{nullptr, nullptr};
    int m_chosen = -1;
};
