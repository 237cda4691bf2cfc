// The stored form: a window and its controls as data, from which TForm builds them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class ControlClass { Label, ListBox, Memo, Button, Bevel, StatusBar };

// The colours the stored form names; system colours follow the desktop's palette.
enum class TColor { Default, BtnFace, Window, WindowText, Black, Blue };

enum class TScrollStyle { None, Vertical };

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
    std::string text; // caption, simple text of a status bar
    FontSpec font;
    TColor color = TColor::Default;
    bool enabled = true;
    bool visible = true;
    int tabOrder = -1; // -1: takes no focus
    std::string hint;
    std::string accessibleName;
    // Items of a list box, lines of a memo: UTF-8, one per LF-terminated line.
    std::string_view lines;
    // list boxes
    bool multiSelect = false;
    int itemHeight = 13;
    // memos, whose lines always wrap at the memo's width
    bool readOnly = false;
    TScrollStyle scrollBars = TScrollStyle::None;
};

struct FormSpec {
    std::string name;
    std::string caption;
    int left = 0, top = 0;
    int clientWidth = 0, clientHeight = 0;
    FontSpec font;
    int pixelsPerInch = 96;
    // Controls in the order they are created, which is also their stacking order.
    std::vector<ControlSpec> controls;
};
