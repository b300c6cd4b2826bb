// The window's layout as data: every control with its parent, place, size and settings,
// in the order the window makes them.
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "window/form1.h"

namespace {

using platform::TControl;
using platform::TFont;

// The window's own font, set by LoadLayout. An entry whose font is null, as the three panels have,
// gets no font of its own.
const TFont WindowFont{"MS Sans Serif", -11, false, 0x000000};
const TFont ControlFont{"Georgia", -12, true, 0x000080};
const TFont FormulaFont{"Courier New", -16, true, 0x000080};

using Field = std::variant<TPanel* TForm1::*, TLabel* TForm1::*, TEdit* TForm1::*, TButton* TForm1::*,
                           TRadioGroup* TForm1::*, TStringGrid* TForm1::*, TComboBox* TForm1::*>;

// One control of the window. The table fills these with designated initializers, which C++ accepts
// only in the order of declaration, so a member added or moved here must keep that order in the
// entries too.
struct LayoutEntry {
    // The alternative held here decides which class LoadLayout creates, and where its pointer is
    // stored. A control of a new class needs an alternative in Field first, and a branch in
    // Configure if it has settings of its own.
    Field field;
    const char* name;
    // Read through the form when the entry is reached, so a panel must stand in the table before
    // the controls it holds.
    TPanel* TForm1::* parent;  // nullptr: the window itself
    int left, top, width, height;
    // Counted afresh within each parent: Panel1, Panel2 and Panel3 have 0, 1 and 2, while the
    // controls inside Panel1 run from 0 to 4. Labels leave it at 0.
    int tabOrder = 0;
    // Configure passes it on for labels, edits, buttons and combo boxes, and ignores it for the
    // other classes.
    std::string text{};  // a caption or a text
    std::vector<std::string> items{};
    // Applied to radio groups alone. RadioGroup1 gives 0 and so starts on "Neg"; RadioGroup2 keeps
    // -1 and starts with nothing chosen.
    int itemIndex = -1;
    bool wordWrap = false;
    bool visible = true;
    std::string hint{};
    std::string accessibleName{};  // for a screen reader, where no caption names the control
    int colCount = 0, rowCount = 0;
    int itemHeight = 0;
    const TFont* font = &ControlFont;  // nullptr: the window's
};

// Keeps the catalogue's order, so item n of the list is entry n of the catalogue.
std::vector<std::string> FormulaTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : logic::FormulaCatalogue) texts.emplace_back(entry.text);
    return texts;
}

// Built once, at the first call, and shared by reference afterwards. The order of the entries
// matters: LoadLayout creates them from first to last.
const std::vector<LayoutEntry>& Layout() {
    static const std::vector<LayoutEntry> layout{
        {.field = &TForm1::Panel1, .name = "Panel1", .parent = nullptr, .left = 8, .top = 8, .width = 161, .height = 145,
         .tabOrder = 0, .accessibleName = "Negation and implication", .font = nullptr},
        {.field = &TForm1::Label1, .name = "Label1", .parent = &TForm1::Panel1, .left = 13, .top = 16, .width = 140, .height = 45,
         .text = "Testing of functions Neg a Imp", .wordWrap = true},
        {.field = &TForm1::arg1, .name = "arg1", .parent = &TForm1::Panel1, .left = 81, .top = 57, .width = 33, .height = 23,
         .tabOrder = 0, .text = "0", .hint = "Argument", .accessibleName = "First argument"},
        {.field = &TForm1::Testing, .name = "Testing", .parent = &TForm1::Panel1, .left = 9, .top = 113, .width = 145, .height = 25,
         .tabOrder = 1, .text = "Test"},
        {.field = &TForm1::arg2, .name = "arg2", .parent = &TForm1::Panel1, .left = 122, .top = 57, .width = 31, .height = 23,
         .tabOrder = 2, .text = "0", .accessibleName = "Second argument"},
        {.field = &TForm1::Funkcia, .name = "Funkcia", .parent = &TForm1::Panel1, .left = 81, .top = 84, .width = 73, .height = 23,
         .tabOrder = 3, .accessibleName = "Result"},
        {.field = &TForm1::RadioGroup1, .name = "RadioGroup1", .parent = &TForm1::Panel1, .left = 9, .top = 51, .width = 65, .height = 57,
         .tabOrder = 4, .items = {"Neg", "Imp"}, .itemIndex = 0, .accessibleName = "Function"},
        {.field = &TForm1::Panel2, .name = "Panel2", .parent = nullptr, .left = 200, .top = 8, .width = 433, .height = 145,
         .tabOrder = 1, .accessibleName = "Connective truth table", .font = nullptr},
        {.field = &TForm1::Label2, .name = "Label2", .parent = &TForm1::Panel2, .left = 16, .top = 2, .width = 201, .height = 30,
         .text = "Testing of funct. kon, dis a eqv", .wordWrap = true},
        {.field = &TForm1::StringGrid1, .name = "StringGrid1", .parent = &TForm1::Panel2, .left = 233, .top = 2, .width = 198, .height = 141,
         .tabOrder = 0, .accessibleName = "Truth table of the connective", .colCount = 3, .rowCount = 5},
        {.field = &TForm1::RadioGroup2, .name = "RadioGroup2", .parent = &TForm1::Panel2, .left = 16, .top = 24, .width = 201, .height = 113,
         .tabOrder = 1, .items = {"Kon (conjunction)", "Dis (disjunction)", "Ekv (equivalency)"}, .accessibleName = "Connective"},
        {.field = &TForm1::Panel3, .name = "Panel3", .parent = nullptr, .left = 8, .top = 168, .width = 625, .height = 242,
         .tabOrder = 2, .accessibleName = "Formula tautology tester", .font = nullptr},
        {.field = &TForm1::Label3, .name = "Label3", .parent = &TForm1::Panel3, .left = 8, .top = 75, .width = 49, .height = 15,
         .text = "Answer", .visible = false},
        {.field = &TForm1::Label4, .name = "Label4", .parent = &TForm1::Panel3, .left = 9, .top = 12, .width = 208, .height = 45,
         .text = "Testing of formulaes a1 - a8", .wordWrap = true},
        {.field = &TForm1::ListOfFormulaes, .name = "ListOfFormulaes", .parent = &TForm1::Panel3, .left = 7, .top = 35, .width = 342, .height = 26,
         .tabOrder = 0, .text = "Select a formulae for testing", .items = FormulaTexts(), .accessibleName = "Formula",
         .itemHeight = 18, .font = &FormulaFont},
        {.field = &TForm1::StringGrid2, .name = "StringGrid2", .parent = &TForm1::Panel3, .left = 355, .top = 8, .width = 264, .height = 229,
         .tabOrder = 1, .accessibleName = "Truth table of the formula", .colCount = 4, .rowCount = 9},
    };
    return layout;
}

// Declared without a body, so anything but a pointer to a TForm1 member that is itself a pointer
// fails to compile.
template <class Member>
struct FieldType;
// Takes the control's class out of the field's type: TLabel* TForm1::* gives TLabel.
template <class T>
struct FieldType<T* TForm1::*> {
    using type = T;
};

// Applies the settings shared by all classes, then those of T, chosen at compile time so that each
// class needs only its own setters. A setting T has no branch for is skipped without notice; a
// panel gets the shared ones only.
template <class T>
void Configure(T& control, const LayoutEntry& entry) {
    control.SetName(entry.name);
    control.SetBounds(entry.left, entry.top, entry.width, entry.height);
    if constexpr (std::is_same_v<T, TLabel>) control.SetWordWrap(entry.wordWrap);  // before it fits itself
    control.TabOrder = entry.tabOrder;
    if (entry.font) control.SetFont(*entry.font);
    if (!entry.hint.empty()) control.SetHint(entry.hint);
    // An empty name is not passed on, so it cannot overwrite one the control already has.
    if (!entry.accessibleName.empty()) control.SetAccessibleName(entry.accessibleName);

    if constexpr (std::is_same_v<T, TLabel>) {
        control.SetCaption(entry.text);
    } else if constexpr (std::is_same_v<T, TEdit>) {
        control.SetText(entry.text);
    } else if constexpr (std::is_same_v<T, TButton>) {
        control.SetCaption(entry.text);
    } else if constexpr (std::is_same_v<T, TRadioGroup>) {
        control.SetItems(entry.items);
        // The items come first, because the index refers to one of them.
        control.SetItemIndex(entry.itemIndex);
    } else if constexpr (std::is_same_v<T, TStringGrid>) {
        control.SetColCount(entry.colCount);
        control.SetRowCount(entry.rowCount);
    } else if constexpr (std::is_same_v<T, TComboBox>) {
        control.SetItems(entry.items);
        control.SetItemHeight(entry.itemHeight);
        control.SetText(entry.text);
    }
    // Label3 is the one entry that starts hidden.
    if (!entry.visible) control.Hide();
}

}  // namespace

// Sets up the window itself, then creates, stores and configures each control in one pass over the
// table. The steps after the loop need all the controls to exist.
void TForm1::LoadLayout() {
    SetName("Form1");
    SetCaption("Testing of formulaes");
    SetClientBounds(283, 55, 643, 425);
    SetFont(WindowFont);

    for (const LayoutEntry& entry : Layout()) {
        // The parent's field was filled by an earlier pass of this loop. The cast gives both
        // branches of the conditional one type, TControl*.
        TControl* parent = entry.parent ? static_cast<TControl*>(this->*entry.parent) : this;
        // The lambda is compiled once for each alternative of Field. For StringGrid1 the field is
        // a TStringGrid* TForm1::*, so T is TStringGrid and the grid is added to Panel2.
        std::visit(
            [&](auto field) {
                using T = typename FieldType<decltype(field)>::type;
                T* control = Add<T>(parent);
                // Stored before the next entry is read, since that one may name this control as
                // its parent.
                this->*field = control;
                Configure(*control, entry);
            },
            entry.field);
    }
    // Label4 stands before ListOfFormulaes in the table, so this link has to wait until the loop
    // has made both.
    Label4->SetFocusControl(ListOfFormulaes);
    // Runs last, when every control has its parent and its tab number.
    ArrangeTabOrder();
}
