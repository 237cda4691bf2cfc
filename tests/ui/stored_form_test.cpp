// The window as built from its stored form: controls, bounds, texts, fonts, colours, states, focus and hints.
#include "support/FormTest.h"

#include "data/Texts.h"
#include "text/Text.h"

#include <QApplication>
#include <QFrame>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

namespace {

// Tests that look at a memo's widget call showTheHiddenMemos first, because looking one up before
// that finds nothing. Tests that need only the stored data read it through Form7 and leave the
// memos hidden.
class StoredForm : public FormTest {
protected:
    // A memo stored hidden has no widget until it is first shown; its stored settings are
    // checked on the widget it gets then.
    void showTheHiddenMemos() {
        // The check that each memo is still hidden means this can run once per test: a second call
        // would fail at Memo1. The assertion ends only this function, so the calling test carries
        // on after a failure here.
        for (TMemo* memo : {Form7->Memo1, Form7->Memo2, Form7->Memo3}) {
            ASSERT_FALSE(memo->Visible());
            memo->SetVisible(true);
        }
    }
};

enum Kind { Label, List, Memo, Button, Bevel, Status };

// One row of the table below. Bounds are in pixels relative to the window, and a negative width,
// height or font size means that the value is not compared.
struct Expected {
    const char* name;
    Kind kind;
    // Label1 with -1, -1 is checked only for its place 79, 4, while Label4 must also be exactly 3
    // wide.
    int left, top, width, height;
    // The two states are read at different moments: visible before the hidden memos are shown,
    // enabled after it.
    bool enabled, visible;
    // StatusBar1 has -1 here because its font follows the desktop; FontsAndColours compares it
    // with the desktop's own.
    int fontPixels;
};

// Labels size themselves to their text, so only their place is checked exactly.
const Expected kControls[] = {
    {"Bevel4", Bevel, 0, 0, 281, 21, true, true, 11},
    {"Label1", Label, 79, 4, -1, -1, true, true, 11},
    {"ListBox1", List, 0, 25, 281, 171, true, true, 11},
    {"Bevel1", Bevel, 0, 200, 281, 21, true, true, 11},
    {"Label2", Label, 59, 204, -1, -1, true, true, 11},
    {"ListBox2", List, 0, 225, 281, 171, false, true, 11},
    {"Bevel2", Bevel, 0, 400, 281, 31, true, true, 11},
    {"Label4", Label, 50, 407, 3, -1, true, false, 13},
    {"Label5", Label, 167, 407, 3, -1, true, false, 13},
    {"Bevel3", Bevel, 285, 0, 346, 21, true, true, 11},
    {"Label3", Label, 338, 2, -1, -1, true, true, 13},
    {"ListBox3", List, 285, 25, 346, 371, true, true, 11},
    {"Memo1", Memo, 285, 25, 346, 371, true, false, 11},
    {"Memo2", Memo, 285, 25, 346, 186, true, false, 11},
    {"Memo3", Memo, 288, 223, 143, 168, true, false, 11},
    {"Button3", Button, 450, 405, 50, 20, true, true, 11},
    {"Button1", Button, 510, 405, 50, 20, false, true, 11},
    {"Button2", Button, 572, 405, 50, 20, true, true, 11},
    {"StatusBar1", Status, 0, 433, 632, 19, true, true, -1},
};

// A failed qobject_cast gives null, which becomes false, as does a null widget. A subclass of the
// named Qt class also passes.
bool isOfKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Label:
        return qobject_cast<QLabel*>(w);
    case List:
        return qobject_cast<QListWidget*>(w);
    case Memo:
        return qobject_cast<QPlainTextEdit*>(w);
    case Button:
        return qobject_cast<QPushButton*>(w);
    case Bevel:
        // The class alone would not do, since a QLabel is a QFrame too; the sunken box is what
        // tells a bevel from a label. The cast is tested first, so the two static_casts run only
        // on a real frame.
        return qobject_cast<QFrame*>(w) && static_cast<QFrame*>(w)->frameShape() == QFrame::Box &&
               static_cast<QFrame*>(w)->frameShadow() == QFrame::Sunken;
    case Status:
        return qobject_cast<QStatusBar*>(w);
    }
    // Reached only by a value outside the enumeration, as each named kind returns inside the
    // switch.
    return false;
}

TEST_F(StoredForm, TheWindowHasItsCaptionClientAreaAndTitle) {
    EXPECT_EQ(window()->windowTitle().toStdString(),
              "TARVOSK  |||||  Разрешение технических противоречий  |||||");
    // This agrees with the status bar's row in kControls: top 433 plus height 19 is 452, and its
    // width is the full 632.
    EXPECT_EQ(window()->size(), QSize(632, 452));
    EXPECT_EQ(Application->Title(), "TARVOSK");
    EXPECT_EQ(QApplication::applicationName(), "TARVOSK");
}

// The desktop menu's 32 x 32 icon shows exactly the pixels of the window icon.
TEST_F(StoredForm, TheWindowIconIsTheMenusIcon) {
    // Both images are converted to the same format, because QImage counts images of different
    // formats as unequal even when their pixels look alike.
    const QImage menuIcon =
        QImage(TARVOSK_PACKAGING "/icons/tarvosk-32.png").convertToFormat(QImage::Format_ARGB32);
    // A picture that cannot be loaded is a null image of size 0 x 0, so a wrong path stops the
    // test here instead of giving a puzzling pixel difference.
    ASSERT_EQ(menuIcon.size(), QSize(32, 32));
    const QImage windowIcon =
        window()->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(windowIcon, menuIcon);
}

TEST_F(StoredForm, EveryControlHasItsClassBoundsStatesAndFont) {
    // Visibility needs its own pass before the memos are shown: afterwards Memo1 to Memo3 would be
    // visible and contradict their rows. The second pass needs them shown, since it asks every row
    // for its widget.
    for (const Expected& e : kControls)
        EXPECT_EQ(shownInWindow(e.name), e.visible) << e.name;
    showTheHiddenMemos();
    for (const Expected& e : kControls) {
        SCOPED_TRACE(e.name);
        QWidget* w = widget(e.name);
        // Everything below dereferences w, so a missing widget ends the whole test, not only this
        // row.
        ASSERT_NE(w, nullptr);
        // x() and y() count from the parent, so the table's places are window coordinates only
        // while the window is the direct parent.
        EXPECT_EQ(w->parentWidget(), window());
        EXPECT_TRUE(isOfKind(w, e.kind));
        EXPECT_EQ(w->x(), e.left);
        EXPECT_EQ(w->y(), e.top);
        if (e.width >= 0) {
            EXPECT_EQ(w->width(), e.width);
        }
        if (e.height >= 0) {
            EXPECT_EQ(w->height(), e.height);
        }
        EXPECT_EQ(w->isEnabled(), e.enabled);
        if (e.fontPixels > 0) {
            EXPECT_EQ(w->font().pixelSize(), e.fontPixels);
        }
    }
}

TEST_F(StoredForm, LabelsFitTheirTextInsideTheirFrames) {
    const struct {
        const char* label;
        const char* frame;
    } cases[] = {{"Label1", "Bevel4"}, {"Label2", "Bevel1"}, {"Label3", "Bevel3"}};
    for (const auto& c : cases) {
        // The table leaves these sizes open, so here the label must lie wholly within its bevel.
        // Label1 starts at 79 in a frame 281 wide, which leaves its text at most 202 pixels in the
        // font in use.
        const QRect label = widget(c.label)->geometry();
        EXPECT_TRUE(widget(c.frame)->geometry().contains(label)) << c.label;
        // Containment alone would also hold for a label too narrow for its words, so the width is
        // measured against the text in the label's own font.
        EXPECT_GE(label.width(),
                  widget<QLabel>(c.label)->fontMetrics().horizontalAdvance(widget<QLabel>(c.label)->text()));
    }
}

TEST_F(StoredForm, TextsAreThoseOfTheStoredForm) {
    const struct {
        const char* name;
        std::string text;
    } captions[] = {
        {"Label1", "Что надо изменить?"},
        {"Label2", "Что недопустимо ухудшается?"},
        {"Label3", "Cпособы разрешения ТП"},
        {"Label4", ""},
        {"Label5", ""},
    };
    // These captions are read from the Qt labels as UTF-8, whereas the button captions below come
    // from Form7 and go through utf8() first.
    for (const auto& c : captions)
        EXPECT_EQ(widget<QLabel>(c.name)->text().toStdString(), c.text) << c.name;
    // The Latin and the Cyrillic letter look the same on screen but are different bytes. Retyping
    // the caption on a Russian keyboard would break this check and the Label3 row above.
    EXPECT_EQ(Form7->Label3->Caption().front(), 'C') << "the stored caption begins with a Latin C";
    EXPECT_EQ(utf8(Form7->Button1->Caption()), "Сброс");
    EXPECT_EQ(utf8(Form7->Button2->Caption()), "Выход");
    EXPECT_EQ(utf8(Form7->Button3->Caption()), "УЗ");
    const std::string status = Form7->StatusBar1->SimpleText();
    // The size counts one byte per character in the stored encoding: 35 leading blanks and 59
    // characters of text make 94. Counted in UTF-8 it would be larger.
    EXPECT_EQ(status.size(), 94u);
    EXPECT_EQ(status.find_first_not_of(' '), 35u);
    EXPECT_EQ(utf8(status.substr(35)), "Выбирайте наиболее соответствующие смыслу задачи показатели");
    EXPECT_EQ(Form7->Memo1->Lines().Count(), 0);
    EXPECT_EQ(Form7->ListBox2->Items().Count(), 0);
    EXPECT_EQ(Form7->ListBox3->Items().Count(), 0);
}

TEST_F(StoredForm, TheDataSetsAreLoadedByteExact) {
    const struct {
        const char* name;
        std::string_view text;
        int count;
    } sets[] = {
        {"ListBox1", data::parameterListText(), 55},
        {"Memo3", data::matrixText(), 1565},
        {"Memo2", data::principlesText(), 239},
    };
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        const std::vector<std::string> expected = text::splitLines(set.text);
        // The expected lines come from the same data that fills the controls, so a shortened data
        // text would shrink both sides alike. The literal count catches that.
        ASSERT_EQ(static_cast<int>(expected.size()), set.count);
        if (std::string(set.name) == "ListBox1") {
            // The counts must agree before the loop indexes the items, or it could run past the
            // end.
            ASSERT_EQ(Form7->ListBox1->Items().Count(), set.count);
            for (int i = 0; i < set.count; ++i) {
                // Each entry is compared twice: in Windows-1251 as the form holds it, and in UTF-8
                // as the Qt list shows it. A wrong conversion between the two fails the second
                // check.
                EXPECT_EQ(Form7->ListBox1->Items()[i], cp1251::fromUtf8(expected[i]));
                EXPECT_EQ(list("ListBox1")->item(i)->text().toStdString(), expected[i]);
            }
        } else {
            // The memos are read through Form7, which holds their lines although they have no
            // widgets yet; this test never shows them.
            const TMemo* memo = std::string(set.name) == "Memo2" ? Form7->Memo2 : Form7->Memo3;
            ASSERT_EQ(memo->Lines().Count(), set.count);
            for (int i = 0; i < set.count; ++i)
                EXPECT_EQ(memo->Lines()[i], cp1251::fromUtf8(expected[i])) << "line " << i;
        }
    }
}

TEST_F(StoredForm, FontsAndColours) {
    showTheHiddenMemos();
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(window()->palette().color(QPalette::Window), buttonFace);
    EXPECT_EQ(window()->font().pixelSize(), 11);
    EXPECT_EQ(widget("Label3")->palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(widget("Label4")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    EXPECT_EQ(widget("Label5")->palette().color(QPalette::WindowText), QColor(Qt::blue));
    // These four have the window's grey as their background, while Memo2 and Memo3 below keep the
    // palette's ordinary Base colour.
    for (const char* name : {"ListBox1", "ListBox2", "ListBox3", "Memo1"})
        EXPECT_EQ(widget(name)->palette().color(QPalette::Base), buttonFace) << name;
    for (const char* name : {"Memo2", "Memo3"})
        EXPECT_EQ(widget(name)->palette().color(QPalette::Base),
                  QApplication::palette().color(QPalette::Base));
    // The desktop's status-bar font, its face named directly: Qt looks a generic name up by
    // sorting every installed font.
    const QFont statusFont = widget("StatusBar1")->font();
    const QFont desktop = QApplication::font(widget("StatusBar1"));
    // QFontInfo gives the font really used, so a directly named face and a generic name that leads
    // to it compare equal. The loop below then looks at the name asked for, which must not be a
    // generic one.
    EXPECT_EQ(QFontInfo(statusFont).family(), QFontInfo(desktop).family());
    // A QFont is sized either in points or in pixels, and the other value reads -1. Comparing both
    // proves the same size in the same unit.
    EXPECT_EQ(statusFont.pointSizeF(), desktop.pointSizeF());
    EXPECT_EQ(statusFont.pixelSize(), desktop.pixelSize());
    EXPECT_EQ(statusFont.weight(), desktop.weight());
    EXPECT_EQ(statusFont.style(), desktop.style());
    for (const char* generic : {"Sans Serif", "Serif", "Monospace"})
        EXPECT_NE(statusFont.family().toStdString(), generic);
    // The substitute of the stored font is a sans-serif that has the Cyrillic letters.
    EXPECT_EQ(QFontInfo(window()->font()).family(), "Liberation Sans");
}

TEST_F(StoredForm, ListAndMemoSettings) {
    showTheHiddenMemos();
    EXPECT_EQ(list("ListBox1")->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list("ListBox2")->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list("ListBox3")->selectionMode(), QAbstractItemView::SingleSelection);
    // At 13 pixels a row, a list 171 high shows at most 13 whole rows, which take 169.
    EXPECT_EQ(list("ListBox1")->visualItemRect(list("ListBox1")->item(0)).height(), 13);
    auto* memo1 = widget<QPlainTextEdit>("Memo1");
    EXPECT_FALSE(memo1->isReadOnly());
    // Lines wrap at the memo's width, so nothing extends sideways and the horizontal bar can stay
    // off.
    EXPECT_EQ(memo1->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(widget<QPlainTextEdit>("Memo2")->isReadOnly());
    EXPECT_FALSE(widget<QPlainTextEdit>("Memo3")->isReadOnly());
    EXPECT_EQ(widget<QPlainTextEdit>("Memo3")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(StoredForm, AtStartNothingIsChosen) {
    // A ViewState made with its defaults describes the window at start; the training tests
    // describe a later state by changing single fields of one.
    EXPECT_EQ(viewState(), ViewState{});
    EXPECT_TRUE(list("ListBox1")->selectedItems().isEmpty());
    EXPECT_EQ(Form7->ListBox2->ItemIndex(), -1);
    EXPECT_EQ(SelectedRow, 0);
    EXPECT_EQ(RowStart, 0);
}

TEST_F(StoredForm, TabMovesAmongTheEnabledVisibleControlsInTheStoredOrder) {
    activateWindow();
    widget("ListBox1")->setFocus();
    std::vector<std::string> visited;
    // Each name is noted before Tab is pressed, so the first is the starting control. Four
    // controls take part, and the fifth name shows that the chain closes on itself. ListBox2 and
    // Button1 are left out as disabled, the memos as not yet shown.
    for (int i = 0; i < 5; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ListBox1", "Button2", "ListBox3", "Button3", "ListBox1"}));
    for (const char* name : {"Label1", "Label3", "Bevel1", "StatusBar1"})
        EXPECT_EQ(widget(name)->focusPolicy(), Qt::NoFocus) << name;
}

// A memo's widget, made late, takes the place of its turn: in the stacking order among the
// controls made before and after it, in the Tab chain at its stored position, with its text.
TEST_F(StoredForm, AHiddenMemoGetsItsWidgetOnlyWhenShownInItsStoredPlace) {
    // The search goes for the widget itself, so null means that it does not exist, not merely that
    // it is hidden.
    for (const char* name : {"Memo1", "Memo2", "Memo3"})
        EXPECT_EQ(window()->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(Form7->Memo2->Lines().Count(), 239);
    showTheHiddenMemos();
    // Qt keeps sibling widgets in their parent's child list in stacking order, the lowest first,
    // so an index here is a height. Each memo is checked between a control below it and one above
    // it.
    const QObjectList stacking = window()->children();
    const auto place = [&](const char* name) { return stacking.indexOf(widget(name)); };
    EXPECT_LT(place("Label5"), place("Memo1"));
    EXPECT_LT(place("Memo1"), place("ListBox3"));
    EXPECT_LT(place("StatusBar1"), place("Memo2"));
    EXPECT_LT(place("Memo2"), place("Button1"));
    EXPECT_LT(place("Button2"), place("Memo3"));
    EXPECT_LT(place("Memo3"), place("Button3"));
    // The text has 238 line breaks between 239 lines; a break added after the last line would make
    // 240 pieces.
    const QStringList principles = widget<QPlainTextEdit>("Memo2")->toPlainText().split('\n');
    ASSERT_EQ(principles.size(), 239);
    EXPECT_EQ(principles.front().toStdString(), text::splitLines(data::principlesText()).front());

    activateWindow();
    widget("ListBox1")->setFocus();
    std::vector<std::string> visited;
    // Seven stops and the return to the first. Memo1 and Memo3 can be edited, and a QPlainTextEdit
    // normally takes Tab as a character, so this also requires that Tab leaves them.
    for (int i = 0; i < 8; ++i) {
        visited.push_back(QApplication::focusWidget()->objectName().toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"ListBox1", "Memo2", "Button2", "Memo3", "ListBox3",
                                                 "Button3", "Memo1", "ListBox1"}));
}

TEST_F(StoredForm, HintsShowAlsoOnADisabledControl) {
    showTheHiddenMemos();
    const struct {
        const char* name;
        const char* hint;
    } cases[] = {
        {"ListBox1", "Выберите требуемый показатель"},
        {"ListBox2", "Выберите требуемый показатель"},
        {"Button1", "Нажмите для повторения выбора"},
        {"Button2", "Закрыть окно"},
        {"Button3", "Учебные задачи"},
        {"ListBox3", ""},
        {"Memo1", ""},
        {"Label3", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(widget(c.name)->toolTip().toStdString(), c.hint) << c.name;
    QWidget* disabledList = widget("ListBox2");
    ASSERT_FALSE(disabledList->isEnabled());
    const QPoint inside(20, 20);
    // The event is sent straight to the widget, so the test needs neither a real pointer nor the
    // usual hover delay. It carries the same point in the widget's coordinates and in the
    // screen's.
    QHelpEvent rest(QEvent::ToolTip, inside, disabledList->mapToGlobal(inside));
    QApplication::sendEvent(disabledList, &rest);
    EXPECT_EQ(QToolTip::text().toStdString(), "Выберите требуемый показатель");
    // The tip belongs to the whole application and would otherwise stay up after this test.
    QToolTip::hideText();
}

TEST_F(StoredForm, ControlsHaveAccessibleNamesAndTheirHintsAsDescriptions) {
    showTheHiddenMemos();
    const struct {
        const char* name;
        const char* accessibleName;
        const char* description;
    } cases[] = {
        {"ListBox1", "Что надо изменить?", "Выберите требуемый показатель"},
        {"ListBox2", "Что недопустимо ухудшается?", "Выберите требуемый показатель"},
        {"ListBox3", "Способы разрешения ТП", ""},
        {"Memo1", "Учебные задачи", ""},
        {"Button1", "Сброс", "Нажмите для повторения выбора"},
        {"Button2", "Выход", "Закрыть окно"},
        {"Button3", "УЗ", "Учебные задачи"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(widget(c.name)->accessibleName().toStdString(), c.accessibleName) << c.name;
        EXPECT_EQ(widget(c.name)->accessibleDescription().toStdString(), c.description) << c.name;
    }
}

} // namespace
