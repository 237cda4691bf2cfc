// The self-check window through its widgets: its three ways in, a problem worked by keyboard, the answer
// hidden until asked for, and the file's troubles.
#include "support/FormTest.h"

#include "data/SelfCheck.h"
#include "text/Cp1251.h"
#include "windows/MainWindowExtras.h"
#include "windows/SelfCheckForm.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

namespace {

using table::operator<<;
using namespace std::string_literals;

// Returns the packaged answers byte for byte as UTF-8: binary mode keeps the line ends as they are
// on disk. If the file cannot be opened, the result is an empty string.
std::string shippedAnswers() {
    std::ifstream in(std::string(TARVOSK_PACKAGING) + "/" + data::kSelfCheckFileName, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The shipped answers, their texts in UTF-8 as the widgets give them back.
const data::SelfCheckFile& answers() {
    // Parsed on the first call and kept for the rest of the run, so the returned reference stays
    // valid in all tests.
    static const data::SelfCheckFile file = [] {
        // The reader takes CP1251, so the UTF-8 bytes are converted on the way in. Of the parsed
        // fields, just text and solution are converted back; another string field would need the
        // same before being compared with a widget.
        data::SelfCheckFile read = data::readSelfCheck(cp1251::fromUtf8(shippedAnswers()));
        for (data::SelfCheckProblem& problem : read.problems) {
            problem.text = cp1251::toUtf8(problem.text);
            problem.solution = cp1251::toUtf8(problem.solution);
        }
        return read;
    }();
    return file;
}

// Gives the main text of the kinds of widget handled here. A drop-down yields its current entry,
// not its whole list, so the names in the list do not count as shown. Null or another kind of
// widget gives an empty string, since qobject_cast of null is null.
std::string text(const QWidget* w) {
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->toPlainText().toStdString();
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text().toStdString();
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        return button->text().toStdString();
    if (const auto* combo = qobject_cast<const QComboBox*>(w))
        return combo->currentText().toStdString();
    return {};
}

class SelfCheckWindowTest : public FormTest {
protected:
    // Tests write their files through scratch before opening the window: FileLabel names
    // scratch->path() as the folder the window reads from.
    void SetUp() override {
        FormTest::SetUp();
        scratch = std::make_unique<ScratchDirectory>();
        extras = std::make_unique<MainWindowExtras>(*Form7);
    }
    void TearDown() override {
        FormTest::TearDown();
        extras.reset();
        // The directory goes last, after the extras whose window reads from it.
        scratch.reset();
    }

    // Finds the window by object name, whether visible or hidden, and gives null before it has
    // been created. Tests therefore check isVisible() separately, as after Esc, when the window is
    // still found but hidden.
    QWidget* selfCheck() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "SelfCheckForm")
                return top;
        return nullptr;
    }
    template <class W = QWidget> W* part(const char* name) const {
        // With no window or no such child, the failure is recorded with the name and null is
        // returned. The template argument narrows the search to a class when the caller needs its
        // own methods.
        W* found = selfCheck() ? selfCheck()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string shown(const char* name) const { return text(part(name)); }
    // Sends the key straight to the named widget wherever the focus is. Tests of the Tab order use
    // QApplication::focusWidget() instead.
    void press(const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(part(name), key, modifiers);
        QApplication::processEvents();
    }
    // Every text a user or an assistive tool can reach in the window: the widgets' texts,
    // tooltips, accessible names and descriptions, and each node of the accessibility tree.
    std::string everythingVisible() const {
        std::string all;
        // Hidden children are included, so an answer already placed in a widget that is not yet
        // shown would be caught too. The window must exist, as the pointer is not checked here.
        for (QWidget* w : selfCheck()->findChildren<QWidget*>()) {
            all += text(w) + "\n" + w->toolTip().toStdString() + "\n" + w->accessibleName().toStdString() +
                   "\n" + w->accessibleDescription().toStdString() + "\n";
            // A widget may have no accessibility interface, in which case its own texts above are
            // all that is collected.
            if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(w))
                for (auto kind :
                     {QAccessible::Name, QAccessible::Description, QAccessible::Value, QAccessible::Help})
                    all += node->text(kind).toStdString() + "\n";
        }
        return all;
    }
    void openByKey() {
        // The key goes to the main window, which is where the shortcut is expected to work from.
        QTest::keyClick(window(), Qt::Key_T, Qt::ControlModifier);
        QApplication::processEvents();
    }

    std::unique_ptr<ScratchDirectory> scratch;
    std::unique_ptr<MainWindowExtras> extras;
};

// One way to open the window. The name labels the test and is also compared in the test body to
// pick the expected state, so renaming the training memo row means changing both places.
struct Way {
    std::string name;
    std::function<void(SelfCheckWindowTest&)> open;
};

class OpensTheWindow : public SelfCheckWindowTest, public ::testing::WithParamInterface<Way> {
public:
    // The base class's openByKey is protected, and the lambdas in the table below stand outside
    // the class. This public forwarder lets them call it.
    void openByKey() { SelfCheckWindowTest::openByKey(); }
    void openByMenu() {
        // The training view, then the menu over its memo.
        clickButton("Button3");
        auto* memo = widget<QPlainTextEdit>("Memo1");
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5),
                                  memo->viewport()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(memo->viewport(), &request);
        QApplication::processEvents();
        // The code goes on while the menu is open, so the menu has to be shown without blocking
        // inside sendEvent; it is then found as the active popup.
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failed assertion leaves this helper but not the test that called it. The test's own
        // check that the window exists stops it there.
        ASSERT_NE(menu, nullptr);
        auto* item = menu->findChild<QAction*>("SelfCheckItem");
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->text().toStdString(), "Проверить себя…");
        EXPECT_EQ(menu->actions().back(), item) << "the last item";
        item->trigger();
        menu->close();
        QApplication::processEvents();
    }
    // The help lists Ctrl+T, and the key works where it is read.
    void openFromTheHelp() {
        QTest::keyClick(window(), Qt::Key_F1);
        QApplication::processEvents();
        QWidget* help = nullptr;
        // A help window that exists but is hidden does not count, so the F1 above has to have
        // really shown it.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "HelpForm" && top->isVisible())
                help = top;
        ASSERT_NE(help, nullptr);
        auto* helpText = help->findChild<QPlainTextEdit*>("HelpText");
        ASSERT_NE(helpText, nullptr);
        EXPECT_NE(helpText->toPlainText().toStdString().find("Ctrl+T — окно «Самопроверка»"),
                  std::string::npos);
        // Sent to the help's text, not to the main window, to prove that the shortcut works with
        // the help in use.
        QTest::keyClick(helpText, Qt::Key_T, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

TEST_P(OpensTheWindow, OnTheFirstProblemAndLeavesTheMainWindowAsItWas) {
    scratch->write("tpz.txt", "Задача 1.\n");
    scratch->write(data::kSelfCheckFileName, shippedAnswers());
    chooseRow(9);
    chooseColumn(15);
    // Taken after the pair is chosen and before the window opens, so that anything the opening
    // changes shows up in the comparison at the end.
    const ViewState consultation = viewState();
    GetParam().open(*this);
    ASSERT_NE(selfCheck(), nullptr);
    EXPECT_TRUE(selfCheck()->isVisible());
    EXPECT_EQ(selfCheck()->windowTitle().toStdString(), "Самопроверка");
    EXPECT_EQ(shown("ProblemLabel"), "Задача 1 из 18");
    EXPECT_EQ(shown("ProblemText"), answers().problems[0].text);
    EXPECT_EQ(shown("ScoreLabel"), "Решено с первой попытки: 0 из 0");
    EXPECT_TRUE(errors.empty());
    // Over the training view too, the main window stays as it was.
    ViewState expected = consultation;
    // The menu route presses Button3 first, which by itself disables the first two lists, hides
    // the third and shows the memo. Just these four fields are adjusted; the others must still
    // equal the consultation's. The commas keep the assignments in one statement under the if.
    if (GetParam().name == "training memo menu")
        expected.list1Enabled = expected.list2Enabled = expected.list3Visible = false,
        expected.memo1Visible = true;
    EXPECT_EQ(viewState(), expected);
}

// Each lambda takes the base fixture, because Way is declared before OpensTheWindow, and casts
// down to it. The cast holds because the TEST_P body passes its own *this.
INSTANTIATE_TEST_SUITE_P(
    Ways, OpensTheWindow,
    ::testing::Values(Way{"Ctrl+T",
                          [](SelfCheckWindowTest& t) { static_cast<OpensTheWindow&>(t).openByKey(); }},
                      Way{"training memo menu",
                          [](SelfCheckWindowTest& t) { static_cast<OpensTheWindow&>(t).openByMenu(); }},
                      Way{"help window",
                          [](SelfCheckWindowTest& t) { static_cast<OpensTheWindow&>(t).openFromTheHelp(); }}),
    ByRowName());

// Keys only: Tab between the controls, the number typed into a drop-down, Space on a button.
// The answer stays out of every text and accessible name until "Показать решение".
TEST_F(SelfCheckWindowTest, AProblemWorkedByKeyboardShowsTheAnswerOnlyWhenAskedFor) {
    scratch->write(data::kSelfCheckFileName, shippedAnswers());
    chooseRow(1);
    const ViewState before = viewState();
    openByKey();
    const data::SelfCheckProblem& first = answers().problems[0];
    // The solution's words and the pair's names appear nowhere yet.
    const std::string solutionWords = first.solution.substr(0, 60);
    // The arrow makes this the text of a written-out pair, which a parameter's name alone in a
    // drop-down cannot match.
    const std::string expectedPair = "9. Скорость -> 15.";
    EXPECT_EQ(everythingVisible().find(solutionWords), std::string::npos);
    EXPECT_EQ(everythingVisible().find(expectedPair), std::string::npos);
    EXPECT_EQ(everythingVisible().find("Принцип периодического действия"), std::string::npos);

    // The problem's text has the focus first; Tab goes on to the two choices.
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "ProblemText");
    QTest::keyClick(focused, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Improving");
    QTest::keyClicks(QApplication::focusWidget(), "9");
    EXPECT_EQ(shown("Improving"), "9. Скорость");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "Worsening");
    // The two digits have to be taken as one search: "1" alone also fits entries such as 1 and 10,
    // and "15" leaves one.
    QTest::keyClicks(QApplication::focusWidget(), "15");
    EXPECT_EQ(shown("Worsening"), "15. Время действия подвижного объекта");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "CheckButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    const std::string check = shown("CheckText");
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with the verdict.
    EXPECT_EQ(check.rfind(cp1251::toUtf8(data::verdictText(data::Verdict::Expected)), 0), 0u) << check;
    EXPECT_NE(check.find("19.  Принцип периодического действия:"), std::string::npos) << check;
    EXPECT_NE(check.find("(этот принцип применен в известном решении)"), std::string::npos) << check;
    EXPECT_EQ(shown("ScoreLabel"), "Решено с первой попытки: 1 из 1");
    // The check names the principles but must not give the solution away: its field stays empty
    // and its words are still nowhere in the window.
    EXPECT_EQ(shown("SolutionText"), "");
    EXPECT_EQ(everythingVisible().find(solutionWords), std::string::npos);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "SolutionButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QApplication::processEvents();
    const std::string solution = shown("SolutionText");
    EXPECT_EQ(solution.rfind("Противоречие задачи: 9. Скорость -> 15. Время действия подвижного объекта.", 0),
              0u)
        << solution;
    // The solution lists a further pair for the problem, 39 -> 15, besides the 9 -> 15 it opens
    // with.
    EXPECT_NE(solution.find("39. Производительность -> 15."), std::string::npos) << solution;
    EXPECT_NE(solution.find("19. Принцип периодического действия"), std::string::npos) << solution;
    EXPECT_NE(solution.find("Решение: " + first.solution), std::string::npos) << solution;

    // On to the next problem, which comes up with nothing chosen and nothing of its answer.
    press("NextButton", Qt::Key_Space);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 2 из 18");
    EXPECT_EQ(shown("ProblemText"), answers().problems[1].text);
    // An index of -1 means that no entry is chosen, so the pair from the first problem has not
    // been carried over.
    EXPECT_EQ(part<QComboBox>("Improving")->currentIndex(), -1);
    EXPECT_EQ(shown("CheckText"), "");
    EXPECT_EQ(shown("SolutionText"), "");
    EXPECT_EQ(everythingVisible().find(answers().problems[1].solution.substr(0, 60)), std::string::npos);
    press("PreviousButton", Qt::Key_Space);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 1 из 18");
    EXPECT_FALSE(part("PreviousButton")->isEnabled());
    // The list of problems jumps to problem N and follows the buttons.
    auto* jump = part<QComboBox>("ProblemChoice");
    EXPECT_EQ(jump->count(), 18);
    EXPECT_EQ(jump->currentText().toStdString(), "Задача 1");
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is emitted by hand. Index 16 is problem 17, as the list counts from 0.
    jump->setCurrentIndex(16);
    emit jump->activated(16);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 17 из 18");
    EXPECT_EQ(shown("ProblemText"), answers().problems[16].text);
    press("PreviousButton", Qt::Key_Space);
    EXPECT_EQ(jump->currentText().toStdString(), "Задача 16");
    jump->setCurrentIndex(0);
    emit jump->activated(0);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 1 из 18");

    // A second check of the same problem does not change the score; Esc closes the window.
    EXPECT_EQ(shown("ScoreLabel"), "Решено с первой попытки: 1 из 1");
    // The key is sent to a drop-down, so Esc has to reach the window from a control inside it.
    press("Improving", Qt::Key_Escape);
    EXPECT_FALSE(selfCheck()->isVisible());
    EXPECT_EQ(viewState(), before);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SelfCheckWindowTest, AChoiceLeftOutOrChangedAsksForAPairAndScoresNothing) {
    scratch->write(data::kSelfCheckFileName, shippedAnswers());
    openByKey();
    press("CheckButton", Qt::Key_Space);
    EXPECT_EQ(shown("CheckText"), "Выберите оба показателя: что надо изменить и что недопустимо ухудшается.");
    // A check with no pair chosen is not an attempt: the total stays at 0 instead of becoming 1.
    EXPECT_EQ(shown("ScoreLabel"), "Решено с первой попытки: 0 из 0");
    // Reversed first: the score has the problem, unsolved; a new choice clears the verdict.
    QTest::keyClicks(part("Improving"), "15");
    QTest::keyClicks(part("Worsening"), "9");
    press("CheckButton", Qt::Key_Space);
    EXPECT_EQ(shown("CheckText").rfind(cp1251::toUtf8(data::verdictText(data::Verdict::Reversed)), 0), 0u);
    EXPECT_EQ(shown("ScoreLabel"), "Решено с первой попытки: 0 из 1");
    // Down moves the choice from 15 to 16. The verdict spoke of the pair 15 -> 9, so it has to go
    // once that pair is no longer the one chosen.
    press("Improving", Qt::Key_Down);
    EXPECT_EQ(shown("Improving"), "16. Время действия неподвижного объекта");
    EXPECT_EQ(shown("CheckText"), "");
}

// The "?" beside a choice opens the reference at the chosen parameter; with none chosen it says
// what to do.
TEST_F(SelfCheckWindowTest, TheQuestionMarkBesideAChoiceShowsWhatTheParameterMeans) {
    scratch->write(data::kSelfCheckFileName, shippedAnswers());
    openByKey();
    // Nothing is chosen yet, so the button writes its advice into CheckText, the field that
    // otherwise holds the verdict.
    press("WorseningMeaning", Qt::Key_Space);
    EXPECT_EQ(shown("CheckText"), "Сначала выберите показатель в списке, и «?» покажет, что он означает.");
    QTest::keyClicks(part("Worsening"), "15");
    press("WorseningMeaning", Qt::Key_Space);
    QWidget* reference = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "ReferenceForm" && top->isVisible())
            reference = top;
    ASSERT_NE(reference, nullptr);
    // The texts of all the reference's memos are joined, so the test does not depend on which of
    // them holds the meaning. Inside this test the local name hides the text() function.
    std::string text;
    for (auto* edit : reference->findChildren<QPlainTextEdit*>())
        text += edit->toPlainText().toStdString();
    EXPECT_NE(text.find("15. Время действия подвижного объекта"), std::string::npos) << text;
    EXPECT_TRUE(errors.empty());
}

// One faulty file: make puts it in the scratch directory, and the two strings are what the window
// must then say. fileText starts with its own space because it is joined directly to the closing
// quote after the folder.
struct TroubledFile {
    std::string name;
    std::function<void(const ScratchDirectory&)> make;
    std::string fileText; // FileLabel's text after the folder
    std::string problemLabel;
};

class AFileInTrouble : public SelfCheckWindowTest, public ::testing::WithParamInterface<TroubledFile> {};

// The file's name and folder in the window, the line and what is wrong, and the problems
// before the mistake.
TEST_P(AFileInTrouble, IsNamedInTheWindow) {
    // The file is made before the window opens, since opening is what reads it.
    GetParam().make(*scratch);
    openByKey();
    ASSERT_NE(selfCheck(), nullptr);
    EXPECT_EQ(shown("FileLabel"), "Файл «" + std::string(data::kSelfCheckFileName) + "» в папке «" +
                                      scratch->path() + "»" + GetParam().fileText);
    EXPECT_EQ(shown("ProblemLabel"), GetParam().problemLabel);
    // The label doubles as the flag. With at least one problem read, the controls work even though
    // the file has a mistake further on; with none they are disabled.
    const bool any = GetParam().problemLabel != "Задач нет";
    EXPECT_EQ(part("CheckButton")->isEnabled(), any);
    EXPECT_EQ(part("Improving")->isEnabled(), any);
    // Trouble with the file is told in the window itself and adds nothing to the errors the
    // fixture collects.
    EXPECT_TRUE(errors.empty());
}

const std::string kOneProblem = "Задача 1. Текст.\nПротиворечие: 9 -> 15\nПринципы: 19\nРешение: Так.\n";

INSTANTIATE_TEST_SUITE_P(
    Files, AFileInTrouble,
    ::testing::Values(
        TroubledFile{"missing", [](const ScratchDirectory&) {}, " не найден.", "Задач нет"},
        TroubledFile{"a folder of that name",
                     [](const ScratchDirectory& s) {
                         // The name exists but belongs to a directory, so the message must differ
                         // from the one for a missing file.
                         ASSERT_EQ(::mkdir((s.path() + "/" + data::kSelfCheckFileName).c_str(), 0700), 0);
                     },
                     " не открывается: это не обычный файл, или его держит другая программа.", "Задач нет"},
        TroubledFile{
            "a mistake after a good problem",
            [](const ScratchDirectory& s) {
                s.write(data::kSelfCheckFileName, kOneProblem + "Задача 2. Еще.\nПротиворечие: 9 -> 40\n");
            },
            " прочитан не до конца. Строка 6: показателя 40 нет: номера показателей от 1 до 39. Показаны "
            "задачи до этой строки.",
            "Задача 1 из 1"},
        TroubledFile{
            "a NUL after a good problem",
            [](const ScratchDirectory& s) {
                s.write(data::kSelfCheckFileName, kOneProblem + "\nЗадача 2.\0 Еще.\n"s);
            },
            " прочитан не до конца. Строка 6: управляющий символ с кодом 0x00: это не текстовый файл. "
            "Показаны задачи до этой строки.",
            "Задача 1 из 1"},
        TroubledFile{
            "a mistake in the first problem",
            [](const ScratchDirectory& s) { s.write(data::kSelfCheckFileName, "Задача 1. Текст.\n"); },
            " прочитан не до конца. Строка 1: в задаче 1 нет поля «Противоречие:». Задач до этой строки "
            "нет.",
            "Задач нет"},
        TroubledFile{"over the capacity",
                     [](const ScratchDirectory& s) {
                         // One byte over the capacity is the smallest file that must be refused.
                         // The message is about the size, so the spaces are not reported as a
                         // mistake in the text.
                         s.write(data::kSelfCheckFileName,
                                 std::string(data::kSelfCheckFileCapacity + 1, ' '));
                     },
                     " не прочитан. Файл ответов больше 1 МБ: такой файл не читается.", "Задач нет"}),
    ByRowName());

// "Обновить" reads the file again and stays on the problem of the same number.
TEST_F(SelfCheckWindowTest, UpdateReadsTheFileAgainAndKeepsTheProblem) {
    // Opened with no file in the folder, so the problems that appear later can come only from the
    // reload.
    openByKey();
    EXPECT_EQ(shown("ProblemLabel"), "Задач нет");
    scratch->write(data::kSelfCheckFileName, shippedAnswers());
    press("ReloadButton", Qt::Key_Space);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 1 из 18");
    // Two steps lead from problem 1 to problem 3. A reload that started over would show 1 again.
    press("NextButton", Qt::Key_Space);
    press("NextButton", Qt::Key_Space);
    press("ReloadButton", Qt::Key_Space);
    EXPECT_EQ(shown("ProblemLabel"), "Задача 3 из 18");
    // A file read in full gets a sentence of its own, unlike the wording that the troubled files
    // share.
    EXPECT_EQ(shown("FileLabel"), "Задачи и ответы из файла «" + std::string(data::kSelfCheckFileName) +
                                      "» в папке «" + scratch->path() + "».");
}

} // namespace
