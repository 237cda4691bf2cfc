// Unit7: the TARVOSK main window, TForm7, and the values its click handlers hand on.
//
// How a consultation flows:
//   ListBox1 (improving parameter) -> ListBox1Click: finds the row block in Memo3's matrix
//     text, fills ListBox2 with the parameters whose cell in that row is not empty;
//   ListBox2 (worsening parameter) -> ListBox2Click: splits the cell into principle numbers
//     and copies those principles' lines from Memo2's principles text into ListBox3;
//   "Сброс" (Button1Click) starts over; "УЗ" (Button3Click) lays the training problems of
//     tpz.txt over the result area in Memo1; "Выход" (Button2Click) takes them away or
//     closes the window.
// The data sets stay as text lines in the hidden memos and ListBox1; the readers in data/
// parse them on every use. Values pass between handlers through the unit-level variables
// below, never through fields of the window.
#pragma once

#include "data/Readers.h"
#include "platform/Forms.h"

#include <cstdint>
#include <string>

class TForm7 : public TForm {
public:
    TForm7();

    // The controls, in the order of the window's published fields.
    TLabel* Label1;
    TLabel* Label2;
    TListBox* ListBox1;
    TListBox* ListBox2;
    TLabel* Label3;
    TStatusBar* StatusBar1;
    TMemo* Memo2;
    TButton* Button1;
    TButton* Button2;
    TMemo* Memo3;
    TListBox* ListBox3;
    TLabel* Label4;
    TLabel* Label5;
    TBevel* Bevel2;
    TBevel* Bevel3;
    TBevel* Bevel4;
    TBevel* Bevel1;
    TButton* Button3;
    TMemo* Memo1;

    void ListBox1Click(TObject* Sender);
    void ListBox2Click(TObject* Sender);
    void Button1Click(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
};

// The stored form TFORM7: the window, its 19 controls and the three data sets.
const FormSpec& storedFormTForm7();

extern TForm7* Form7;

// Unit-level variables, zero and empty at program start; Reset leaves them alone.
extern std::int32_t SelectedRow;          // item index of the chosen ListBox1 entry, then the row number
extern std::int32_t RowStart;             // index in Memo3's lines of the chosen row's header line
extern std::int32_t SelectedColumn;       // number of the chosen worsening parameter
extern data::CellDigitArray CellDigits;   // characters of each number of the chosen cell
extern data::CellNumberArray CellNumbers; // the numbers of the chosen cell
extern std::string NumberCaption;         // decimal text of the last row or column number shown
