// Test support: the application object for a test program, and a fresh main window for each test.
#pragma once

#include "support/ScratchDirectory.h"
#include "text/Cp1251.h"
#include "ui/Unit7.h"

#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// The error boxes a test saw: caption and text, in UTF-8.
struct ShownError {
    std::string caption;
    std::string text;
};

// What a user sees of the window, in the attributes the click handlers change.
struct ViewState {
    bool list1Enabled = true;
    bool list2Enabled = false;
    bool list3Enabled = true;
    bool list3Visible = true;
    bool memo1Visible = false;
    bool label4Visible = false;
    bool label5Visible = false;
    bool resetEnabled = false;
    int list2Entries = 0;
    int list3Entries = 0;
    std::string label3 = "Cпособы разрешения ТП"; // UTF-8
    bool operator==(const ViewState& other) const;
};
std::ostream& operator<<(std::ostream& out, const ViewState& state);

// Builds TForm7 into Form7 as the program does, records error boxes instead of showing
// them, and drives the real widgets with the mouse and the keyboard.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    template <class W = QWidget> W* widget(const char* name) const {
        W* found = window()->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QWidget* window() const;
    // Makes the window the active one, as a click of the user's would, before focus and keys.
    void activateWindow() const;
    // Whether the control's widget is in the window and not hidden: a memo stored hidden has
    // no widget until it is first shown.
    bool shownInWindow(const char* name) const;
    QListWidget* list(const char* name) const { return widget<QListWidget>(name); }

    // A mouse click on entry `row`, scrolled into view first.
    void clickEntry(const char* listName, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    Qt::MouseButton button = Qt::LeftButton);
    void clickButton(const char* buttonName);
    void pressKey(const char* widgetName, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The texts of a list's entries in UTF-8.
    std::vector<std::string> entries(const char* listName) const;

    ViewState viewState() const;

    // ListBox1Click for the parameter, then ListBox2Click for the column, through the mouse.
    void chooseRow(int row);
    void chooseColumn(int column);

    std::vector<ShownError> errors;
};

inline std::string utf8(const std::string& cp1251Text) {
    return cp1251::toUtf8(cp1251Text);
}

// A text of the test's own, in the program's Windows-1251.
inline std::string cp(const char* utf8Text) {
    return cp1251::fromUtf8(utf8Text);
}

// The popup menu on the screen after pending events, or nullptr.
QMenu* shownMenu();
// Closes the menu (the one on the screen by default) and lets the closing happen.
void closeMenu(QMenu* menu = shownMenu());

// Whether menuEntries names each entry's key after its caption.
enum class EntryKeys { Left, Shown };
// The visible entries of a menu: captions, "-" for a separator, "(off)" after a disabled one.
std::vector<std::string> menuEntries(const QMenu& menu, EntryKeys keys = EntryKeys::Left);

// pdftotext's reading of a PDF file, in UTF-8.
std::string pdfText(const std::string& path);

// A table row's name as a test name: its words run together, each begun with a capital
// ("training over cell, exit" -> "TrainingOverCellExit").
std::string testNameOf(const std::string& words);

// Names each row of a parameterised table by its `name`.
struct ByRowName {
    template <class Row> std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return testNameOf(info.param.name);
    }
};

namespace table {
// Shows a row by its name in test listings and failure messages; a test file brings it
// next to its rows with `using table::operator<<;`.
template <class Row> auto operator<<(std::ostream& out, const Row& row) -> decltype(out << row.name) {
    return out << row.name;
}
} // namespace table

// Runs a test program's tests with an application object made once, in the environment's SetUp.
int runFormTests(int argc, char** argv);
