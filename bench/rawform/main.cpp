// The main window's stored form built straight on Qt widgets, without the class library
// and its text conversions: what the toolkit itself charges for showing this window (its
// 19 controls, their fonts and texts, the parameter list). Start-up and memory of the real
// program are compared with it to tell the program's own share from the toolkit's.
// The hidden memos stay empty: the real program gives them their text only when shown.
// It answers a consultation and "УЗ" as plainly as Qt allows, so that the memory of the real
// program after the same keys is compared with what the toolkit takes for the same view.
#include "data/DataSets.h"
#include "platform/StoredForm.h"
#include "text/Cp1251.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStringList>
#include <QStyleFactory>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

QString fromProgramText(const std::string& text) {
    QString converted(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    for (std::size_t i = 0; i < text.size(); ++i)
        converted[static_cast<qsizetype>(i)] = QChar(cp1251::toUnicode(static_cast<unsigned char>(text[i])));
    return converted;
}

// The consultation and the training view on plain widgets, with the window's own reading of
// the data: the lists, labels and memo get what the real window's handlers give them.
class Consultation {
public:
    explicit Consultation(const QHash<QString, QWidget*>& controls)
        : m_parameters(list(controls, "ListBox1")),
          m_worsening(list(controls, "ListBox2")),
          m_principles(list(controls, "ListBox3")),
          m_cell(label(controls, "Label3")),
          m_row(label(controls, "Label4")),
          m_column(label(controls, "Label5")),
          m_training(static_cast<QPlainTextEdit*>(controls.value("Memo1"))),
          m_reset(controls.value("Button1")) {
        QObject::connect(m_parameters, &QListWidget::currentRowChanged, [this](int row) { chooseRow(row); });
        QObject::connect(m_worsening, &QListWidget::currentRowChanged,
                         [this](int row) { chooseColumn(row); });
        QObject::connect(static_cast<QPushButton*>(controls.value("Button3")), &QPushButton::clicked,
                         [this] { showTraining(); });
    }

private:
    static QListWidget* list(const QHash<QString, QWidget*>& controls, const char* name) {
        return static_cast<QListWidget*>(controls.value(QLatin1String(name)));
    }
    static QLabel* label(const QHash<QString, QWidget*>& controls, const char* name) {
        return static_cast<QLabel*>(controls.value(QLatin1String(name)));
    }

    void chooseRow(int row) {
        const data::LineVector& matrix = data::matrixLines();
        const int header = data::findRowHeader(matrix, std::to_string(row + 1));
        if (header < 0)
            return;
        m_rowStart = header;
        QStringList offered;
        for (int column = 1; column <= 39; ++column)
            if (!data::isEmptyCell(matrix[header + column]))
                offered.append(m_parameters->item(column - 1)->text());
        m_worsening->clear();
        m_worsening->addItems(offered);
        // Enabled before the parameter list is locked, so that the focus passes to it.
        m_worsening->setEnabled(true);
        m_parameters->setEnabled(false);
        m_row->setText(QStringLiteral("Выбрано    N°") + QString::number(row + 1));
        m_row->adjustSize();
        m_row->show();
    }

    void chooseColumn(int row) {
        if (row < 0 || m_rowStart < 0 || !m_worsening->isEnabled() || m_parameters->isEnabled())
            return;
        const std::string entry = cp1251::fromUtf8(m_worsening->item(row)->text().toStdString());
        const int column = data::parameterNumber(entry);
        const std::string& cell = data::matrixLines()[m_rowStart + column];
        data::CellDigitArray digits;
        data::CellNumberArray numbers = {};
        const int count = data::splitCell(cell, digits, numbers);
        m_reset->setEnabled(true);
        m_principles->setEnabled(true);
        m_cell->setEnabled(true);
        m_worsening->setEnabled(false);
        m_column->setText(QStringLiteral("->    N°") + QString::number(column));
        m_column->adjustSize();
        m_column->show();
        m_cell->setText(QStringLiteral("Способы разрешения ТП     ") + fromProgramText(cell));
        m_cell->adjustSize();
        QStringList lines;
        data::walkPrinciples(data::principlesLines(), numbers.data(), count,
                             [&](const std::string& line) { lines.append(fromProgramText(line)); });
        m_principles->clear();
        m_principles->addItems(lines);
    }

    void showTraining() {
        QFile file(QStringLiteral("tpz.txt"));
        if (!file.open(QIODevice::ReadOnly))
            return;
        m_training->setPlainText(QString::fromUtf8(file.readAll()));
        m_training->show();
        m_parameters->setEnabled(false);
        m_worsening->setEnabled(false);
        m_principles->hide();
    }

    QListWidget* m_parameters;
    QListWidget* m_worsening;
    QListWidget* m_principles;
    QLabel* m_cell;
    QLabel* m_row;
    QLabel* m_column;
    QPlainTextEdit* m_training;
    QWidget* m_reset;
    int m_rowStart = -1;
};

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
    QHash<QString, QWidget*> controls;
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& stored : form.controls) {
        QWidget* control = build(stored, &window);
        controls.insert(QString::fromStdString(stored.name), control);
        if (stored.tabOrder >= 0)
            tabOrder.emplace_back(stored.tabOrder, control);
        control->setGeometry(stored.left, stored.top, stored.width, stored.height);
        QPalette palette = control->palette();
        if (stored.font.pixelHeight > 0) {
            control->setFont(fontOf(stored.font));
            palette.setColor(QPalette::WindowText, colorOf(stored.font.color));
        }
        if (stored.color != TColor::Default)
            palette.setColor(QPalette::Base, colorOf(stored.color));
        control->setPalette(palette);
        // The status bar keeps the desktop's font for status bars, as the window's does.
        if (stored.controlClass == ControlClass::StatusBar)
            control->setFont(QApplication::font(control));
        control->setEnabled(stored.enabled);
        control->setVisible(stored.visible);
    }
    std::sort(tabOrder.begin(), tabOrder.end());
    for (std::size_t i = 1; i < tabOrder.size(); ++i)
        QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
    if (!tabOrder.empty())
        tabOrder.front().second->setFocus();
    const Consultation consultation(controls);
    window.show();
    return QApplication::exec();
}
