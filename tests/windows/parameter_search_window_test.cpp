// "Найти показатель" through the real widgets: the ranked parameters for a problem's words, and the
// choice in the main window that leaves it exactly as a click on the entry does.
#include "support/FormTest.h"
#include "windows/MainWindowExtras.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <memory>

namespace {

class ParameterSearchTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        extras = std::make_unique<MainWindowExtras>(*Form7);
    }
    void TearDown() override {
        extras.reset();
        FormTest::TearDown();
    }

    QWidget* search() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "ParameterSearchForm")
                return top;
        return nullptr;
    }
    template <class W> W* part(const char* name) const { return search()->findChild<W*>(name); }
    // Ctrl+F in the main window, then the words typed one character at a time.
    void find(const char* utf8Words) {
        if (!search() || !search()->isVisible())
            QTest::keyClick(list("ListBox1"), Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        ASSERT_NE(search(), nullptr);
        ASSERT_TRUE(search()->isVisible());
        QLineEdit* field = part<QLineEdit>("QueryEdit");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        for (const QChar letter : QString::fromUtf8(utf8Words)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(field, &press);
        }
        QApplication::processEvents();
    }
    std::vector<std::string> found() const {
        std::vector<std::string> result;
        QListWidget* results = part<QListWidget>("ResultList");
        for (int row = 0; row < results->count(); ++row)
            result.push_back(results->item(row)->text().toStdString());
        return result;
    }
    std::string status() const {
        return part<QStatusBar>("StatusBar")->findChild<QLabel*>()->text().toStdString();
    }
    void pressEnter() {
        QTest::keyClick(part<QLineEdit>("QueryEdit"), Qt::Key_Return);
        QApplication::processEvents();
    }

    std::unique_ptr<MainWindowExtras> extras;
};

TEST_F(ParameterSearchTest, RanksTheParametersForTheWordsWithThePhraseThatMatchedMarked) {
    find("деталь перегревается и быстро изнашивается");
    const std::vector<std::string> entries = found();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0], "17. Температура — Деталь нужно быстро нагреть до температуры закалки.");
    EXPECT_EQ(entries[1], "15. Время действия подвижного объекта — Шины изнашиваются за один сезон.");
    auto* phrase = part<QPlainTextEdit>("PhraseText");
    EXPECT_EQ(phrase->toPlainText().toStdString(), "Деталь нужно быстро нагреть до температуры закалки.");
    std::vector<std::string> marked;
    for (const QTextEdit::ExtraSelection& mark : phrase->extraSelections())
        marked.push_back(mark.cursor.selectedText().toStdString());
    EXPECT_EQ(marked, (std::vector<std::string>{"Деталь", "быстро"}));

    // Down in the query field walks the list; the phrase follows.
    QTest::keyClick(part<QLineEdit>("QueryEdit"), Qt::Key_Down);
    EXPECT_EQ(phrase->toPlainText().toStdString(), "Шины изнашиваются за один сезон.");
}

TEST_F(ParameterSearchTest, WordsThatMatchNothingGetTheClosestNames) {
    find("надежнсть");
    EXPECT_TRUE(found().empty());
    EXPECT_EQ(status(), "Возможно, имелось в виду: 27. Надежность");
    find("ххх");
    EXPECT_EQ(status(), "Ничего не найдено");
}

// Enter in the search leaves the main window as the mouse on the same entries does, from the
// same state: after a first consultation and its reset.
TEST_F(ParameterSearchTest, EnterChoosesTheUpperThenTheLowerParameterAsAClickDoes) {
    chooseRow(1);
    chooseColumn(3);
    clickButton("Button1");
    chooseRow(9);
    const ViewState byMouseRow = viewState();
    const std::vector<std::string> offered = entries("ListBox2");
    chooseColumn(27);
    const ViewState byMouseColumn = viewState();
    clickButton("Button1");

    find("скорость");
    ASSERT_FALSE(found().empty());
    EXPECT_EQ(found()[0], "9. Скорость");
    pressEnter();
    EXPECT_EQ(viewState(), byMouseRow);
    EXPECT_EQ(entries("ListBox2"), offered);
    EXPECT_EQ(list("ListBox1")->currentRow(), 8);
    EXPECT_EQ(list("ListBox1")->selectedItems().size(), 1);
    EXPECT_EQ(status(), "Выбран в главном окне: 9. Скорость");

    find("надежность");
    pressEnter();
    EXPECT_EQ(viewState(), byMouseColumn);

    // Both are chosen: the search says why it cannot choose, and the window stays as it is.
    find("температура");
    pressEnter();
    EXPECT_EQ(status(), "Оба показателя уже выбраны: нажмите «Сброс», чтобы выбрать заново.");
    EXPECT_EQ(viewState(), byMouseColumn);
}

TEST_F(ParameterSearchTest, AParameterTheChosenRowDoesNotOfferIsRefusedWithItsReason) {
    chooseRow(1);
    const ViewState before = viewState();
    find("вес неподвижного");
    ASSERT_FALSE(found().empty());
    EXPECT_EQ(found()[0], "2. Вес неподвижного объекта");
    pressEnter();
    EXPECT_EQ(status(),
              "Показатель 2 не предлагается в нижнем списке: для выбранной строки его клетка матрицы пуста.");
    EXPECT_EQ(viewState(), before);
}

TEST_F(ParameterSearchTest, ADoubleClickChoosesTheEntry) {
    find("температура");
    QListWidget* results = part<QListWidget>("ResultList");
    const QPoint at = results->visualItemRect(results->item(0)).center();
    // As the window system delivers it: press, release, the double click's press, release.
    QTest::mouseClick(results->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    const QPointF global = results->viewport()->mapToGlobal(QPointF(at));
    QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(at), global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(results->viewport(), &twice);
    QTest::mouseRelease(results->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    EXPECT_EQ(list("ListBox1")->currentRow(), 16);
    EXPECT_FALSE(viewState().list1Enabled);
}

} // namespace
