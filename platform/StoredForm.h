// The stored form: a window and its controls as data, from which TForm builds them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class ControlClass { Label, ListBox, Memo, Button, Bevel, StatusBar, Edit, ComboBox };

// The colours the stored form names; system colours follow the desktop's palette.
enum class TColor { Default, BtnFace, Window, WindowText, Black, Blue };

enum class TScrollStyle { None, Vertical };

// The sides of its form that a control keeps its distance to as a sizeable form is resized:
// anchored left and right, it grows with the form's width; right alone, it moves with it.
struct TAnchors {
    bool left = true, top = true, right = false, bottom = false;
    bool operator==(const TAnchors& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

struct FontSpec {
    int pixelHeight = 11; // at 96 pixels per inch
    TColor color = TColor::WindowText;
};

// One control's stored settings. Texts are UTF-8 here, as the source is; each goes through
// Windows-1251, the program's text, once, when the form builds the control.
struct ControlSpec {
    std::string name;
    ControlClass controlClass = ControlClass::Label;
    int left = 0, top = 0, width = 0, height = 0;
    std::string text; // caption, simple text of a status bar, text of an edit
    FontSpec font;
    TColor color = TColor::Default;
    bool enabled = true;
    bool visible = true;
    int tabOrder = -1; // -1: takes no focus
    std::string hint;
    std::string accessibleName;
    TAnchors anchors;
    // Items of a list box, lines of a memo: UTF-8, one per LF-terminated line.
    std::string_view lines;
    // list boxes
    bool multiSelect = false;
    int itemHeight = 13;
    // memos, whose lines always wrap at the memo's width
    bool readOnly = false;
    // a wrapped line's further lines start under its text: after its leading blanks and a list
    // mark ("— ", "1) ", "а) ", "12. ")
    bool hangingIndents = false;
    TScrollStyle scrollBars = TScrollStyle::None;
    // labels: the caption wraps at the stored width, within the stored height
    bool wordWrap = false;
    // edits: the grey text an empty field shows, and the most characters the user may type
    // (0: no bound of the form's own)
    std::string textHint;
    int maxLength = 0;
};

// A bar the user drags to share the width between two controls side by side: the one on its left
// and the one on its right, named, with the gap between them for the bar. Each keeps a least width.
struct SplitterSpec {
    std::string name;
    std::string left;
    std::string right;
};

struct FormSpec {
    std::string name;
    std::string caption;
    int left = 0, top = 0;
    int clientWidth = 0, clientHeight = 0;
    FontSpec font;
    int pixelsPerInch = 96;
    // The user may resize the window; the stored client size is its least.
    bool sizeable = false;
    // Esc closes the window (a further window; the main window keeps the stored keys).
    bool closeOnEscape = false;
    // Controls in the order they are created, which is also their stacking order.
    std::vector<ControlSpec> controls;
    std::vector<SplitterSpec> splitters;
};

// One row of a stored-form table: a control's class and bounds, then the settings that differ
// from the defaults, named.
struct ControlRow : ControlSpec {
    ControlRow(const char* controlName, ControlClass kind, int l, int t, int w, int h) {
        name = controlName;
        controlClass = kind;
        left = l, top = t, width = w, height = h;
    }
    ControlRow& caption(const char* utf8) { return text = utf8, *this; }
    ControlRow& fontOf(int pixels, TColor textColor) { return font = {pixels, textColor}, *this; }
    ControlRow& colour(TColor c) { return color = c, *this; }
    ControlRow& disabled() { return enabled = false, *this; }
    ControlRow& hidden() { return visible = false, *this; }
    ControlRow& tab(int order) { return tabOrder = order, *this; }
    ControlRow& hintText(const char* utf8) { return hint = utf8, *this; }
    ControlRow& heading(const char* utf8) { return accessibleName = utf8, *this; }
    ControlRow& extendedSelection() { return multiSelect = true, *this; }
    ControlRow& readOnlyText() { return readOnly = true, *this; }
    ControlRow& hangingIndent() { return hangingIndents = true, *this; }
    ControlRow& verticalScrollBar() { return scrollBars = TScrollStyle::Vertical, *this; }
    ControlRow& storedLines(std::string_view utf8) { return lines = utf8, *this; }
    ControlRow& wrapping() { return wordWrap = true, *this; }
    ControlRow& entryHeight(int pixels) { return itemHeight = pixels, *this; }
    ControlRow& placeholder(const char* utf8) { return textHint = utf8, *this; }
    ControlRow& longest(int characters) { return maxLength = characters, *this; }
    ControlRow& anchored(bool l, bool t, bool r, bool b) { return anchors = {l, t, r, b}, *this; }
    ControlRow& growsWide() { return anchored(true, true, true, false); }
    ControlRow& growsWideAndTall() { return anchored(true, true, true, true); }
    ControlRow& keepsToFoot() { return anchored(true, false, true, true); }
};

// Appends a control with its bounds, next in the tab order; the caller sets the rest.
inline ControlSpec& addControl(FormSpec& form, std::string name, ControlClass kind, int left, int top,
                               int width, int height) {
    ControlSpec control;
    control.name = std::move(name);
    control.controlClass = kind;
    control.left = left, control.top = top, control.width = width, control.height = height;
    control.tabOrder = static_cast<int>(form.controls.size());
    form.controls.push_back(control);
    return form.controls.back();
}
