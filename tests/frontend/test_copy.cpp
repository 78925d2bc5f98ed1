// "Copy results": the inputs and the results with their formula texts and the
// places of the maxima as tab-separated rows, exactly, one case per family;
// Ctrl+C copies a selected value's text instead.
#include "support/gui_fixture.h"

#include <QClipboard>
#include <QLabel>

// Fills the inputs of a window, calculates, and compares the clipboard with the whole expected
// text, so a changed digit, formula, tab or row order fails. The data rows go through the Copy
// button, and a second test sends Ctrl+C to the screen with and without a selected result. The
// clipboard outlives each window, so the tests clear it or put a known text on it before they
// copy. A calculation has to come first: without one the results text is empty and the clipboard
// keeps what it had.
class CopyTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Window::closeAllPopups(); }
    void copy_puts_one_row_per_quantity_on_the_clipboard_data();
    void copy_puts_one_row_per_quantity_on_the_clipboard();
    void ctrl_c_copies_a_selected_value_or_the_results();
    void nothing_is_copied_before_a_calculation();
};

void CopyTest::copy_puts_one_row_per_quantity_on_the_clipboard_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("expected");
    // The free end A has no reaction, so R1 is shown as dashes. At x = 1, before the load at 2,
    // shear and moment are 0. Mmax = 10 * 4 = 40 at the fixed end, x = 6. dx = 640 / 300 * (1 +
    // 0.75 - 0.375) = 2.93.
    QTest::addRow("cantilever")
        << Request { .A = "None", .B = "Fix", .W = "10", .L1 = "2", .L2 = "4", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tFormula\tWhere\n"
                   "A\tNone\n"
                   "B\tFix\n"
                   "W\t10.0\n"
                   "x\t1.0\n"
                   "w\t0.0\n"
                   "Mo\t0.0\n"
                   "L1\t2.0\n"
                   "L2\t4.0\n"
                   "L3\t0.0\n"
                   "L\t6.0\n"
                   "Aw\t1.0\n"
                   "Z\t1.0\n"
                   "I\t1.0\n"
                   "E\t100.0\n"
                   "R1\t---\tR1 = ---\n"
                   "R2\t10.0\tR2 = W\n"
                   "Sx\t0\tSx = 0\n"
                   "Mx\t0\tMx = 0\n"
                   "Taux\t0.0\tTaux = Sx / Aw\n"
                   "Sgmx\t0.0\tSgmx = Mx / Z\n"
                   "dx\t2.93\tdx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))\n"
                   "Smax\t10.0\tSmax = abs(R2) : [x=L1~L]\tat x = 2 to 6\n"
                   "Mmax\t40.0\tMmax = abs(W * L2) : [x=L]\tat x = 6\n"
                   "Taumax\t10.0\tTaumax = Smax / Aw\tat x = 2 to 6\n"
                   "Sgmmax\t40.0\tSgmmax = Mmax / Z\tat x = 6\n"
                   "dmax\t3.73\tdmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]\tat x = 0\n");
    // R1 = 10 * 3 / 5 = 6 and Mmax = 10 * 2 * 3 / 5 = 12 under the load. The largest deflection
    // lies beside the load, not under it: x = 5 - SQRT(21 / 3) = 2.354.
    QTest::addRow("simply supported")
        << Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tFormula\tWhere\n"
                   "A\tPin\n"
                   "B\tPin\n"
                   "W\t10.0\n"
                   "x\t1.0\n"
                   "w\t0.0\n"
                   "Mo\t0.0\n"
                   "L1\t2.0\n"
                   "L2\t3.0\n"
                   "L3\t0.0\n"
                   "L\t5.0\n"
                   "Aw\t1.0\n"
                   "Z\t1.0\n"
                   "I\t1.0\n"
                   "E\t100.0\n"
                   "R1\t6.0\tR1 = W * L2 / L\n"
                   "R2\t4.0\tR2 = W * L1 / L\n"
                   "Sx\t6.0\tSx = abs(-W * L2 / L)\n"
                   "Mx\t6.0\tMx = abs(-W * L2 * x / L)\n"
                   "Taux\t6.0\tTaux = Sx / Aw\n"
                   "Sgmx\t6.0\tSgmx = Mx / Z\n"
                   "dx\t0.15\tdx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)\n"
                   "Smax\t6.0\tSmax = abs{max(R1, R2)}\tat x = 0 to 2\n"
                   "Mmax\t12.0\tMmax = abs(-W * L1 * L2 / L) : [x=L1]\tat x = 2\n"
                   "Taumax\t6.0\tTaumax = Smax / Aw\tat x = 0 to 2\n"
                   "Sgmmax\t12.0\tSgmmax = Mmax / Z\tat x = 2\n"
                   "dmax\t0.25\tdmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : "
                   "[x=L-SQRT{(L^2-L1^2)/3}]\tat x = 2.354\n");
    // With A fixed and B pinned, positions are measured from B, so the labels of x, L1, R1 and R2
    // say so and x = 8 is the fixed end A. R1 = 3.25 - 0.625 = 2.625 and R2 = 2 * 4 - 2.625 =
    // 5.375. The two-decimal texts pin the rounding of exact halves to the even digit: 0.625 gives
    // 0.62, while 6.875 gives 6.88.
    QTest::addRow("propped cantilever, read from B")
        << Request { .A = "Fix", .B = "Pin", .w = "2", .L1 = "2", .L2 = "4", .L3 = "2", .x = "3", .E = "100" }
        << QString("Quantity\tValue\tFormula\tWhere\n"
                   "A\tFix\n"
                   "B\tPin\n"
                   "W\t0.0\n"
                   "x from B\t3.0\n"
                   "w\t2.0\n"
                   "Mo\t0.0\n"
                   "L1 from B\t2.0\n"
                   "L2\t4.0\n"
                   "L3\t2.0\n"
                   "L\t8.0\n"
                   "Aw\t1.0\n"
                   "Z\t1.0\n"
                   "I\t1.0\n"
                   "E\t100.0\n"
                   "R1 at B\t2.625\tR1 = w/(2*L^2)*{(L2+L3)^3-L3^3} - w/(8*L^3)*{(L2+L3)^4-L3^4}\n"
                   "R2 at A\t5.375\tR2 = wL2 - R1\n"
                   "Sx\t0.62\tSx = abs{w(x-L1) - R1}\n"
                   "Mx\t6.88\tMx = abs{w/2 * (x-L1)^2 - R1*x}\n"
                   "Taux\t0.62\tTaux = Sx / Aw\n"
                   "Sgmx\t6.88\tSgmx = Mx / Z\n"
                   "dx\t0.32\tdx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + cx}\n"
                   "Smax\t5.375\tSmax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]\tat x = 6 to 8\n"
                   "Mmax\t11.0\tMmax = abs{max(M2, M3)} : [x=L or (R1/w)+L1]\tat x = 8\n"
                   "Taumax\t5.38\tTaumax = Smax / Aw\tat x = 6 to 8\n"
                   "Sgmmax\t11.0\tSgmmax = Mmax / Z\tat x = 8\n"
                   "dmax\t0.33\tdmax = dx at zero slope : [x=xm]\tat x = 3.459\n");
    // The moment jumps by Mo at the couple: its size is 5.33 just before x = 2 and 12 - 5.33 =
    // 6.67 just after, which is Mmax. dx = 0.08 * (1 - 1 - 0.056) = -0.004 rounds to zero but
    // keeps its sign, hence -0.0.
    QTest::addRow("fixed ends")
        << Request { .A = "Fix", .B = "Fix", .Mo = "12", .L1 = "2", .L2 = "4", .x = "1", .E = "100" }
        << QString("Quantity\tValue\tFormula\tWhere\n"
                   "A\tFix\n"
                   "B\tFix\n"
                   "W\t0.0\n"
                   "x\t1.0\n"
                   "w\t0.0\n"
                   "Mo\t12.0\n"
                   "L1\t2.0\n"
                   "L2\t4.0\n"
                   "L3\t0.0\n"
                   "L\t6.0\n"
                   "Aw\t1.0\n"
                   "Z\t1.0\n"
                   "I\t1.0\n"
                   "E\t100.0\n"
                   "R1\t2.667\tR1 = -R2 = 6Mo * L1 * L2 / L^3\n"
                   "R2\t-2.667\tR2 = -R1\n"
                   "Sx\t2.667\tSx = abs(R2)\n"
                   "Mx\t2.67\tMx = abs{2Mo * L2/L * (1 - 3L2/2L - 3L1*x/L^2)}\n"
                   "Taux\t2.67\tTaux = Sx / Aw\n"
                   "Sgmx\t2.67\tSgmx = Mx / Z\n"
                   "dx\t-0.0\tdx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)\n"
                   "Smax\t2.667\tSmax = abs(R2) : [x=0~L]\tat x = 0 to 6\n"
                   "Mmax\t6.67\tMmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or "
                   "L]\tat x = 2\n"
                   "Taumax\t2.67\tTaumax = Smax / Aw\tat x = 0 to 6\n"
                   "Sgmmax\t6.67\tSgmmax = Mmax / Z\tat x = 2\n"
                   "dmax\t-0.06\tdmax = MoL1(L-3L2)^3 / (54EI*L2^2) : [x=L^2/3L2]\tat x = 3\n");
}

// The calculation is started by a direct call and must publish results, while the copy goes
// through the button itself.
void CopyTest::copy_puts_one_row_per_quantity_on_the_clipboard()
{
    QFETCH(Request, request);
    QFETCH(QString, expected);
    Window win;
    setInputs(win, request);
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // Without this, the text of an earlier row could still be on the clipboard.
    QGuiApplication::clipboard()->clear();
    win.click("CopyBtn");
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, expected);
}

void CopyTest::ctrl_c_copies_a_selected_value_or_the_results()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // A line edit with the focus handles Ctrl+C itself, so the focus must be elsewhere for the
    // screen to receive the key.
    win.click("CalBtn"); // the focus on a button, not in an input
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(win.screen, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), win.screen->resultsText());
    auto* mmax = win.main.findChild<QLabel*>("Mmax");
    // Selects the first two characters of 12.0. The selection now wins over the full results text
    // that the same key copied before.
    mmax->setSelection(0, 2);
    QTest::keyClick(win.screen, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("12"));
}

// Starts from a known clipboard text, because an empty clipboard could not show whether the button
// had overwritten it.
void CopyTest::nothing_is_copied_before_a_calculation()
{
    Window win;
    QGuiApplication::clipboard()->setText("before");
    win.click("CopyBtn");
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    QCOMPARE(win.screen->resultsText(), QString());
}

SPANLET_GUI_TEST_MAIN(CopyTest)
#include "test_copy.moc"
