/*
 * Runs the window's three testers: negation or implication of typed values, the truth table of a
 * chosen connective, and the tautology test of a listed formula. The constructor ties each control
 * to a handler, and from then on the user's events drive the code. The grids double as working
 * storage: inputs are written into cells as "0" and "1", read back with StrToBool, and the result
 * goes into the last column. The logic itself comes from the inherited functions and the
 * catalogue.
 */
#include "window/form1.h"

#include "platform/application.h"
#include "platform/conversions.h"
#include "platform/exceptions.h"

using logic::FormulaCatalogue;
using platform::BoolToStr;
using platform::LeftStr;
using platform::NarrowToByte;
using platform::ShowMessage;
using platform::StrToBool;
using platform::StrToInt;

// The order is fixed: the control pointers start as null and AttachHandlers dereferences them, so
// the layout and menu come first. FormCreate comes last because it relies on an attached handler
// to fill the first table.
TForm1::TForm1() {
    LoadLayout();
    LoadMenu();
    AttachHandlers();
    FormCreate(this);
}

// The lambdas capture this, so they must not be called once the form is gone.
void TForm1::AttachHandlers() {
    RadioGroup1->OnClick = [this](TObject* Sender) { RadioGroup1Click(Sender); };
    arg1->OnChange = [this](TObject* Sender) { arg1Change(Sender); };
    arg2->OnChange = [this](TObject* Sender) { arg2Change(Sender); };
    Testing->OnClick = [this](TObject* Sender) { TestingClick(Sender); };
    RadioGroup2->OnClick = [this](TObject* Sender) { RadioGroup2Click(Sender); };
    ListOfFormulaes->OnChange = [this](TObject* Sender) { ListOfFormulaesChange(Sender); };
    OnClose = [this](TObject* Sender) { FormClose(Sender); };
    Quit1->OnClick = [this](TObject* Sender) { Quit1Click(Sender); };
    Copy1->OnClick = [this](TObject* Sender) { Copy1Click(Sender); };
    OwnFormula1->OnClick = [this](TObject* Sender) { OwnFormula1Click(Sender); };
    Proof1->OnClick = [this](TObject* Sender) { Proof1Click(Sender); };
    Practice1->OnClick = [this](TObject* Sender) { Practice1Click(Sender); };
    Tree1->OnClick = [this](TObject* Sender) { Tree1Click(Sender); };
    Course1->OnClick = [this](TObject* Sender) { Course1Click(Sender); };
    About1->OnClick = [this](TObject* Sender) { About1Click(Sender); };
}

void TForm1::FormCreate(TObject*) {
    RadioGroup1->SetItemIndex(0);
    arg1->SetText("0");
    Funkcia->SetText("");
    // Hiding the second box and setting the caption after the group's index leaves the window set
    // for negation, even if choosing the index has already run RadioGroup1Click, which flips both.
    arg2->Hide();
    Testing->SetCaption("Test funcion Neg");

    StringGrid1->SetCells(0, 0, "A");
    StringGrid1->SetCells(1, 0, "B");
    StringGrid1->SetCells(2, 0, "A & B");
    // These cells must be filled before the connective is chosen below, since RadioGroup2Click
    // reads its inputs from them.
    const char* inputs[4][2] = {{"0", "0"}, {"0", "1"}, {"1", "0"}, {"1", "1"}};
    for (int row = 1; row <= 4; ++row) {
        StringGrid1->SetCells(0, row, inputs[row - 1][0]);
        StringGrid1->SetCells(1, row, inputs[row - 1][1]);
    }

    RadioGroup2->SetItemIndex(0);  // none was checked: RadioGroup2Click fills the table
}

void TForm1::RadioGroup1Click(TObject*) {
    // Flips the visibility instead of reading the chosen index, so it depends on running once per
    // change of choice and on starting hidden. TestingClick goes by the index, and the two have to
    // agree.
    arg2->SetVisible(!arg2->Visible());
    if (arg2->Visible()) {
        Testing->SetCaption("Test funcion Imp");
        arg1->SetText("0");
        arg2->SetText("0");
    } else {
        Testing->SetCaption("Test funcion Neg");
        arg1->SetText("0");
    }
}

void TForm1::arg1Change(TObject*) {
    // The shown result belongs to the old input, so it goes before anything else is decided.
    Funkcia->SetText("");
    // The box is empty for a moment while a digit is being replaced; that is accepted without a
    // message.
    if (arg1->Text().empty()) return;
    const int value = StrToInt(arg1->Text());
    if (value > 1 || value < 0) {
        arg1->SetText("0");
        ShowMessage("Arguement of the function Neg can be only 0 or 1!");
    }
}

// Unlike arg1Change this does not check the value; the text is first converted in TestingClick.
void TForm1::arg2Change(TObject*) { Funkcia->SetText(""); }

void TForm1::TestingClick(TObject*) {
    const bool a = StrToBool(arg1->Text());
    const bool b = StrToBool(arg2->Text());  // read even while hidden
    const bool result = RadioGroup1->ItemIndex() != 0 ? Imp(a, b) : Neg(a);
    Funkcia->SetText(BoolToStr(result));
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
            // Any index other than 0 and 1 is treated as equivalence.
            default:
                StringGrid1->SetCells(2, 0, "A ekv B");
                result = Eqv(A, B);
                break;
        }
        StringGrid1->SetCells(2, row, BoolToStr(result));
    }
}

void TForm1::ListOfFormulaesChange(TObject*) {
    bool tautology = true;
    bool p = false, q = false, r = false;

    // The same index picks the list entry and the catalogue entry, so both must keep the same
    // order.
    const int k = NarrowToByte(ListOfFormulaes->ItemIndex());  // no formula selected: range error
    const std::string name = LeftStr(ListOfFormulaes->Items()[k], 2);

    StringGrid2->SetCells(0, 0, "p");
    StringGrid2->SetCells(1, 0, "q");
    StringGrid2->SetCells(2, 0, "r");

    // The inputs count the assignments in base two, p the most significant digit.
    const int variables = FormulaCatalogue[k].variables;
    StringGrid2->SetColCount(variables + 1);
    // One row for each assignment plus the heading: two variables give 5 rows, three give 9.
    StringGrid2->SetRowCount((1 << variables) + 1);
    // With three variables, row 6 stands for 5, binary 101. The shifts by 2, 1 and 0 give p = 1, q
    // = 0 and r = 1.
    for (int col = 0; col < variables; ++col)
        for (int row = 1; row < StringGrid2->RowCount(); ++row)
            StringGrid2->SetCells(col, row, (((row - 1) >> (variables - 1 - col)) & 1) ? "1" : "0");
    if (variables < 3) StringGrid2->ClearColumn(variables);  // the three-variable result column is all rewritten
    // Replaces the letter written above when there are fewer than three variables: with two, the
    // name takes the place of "r".
    StringGrid2->SetCells(variables, 0, name);

    const int n = StringGrid2->RowCount() - 1;
    for (int row = 1; row <= n; ++row) {
        p = StrToBool(StringGrid2->Cells(0, row));
        // At least 5 rows means there is a q, and at least 9 that there is an r. A variable the
        // formula lacks stays false.
        if (StringGrid2->RowCount() >= 5) q = StrToBool(StringGrid2->Cells(1, row));
        if (StringGrid2->RowCount() >= 9) r = StrToBool(StringGrid2->Cells(2, row));
        StringGrid2->SetCells(variables, row, BoolToStr(FormulaCatalogue[k].value(p, q, r)));
        // One false row settles the answer, but the loop goes on because the remaining rows still
        // have to be filled.
        if (!StrToBool(StringGrid2->Cells(StringGrid2->ColCount() - 1, row))) tautology = false;
    }

    Label3->Show();
    Label3->SetCaption(tautology ? "Formulae is a tautology" : "Formulae is not a tautology");
}
