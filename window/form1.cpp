#include "window/form1.h"

#include "platform/conversions.h"

using platform::BoolToStr;
using platform::StrToBool;

TForm1::TForm1() {
    LoadLayout();
    AttachHandlers();
    FormCreate(this);
}

void TForm1::AttachHandlers() {
    RadioGroup2->OnClick = [this](TObject* Sender) { RadioGroup2Click(Sender); };
}

void TForm1::FormCreate(TObject*) {
    RadioGroup1->SetItemIndex(0);
    arg1->SetText("0");
    Funkcia->SetText("");
    arg2->Hide();
    Testing->SetCaption("Test funcion Neg");

    StringGrid1->SetCells(0, 0, "A");
    StringGrid1->SetCells(1, 0, "B");
    StringGrid1->SetCells(2, 0, "A & B");
    const char* inputs[4][2] = {{"0", "0"}, {"0", "1"}, {"1", "0"}, {"1", "1"}};
    for (int row = 1; row <= 4; ++row) {
        StringGrid1->SetCells(0, row, inputs[row - 1][0]);
        StringGrid1->SetCells(1, row, inputs[row - 1][1]);
    }

    RadioGroup2->SetItemIndex(0);  // none was checked: RadioGroup2Click fills the table
}

void TForm1::RadioGroup2Click(TObject*) {
    StringGrid1->ClearColumn(2);
    const int connective = RadioGroup2->ItemIndex();
    for (int row = 1; row <= 4; ++row) {
        const bool A = StrToBool(StringGrid1->Cells(0, row));
        const bool B = StrToBool(StringGrid1->Cells(1, row));
        bool result;
        switch (connective) {
            case 0:
                StringGrid1->SetCells(2, 0, "A & B");
                result = Con(A, B);
                break;
            case 1:
                StringGrid1->SetCells(2, 0, "A V B");
                result = Dis(A, B);
                break;
            default:
                StringGrid1->SetCells(2, 0, "A ekv B");
                result = Eqv(A, B);
                break;
        }
        StringGrid1->SetCells(2, row, BoolToStr(result));
    }
}
