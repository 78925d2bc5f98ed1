// "Copy results": the inputs and the results with their formula texts and the
// places of the maxima as tab-separated rows, exactly, one case per family;
// Ctrl+C copies a selected value's text instead.
#include "support/gui_fixture.h"

#include <QClipboard>
#include <QLabel>

#include "request/units.h"

// Drives the window as a user would and checks the text that copying leaves on the clipboard. Each
// test fills a Window, calculates through CalBtnClicked and then copies by button, by key or by
// asking the screen for resultsText. The order matters: until a calculation has succeeded there
// are no results to copy, and edits made afterwards do not show in the copied text. The clipboard
// belongs to the whole application and outlives each Window, so the tests that read it first put
// it into a known state.
class CopyTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and after each data row, also after a failed one,
    // so a popup left open by one case cannot disturb the next.
    void cleanup() { Window::closeAllPopups(); }
    void copy_puts_one_row_per_quantity_on_the_clipboard_data();
    void copy_puts_one_row_per_quantity_on_the_clipboard();
    void copy_carries_the_units_the_typed_texts_and_the_project();
    void ctrl_c_copies_a_selected_value_or_the_results();
    void nothing_is_copied_before_a_calculation();
};

// Qt Test pairs this with the slot of the same name without _data and runs that slot once per row.
// The expected texts are compared whole, so a changed rounding, formula text or row order shows up
// here. Empty cells at the end of a row are left off, while an empty unit before a formula stays
// as two tabs in a row.
void CopyTest::copy_puts_one_row_per_quantity_on_the_clipboard_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("expected");
    // Free at A and fixed at B, so R1 does not exist and prints as ---. By its formula dx = 10 *
    // 4^3 / 300 * (1 + 6/8 - 3/8) = 2.93, and dmax = 10 * 4^2 * (12 + 2) / 600 = 3.73. Fields the
    // request leaves out appear as 0, or as 1 for Aw, Z and I.
    QTest::addRow("cantilever")
        << Request { .A = "None", .B = "Fix", .W = "10", .L1 = "2", .L2 = "4", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tUnit\tFormula\tWhere\tExact\n"
                   "A\tNone\n"
                   "B\tFix\n"
                   "W\t10\n"
                   "x\t1\n"
                   "w\t0\n"
                   "Mo\t0\n"
                   "L1\t2\n"
                   "L2\t4\n"
                   "L3\t0\n"
                   "L\t6.0\n"
                   "Aw\t1\n"
                   "Z\t1\n"
                   "I\t1\n"
                   "E\t100\n"
                   "R1\t---\t\tR1 = ---\n"
                   "R2\t10.0\t\tR2 = W\n"
                   "Sx\t0\t\tSx = 0\n"
                   "Mx\t0\t\tMx = 0\n"
                   "Taux\t0.0\t\tTaux = Sx / Aw\n"
                   "Sgmx\t0.0\t\tSgmx = Mx / Z\n"
                   "dx\t2.93\t\tdx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))\n"
                   "Smax\t10.0\t\tSmax = abs(R2) : [x=L1~L]\tat x = 2 to 6\n"
                   "Mmax\t40.0\t\tMmax = abs(W * L2) : [x=L]\tat x = 6\n"
                   "Taumax\t10.0\t\tTaumax = Smax / Aw\tat x = 2 to 6\n"
                   "Sgmmax\t40.0\t\tSgmmax = Mmax / Z\tat x = 6\n"
                   "dmax\t3.73\t\tdmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]\tat x = 0\n");
    // Shows a place that is not a typed length: (L^2 - L1^2) / 3 = (25 - 4) / 3 = 7, so dmax lies
    // at x = 5 - sqrt(7) = 2.354. Its value 0.2469 is shown as 0.25, and the last column carries
    // the closer figure.
    QTest::addRow("simply supported")
        << Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tUnit\tFormula\tWhere\tExact\n"
                   "A\tPin\n"
                   "B\tPin\n"
                   "W\t10\n"
                   "x\t1\n"
                   "w\t0\n"
                   "Mo\t0\n"
                   "L1\t2\n"
                   "L2\t3\n"
                   "L3\t0\n"
                   "L\t5.0\n"
                   "Aw\t1\n"
                   "Z\t1\n"
                   "I\t1\n"
                   "E\t100\n"
                   "R1\t6.0\t\tR1 = W * L2 / L\n"
                   "R2\t4.0\t\tR2 = W * L1 / L\n"
                   "Sx\t6.0\t\tSx = abs(-W * L2 / L)\n"
                   "Mx\t6.0\t\tMx = abs(-W * L2 * x / L)\n"
                   "Taux\t6.0\t\tTaux = Sx / Aw\n"
                   "Sgmx\t6.0\t\tSgmx = Mx / Z\n"
                   "dx\t0.15\t\tdx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)\n"
                   "Smax\t6.0\t\tSmax = abs{max(R1, R2)}\tat x = 0 to 2\n"
                   "Mmax\t12.0\t\tMmax = abs(-W * L1 * L2 / L) : [x=L1]\tat x = 2\n"
                   "Taumax\t6.0\t\tTaumax = Smax / Aw\tat x = 0 to 2\n"
                   "Sgmmax\t12.0\t\tSgmmax = Mmax / Z\tat x = 2\n"
                   "dmax\t0.25\t\tdmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : "
                   "[x=L-SQRT{(L^2-L1^2)/3}]\tat x = 2.354\t0.2469\n");
    // A fixed with B pinned is mirrored, so x, L1 and the places count from B and the reactions
    // say which end they belong to. Sx = abs(2 * (3 - 2) - 2.625) = 0.625, shown as 0.62. Its row
    // has no place, yet the empty Where cell must stay, or the exact value would slide into the
    // wrong column.
    QTest::addRow("propped cantilever, read from B")
        << Request { .A = "Fix", .B = "Pin", .w = "2", .L1 = "2", .L2 = "4", .L3 = "2", .x = "3", .E = "100" }
        << QString("Quantity\tValue\tUnit\tFormula\tWhere\tExact\n"
                   "A\tFix\n"
                   "B\tPin\n"
                   "W\t0\n"
                   "x from B\t3\n"
                   "w\t2\n"
                   "Mo\t0\n"
                   "L1 from B\t2\n"
                   "L2\t4\n"
                   "L3\t2\n"
                   "L\t8.0\n"
                   "Aw\t1\n"
                   "Z\t1\n"
                   "I\t1\n"
                   "E\t100\n"
                   "R1 at B\t2.625\t\tR1 = w/(2*L^2)*{(L2+L3)^3-L3^3} - w/(8*L^3)*{(L2+L3)^4-L3^4}\n"
                   "R2 at A\t5.375\t\tR2 = wL2 - R1\n"
                   "Sx\t0.62\t\tSx = abs{w(x-L1) - R1}\t\t0.625\n"
                   "Mx\t6.88\t\tMx = abs{w/2 * (x-L1)^2 - R1*x}\n"
                   "Taux\t0.62\t\tTaux = Sx / Aw\t\t0.625\n"
                   "Sgmx\t6.88\t\tSgmx = Mx / Z\n"
                   "dx\t0.32\t\tdx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + cx}\t\t0.3227\n"
                   "Smax\t5.375\t\tSmax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]\tat x = 6 to 8\n"
                   "Mmax\t11.0\t\tMmax = abs{max(M2, M3)} : [x=L or (R1/w)+L1]\tat x = 8\n"
                   "Taumax\t5.38\t\tTaumax = Smax / Aw\tat x = 6 to 8\n"
                   "Sgmmax\t11.0\t\tSgmmax = Mmax / Z\tat x = 8\n"
                   "dmax\t0.33\t\tdmax = dx at zero slope : [x=xm]\tat x = 3.459\n");
    // A couple with signed results: R2 keeps its minus sign, while Sx and Smax take the absolute
    // value. dx = 12 * 4 / 600 * (1 - 1 - 2/36) = -0.004444 rounds to -0.0, which says nothing
    // about its size, so the exact column matters most here.
    QTest::addRow("fixed ends")
        << Request { .A = "Fix", .B = "Fix", .Mo = "12", .L1 = "2", .L2 = "4", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tUnit\tFormula\tWhere\tExact\n"
                   "A\tFix\n"
                   "B\tFix\n"
                   "W\t0\n"
                   "x\t1\n"
                   "w\t0\n"
                   "Mo\t12\n"
                   "L1\t2\n"
                   "L2\t4\n"
                   "L3\t0\n"
                   "L\t6.0\n"
                   "Aw\t1\n"
                   "Z\t1\n"
                   "I\t1\n"
                   "E\t100\n"
                   "R1\t2.667\t\tR1 = -R2 = 6Mo * L1 * L2 / L^3\n"
                   "R2\t-2.667\t\tR2 = -R1\n"
                   "Sx\t2.667\t\tSx = abs(R2)\n"
                   "Mx\t2.67\t\tMx = abs{2Mo * L2/L * (1 - 3L2/2L - 3L1*x/L^2)}\n"
                   "Taux\t2.67\t\tTaux = Sx / Aw\n"
                   "Sgmx\t2.67\t\tSgmx = Mx / Z\n"
                   "dx\t-0.0\t\tdx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)\t\t-0.004444\n"
                   "Smax\t2.667\t\tSmax = abs(R2) : [x=0~L]\tat x = 0 to 6\n"
                   "Mmax\t6.67\t\tMmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or "
                   "L]\tat x = 2\n"
                   "Taumax\t2.67\t\tTaumax = Smax / Aw\tat x = 0 to 6\n"
                   "Sgmmax\t6.67\t\tSgmmax = Mmax / Z\tat x = 2\n"
                   "dmax\t-0.06\t\tdmax = MoL1(L-3L2)^3 / (54EI*L2^2) : [x=L^2/3L2]\tat x = 3\n");
}

void CopyTest::copy_puts_one_row_per_quantity_on_the_clipboard()
{
    QFETCH(Request, request);
    QFETCH(QString, expected);
    Window win;
    setInputs(win, request);
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // Without this, text left by an earlier row could be mistaken for the result of the click.
    QGuiApplication::clipboard()->clear();
    win.click("CopyBtn");
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, expected);
}

// Covers what the consistent-unit rows above leave out: unit cells, the project line and typed
// texts such as 2.4e-3, which must come back as written and not reformatted.
void CopyTest::copy_carries_the_units_the_typed_texts_and_the_project()
{
    Window win;
    win.screen->setUnits(*request::preset("kN-m"));
    win.screen->setProjectTexts("Depot", "Lintel L1", "A. Engineer", "");
    setInputs(win,
        Request { .A = "Pin",
            .B = "Pin",
            .W = "10",
            .L1 = "3",
            .L2 = "3",
            .x = "3",
            .Aw = "2.4e-3",
            .Z = "5.0e-4",
            .I = "8.0e-5",
            .E = "2.1e8" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // Typed on after the calculation: the copy keeps what was calculated.
    win.edit("W")->setText("99");
    // The field now reads 99, so the row W 10 kN below can only come from the record of the
    // calculation.
    const QStringList rows = win.screen->resultsText().split('\n');
    // The project line comes first and pushes the column names to the second row. The fourth
    // project text is empty here and leaves no trace in the line.
    QCOMPARE(rows.value(0),
        QString::fromUtf8("Project: Depot \u00b7 Title: Lintel L1 \u00b7 Engineer: A. Engineer"));
    QCOMPARE(rows.value(1), QString("Quantity\tValue\tUnit\tFormula\tWhere\tExact"));
    QVERIFY(rows.contains("W\t10\tkN"));
    QVERIFY(rows.contains(QString::fromUtf8("Aw\t2.4e-3\tm\u00b2")));
    QVERIFY(rows.contains("L\t6.0\tm"));
    QVERIFY(rows.contains(QString::fromUtf8("E\t2.1e8\tkN/m\u00b2")));
    // The deflection is converted for display: EI = 2.1e8 * 8.0e-5 = 16800, so dx = 540 / 100800 *
    // (1 - 1/4 - 1/4) = 0.002679 m, copied as 2.679 mm.
    QVERIFY(rows.contains("dx\t2.679\tmm\tdx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)"));
    QVERIFY(rows.contains(
        QString::fromUtf8("Mmax\t15.0\tkN\u00b7m\tMmax = abs(-W * L1 * L2 / L) : [x=L1]\tat x = 3 m")));
}

// One key has two meanings, decided by whether a result label has selected text, so both are tried
// in the same window, first without a selection and then with one.
void CopyTest::ctrl_c_copies_a_selected_value_or_the_results()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    win.click("CalBtn"); // the focus on a button, not in an input
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(win.screen, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), win.screen->resultsText());
    auto* mmax = win.main.findChild<QLabel*>("Mmax");
    // Mmax reads 12.0 for these inputs. Selecting two characters from position 0 gives 12, which
    // differs from both the full value and the full table.
    mmax->setSelection(0, 2);
    QTest::keyClick(win.screen, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("12"));
}

void CopyTest::nothing_is_copied_before_a_calculation()
{
    Window win;
    // A known text is needed here: with an empty clipboard, copying an empty string would look the
    // same as not copying at all.
    QGuiApplication::clipboard()->setText("before");
    win.click("CopyBtn");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(win.screen->resultsText(), QString());
}

// The class carries Q_OBJECT inside a .cpp file, so the generated moc code has to be included
// below, after the class definition.
SPANLET_GUI_TEST_MAIN(CopyTest)
#include "test_copy.moc"
