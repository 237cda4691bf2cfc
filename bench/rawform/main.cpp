// The main window's stored form built straight on Qt widgets, without the class library
// and its text conversions: what the toolkit itself charges for showing this window (its
// 19 controls, their fonts and texts, the parameter list). Start-up and memory of the real
// program are compared with it to tell the program's own share from the toolkit's.
// The hidden memos stay empty: the real program gives them their text only when shown.
#include "platform/StoredForm.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QStyleFactory>

const FormSpec& storedFormTForm7();

namespace {

QColor colorOf(TColor color) {
    const QPalette system = QApplication::palette();
    switch (color) {
    case TColor::BtnFace:
        return system.color(QPalette::Button);
    case TColor::Window:
        return system.color(QPalette::Base);
    case TColor::WindowText:
        return system.color(QPalette::WindowText);
    case TColor::Black:
        return Qt::black;
    case TColor::Blue:
        return Qt::blue;
    case TColor::Default:
        break;
    }
    return QColor();
}

QFont fontOf(const FontSpec& stored) {
    QFont font("MS Sans Serif");
    font.setPixelSize(stored.pixelHeight);
    return font;
}

QWidget* build(const ControlSpec& stored, QWidget* window) {
    const QString text = QString::fromUtf8(stored.text.data(), static_cast<qsizetype>(stored.text.size()));
    switch (stored.controlClass) {
    case ControlClass::Label:
        return new QLabel(text, window);
    case ControlClass::Button:
        return new QPushButton(text, window);
    case ControlClass::Bevel: {
        auto* frame = new QFrame(window);
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
        return frame;
    }
    case ControlClass::StatusBar: {
        auto* bar = new QStatusBar(window);
        bar->addWidget(new QLabel(text, bar), 1);
        return bar;
    }
    case ControlClass::ListBox: {
        auto* list = new QListWidget(window);
        list->setUniformItemSizes(true);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const QString items =
            QString::fromUtf8(stored.lines.data(), static_cast<qsizetype>(stored.lines.size()));
        if (!items.isEmpty())
            list->addItems(items.split(QChar('\n'), Qt::SkipEmptyParts));
        return list;
    }
    case ControlClass::Memo: {
        auto* memo = new QPlainTextEdit(window);
        memo->setVerticalScrollBarPolicy(
            stored.scrollBars == TScrollStyle::Vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        return memo;
    }
    case ControlClass::Edit: // not in the main window
    case ControlClass::ComboBox:
        break;
    }
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const FormSpec& form = storedFormTForm7();
    QWidget window;
    window.setWindowTitle(QString::fromStdString(form.caption));
    window.setFont(fontOf(form.font));
    window.setFixedSize(form.clientWidth, form.clientHeight);
    window.move(form.left, form.top);
    for (const ControlSpec& stored : form.controls) {
        QWidget* control = build(stored, &window);
        control->setGeometry(stored.left, stored.top, stored.width, stored.height);
        QPalette palette = control->palette();
        if (stored.font.pixelHeight > 0) {
            control->setFont(fontOf(stored.font));
            palette.setColor(QPalette::WindowText, colorOf(stored.font.color));
        }
        if (stored.color != TColor::Default)
            palette.setColor(QPalette::Base, colorOf(stored.color));
        control->setPalette(palette);
        control->setEnabled(stored.enabled);
        control->setVisible(stored.visible);
    }
    window.show();
    return QApplication::exec();
}
