/*
 * Drives the radio group by mouse and keyboard and reads the truth table it fills in StringGrid1.
 * A change of item runs a handler that rewrites the third column, head included, while choosing
 * the checked item again runs nothing.
 */
#include <QRadioButton>

#include "window_fixture.h"

namespace {

using ConnectiveTable = WindowTest;

struct Connective {
    int item;
    const char* head;
    std::vector<std::string> results;  // rows 1 to 4: A B = 00, 01, 10, 11
};

TEST_F(ConnectiveTable, ClickingAConnectiveFillsItsColumnAndHead) {
    // The form starts with item 0 checked, and a click on it would do nothing, so it comes last,
    // when the click is a real change.
    const Connective connectives[] = {
        {1, "A V B", {"False", "True", "True", "True"}},
        {2, "A ekv B", {"True", "False", "False", "True"}},
        {0, "A & B", {"False", "False", "False", "True"}},  // back to the first table
    };
    for (const Connective& c : connectives) {
        QTest::mouseClick(form.RadioGroup2->Button(c.item), Qt::LeftButton);
        EXPECT_EQ(form.RadioGroup2->ItemIndex(), c.item);
        // The whole grid is compared, so the A and B columns must survive each change as well.
        EXPECT_EQ(Table(*form.StringGrid1), (Rows{{"A", "B", c.head},
                                                  {"0", "0", c.results[0]},
                                                  {"0", "1", c.results[1]},
                                                  {"1", "0", c.results[2]},
                                                  {"1", "1", c.results[3]}}))
            << c.head;
    }
}

TEST_F(ConnectiveTable, ClickingTheCheckedItemRunsNothing) {
    form.StringGrid1->SetCells(2, 1, "untouched");  // a mark the handler would overwrite
    QTest::mouseClick(form.RadioGroup2->Button(0), Qt::LeftButton);
    EXPECT_EQ(form.StringGrid1->Cells(2, 1), "untouched");
}

TEST_F(ConnectiveTable, ArrowKeysChooseTheNextConnective) {
    QRadioButton* kon = form.RadioGroup2->Button(0);
    kon->setFocus();
    QTest::keyClick(kon, Qt::Key_Down);
    EXPECT_EQ(form.RadioGroup2->ItemIndex(), 1);
    // Cells takes the column first and then the row; row 0 is the head.
    EXPECT_EQ(form.StringGrid1->Cells(2, 0), "A V B");
    EXPECT_EQ(form.StringGrid1->Cells(2, 1), "False");
    // Row 2 is A = 0, B = 1, the first row where "A V B" differs from the "A & B" shown before.
    EXPECT_EQ(form.StringGrid1->Cells(2, 2), "True");
}

}  // namespace
