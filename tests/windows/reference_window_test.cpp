// "Что означает этот показатель?", "Примеры применения" and "Справочник" through the real widgets, the main
// window's state untouched.
#include "data/Separation.h"
#include "platform/Dialogs.h"
#include "platform/Printing.h"
#include "support/FormTest.h"
#include "windows/MainWindowExtras.h"
#include "windows/RecordOutput.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace {

QAction* action(QMenu* menu, const char* name) {
    for (QAction* action : menu->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// The right button as the window system delivers it: press and release, then the request.
void rightClick(QListWidget* list, int row) {
    const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center() : QPoint(10, 10);
    QTest::mouseClick(list->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &request);
}

// The marks and current entries of the three lists, beside what ViewState holds.
struct ListMarks {
    std::vector<int> marked[3];
    int current[3] = {-1, -1, -1};
    bool operator==(const ListMarks& other) const {
        for (int i = 0; i < 3; ++i)
            if (marked[i] != other.marked[i] || current[i] != other.current[i])
                return false;
        return true;
    }
};

std::string trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

class ReferenceTest : public FormTest {
protected:
    void SetUp() override {
        // The splitter's place is kept in the user's data folder: one of the test's own.
        char folder[] = "/tmp/tarvosk-reference-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dataHome = folder;
        setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
        FormTest::SetUp();
        extras = std::make_unique<MainWindowExtras>(*Form7);
    }
    void TearDown() override {
        if (QMenu* menu = shownMenu())
            menu->close();
        extras.reset();
        FormTest::TearDown();
        unsetenv("XDG_DATA_HOME");
        std::error_code ignored;
        std::filesystem::remove_all(dataHome, ignored);
    }
    // The program ends and starts again.
    void nextSession() {
        extras.reset();
        FormTest::TearDown();
        FormTest::SetUp();
        extras = std::make_unique<MainWindowExtras>(*Form7);
    }
    std::string splitterFile() const { return dataHome + "/tarvosk/reference-splitter.txt"; }

    ListMarks marks() const {
        ListMarks result;
        const char* names[] = {"ListBox1", "ListBox2", "ListBox3"};
        for (int i = 0; i < 3; ++i) {
            QListWidget* target = list(names[i]);
            for (int row = 0; row < target->count(); ++row)
                if (target->item(row)->isSelected())
                    result.marked[i].push_back(row);
            result.current[i] = target->currentRow();
        }
        return result;
    }

    QWidget* reference() const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == "ReferenceForm")
                return top;
        return nullptr;
    }
    bool referenceShown() const { return reference() && reference()->isVisible(); }
    std::string articleText() const {
        return reference()->findChild<QPlainTextEdit*>("ArticleText")->toPlainText().toStdString();
    }
    std::vector<std::string> articleTitles() const {
        std::vector<std::string> titles;
        QListWidget* articles = reference()->findChild<QListWidget*>("ArticleList");
        for (int row = 0; row < articles->count(); ++row)
            titles.push_back(articles->item(row)->text().toStdString());
        return titles;
    }
    // A click on the article list's entry, as the user makes it.
    void clickArticle(int row) {
        QListWidget* articles = reference()->findChild<QListWidget*>("ArticleList");
        ASSERT_LT(row, articles->count());
        articles->scrollToItem(articles->item(row));
        QTest::mouseClick(articles->viewport(), Qt::LeftButton, Qt::NoModifier,
                          articles->visualItemRect(articles->item(row)).center());
        QApplication::processEvents();
    }
    void search(const char* utf8Words) {
        QLineEdit* field = reference()->findChild<QLineEdit*>("SearchEdit");
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        // Typed one character at a time; QTest's own typing knows Latin letters only.
        for (const QChar letter : QString::fromUtf8(utf8Words)) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(field, &press);
        }
        QApplication::processEvents();
    }

    std::string dataHome;
    std::unique_ptr<MainWindowExtras> extras;
};

// The steps that lead to a view state, as the user takes them.
enum class Step { ChooseRow1, ChooseColumn3, TrainingView };

struct ParameterCase {
    std::string name;
    std::vector<Step> reach;
    const char* list;
    int row;         // -1: the empty list's viewport
    bool byKeyboard; // the Menu key on the focused entry instead of the right button
    bool explained;  // the item is enabled and shows the entry's article
};
using table::operator<<;

const ParameterCase kParameterCases[] = {
    {"start view, an improving entry", {}, "ListBox1", 2, false, true},
    {"start view, a blank entry", {}, "ListBox1", 45, false, false},
    {"start view, the empty disabled worsening list", {}, "ListBox2", -1, false, false},
    {"start view, the menu key on the focused entry", {}, "ListBox1", 0, true, true},
    {"row chosen, the disabled improving list", {Step::ChooseRow1}, "ListBox1", 4, false, true},
    {"row chosen, a worsening entry", {Step::ChooseRow1}, "ListBox2", 1, false, true},
    {"cell chosen, the disabled worsening list",
     {Step::ChooseRow1, Step::ChooseColumn3},
     "ListBox2",
     2,
     false,
     true},
    {"training view over the cell, the improving list",
     {Step::ChooseRow1, Step::ChooseColumn3, Step::TrainingView},
     "ListBox1",
     8,
     false,
     true},
};

class ParameterMenu : public ReferenceTest, public ::testing::WithParamInterface<ParameterCase> {};

TEST_P(ParameterMenu, ExplainsTheEntryUnderItAndChangesNothingInTheMainWindow) {
    const ParameterCase& row = GetParam();
    for (Step step : row.reach) {
        if (step == Step::ChooseRow1)
            chooseRow(1);
        else if (step == Step::ChooseColumn3)
            chooseColumn(3);
        else
            clickButton("Button3");
    }
    QListWidget* target = list(row.list);
    const ViewState stateBefore = viewState();
    const ListMarks marksBefore = marks();
    if (row.byKeyboard) {
        target->setFocus();
        pressKey(row.list, Qt::Key_Menu);
    } else {
        rightClick(target, row.row);
    }
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr) << "a disabled list opens its menu too";
    QAction* item = action(menu, "whatItMeans");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text().toStdString(), "Что означает этот показатель?");
    EXPECT_EQ(item->isEnabled(), row.explained);
    if (row.explained) {
        item->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(referenceShown());
        const std::string title = trimmed(entries(row.list)[static_cast<std::size_t>(row.row)]);
        EXPECT_EQ(articleText().rfind(title + "\n\n", 0), 0u) << articleText();
        EXPECT_NE(articleText().find("Не путать с:"), std::string::npos);
        EXPECT_NE(articleText().find("Типичные формулировки:"), std::string::npos);
    } else {
        menu->close();
        EXPECT_FALSE(referenceShown());
    }
    EXPECT_EQ(viewState(), stateBefore);
    EXPECT_TRUE(marks() == marksBefore) << "no entry marked or made current";
}

INSTANTIATE_TEST_SUITE_P(EachViewState, ParameterMenu, ::testing::ValuesIn(kParameterCases), ByRowName());

struct ExamplesCase {
    std::string name;
    int line;            // of the result list for the cell 1 -> 3 (principles 8, 15, 29, 34)
    bool byKeyboard;     // the line selected, then the Menu key
    const char* heading; // "" when there is no result to open the menu over
};

const ExamplesCase kExamplesCases[] = {
    {"a heading line", 0, false, "8.   Принцип антивеса:"},
    {"a continuation line of the second principle", 7, false, "15.  Принцип динамичности"},
    {"the menu key on the selected line", 12, true,
     "29.  Использование пневмоконструкций и гидроконструкций."},
    {"no result yet", -1, false, ""},
};

class ExamplesItem : public ReferenceTest, public ::testing::WithParamInterface<ExamplesCase> {};

TEST_P(ExamplesItem, ShowsTheExamplesOfThePrincipleTheLineBelongsTo) {
    const ExamplesCase& row = GetParam();
    const bool result = row.heading[0] != '\0';
    if (result) {
        chooseRow(1);
        chooseColumn(3);
    }
    if (row.byKeyboard)
        clickEntry("ListBox3", row.line);
    const ViewState stateBefore = viewState();
    if (row.byKeyboard) {
        list("ListBox3")->setFocus();
        pressKey("ListBox3", Qt::Key_Menu);
    } else {
        rightClick(list("ListBox3"), row.line);
    }
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    // Last, after a separator.
    const QList<QAction*> actions = menu->actions();
    ASSERT_GE(actions.size(), 2);
    EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
    QAction* item = actions.back();
    EXPECT_EQ(item->text().toStdString(), "Примеры применения");
    EXPECT_EQ(item->isEnabled(), result);
    if (!result)
        return;
    item->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(referenceShown());
    EXPECT_EQ(articleText().rfind(std::string(row.heading) + "\n", 0), 0u) << articleText();
    EXPECT_NE(articleText().find("Примеры применения:\n    1) "), std::string::npos);
    EXPECT_EQ(reference()->findChild<QComboBox*>("PageBox")->currentText().toStdString(), "Принципы");
    EXPECT_EQ(viewState(), stateBefore);
}

INSTANTIATE_TEST_SUITE_P(ResultLines, ExamplesItem, ::testing::ValuesIn(kExamplesCases), ByRowName());

TEST_F(ReferenceTest, F2OpensItAndTheSearchFindsWordsInDefinitionsAndExamples) {
    chooseRow(1);
    const ViewState stateBefore = viewState();
    QTest::keyClick(list("ListBox2"), Qt::Key_F2);
    QApplication::processEvents();
    ASSERT_TRUE(referenceShown());
    EXPECT_EQ(reference()->windowTitle().toStdString(), "Справочник");
    EXPECT_EQ(articleTitles().size(), 39u);

    // A word of a definition, typed with "ё" and capitals: only the parameters that hold it.
    search("НьЮтОнах");
    std::vector<std::string> titles = articleTitles();
    ASSERT_FALSE(titles.empty());
    EXPECT_LT(titles.size(), 39u);
    EXPECT_EQ(titles.front(), "1. Вес подвижного объекта");
    EXPECT_EQ(articleText().rfind("1. Вес подвижного объекта", 0), 0u);
    const std::string status =
        reference()->findChild<QStatusBar*>("StatusBar")->findChild<QLabel*>()->text().toStdString();
    EXPECT_EQ(status, "Найдено: " + std::to_string(titles.size()) + " из 39");
    search("тяжёл перфоратор");
    EXPECT_EQ(articleTitles(), std::vector<std::string>{"1. Вес подвижного объекта"});
    // Another form of a word finds it, and the article marks the words found.
    search("перфораторы тяжелые");
    EXPECT_EQ(articleTitles(), std::vector<std::string>{"1. Вес подвижного объекта"});
    std::vector<std::string> marked;
    for (const QTextEdit::ExtraSelection& mark :
         reference()->findChild<QPlainTextEdit*>("ArticleText")->extraSelections())
        marked.push_back(mark.cursor.selectedText().toStdString());
    EXPECT_NE(std::find(marked.begin(), marked.end(), "перфоратор"), marked.end());
    EXPECT_NE(std::find(marked.begin(), marked.end(), "тяжел"), marked.end());

    // The other page keeps the search: a word of an example.
    QComboBox* page = reference()->findChild<QComboBox*>("PageBox");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Down);
    QApplication::processEvents();
    search("гусениц");
    titles = articleTitles();
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), "1. Принцип дробления");
    EXPECT_NE(articleText().find("Гусеница трактора"), std::string::npos);
    search("абракадабра");
    EXPECT_TRUE(articleTitles().empty());
    EXPECT_TRUE(articleText().empty());

    EXPECT_EQ(viewState(), stateBefore);
    EXPECT_TRUE(errors.empty());
}

// Ctrl+F from the list, the article and the page box puts the focus into the search field and
// keeps it there: what is typed next is a search.
TEST_F(ReferenceTest, CtrlFGoesToTheSearchFieldFromEveryControl) {
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    reference()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == reference(); }, 2000));
    QLineEdit* field = reference()->findChild<QLineEdit*>("SearchEdit");
    for (const char* from : {"ArticleList", "ArticleText", "PageBox"}) {
        QWidget* control = reference()->findChild<QWidget*>(from);
        control->setFocus();
        ASSERT_TRUE(control->hasFocus()) << from;
        QTest::keyClick(control, Qt::Key_F, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(field->hasFocus()) << from;
    }
    QTest::keyClicks(field, "sila");
    EXPECT_EQ(field->text().toStdString(), "sila");
    EXPECT_TRUE(errors.empty());
}

// The links of the article shown: each one's text and the middle of it in the viewport.
std::vector<std::pair<std::string, QPoint>> shownLinks(QPlainTextEdit* text) {
    std::vector<std::pair<std::string, QPoint>> links;
    for (const QTextEdit::ExtraSelection& mark : text->extraSelections()) {
        if (!mark.format.fontUnderline())
            continue;
        QTextCursor from = mark.cursor;
        from.setPosition(mark.cursor.selectionStart());
        QTextCursor to = mark.cursor;
        to.setPosition(mark.cursor.selectionStart() + 1);
        const QRect first = text->cursorRect(from);
        links.emplace_back(mark.cursor.selectedText().toStdString(),
                           QPoint(text->cursorRect(to).right() + 1, first.center().y()));
    }
    return links;
}

// A link opens its article, by a click or by Tab and Enter; Back and Forward go through what was opened,
// by their keys and by the menu.
TEST_F(ReferenceTest, LinksOpenTheirArticlesAndBackAndForwardGoThroughThem) {
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    reference()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == reference(); }, 2000));
    auto* text = reference()->findChild<QPlainTextEdit*>("ArticleText");
    const auto follow = [&](std::size_t index) {
        const auto links = shownLinks(text);
        EXPECT_LT(index, links.size());
        if (index >= links.size())
            return std::string();
        QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::NoModifier, links[index].second);
        QApplication::processEvents();
        return links[index].first;
    };
    const auto titleShown = [&] { return articleText().substr(0, articleText().find('\n')); };
    ASSERT_EQ(shownLinks(text).size(), 3u) << "parameter 1 is not to be confused with 2, 10 and 26";
    EXPECT_EQ(follow(2), "26. Количество вещества");
    EXPECT_EQ(titleShown(), "26. Количество вещества");
    const std::string third = follow(shownLinks(text).size() - 1);
    EXPECT_EQ(titleShown(), third);
    ASSERT_NE(third, "1. Вес подвижного объекта");

    const auto press = [&](Qt::Key key) {
        QTest::keyClick(text, key, Qt::AltModifier);
        QApplication::processEvents();
        return titleShown();
    };
    EXPECT_EQ(press(Qt::Key_Left), "26. Количество вещества");
    EXPECT_EQ(press(Qt::Key_Left), "1. Вес подвижного объекта");
    EXPECT_EQ(press(Qt::Key_Left), "1. Вес подвижного объекта") << "nothing before the first";
    EXPECT_EQ(press(Qt::Key_Right), "26. Количество вещества");

    text->setFocus();
    QTest::keyClick(text, Qt::Key_Menu);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(action(menu, "goBack")->text().toStdString(), "Назад");
    EXPECT_TRUE(action(menu, "goBack")->isEnabled());
    EXPECT_TRUE(action(menu, "goForward")->isEnabled());
    action(menu, "goForward")->trigger();
    QApplication::processEvents();
    EXPECT_EQ(titleShown(), third);

    // Opening another article drops what lay ahead.
    clickArticle(0);
    EXPECT_EQ(titleShown(), "1. Вес подвижного объекта");
    EXPECT_EQ(press(Qt::Key_Right), "1. Вес подвижного объекта");
    EXPECT_EQ(press(Qt::Key_Left), third);

    // A principle's link on the page on physical contradictions opens the principles' page.
    QComboBox* page = reference()->findChild<QComboBox*>("PageBox");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Down);
    search("бифокальн");
    const std::string principle = follow(0);
    EXPECT_EQ(principle.rfind("1. ", 0), 0u) << principle;
    const std::string principleTitle = titleShown();
    EXPECT_EQ(page->currentText().toStdString(), "Принципы");
    EXPECT_EQ(articleTitles().size(), 40u) << "the search that hid it is cleared";
    EXPECT_EQ(press(Qt::Key_Left), "Разделение в пространстве");
    EXPECT_EQ(page->currentText().toStdString(), "Физические противоречия");

    // From the keyboard: Tab in the article selects its first link, Enter follows it.
    text->setFocus();
    QTest::keyClick(text, Qt::Key_Tab);
    EXPECT_EQ(text->textCursor().selectedText().toStdString(), principle);
    QTest::keyClick(text, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(page->currentText().toStdString(), "Принципы");
    EXPECT_EQ(titleShown(), principleTitle);
    EXPECT_TRUE(errors.empty());
}

// The fourth page searches the parameters and the principles at once and marks the words found.
TEST_F(ReferenceTest, OneSearchCoversTheParametersAndThePrinciples) {
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    QComboBox* page = reference()->findChild<QComboBox*>("PageBox");
    page->setFocus();
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(page, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(page->currentText().toStdString(), "Показатели и принципы");
    std::vector<std::string> titles = articleTitles();
    ASSERT_EQ(titles.size(), 79u);
    EXPECT_EQ(titles.front(), "Показатель 1. Вес подвижного объекта");
    EXPECT_EQ(titles[39], "1. Принцип дробления");

    const auto status = [&] {
        return reference()->findChild<QStatusBar*>("StatusBar")->findChild<QLabel*>()->text().toStdString();
    };
    EXPECT_EQ(status(), "Показателей и принципов: 79");
    search("трения");
    titles = articleTitles();
    const auto parameters = std::count_if(
        titles.begin(), titles.end(), [](const std::string& t) { return t.rfind("Показатель ", 0) == 0; });
    EXPECT_GT(parameters, 0);
    EXPECT_LT(parameters, static_cast<long>(titles.size())) << "principles found too";
    EXPECT_EQ(status(), "Найдено: " + std::to_string(titles.size()) + " из 79");
    // The first principle found, its words marked.
    clickArticle(static_cast<int>(parameters));
    EXPECT_EQ(articleText().rfind(titles[std::size_t(parameters)].substr(0, 3), 0), 0u);
    bool marked = false;
    for (const QTextEdit::ExtraSelection& mark :
         reference()->findChild<QPlainTextEdit*>("ArticleText")->extraSelections())
        marked =
            marked || QString(mark.cursor.selectedText()).toLower().startsWith(QString::fromUtf8("трени"));
    EXPECT_TRUE(marked);
    EXPECT_TRUE(errors.empty());
}

// At its first size the window gives the list the width its longest name needs on every page; the bar
// between the list and the article shares their width, each side keeps a least width, and the window's
// growth goes to the article.
TEST_F(ReferenceTest, TheSplitterWidensTheListUntilNoNameIsCut) {
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    QListWidget* articles = reference()->findChild<QListWidget*>("ArticleList");
    auto* text = reference()->findChild<QPlainTextEdit*>("ArticleText");
    QWidget* bar = reference()->findChild<QWidget*>("ArticleSplitter");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry().left(), articles->geometry().right() + 1);
    EXPECT_EQ(bar->geometry().right() + 1, text->geometry().left());
    const auto widest = [&] {
        int width = 0;
        for (int row = 0; row < articles->count(); ++row)
            width =
                std::max(width, articles->visualItemRect(articles->item(row)).left() +
                                    articles->fontMetrics().horizontalAdvance(articles->item(row)->text()));
        return width;
    };
    const auto cut = [&] { return widest() > articles->viewport()->width(); };
    QComboBox* page = reference()->findChild<QComboBox*>("PageBox");
    page->setFocus();
    for (int shown = 0; shown < page->count(); ++shown) {
        if (shown > 0)
            QTest::keyClick(page, Qt::Key_Down);
        QApplication::processEvents();
        EXPECT_EQ(page->currentIndex(), shown);
        EXPECT_FALSE(cut()) << "at the window's first size every name is whole on page " << shown << ": "
                            << widest() << " in " << articles->viewport()->width();
    }
    EXPECT_LE(articles->width(), reference()->width() / 2);

    const auto drag = [&](int by) {
        // As the window system delivers a drag: the press, a move with the button held, the release.
        const QPoint from = bar->rect().center();
        const QPoint to = from + QPoint(by, 0);
        const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
            QMouseEvent event(type, QPointF(at), QPointF(bar->mapToGlobal(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(bar, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        QApplication::processEvents();
    };
    const QRect listBefore = articles->geometry();
    const QRect textBefore = text->geometry();
    drag(120);
    EXPECT_EQ(articles->width(), listBefore.width() + 120);
    EXPECT_EQ(text->geometry().left(), textBefore.left() + 120);
    EXPECT_EQ(text->geometry().right(), textBefore.right());
    EXPECT_FALSE(cut()) << "every name whole";
    EXPECT_EQ(bar->geometry().right() + 1, text->geometry().left());

    // The window grows: the article takes it, the list keeps the width it was given.
    reference()->resize(reference()->width() + 100, reference()->height());
    QApplication::processEvents();
    EXPECT_EQ(articles->width(), listBefore.width() + 120);
    EXPECT_EQ(text->width(), textBefore.width() - 120 + 100);

    // Far to either side: each keeps its least width.
    drag(2000);
    EXPECT_GE(text->width(), 80);
    const int widestList = articles->width();
    drag(-4000);
    EXPECT_GE(articles->width(), 80);
    EXPECT_LT(articles->width(), widestList);
    EXPECT_TRUE(errors.empty());
}

// The splitter's place is kept for the next session; what the file says is held to each side's least width,
// and a file that is no width leaves the list as wide as its names need.
TEST_F(ReferenceTest, TheSplittersPlaceIsKeptAndWhatIsReadIsHeldToTheWindow) {
    const auto listWidth = [&] {
        extras->run("reference");
        QApplication::processEvents();
        return reference()->findChild<QListWidget*>("ArticleList")->width();
    };
    const int fitted = listWidth();
    // The window open at the end of a session keeps its place too: the file is written after it.
    const auto writeKept = [&](const char* text) {
        nextSession();
        std::filesystem::create_directories(dataHome + "/tarvosk");
        std::ofstream(splitterFile(), std::ios::binary | std::ios::trunc) << text;
    };
    reference()->close();
    std::ifstream kept(splitterFile());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), std::to_string(fitted) + "\n");

    writeKept("300");
    EXPECT_EQ(listWidth(), 300);
    writeKept("5");
    EXPECT_EQ(listWidth(), 80) << "the list keeps its least width";
    writeKept("99999");
    listWidth();
    EXPECT_EQ(reference()->findChild<QPlainTextEdit*>("ArticleText")->width(), 80)
        << "and so does the article";
    writeKept("wide");
    EXPECT_EQ(listWidth(), fitted);
    EXPECT_TRUE(errors.empty());
}

// The page leaves the window as every record does: the same dialogs, the same page footer, and
// Ctrl+P from anywhere in the window, the search field too.
TEST_F(ReferenceTest, ThePageIsPrintedAndExportedAsEveryRecordIs) {
    const ScratchDirectory folder;
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    search("перфоратор");
    std::string offered;
    Application->SetSaveDialogDisplay([&](TSaveDialog& dialog) {
        offered = dialog.FileName;
        dialog.FileName = folder.path() + "/page.pdf";
        return true;
    });
    Application->SetPrintDialogDisplay([&](TPrintDialog&) {
        Printer().SetPrintToFile(folder.path() + "/printed.pdf");
        return true;
    });
    QTest::keyClick(reference()->findChild<QLineEdit*>("SearchEdit"), Qt::Key_P, Qt::ControlModifier);
    QApplication::processEvents();
    QListWidget* articles = reference()->findChild<QListWidget*>("ArticleList");
    articles->setFocus();
    QTest::keyClick(articles, Qt::Key_Menu);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    action(menu, "exportRecordPdf")->trigger();
    Printer().SetPrintToFile("");
    ASSERT_TRUE(errors.empty()) << errors[0].text;
    EXPECT_EQ(offered, "Справочник показателей.pdf");
    for (const char* file : {"/printed.pdf", "/page.pdf"}) {
        const std::string text = pdfText(folder.path() + file);
        EXPECT_NE(text.find("Справочник: показатели"), std::string::npos) << file;
        EXPECT_NE(text.find("1. Вес подвижного объекта"), std::string::npos) << file;
        EXPECT_NE(text.find("TARVOSK, страница 1 из 1, " + utf8(data::russianDate(outgoing::today()))),
                  std::string::npos)
            << file << text;
        EXPECT_EQ(text.find("стр."), std::string::npos) << file;
    }
}

// The third page: the sections on physical contradictions, each principle a separation uses on a
// line of its own as that principle's article is titled.
TEST_F(ReferenceTest, ThePageOnPhysicalContradictionsListsItsSections) {
    QTest::keyClick(list("ListBox1"), Qt::Key_F2);
    ASSERT_TRUE(referenceShown());
    QComboBox* page = reference()->findChild<QComboBox*>("PageBox");
    page->setFocus();
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(page->currentText().toStdString(), "Физические противоречия");
    std::vector<std::string> sections;
    for (const data::SeparationSection& section : data::separationPage().sections)
        sections.push_back(cp1251::toUtf8(section.title));
    EXPECT_EQ(articleTitles(), sections);
    EXPECT_EQ(reference()->findChild<QStatusBar*>("StatusBar")->findChild<QLabel*>()->text().toStdString(),
              "Разделов: " + std::to_string(sections.size()));
    EXPECT_EQ(articleText().rfind("Что такое физическое противоречие\n", 0), 0u) << articleText();

    search("бифокальн");
    ASSERT_EQ(articleTitles(), std::vector<std::string>{"Разделение в пространстве"});
    const std::string text = articleText() + "\n";
    for (int number : data::separationPage().sections[2].principles)
        EXPECT_NE(text.find("\n    " +
                            cp1251::toUtf8(data::principleArticles()[std::size_t(number - 1)].title) + "\n"),
                  std::string::npos)
            << number;
    EXPECT_TRUE(errors.empty());
}

} // namespace
