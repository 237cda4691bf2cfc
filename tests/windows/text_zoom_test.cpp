// The size of the further windows' text: Ctrl+Plus, Ctrl+Minus and Ctrl+0 in each of them, its
// limits, and the size kept for each window in a scratch data folder; the main window has none.
#include "support/FormTest.h"
#include "windows/MainWindowExtras.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace {

using table::operator<<;

// Opens the windows beside the main one, sends them zoom keys and checks fonts, list entry
// heights, control bounds, beeps and the file that keeps each window's percentage. The fixture
// gives every test its own data folder; the tests compare WindowLook snapshots from lookOf or
// check a single memo against zoomed. A test that starts from a kept size writes the file before
// it opens the window. fileText gives an empty string for a file it cannot open, so a check
// against "" passes with no file as well as with an empty one.
std::string fileText(const std::string& path) {
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

class TextZoomTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        scratch->write("tpz-otvety.txt", "Задача 1. Улучшить одно, не ухудшив другое.\nОтвет: 1, 3.\n");
        // Set before MainWindowExtras is built, so that a data folder looked up through this
        // variable is the test's own from the start.
        setenv("XDG_DATA_HOME", (scratch->path() + "/data").c_str(), 1);
        extras = std::make_unique<MainWindowExtras>(*Form7);
        Application->SetBeepDisplay([this] { ++beeps; });
    }
    void TearDown() override {
        // The handler captures the fixture, so it is taken off before the fixture goes.
        Application->SetBeepDisplay(nullptr);
        FormTest::TearDown();
        extras.reset();
        // The folder goes after the forms and the extras, so a write during their teardown would
        // still find it.
        scratch.reset();
        unsetenv("XDG_DATA_HOME");
    }

    // The program ends and starts again: the forms and what the main window gained go, and come back.
    void nextSession() {
        // The scratch folder and XDG_DATA_HOME stay, so a size kept in the first session is there
        // for the second. Widget pointers taken before this call must not be used after it; open
        // the window again.
        FormTest::TearDown();
        extras.reset();
        FormTest::SetUp();
        extras = std::make_unique<MainWindowExtras>(*Form7);
    }
    std::string zoomFile() const { return scratch->path() + "/data/tarvosk/window-zoom.txt"; }
    void keepInFile(const std::string& text) const {
        // ASSERT needs a void function and leaves only this helper: a failed mkdir is recorded,
        // but the calling test runs on.
        ASSERT_EQ(system(("mkdir -p '" + scratch->path() + "/data/tarvosk'").c_str()), 0);
        std::ofstream(zoomFile(), std::ios::binary | std::ios::trunc) << text;
    }

    static QWidget* topNamed(const char* name) {
        // Hidden windows are in this list too, which is why open also asks isVisible.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == name)
                return top;
        return nullptr;
    }
    // Opens the window as its key in the main window does; nullptr when it did not open.
    QWidget* open(const char* action, const char* object) {
        extras->run(action);
        QApplication::processEvents();
        QWidget* top = topNamed(object);
        return top && top->isVisible() ? top : nullptr;
    }
    // A key pressed where the focus is in the window, or on the window.
    static void press(QWidget* top, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // The focus may be nowhere or in another window; the key then goes to top itself, so it
        // cannot zoom the wrong window.
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused && focused->window() == top ? focused : top, key, modifiers);
        QApplication::processEvents();
    }

    std::unique_ptr<ScratchDirectory> scratch;
    std::unique_ptr<MainWindowExtras> extras;
    int beeps = 0;
};

// What the zoom changes in a window, and what it leaves: each list's and memo's font and each list's
// entry height, beside every other control's font and every control's bounds.
struct WindowLook {
    std::map<std::string, int> textPixels;
    // An empty list has no entry to measure and is recorded as -1.
    std::map<std::string, int> rowHeights;
    std::map<std::string, int> otherPixels;
    std::map<std::string, QRect> bounds;
};

WindowLook lookOf(const QWidget* top) {
    WindowLook look;
    for (QWidget* child : top->findChildren<QWidget*>()) {
        const std::string name = child->objectName().toStdString();
        // Only named direct children count. Qt's own inner widgets, such as the viewport of a
        // list, carry qt_ names or sit deeper. The maps are keyed by name, so two children sharing
        // one would leave a single entry.
        if (name.empty() || name.rfind("qt_", 0) == 0 || child->parentWidget() != top)
            continue;
        look.bounds[name] = child->geometry();
        if (auto* list = qobject_cast<QListWidget*>(child)) {
            look.textPixels[name] = child->font().pixelSize();
            look.rowHeights[name] = list->sizeHintForRow(0) > 0 ? list->sizeHintForRow(0) : -1;
        } else if (qobject_cast<QPlainTextEdit*>(child)) {
            look.textPixels[name] = child->font().pixelSize();
        } else {
            look.otherPixels[name] = child->font().pixelSize();
        }
    }
    return look;
}

// Rounds to the nearest pixel, halves upward for positive sizes: 11 at 175 is 19.25 and gives 19,
// 11 at 150 is 16.5 and gives 17. Dividing by 100.0 keeps the fraction that lround needs.
int zoomed(int pixels, int percent) {
    return static_cast<int>(std::lround(pixels * percent / 100.0));
}

struct FurtherWindowRow {
    std::string name;
    const char* action;
    const char* object;
};

class EveryFurtherWindow : public TextZoomTest, public ::testing::WithParamInterface<FurtherWindowRow> {};

TEST_P(EveryFurtherWindow, ZoomsItsListsAndMemosAloneAndKeepsTheSizeForTheNextSession) {
    QWidget* top = open(GetParam().action, GetParam().object);
    ASSERT_NE(top, nullptr);
    const WindowLook stored = lookOf(top);
    ASSERT_FALSE(stored.textPixels.empty());
    for (int i = 0; i < 4; ++i) // 110, 125, 150, 175
        press(top, Qt::Key_Plus, Qt::ControlModifier);
    const WindowLook larger = lookOf(top);
    for (const auto& [name, pixels] : stored.textPixels)
        EXPECT_EQ(larger.textPixels.at(name), zoomed(pixels, 175)) << name;
    for (const auto& [name, height] : stored.rowHeights) {
        // The -1 of an empty list is no height and does not scale.
        if (height > 0) {
            EXPECT_EQ(larger.rowHeights.at(name), zoomed(height, 175)) << name;
        }
    }
    // Compared whole, so a control that appears, vanishes, moves or changes its font fails here.
    EXPECT_EQ(larger.otherPixels, stored.otherPixels);
    EXPECT_EQ(larger.bounds, stored.bounds);
    EXPECT_EQ(beeps, 0);

    nextSession();
    top = open(GetParam().action, GetParam().object);
    ASSERT_NE(top, nullptr);
    const WindowLook again = lookOf(top);
    // Compared with the enlarged look before any key is pressed, so the size can only come from
    // what the last session kept.
    EXPECT_EQ(again.textPixels, larger.textPixels);
    EXPECT_EQ(again.rowHeights, larger.rowHeights);
    press(top, Qt::Key_0, Qt::ControlModifier);
    const WindowLook back = lookOf(top);
    EXPECT_EQ(back.textPixels, stored.textPixels);
    EXPECT_EQ(back.rowHeights, stored.rowHeights);
    // The usual size is no size to keep.
    EXPECT_EQ(fileText(zoomFile()), "");
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Windows, EveryFurtherWindow,
    ::testing::Values(FurtherWindowRow{"help", "help", "HelpForm"},
                      FurtherWindowRow{"reference", "reference", "ReferenceForm"},
                      FurtherWindowRow{"collection", "ShowCollectionItem", "CollectionWindow"},
                      FurtherWindowRow{"self check", "SelfCheckItem", "SelfCheckForm"},
                      FurtherWindowRow{"parameter search", "findParameter", "ParameterSearchForm"}),
    ByRowName());

// The keys from a size kept before, through the help: where each leads, what is kept, and the beep
// at either end.
struct KeyRow {
    std::string name;
    std::string kept; // the file before the window opens
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Also settles the file expected afterwards: 100 means no text in it, 110 means the single
    // line "HelpForm 110".
    int percent; // after the key
    int beeps;
};

class ZoomKeys : public TextZoomTest, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ZoomKeys, StepThroughTheSizesWithinTheLimitsAndKeepTheOutcome) {
    const KeyRow& row = GetParam();
    // Has to precede open, since the row describes the file the window finds.
    keepInFile(row.kept);
    QWidget* top = open("help", "HelpForm");
    ASSERT_NE(top, nullptr);
    auto* text = top->findChild<QPlainTextEdit*>("HelpText");
    text->setFocus();
    press(top, row.key, row.modifiers);
    // The help memo's usual size is 11 pixels, so a row ending at 250 expects 27.5 rounded to 28.
    EXPECT_EQ(text->font().pixelSize(), zoomed(11, row.percent));
    EXPECT_EQ(beeps, row.beeps);
    EXPECT_EQ(fileText(zoomFile()),
              row.percent == 100 ? "" : "HelpForm " + std::to_string(row.percent) + "\n");
}

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlKeypad = Qt::ControlModifier | Qt::KeypadModifier;

// The starting size shows in where one key leads. From 137 plus gives 150 and minus 125, the
// neighbouring steps rather than a fixed distance. The giant size counts as 300, so minus gives
// 250. "15o" is dropped whole, not read as 15, and plus starts from 100. In the oversized file
// both 300 lines are ignored: minus gives 90, and the file then holds only the new line.
INSTANTIATE_TEST_SUITE_P(
    Keys, ZoomKeys,
    ::testing::Values(
        KeyRow{"Ctrl+Plus", "", Qt::Key_Plus, kCtrl, 110, 0},
        KeyRow{"Ctrl+Equal", "", Qt::Key_Equal, kCtrl, 110, 0},
        KeyRow{"Ctrl with the keypad plus", "", Qt::Key_Plus, kCtrlKeypad, 110, 0},
        KeyRow{"Ctrl+Minus", "", Qt::Key_Minus, kCtrl, 90, 0},
        KeyRow{"Ctrl with the keypad minus", "", Qt::Key_Minus, kCtrlKeypad, 90, 0},
        KeyRow{"Ctrl+0 from a kept size", "HelpForm 250\n", Qt::Key_0, kCtrl, 100, 0},
        KeyRow{"plus between two steps", "HelpForm 137\n", Qt::Key_Plus, kCtrl, 150, 0},
        KeyRow{"minus between two steps", "HelpForm 137\n", Qt::Key_Minus, kCtrl, 125, 0},
        KeyRow{"plus at the largest beeps", "HelpForm 300\n", Qt::Key_Plus, kCtrl, 300, 1},
        KeyRow{"minus at the least beeps", "HelpForm 80\n", Qt::Key_Minus, kCtrl, 80, 1},
        KeyRow{"a giant kept size is the largest", "HelpForm 100000000\n", Qt::Key_Minus, kCtrl, 250, 0},
        KeyRow{"a damaged kept size is the usual one", "HelpForm 15o\n", Qt::Key_Plus, kCtrl, 110, 0},
        KeyRow{"an oversized file is the usual size",
               "HelpForm 300\n" + std::string(8192, '#') + "\nHelpForm 300\n", Qt::Key_Minus, kCtrl, 90, 0},
        KeyRow{"plus without Ctrl is no key", "", Qt::Key_Plus, Qt::NoModifier, 100, 0}),
    ByRowName());

TEST_F(TextZoomTest, TheMainWindowKeepsItsSizeWhateverTheOthersDo) {
    QWidget* help = open("help", "HelpForm");
    ASSERT_NE(help, nullptr);
    // Leaves the help at 110, so a key that leaked out of the main window would show: Ctrl+0
    // reaching the help would empty the file and bring its memo back to 11 pixels.
    press(help, Qt::Key_Plus, Qt::ControlModifier);
    const auto pixels = [this] {
        std::vector<int> all;
        for (QWidget* child : window()->findChildren<QWidget*>())
            all.push_back(child->font().pixelSize());
        return all;
    };
    const std::vector<int> before = pixels();
    // The help was opened last, so the main window is made active again before its list takes the
    // focus and the keys.
    activateWindow();
    widget("ListBox1")->setFocus();
    for (Qt::Key key : {Qt::Key_Plus, Qt::Key_Plus, Qt::Key_Minus, Qt::Key_0})
        pressKey("ListBox1", key, Qt::ControlModifier);
    EXPECT_EQ(pixels(), before);
    EXPECT_EQ(fileText(zoomFile()), "HelpForm 110\n");
    EXPECT_EQ(help->findChild<QPlainTextEdit*>("HelpText")->font().pixelSize(), zoomed(11, 110));
}

} // namespace
