// The stored form TFORM7: the main window and its 19 controls, as data.
#include "data/Texts.h"
#include "ui/Unit7.h"

namespace {

using Row = ControlRow;

using C = ControlClass;

// Shared by both parameter lists, ListBox1 and ListBox2.
const char* const kParameterHint = "Выберите требуемый показатель";

// Describes the window as it stands before the first click. ListBox2 and Button1 start disabled
// and are enabled by ListBox1Click and ListBox2Click; Label4 and Label5 stay hidden until those
// handlers give them a number. Each name must match the string TForm7's constructor passes to
// FindControl. Memo1 and ListBox3 share one rectangle, and the handlers show one while hiding the
// other. The hidden Memo2 and Memo3 are data stores: the handlers read the principles and the
// matrix from their lines, so their text must keep the layout the readers expect.
FormSpec buildMainWindowForm() {
    FormSpec form;
    form.name = "Form7";
    form.caption = "TARVOSK  |||||  Разрешение технических противоречий  |||||";
    form.left = 218, form.top = 174;
    // The rows below are left, top, width and height within this area. StatusBar1 fills its foot
    // exactly: 433 + 19 = 452, at the full width of 632. A change of size here needs the rows
    // changed too.
    form.clientWidth = 632, form.clientHeight = 452;
    form.font = {11, TColor::WindowText};
    form.pixelsPerInch = 96;
    // In the order of creation, which is the stacking order too.
    form.controls = {
        Row("Bevel1", C::Bevel, 0, 200, 281, 21),
        Row("Bevel4", C::Bevel, 0, 0, 281, 21),
        Row("Bevel3", C::Bevel, 285, 0, 346, 21),
        Row("Bevel2", C::Bevel, 0, 400, 281, 31),
        Row("Label1", C::Label, 79, 4, 104, 13).caption("Что надо изменить?"),
        Row("Label2", C::Label, 59, 204, 155, 13).caption("Что недопустимо ухудшается?"),
        // The stored caption begins with a Latin C.
        Row("Label3", C::Label, 338, 2, 162, 16).caption("Cпособы разрешения ТП").fontOf(13, TColor::Black),
        Row("Label4", C::Label, 50, 407, 3, 16).fontOf(13, TColor::Blue).hidden(),
        Row("Label5", C::Label, 167, 407, 3, 16).fontOf(13, TColor::Blue).hidden(),
        Row("Memo1", C::Memo, 285, 25, 346, 371)
            .colour(TColor::BtnFace)
            .verticalScrollBar()
            .hidden()
            .tab(9)
            .heading("Учебные задачи"),
        Row("ListBox3", C::ListBox, 285, 25, 346, 371)
            .colour(TColor::BtnFace)
            .tab(6)
            .heading("Способы разрешения ТП"),
        Row("ListBox1", C::ListBox, 0, 25, 281, 171)
            .colour(TColor::BtnFace)
            .extendedSelection()
            .tab(0)
            .hintText(kParameterHint)
            .heading("Что надо изменить?")
            .storedLines(data::parameterListText()),
        Row("ListBox2", C::ListBox, 0, 225, 281, 171)
            .colour(TColor::BtnFace)
            .disabled()
            .tab(1)
            .hintText(kParameterHint)
            .heading("Что недопустимо ухудшается?"),
        Row("StatusBar1", C::StatusBar, 0, 433, 632, 19)
            .caption("                                   "
                     "Выбирайте наиболее соответствующие смыслу задачи показатели")
            .colour(TColor::BtnFace),
        Row("Memo2", C::Memo, 285, 25, 346, 186)
            .colour(TColor::Window)
            .readOnlyText()
            .hidden()
            .tab(2)
            .storedLines(data::principlesText()),
        Row("Button1", C::Button, 510, 405, 50, 20)
            .caption("Сброс")
            .disabled()
            .tab(3)
            .hintText("Нажмите для повторения выбора"),
        Row("Button2", C::Button, 572, 405, 50, 20).caption("Выход").tab(4).hintText("Закрыть окно"),
        Row("Memo3", C::Memo, 288, 223, 143, 168)
            .colour(TColor::Window)
            .hidden()
            .tab(5)
            .storedLines(data::matrixText()),
        Row("Button3", C::Button, 450, 405, 50, 20).caption("УЗ").tab(7).hintText("Учебные задачи"),
    };
    return form;
}

} // namespace

// The form is built on the first call and kept until the program ends, so later calls return the
// same object and the reference stays valid. TForm7's constructor passes it to its base class,
// before any control pointer is looked up.
const FormSpec& storedFormTForm7() {
    static const FormSpec stored = buildMainWindowForm();
    return stored;
}
