// The text fields' editing menu: item for item what Qt's own menu offers in each state of the
// field (texts, keys, names, which items are enabled), with "Вставить" off when the clipboard's
// owner does not answer; and its items act on the field.
#include "platform/qt/EditMenu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextBrowser>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// An editor that takes nothing from the clipboard, whatever it holds.
class RefusingEditor : public QPlainTextEdit {
protected:
    // The editor asks this before it turns its paste item on, so here the item stays off although
    // the clipboard holds text.
    bool canInsertFromMimeData(const QMimeData*) const override { return false; }
};

// What the test compares of one menu entry. Both strings are UTF-8, and a separator has "-" for
// its text.
struct Item {
    std::string text;
    std::string name;
    bool enabled;
    // An empty name matches any other, so this equality is not transitive: an unnamed item equals
    // two items that differ from each other by name alone.
    bool operator==(const Item& other) const {
        // Qt 6.4 leaves a line edit's items unnamed; later versions name them as the text editors'.
        return text == other.text && (name == other.name || name.empty() || other.name.empty()) &&
               enabled == other.enabled;
    }
};

// Lets a failed comparison print its items readably, as "text" name on or off.
std::ostream& operator<<(std::ostream& out, const Item& item) {
    return out << '"' << item.text << "\" " << item.name << (item.enabled ? " on" : " off");
}

// No menu gives an empty list, so two calls that both return null compare as equal. The text is
// taken as it stands, with its ampersand and any key written after a tab, which is how the keys
// come to be compared too.
std::vector<Item> itemsOf(const QMenu* menu) {
    std::vector<Item> items;
    if (!menu)
        return items;
    for (const QAction* action : menu->actions())
        items.push_back({action->isSeparator() ? "-" : action->text().toStdString(),
                         action->objectName().toStdString(), action->isEnabled()});
    return items;
}

// Works on its own copy and finds the item by name. A list without such an item, or with paste
// already off, comes back unchanged, so every state of a field can go through it.
std::vector<Item> withPasteOff(std::vector<Item> items) {
    for (Item& item : items)
        if (item.name == "edit-paste")
            item.enabled = false;
    return items;
}

// Qt's own menu of the field, as it opens at the point.
QMenu* qtMenu(QWidget* field, QPoint at) {
    // A line edit's menu takes no point. The caller owns the menu returned; it can be null, as Qt
    // offers none for a field with neither text interaction nor a link at the point.
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->createStandardContextMenu();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->createStandardContextMenu(at);
    // The cast holds because the remaining fields made here are QTextEdit or QTextBrowser, which
    // derives from it.
    return static_cast<QTextEdit*>(field)->createStandardContextMenu(at);
}

// One row of the table: how to make a field and what the clipboard holds meanwhile. The field
// comes from a function, so each test gets a fresh widget and none is made while the table is
// being listed.
struct FieldState {
    std::string name;
    std::function<QWidget*()> make;
    // An empty string is a different state from nullptr: it puts an empty text on the clipboard
    // instead of clearing it.
    const char* clipboard; // nullptr: holds nothing
    QPoint at;
};

void PrintTo(const FieldState& state, std::ostream* out) {
    *out << state.name;
}

// The selection is a start and a count of characters: 2 and 3 in "текст поля" select "кст". A
// count of 0 leaves the cursor at the end, where setText puts it. setText also clears the undo
// history, so such a line has nothing to undo.
QLineEdit* line(const char* text, int selectFrom, int selected, bool readOnly = false,
                QLineEdit::EchoMode echo = QLineEdit::Normal) {
    auto* field = new QLineEdit;
    field->setText(QString::fromUtf8(text));
    if (selected)
        field->setSelection(selectFrom, selected);
    field->setReadOnly(readOnly);
    field->setEchoMode(echo);
    return field;
}

// A template because QPlainTextEdit and QTextEdit share these calls but no base class that
// declares them.
template <class Editor = QPlainTextEdit>
QWidget* plain(const char* text, bool select, bool readOnly = false) {
    auto* field = new Editor;
    field->setPlainText(QString::fromUtf8(text));
    if (select)
        field->selectAll();
    field->setReadOnly(readOnly);
    return field;
}

// Unlike setText, insert is an edit that can be undone, so this gives a field whose undo item is
// on.
QWidget* typedInto(QLineEdit* field) {
    field->insert(QStringLiteral("набрано"));
    return field;
}

// A browser is read-only from the start, so false makes it editable. At 300 by 100 the table's two
// points both fall inside it: {10, 8} on the link, {250, 80} well away from the short text.
QWidget* linked(bool readOnly) {
    auto* field = new QTextBrowser;
    field->setHtml(QStringLiteral("<a href=\"https://example.org/\">ссылка</a> и текст"));
    field->setReadOnly(readOnly);
    field->resize(300, 100);
    field->show(); // laid out, so that the link has a place
    return field;
}

class EditMenu : public ::testing::TestWithParam<FieldState> {
protected:
    // The clipboard is set on both paths, so nothing left by an earlier test reaches this one.
    void SetUp() override {
        if (GetParam().clipboard)
            QGuiApplication::clipboard()->setText(QString::fromUtf8(GetParam().clipboard));
        else
            QGuiApplication::clipboard()->clear();
        field.reset(GetParam().make());
    }
    std::unique_ptr<QWidget> field;
};

// Four menus of one field: Qt's own, two with the clipboard's answer given as true or false, and
// one where createEditMenu finds it out. They are children of the field and must go before it; as
// locals they do, since the fixture deletes the field later.
TEST_P(EditMenu, OffersWhatQtsMenuOffersAndNoPasteWhenTheClipboardDoesNotAnswer) {
    const std::unique_ptr<QMenu> qts(qtMenu(field.get(), GetParam().at));
    const std::unique_ptr<QMenu> answered(createEditMenu(field.get(), GetParam().at, true));
    const std::unique_ptr<QMenu> silent(createEditMenu(field.get(), GetParam().at, false));
    const std::unique_ptr<QMenu> asked(createEditMenu(field.get(), GetParam().at));
    EXPECT_EQ(itemsOf(answered.get()), itemsOf(qts.get()));
    EXPECT_EQ(itemsOf(asked.get()), itemsOf(qts.get())) << "off X11 the clipboard always answers";
    // Compared with the answered menu and not with Qt's, because withPasteOff needs names and Qt's
    // line edit menu may have none.
    EXPECT_EQ(itemsOf(silent.get()), withPasteOff(itemsOf(answered.get())));
    // Without a menu from Qt the lists above were empty, and there is no name or parent to
    // compare.
    if (qts) {
        EXPECT_EQ(answered->objectName(), qts->objectName());
        EXPECT_EQ(answered->parent(), field.get());
    }
}

// The last argument turns each row's name into the test's name, so names must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    EachStateOfAField, EditMenu,
    ::testing::Values(
        FieldState{"empty_line", [] { return line("", 0, 0); }, "вставка", {}},
        FieldState{"line_with_part_selected", [] { return line("текст поля", 2, 3); }, "вставка", {}},
        FieldState{"line_all_selected_empty_clipboard", [] { return line("текст", 0, 5); }, nullptr, {}},
        FieldState{"line_after_typing", [] { return typedInto(line("", 0, 0)); }, "", {}},
        FieldState{"read_only_line", [] { return line("текст", 1, 2, true); }, "вставка", {}},
        FieldState{
            "password_line", [] { return line("секрет", 0, 3, false, QLineEdit::Password); }, "вставка", {}},
        FieldState{"empty_memo", [] { return plain("", false); }, "вставка", {}},
        FieldState{"memo_selected", [] { return plain("строка\nдругая", true); }, "вставка", {5, 5}},
        FieldState{"memo_empty_clipboard", [] { return plain("строка", false); }, nullptr, {}},
        FieldState{"read_only_memo", [] { return plain("строка", true, true); }, "вставка", {}},
        FieldState{"memo_refusing_the_clipboard",
                   [] { return plain<RefusingEditor>("строка", true); },
                   "вставка",
                   {}},
        FieldState{"rich_text", [] { return plain<QTextEdit>("строка", true); }, "вставка", {}},
        FieldState{"link_under_the_point", [] { return linked(true); }, "вставка", {10, 8}},
        FieldState{"editable_browser_away_from_the_link", [] { return linked(false); }, "вставка", {250, 80}},
        FieldState{"text_not_selectable",
                   [] {
                       auto* field = plain("строка", false, true);
                       // Must come after setReadOnly, which plain() has already called: that call
                       // sets the interaction flags itself and would bring selection back.
                       static_cast<QPlainTextEdit*>(field)->setTextInteractionFlags(Qt::NoTextInteraction);
                       return field;
                   },
                   "вставка",
                   {}}),
    [](const ::testing::TestParamInfo<FieldState>& info) { return info.param.name; });

// A missing item fails the test but still returns an action, one tied to no field, so the caller's
// trigger() does not go through a null pointer.
QAction* item(QMenu& menu, const char* name) {
    for (QAction* action : menu.actions())
        if (action->objectName() == QLatin1String(name))
            return action;
    ADD_FAILURE() << "no item " << name;
    static QAction none;
    return &none;
}

TEST(EditMenuItems, ActOnTheirField) {
    QGuiApplication::clipboard()->setText(QStringLiteral("вставка"));
    QLineEdit field(QStringLiteral("первое второе"));
    // Seven characters are "первое" and the blank after it, so deleting them leaves "второе" with
    // the cursor at its start.
    field.setSelection(0, 7);
    std::unique_ptr<QMenu> menu(createEditMenu(&field, QPoint(), true));
    item(*menu, "edit-delete")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("второе"));
    // Each step builds its menu anew, so that the enabled items match the field after the edit
    // just made.
    menu.reset(createEditMenu(&field, QPoint(), true));
    item(*menu, "edit-paste")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("вставкавторое"));
    menu.reset(createEditMenu(&field, QPoint(), true));
    // Takes back the paste alone; the deletion before it stays.
    item(*menu, "edit-undo")->trigger();
    EXPECT_EQ(field.text(), QStringLiteral("второе"));

    QPlainTextEdit memo(QStringLiteral("строка\nдругая"));
    QTextCursor cursor = memo.textCursor();
    // "строка" fills positions 0 to 5 and the line break is 6, so 7 starts the second line. The
    // break is not selected and survives the deletion.
    cursor.setPosition(7, QTextCursor::MoveAnchor);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    memo.setTextCursor(cursor);
    menu.reset(createEditMenu(&memo, QPoint(), true));
    item(*menu, "edit-delete")->trigger();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("строка\n"));
    menu.reset(createEditMenu(&memo, QPoint(), true));
    item(*menu, "edit-paste")->trigger();
    EXPECT_EQ(memo.toPlainText(), QStringLiteral("строка\nвставка"));
    menu.reset(createEditMenu(&memo, QPoint(), true));
    item(*menu, "select-all")->trigger();
    // selectedText() gives a paragraph separator where toPlainText() gives a line feed.
    EXPECT_EQ(memo.textCursor().selectedText(),
              QStringLiteral("строка") + QChar::ParagraphSeparator + QStringLiteral("вставка"));

    // Declared after the menu, so it would be destroyed first and delete the menu as its child
    // while the pointer still owned it. That is why the menu is reset at the end.
    std::unique_ptr<QWidget> browser(linked(true));
    menu.reset(createEditMenu(browser.get(), QPoint(10, 8), true));
    item(*menu, "link-copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("https://example.org/"));
    menu.reset(); // before its field
}

TEST(EditMenuItems, ComeOnlyForTextFields) {
    QWidget plainWidget;
    EXPECT_EQ(createEditMenu(&plainWidget, QPoint(), true), nullptr);
    EXPECT_EQ(textFieldOf(&plainWidget), nullptr);
    QPlainTextEdit memo;
    // Mouse events of a text editor arrive at its viewport, so the viewport must lead to the
    // editor too.
    EXPECT_EQ(textFieldOf(memo.viewport()), &memo);
    EXPECT_EQ(textFieldOf(&memo), &memo);
    QLineEdit field;
    EXPECT_EQ(textFieldOf(&field), &field);
}

} // namespace
