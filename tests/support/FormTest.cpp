// Test support: the application object for a test program, and a fresh main window for each test.
#include "support/FormTest.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
    ApplicationEnvironment(int& argc, char** argv) : m_argc(argc), m_argv(argv) {}
    void SetUp() override {
        m_application = std::make_unique<TApplication>(m_argc, m_argv);
        m_application->Initialize();
        m_application->SetTitle("TARVOSK");
    }
    void TearDown() override { m_application.reset(); }

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<TApplication> m_application;
};

} // namespace

int runFormTests(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment(argc, argv));
    return RUN_ALL_TESTS();
}

void FormTest::SetUp() {
    Application->DestroyForms();
    Application->SetErrorDisplay([this](const std::string& caption, const std::string& text) {
        errors.push_back({utf8(caption), utf8(text)});
    });
    Application->CreateForm(Form7);
    Form7->Show();
    QApplication::processEvents();
}

void FormTest::TearDown() {
    Application->DestroyForms();
    Form7 = nullptr;
    Application->SetErrorDisplay(nullptr);
}

QWidget* FormTest::window() const {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "Form7")
            return top;
    return nullptr;
}

void FormTest::clickEntry(const char* listName, int row, Qt::KeyboardModifiers modifiers) {
    QListWidget* target = list(listName);
    ASSERT_NE(target, nullptr);
    ASSERT_LT(row, target->count());
    target->scrollToItem(target->item(row));
    const QPoint centre = target->visualItemRect(target->item(row)).center();
    QTest::mouseClick(target->viewport(), Qt::LeftButton, modifiers, centre);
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

void FormTest::chooseRow(int row) {
    clickEntry("ListBox1", row - 1);
}

void FormTest::chooseColumn(int column) {
    const std::vector<std::string> offered = entries("ListBox2");
    for (std::size_t i = 0; i < offered.size(); ++i)
        if (std::stoi(offered[i].substr(0, 2)) == column)
            return clickEntry("ListBox2", static_cast<int>(i));
    ADD_FAILURE() << "column " << column << " is not offered";
}
