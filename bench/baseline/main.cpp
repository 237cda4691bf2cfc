// The bare Qt program that start-up and memory are measured against: one empty window of
// the main window's client size, shown and left to the event loop.
//
// With --text it also shows one label of Cyrillic text in the main window's font: what any
// Qt program pays to show text at all (font configuration, font loading, shaping), which
// the empty window never pays.
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    const bool withText = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    if (withText)
        QFont::insertSubstitution("MS Sans Serif", "Liberation Sans");
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Baseline");
    window.setFixedSize(632, 452);
    if (withText) {
        QFont font("MS Sans Serif");
        font.setPixelSize(11);
        window.setFont(font);
        auto* label = new QLabel(QString::fromUtf8("Что надо изменить?"), &window);
        label->move(79, 4);
    }
    window.show();
    return QApplication::exec();
}
