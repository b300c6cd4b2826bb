// A bare Qt window holding the same widgets at the same places, in the same fonts, and the same
// menu bar, with no logic at all: the yardstick for the program's start-up time and memory.
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The position is relative to the parent, which also owns the frame and deletes it.
QFrame* Panel(QWidget* parent, int x, int y, int w, int h) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setGeometry(x, y, w, h);
    return panel;
}

// Hands the pointer back in its own type, so a call such as setWordWrap or hide can follow
// directly on the construction.
template <class W>
W* Place(W* widget, int x, int y, int w, int h) {
    widget->setGeometry(x, y, w, h);
    return widget;
}

// The items must not be empty, because the first button is checked at the end without a test. The
// layout spaces the buttons inside the box, so only the box itself has a fixed place.
void Radios(QWidget* parent, int x, int y, int w, int h, const QStringList& items) {
    auto* box = Place(new QGroupBox(parent), x, y, w, h);
    auto* column = new QVBoxLayout(box);
    // A button group is exclusive by default, so checking one button clears the others. It draws
    // nothing and is a child of the box only to be deleted with it.
    auto* group = new QButtonGroup(box);
    for (const QString& item : items) {
        auto* button = new QRadioButton(item, box);
        group->addButton(button);
        column->addWidget(button);
    }
    group->buttons().first()->setChecked(true);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The same faces as the program's window: its fonts are part of how it looks.
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "DejaVu Sans"});
    QFont::insertSubstitutions("Georgia", {"Liberation Serif", "DejaVu Serif"});
    QFont::insertSubstitutions("Courier New", {"Liberation Mono", "DejaVu Sans Mono"});
    QWidget outer;
    QFont window_font("MS Sans Serif");
    // A size in pixels does not depend on the screen's resolution setting, which keeps the text in
    // proportion to the fixed coordinates.
    window_font.setPixelSize(11);
    outer.setFont(window_font);
    outer.setWindowTitle("Bare window");
    auto* layout = new QVBoxLayout(&outer);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QMenuBar;
    // The bar was made without a parent; the layout gives it to the outer window, which then owns
    // it.
    layout->setMenuBar(bar);
    bar->addMenu("&File")->addAction("&Quit")->setShortcut(QKeySequence("Ctrl+Q"));
    bar->addMenu("&Edit")->addAction("&Copy")->setShortcut(QKeySequence("Ctrl+C"));
    QMenu* formula = bar->addMenu("F&ormula");
    formula->addAction("&Your own formula\u2026")->setShortcut(QKeySequence("Ctrl+F"));
    formula->addAction("&Proof\u2026")->setShortcut(QKeySequence("Ctrl+Shift+P"));
    formula->addAction("P&ractice\u2026")->setShortcut(QKeySequence("Ctrl+Shift+R"));
    bar->addMenu("&Help")->addAction("&About logic-tester");
    // Adding this to the layout makes it a child of outer though it lives on the stack. It must be
    // declared after outer: it is then destroyed first and leaves its parent, so outer does not
    // try to delete it.
    QWidget window;
    // The fixed size covers only the panel area, and the menu bar takes its height on top. The
    // lowest panel ends at 168 + 242 = 410, inside the 425.
    window.setFixedSize(643, 425);
    layout->addWidget(&window);
    outer.move(283, 55);
    QFont font("Georgia");
    font.setPixelSize(12);
    font.setBold(true);

    QFrame* p1 = Panel(&window, 8, 8, 161, 145);
    // Children of the panel inherit this font unless they set their own, as the combo box further
    // down does.
    p1->setFont(font);
    Place(new QLabel("Testing of functions Neg a Imp", p1), 13, 16, 140, 45)->setWordWrap(true);
    Place(new QLineEdit("0", p1), 81, 57, 33, 23);
    Place(new QPushButton("Test funcion Neg", p1), 9, 113, 145, 25);
    // Hidden, but still created, so its cost is part of the measurement.
    Place(new QLineEdit("0", p1), 122, 57, 31, 23)->hide();
    Place(new QLineEdit(p1), 81, 84, 73, 23);
    Radios(p1, 9, 51, 65, 57, {"Neg", "Imp"});

    QFrame* p2 = Panel(&window, 200, 8, 433, 145);
    p2->setFont(font);
    Place(new QLabel("Testing of funct. kon, dis a eqv", p2), 16, 2, 201, 30)->setWordWrap(true);
    auto* grid1 = Place(new QTableWidget(4, 3, p2), 233, 2, 198, 141);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) grid1->setItem(r, c, new QTableWidgetItem(QString::number(r % 2)));
    Radios(p2, 16, 24, 201, 113, {"Kon (conjunction)", "Dis (disjunction)", "Ekv (equivalency)"});

    QFrame* p3 = Panel(&window, 8, 168, 625, 242);
    p3->setFont(font);
    Place(new QLabel("Testing of formulaes a1 - a8", p3), 9, 12, 208, 45)->setWordWrap(true);
    auto* box = Place(new QComboBox(p3), 7, 35, 342, 26);
    QFont formula_font("Courier New");
    formula_font.setPixelSize(16);
    formula_font.setBold(true);
    box->setFont(formula_font);
    // The edit line exists only once the box is editable, so this has to come before setEditText.
    box->setEditable(true);
    for (int i = 1; i <= 8; ++i) box->addItem(QString("a%1) formula").arg(i));
    // Set after the items, since the first item added to an empty box becomes current and puts its
    // own text in the line.
    box->setEditText("Select a formulae for testing");
    Place(new QTableWidget(8, 4, p3), 355, 8, 264, 229);

    outer.show();
    return app.exec();
}
