// Test support: the application object for a test program, and a fresh main window for each test.
#include "support/FormTest.h"

#include "app/ProgramIdentity.h"
#include "platform/qt/ServicePeers.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>

#include <array>
#include <cstdio>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>

#include <unistd.h>

namespace {

// Runs tests against the real main window. One application object is made before the first test
// and destroyed after the last, while each test gets a newly built Form7 and loses it again at the
// end. The fixture's helpers find widgets by object name under that window, send them mouse and
// key events, and run the event loop before returning, so a test can look at the outcome at once.
// The free functions turn menus, PDF files and table names into plain text for comparison.
class ApplicationEnvironment : public ::testing::Environment {
public:
    ApplicationEnvironment(int& argc, char** argv)
        : m_argc(argc),
          m_argv(argv) {}
    void SetUp() override {
        m_application = std::make_unique<TApplication>(m_argc, m_argv);
        m_application->Initialize();
        setProgramIdentity(*m_application);
        setPrintingModulePath(TARVOSK_PRINTING_MODULE);
    }
    // The application goes here, while main is still running; GoogleTest deletes the environment
    // itself only later, when its own static objects are destroyed.
    void TearDown() override { m_application.reset(); }

private:
    // Refers to runFormTests' own parameter, which lives until RUN_ALL_TESTS has returned.
    int& m_argc;
    char** m_argv;
    std::unique_ptr<TApplication> m_application;
};

} // namespace

// InitGoogleTest comes first because it takes its own flags out of argv before the application
// sees the rest. The environment must be registered before RUN_ALL_TESTS, and GoogleTest owns it
// from then on, hence the bare new.
int runFormTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}

void FormTest::SetUp() {
    Application->DestroyForms();
    errors.clear();
    // Set before the form is created, so that an error raised while building it is recorded too.
    // The lambda holds this fixture's address, so TearDown has to take it out again.
    Application->SetErrorDisplay([this](const std::string& caption, const std::string& text) {
        errors.push_back({utf8(caption), utf8(text)});
    });
    Application->CreateForm(Form7);
    Form7->Show();
    QApplication::processEvents();
}

// Also clears the confirm, save and print displays, which SetUp does not set, so that one
// installed by a test does not reach the next.
void FormTest::TearDown() {
    Application->DestroyForms();
    Form7 = nullptr;
    Application->SetErrorDisplay(nullptr);
    Application->SetConfirmDisplay(nullptr);
    Application->SetSaveDialogDisplay(nullptr);
    Application->SetPrintDialogDisplay(nullptr);
}

// Gives nullptr while no Form7 window exists; the helpers built on it count on SetUp having shown
// the form.
QWidget* FormTest::window() const {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Form7")
            return top;
    return nullptr;
}

void FormTest::activateWindow() const {
    window()->activateWindow();
    // The platform reports the activation through its event queue.
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window(); }, 2000));
}

// The row counts from 0. visualItemRect is in viewport coordinates and changes with scrolling, so
// the scroll comes first and the click goes to the viewport, not to the list widget. A failed
// ASSERT leaves only this helper; the calling test goes on.
void FormTest::clickEntry(const char* listName, int row, Qt::KeyboardModifiers modifiers,
                          Qt::MouseButton button) {
    QListWidget* target = list(listName);
    ASSERT_NE(target, nullptr);
    ASSERT_LT(row, target->count());
    target->scrollToItem(target->item(row));
    const QPoint centre = target->visualItemRect(target->item(row)).center();
    QTest::mouseClick(target->viewport(), button, modifiers, centre);
    QApplication::processEvents();
}

void FormTest::clickButton(const char* buttonName) {
    QPushButton* button = widget<QPushButton>(buttonName);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

void FormTest::pressKey(const char* widgetName, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = widget(widgetName);
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

std::vector<std::string> FormTest::entries(const char* listName) const {
    std::vector<std::string> texts;
    const QListWidget* target = list(listName);
    for (int i = 0; target && i < target->count(); ++i)
        texts.push_back(target->item(i)->text().toStdString());
    return texts;
}

// Rows count from 1 here and from 0 in the list, so chooseRow(1) clicks entry 0.
void FormTest::chooseRow(int row) {
    clickEntry("ListBox1", row - 1);
}

// Finds the entry by the number in its first two characters, not by its position. If the entries
// begin with 03 and 12, column 12 is the entry at index 1. An entry that does not begin with a
// number makes stoi throw.
void FormTest::chooseColumn(int column) {
    const std::vector<std::string> offered = entries("ListBox2");
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (std::stoi(offered[i].substr(0, 2)) == column)
            return clickEntry("ListBox2", static_cast<int>(i));
    ADD_FAILURE() << "column " << column << " is not offered";
}

QMenu* shownMenu() {
    QApplication::processEvents();
    // The cast gives nullptr for a popup that is not a menu as well as for none.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

void closeMenu(QMenu* menu) {
    if (menu)
        menu->close();
    QApplication::processEvents();
}

// With keys shown, a disabled entry reads like "Copy Ctrl+C (off)". PortableText keeps the key
// names the same whatever the language or platform.
std::vector<std::string> menuEntries(const QMenu& menu, EntryKeys keys) {
    std::vector<std::string> entries;
    for (const QAction* action : menu.actions()) {
        if (!action->isVisible())
            continue;
        std::string entry = action->isSeparator() ? "-" : action->text().toStdString();
        if (keys == EntryKeys::Shown && !action->shortcut().isEmpty())
            entry += " " + action->shortcut().toString(QKeySequence::PortableText).toStdString();
        if (!action->isSeparator() && !action->isEnabled())
            entry += " (off)";
        entries.push_back(entry);
    }
    return entries;
}

std::string pdfText(const std::string& path) {
    const std::string command = "pdftotext -layout '" + path + "' -";
    // If popen fails the pointer is null, pclose is not called, and the loop below ends at once
    // with an empty text.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string text;
    std::array<char, 4096> buffer{};
    for (std::size_t n; pipe && (n = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;)
        text.append(buffer.data(), n);
    return text;
}

// Every character that is not a letter or digit is dropped and starts a new word, since GoogleTest
// refuses names with blanks or punctuation. Names must also be unique, and "a-b" and "a b" both
// become "AB".
std::string testNameOf(const std::string& words) {
    std::string name;
    bool wordStart = true;
    for (char c : words) {
        // isalnum is undefined for negative values, which a plain char may hold for non-ASCII
        // bytes.
        const bool alphanumeric = std::isalnum(static_cast<unsigned char>(c)) != 0;
        if (alphanumeric)
            name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
        wordStart = !alphanumeric;
    }
    return name;
}

// Compares all the fields; a new one must be added here, in the output operator and in viewState,
// or a difference in it goes unnoticed.
bool ViewState::operator==(const ViewState& o) const {
    return list1Enabled == o.list1Enabled && list2Enabled == o.list2Enabled &&
           list3Enabled == o.list3Enabled && list3Visible == o.list3Visible &&
           memo1Visible == o.memo1Visible && label4Visible == o.label4Visible &&
           label5Visible == o.label5Visible && resetEnabled == o.resetEnabled &&
           list2Entries == o.list2Entries && list3Entries == o.list3Entries && label3 == o.label3;
}

std::ostream& operator<<(std::ostream& out, const ViewState& s) {
    return out << "{ListBox1 " << (s.list1Enabled ? "on" : "off") << ", ListBox2 "
               << (s.list2Enabled ? "on" : "off") << " with " << s.list2Entries << ", ListBox3 "
               << (s.list3Enabled ? "on" : "off") << " " << (s.list3Visible ? "shown" : "hidden") << " with "
               << s.list3Entries << ", Memo1 " << (s.memo1Visible ? "shown" : "hidden") << ", Label4 "
               << (s.label4Visible ? "shown" : "hidden") << ", Label5 "
               << (s.label5Visible ? "shown" : "hidden") << ", Reset " << (s.resetEnabled ? "on" : "off")
               << ", Label3 \"" << s.label3 << "\"}";
}

// Searches directly instead of through widget(), which would record a failure for a missing
// control; here a missing one simply counts as not shown.
bool FormTest::shownInWindow(const char* name) const {
    QWidget* found = window()->findChild<QWidget*>(QString::fromLatin1(name));
    if (!found || found->isHidden())
        return false;
    // A label's widget stays in the window; whether it is shown is what it tells assistive
    // technology.
    if (qobject_cast<QLabel*>(found))
        return !QAccessible::queryAccessibleInterface(found)->state().invisible;
    return true;
}

ViewState FormTest::viewState() const {
    ViewState s;
    s.list1Enabled = list("ListBox1")->isEnabled();
    s.list2Enabled = list("ListBox2")->isEnabled();
    s.list3Enabled = list("ListBox3")->isEnabled();
    s.list3Visible = !list("ListBox3")->isHidden();
    s.memo1Visible = shownInWindow("Memo1");
    s.label4Visible = shownInWindow("Label4");
    s.label5Visible = shownInWindow("Label5");
    s.resetEnabled = widget("Button1")->isEnabled();
    s.list2Entries = list("ListBox2")->count();
    s.list3Entries = list("ListBox3")->count();
    // The caption is Windows-1251 and is converted so that it compares with the UTF-8 default in
    // ViewState.
    s.label3 = utf8(Form7->Label3->Caption());
    return s;
}
