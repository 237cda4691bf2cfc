// Unit7: the main window's click handlers, which carry out a consultation step by step.
#include "ui/Unit7.h"

#include "text/Cp1251.h"

TForm7* Form7 = nullptr;

std::int32_t SelectedRow = 0;
std::int32_t RowStart = 0;
std::int32_t SelectedColumn = 0;
data::CellDigitArray CellDigits;
data::CellNumberArray CellNumbers = {};
std::string NumberCaption;

namespace {

const std::string kRowIndicator = cp1251::fromUtf8("Выбрано    N°");
const std::string kColumnIndicator = cp1251::fromUtf8("->    N°");
// Both begin with the Cyrillic Es; the stored caption begins with a Latin C.
const std::string kCellCaption = cp1251::fromUtf8("Способы разрешения ТП     ");
const std::string kResetCaption = cp1251::fromUtf8("Способы разрешения ТП");
const char* const kTrainingFile = "tpz.txt";
constexpr int kParameterCount = 39;

} // namespace

TForm7::TForm7()
    : TForm(storedFormTForm7()),
      Label1(FindControl<TLabel>("Label1")),
      Label2(FindControl<TLabel>("Label2")),
      ListBox1(FindControl<TListBox>("ListBox1")),
      ListBox2(FindControl<TListBox>("ListBox2")),
      Label3(FindControl<TLabel>("Label3")),
      StatusBar1(FindControl<TStatusBar>("StatusBar1")),
      Memo2(FindControl<TMemo>("Memo2")),
      Button1(FindControl<TButton>("Button1")),
      Button2(FindControl<TButton>("Button2")),
      Memo3(FindControl<TMemo>("Memo3")),
      ListBox3(FindControl<TListBox>("ListBox3")),
      Label4(FindControl<TLabel>("Label4")),
      Label5(FindControl<TLabel>("Label5")),
      Bevel2(FindControl<TBevel>("Bevel2")),
      Bevel3(FindControl<TBevel>("Bevel3")),
      Bevel4(FindControl<TBevel>("Bevel4")),
      Bevel1(FindControl<TBevel>("Bevel1")),
      Button3(FindControl<TButton>("Button3")),
      Memo1(FindControl<TMemo>("Memo1")) {
    ListBox1->OnClick = [this](TObject* sender) { ListBox1Click(sender); };
    ListBox2->OnClick = [this](TObject* sender) { ListBox2Click(sender); };
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    Button2->OnClick = [this](TObject* sender) { Button2Click(sender); };
    Button3->OnClick = [this](TObject* sender) { Button3Click(sender); };
}

// The improving parameter: lock the choice and offer the worsening parameters of its row.
void TForm7::ListBox1Click(TObject*) {
    ListBox1->SetEnabled(false);
    ListBox2->Items().Clear();
    ListBox2->SetItemIndex(0);
    ListBox2->SetEnabled(true);
    SelectedRow = ListBox1->ItemIndex();
    const std::string rowText = std::to_string(SelectedRow + 1);
    const int rowHeader = data::findRowHeader(Memo3->Lines(), rowText);
    if (rowHeader < 0) {
        // A blank filler row at the end of the list has no matrix row: ignore the choice
        // and let the user choose a parameter at once.
        ListBox2->SetEnabled(false);
        Label4->SetVisible(false);
        ListBox1->SetEnabled(true);
        return;
    }
    RowStart = rowHeader;
    {
        const TListBoxUpdate batch(ListBox2->Items());
        for (int column = 1; column <= kParameterCount; ++column)
            if (!data::isEmptyCell(Memo3->Lines()[RowStart + column]))
                ListBox2->Items().Add(ListBox1->Items()[column - 1]);
    }
    ++SelectedRow;
    NumberCaption = std::to_string(SelectedRow);
    Label4->SetVisible(true);
    Label4->SetCaption(kRowIndicator + NumberCaption);
}

// The worsening parameter: list the principles that the cell recommends, in its order.
void TForm7::ListBox2Click(TObject*) {
    if (ListBox2->ItemIndex() < 0)
        return;
    CellDigits.fill(std::string());
    CellNumbers.fill(0);
    Button1->SetEnabled(true);
    ListBox2->SetEnabled(false);
    ListBox3->SetEnabled(true);
    Label3->SetEnabled(true);
    SelectedColumn = data::parameterNumber(ListBox2->Items()[ListBox2->ItemIndex()]);
    const std::string cell = Memo3->Lines()[RowStart + SelectedColumn];
    const int principleCount = data::splitCell(cell, CellDigits, CellNumbers);
    NumberCaption = std::to_string(SelectedColumn);
    Label5->SetVisible(true);
    Label5->SetCaption(kColumnIndicator + NumberCaption);
    Label3->SetCaption(kCellCaption + cell);
    ListBox3->Items().Clear();
    const TListBoxUpdate batch(ListBox3->Items());
    int outputPosition = 0;
    data::walkPrinciples(Memo2->Lines(), CellNumbers.data(), principleCount,
                         [&](const std::string& line) { ListBox3->Items().Put(outputPosition++, line); });
}

// "Сброс": back to the start of a consultation.
void TForm7::Button1Click(TObject*) {
    Memo1->Clear();
    Memo1->SetVisible(false);
    // Only entry 0 loses its mark; an entry chosen earlier keeps it.
    ListBox1->SetSelected(0, false);
    ListBox1->SetEnabled(true);
    ListBox2->Items().Clear();
    ListBox3->Items().Clear();
    ListBox3->SetEnabled(false);
    ListBox3->SetVisible(true);
    Label4->SetVisible(false);
    Label5->SetVisible(false);
    Button1->SetEnabled(false);
    ListBox2->SetItemIndex(0);
    ListBox3->SetItemIndex(0);
    Label3->SetCaption(kResetCaption);
}

// "Выход": leave the training problems, or close the window.
void TForm7::Button2Click(TObject*) {
    if (!Memo1->Visible()) {
        Form7->Close();
        return;
    }
    if (ListBox3->Items().Count() == 0) {
        ListBox1->SetEnabled(true);
        ListBox2->SetEnabled(true);
    }
    Memo1->SetVisible(false);
    ListBox3->SetVisible(true);
}

// "УЗ": lay the training problems over the result area, read afresh from the file.
void TForm7::Button3Click(TObject*) {
    Memo1->SetVisible(true);
    ListBox1->SetEnabled(false);
    ListBox2->SetEnabled(false);
    ListBox3->SetVisible(false);
    Memo1->Lines().LoadFromFile(kTrainingFile);
}
