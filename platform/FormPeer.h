// The Qt side of a form: its window, its fonts and the scale of its layout. Private to the platform layer.
#pragma once

#include "platform/StoredForm.h"

#include <QColor>
#include <QFont>
#include <QWidget>

class TForm;

class FormWidget : public QWidget {
public:
    explicit FormWidget(TForm& owner) : m_owner(owner) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    TForm& m_owner;
};

struct FormPeer {
    FormPeer(TForm& owner, const FormSpec& stored);
    ~FormPeer() { delete widget; }
    FormPeer(const FormPeer&) = delete;
    FormPeer& operator=(const FormPeer&) = delete;

    int scaled(int storedPixels) const;
    QFont font(const FontSpec& settings) const;
    QColor color(TColor color) const;
    // Bounds, font, colours, states, hint and accessible texts of one control.
    void applyCommon(QWidget& widget, const ControlSpec& settings) const;

    FormWidget* widget;
    double densityRatio = 1.0; // screen density over the stored 96 pixels per inch
    double layoutScale = 1.0;
};
