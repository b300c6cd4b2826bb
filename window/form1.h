#pragma once

#include "logic/formulas.h"
#include "logic/truth_functions.h"
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/label.h"
#include "platform/menu.h"
#include "platform/panel.h"
#include "platform/radio_group.h"
#include "platform/string_grid.h"

using platform::TButton;
using platform::TComboBox;
using platform::TEdit;
using platform::TLabel;
using platform::TMainMenu;
using platform::TMenuItem;
using platform::TObject;
using platform::TPanel;
using platform::TRadioGroup;
using platform::TStringGrid;

// The one window: a tester for negation and implication, the truth table of a connective,
// and the tautology tester of the eight formulas. The connectives and the formulas are its
// own operations, inherited from the logic core. Its menu opens the window for the user's
// own formula and copies the grids.
class QWidget;

class TForm1 : public platform::TForm, private logic::TruthFunctions, private logic::Formulas {
public:
    // Builds the window from its layout, attaches the handlers, then runs FormCreate.
    TForm1();

    TPanel* Panel1 = nullptr;
    TEdit* arg1 = nullptr;
    TEdit* arg2 = nullptr;
    TButton* Testing = nullptr;
    TEdit* Funkcia = nullptr;
    TLabel* Label1 = nullptr;
    TRadioGroup* RadioGroup1 = nullptr;
    TPanel* Panel2 = nullptr;
    TLabel* Label2 = nullptr;
    TStringGrid* StringGrid1 = nullptr;
    TRadioGroup* RadioGroup2 = nullptr;
    TPanel* Panel3 = nullptr;
    TComboBox* ListOfFormulaes = nullptr;
    TStringGrid* StringGrid2 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;

    TMainMenu* MainMenu1 = nullptr;
    TMenuItem* File1 = nullptr;
    TMenuItem* Quit1 = nullptr;
    TMenuItem* Edit1 = nullptr;
    TMenuItem* Copy1 = nullptr;
    TMenuItem* Formula1 = nullptr;
    TMenuItem* OwnFormula1 = nullptr;
    TMenuItem* Proof1 = nullptr;
    TMenuItem* Practice1 = nullptr;
    TMenuItem* Tree1 = nullptr;
    TMenuItem* Course1 = nullptr;
    TMenuItem* Help1 = nullptr;
    TMenuItem* About1 = nullptr;

    // The window for the user's own formula, once opened; it closes with this one.
    QWidget* OwnFormulaWindow = nullptr;

    void FormCreate(TObject* Sender);
    void RadioGroup1Click(TObject* Sender);
    void arg1Change(TObject* Sender);
    void arg2Change(TObject* Sender);
    void TestingClick(TObject* Sender);
    void RadioGroup2Click(TObject* Sender);
    void ListOfFormulaesChange(TObject* Sender);
    void FormClose(TObject* Sender);
    void Quit1Click(TObject* Sender);
    void Copy1Click(TObject* Sender);
    void OwnFormula1Click(TObject* Sender);
    void Proof1Click(TObject* Sender);
    void Practice1Click(TObject* Sender);
    void Tree1Click(TObject* Sender);
    void Course1Click(TObject* Sender);
    void About1Click(TObject* Sender);

private:
    void LoadLayout();
    void LoadMenu();
    void AttachHandlers();
};
