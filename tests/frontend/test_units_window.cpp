// Units in the window: beside every input and result, in the drawing, kept
// texts when a unit changes, the remembered choice, and the report.
#include "frontend/beamview.h"
#include "support/gui_fixture.h"

#include "frontend/unitsdialog.h"
#include "request/units.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QSpinBox>

namespace {

// Each test builds a Window, drives it through its screen object and compares the texts a user
// reads: labels found by object name, result fields and, in one test, the written report. Units
// are chosen either through the combo box or by passing request::Units to setUnits. Results are
// read only after CalBtnClicked has succeeded. One test passes state from one Window to the next
// through the saved settings.
QString labelText(const Window& win, const char* name)
{
    return win.main.findChild<QLabel*>(name)->text();
}

// The 6 m steel beam under 10 kN at mid-span, in kN and m.
const Request steelBeam { .A = "Pin",
    .B = "Pin",
    .W = "10",
    .L1 = "3",
    .L2 = "3",
    .x = "3",
    .Aw = "2.4e-3",
    .Z = "5.0e-4",
    .I = "8.0e-5",
    .E = "2.1e8" };

} // namespace

class UnitsWindowTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Window::closeAllPopups(); }
    void every_input_result_and_label_shows_its_unit();
    void changing_a_unit_keeps_the_typed_texts();
    void the_choice_is_remembered_for_the_next_window();
    void consistent_units_show_no_unit();
    void consistent_units_set_the_exact_value_beside_a_rounded_one();
    void the_adjust_dialog_follows_a_preset_and_sets_the_figures();
};

void UnitsWindowTest::every_input_result_and_label_shows_its_unit()
{
    Window win;
    auto* chooser = win.main.findChild<QComboBox*>("units");
    chooser->setCurrentIndex(chooser->findData("kN-m"));
    setInputs(win, steelBeam);
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(win.screen->field("dmax"), QString("2.679"));
    QCOMPARE(labelText(win, "label_W"), QString("W  point load  (kN)"));
    QCOMPARE(labelText(win, "label_w"), QString("w  uniform load  (kN/m)"));
    QCOMPARE(labelText(win, "label_I"), QString::fromUtf8("I  inertia  (m\u2074)"));
    QCOMPARE(labelText(win, "label_dmax"), QString("dmax  (mm)"));
    QCOMPARE(labelText(win, "label_Mmax"), QString::fromUtf8("Mmax  (kN\u00b7m)"));
    QCOMPARE(labelText(win, "Mmax_at"), QString("at x = 3 m"));
    // The drawing's labels carry their units.
    QCoreApplication::processEvents();
    win.screen->beamView()->repaint();
    bool deflection = false;
    for (const diagram::Label& l : win.screen->beamView()->labels()) {
        // x stands at the largest deflection, whose label gives the value.
        if (l.view == diagram::View::Deflection && l.kind == diagram::LabelKind::Extreme && l.shown()) {
            QCOMPARE(l.text, QString("2.679 mm  at x = 3 m"));
            deflection = true;
        }
    }
    QVERIFY(deflection);
    // The report says which units: beside each input and value, and the system.
    QVERIFY(win.screen->htmlBtnClicked() != nullptr);
    QFile report(PopupMenu3::html_path());
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(report.readAll());
    QVERIFY(html.contains("<p>W = 10.0 kN<br>L1 = 3.0 m<br>Aw = 0.0024 m\u00b2<br></p>"));
    QVERIFY(html.contains("<p> dmax = 2.679 mm</p>"));
    QVERIFY(html.contains("&nbsp;kN-m&nbsp;"));
}

void UnitsWindowTest::changing_a_unit_keeps_the_typed_texts()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "6", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QVERIFY(win.screen->resultsCurrent());
    request::Units units = *request::preset("N-mm");
    units.force = request::ForceUnit::kN;
    win.screen->setUnits(units);
    QCOMPARE(win.edit("W")->text(), QString("6"));
    QCOMPARE(win.edit("L1")->text(), QString("2"));
    QVERIFY(!win.screen->resultsCurrent());
    QCOMPARE(win.main.findChild<QComboBox*>("units")->currentData().toString(), QString("custom"));
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // 6 kN is now read as 6000 N: R1 = 6000 * 3 / 5 N, shown in N.
    QCOMPARE(win.screen->field("R1"), QString("3600.0"));
}

void UnitsWindowTest::the_choice_is_remembered_for_the_next_window()
{
    {
        // The inner scope destroys this window before the next one is built, so the choice has to
        // outlive its window.
        Window first;
        first.screen->setUnits(*request::preset("kip-ft"));
    }
    // The next start, on the same settings.
    Window next(false);
    QCOMPARE(next.screen->units(), *request::preset("kip-ft"));
    QCOMPARE(labelText(next, "label_L1"), QString("L1  (ft)"));
}

void UnitsWindowTest::consistent_units_show_no_unit()
{
    // Qt Test runs the slots in declaration order, so the previous test has just stored kip-ft. A
    // Window built without the false argument must still start with consistent units.
    Window win;
    QVERIFY(win.screen->units().consistent);
    QCOMPARE(labelText(win, "label_W"), QString("W  point load"));
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A"));
    QCOMPARE(win.main.findChild<QComboBox*>("units")->currentText(), QString("Consistent units, as entered"));
}

void UnitsWindowTest::consistent_units_set_the_exact_value_beside_a_rounded_one()
{
    Window win;
    setInputs(win, steelBeam);
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // The formulas' text stays; the exact value stands beside it.
    QCOMPARE(win.screen->field("dmax"), QString("0.0"));
    QCOMPARE(labelText(win, "dmax_exact"), QString("exact 0.002679"));
    QCOMPARE(labelText(win, "dx_exact"), QString("exact 0.002679"));
    QVERIFY(win.main.findChild<QLabel*>("dmax_exact")->toolTip().contains("Units"));
    QCOMPARE(labelText(win, "R1_exact"), QString());
    // Stale with the results, gone with them.
    win.click("ResetBtn");
    QCOMPARE(labelText(win, "dmax_exact"), QString());
}

void UnitsWindowTest::the_adjust_dialog_follows_a_preset_and_sets_the_figures()
{
    Window win;
    win.click("unitsBtn");
    auto* dialog = win.main.findChild<frontend::UnitsDialog*>();
    QVERIFY(dialog != nullptr);
    auto* chooser = win.main.findChild<QComboBox*>("units");
    chooser->setCurrentIndex(chooser->findData("kip-ft"));
    // The dialog shows the preset chosen while it is open.
    QStringList shown;
    for (QComboBox* box : dialog->findChildren<QComboBox*>()) {
        shown << box->currentText();
    }
    QCOMPARE(shown.value(0), QString("kip"));
    QCOMPARE(shown.value(1), QString("ft"));
    QVERIFY(shown.contains(QString::fromUtf8("kip\u00b7ft")));
    QCOMPARE(win.screen->units(), *request::preset("kip-ft"));
    // Six figures, remembered for the next window.
    dialog->findChild<QSpinBox*>("digits")->setValue(6);
    setInputs(win,
        Request { .A = "Pin",
            .B = "Pin",
            .W = "10",
            .L1 = "5",
            .L2 = "5",
            .x = "5",
            .Aw = "2",
            .Z = "20",
            .I = "200",
            .E = "29000" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // P L^3 / 48EI = 10 * 120^3 / (48 * 29000 * 200) in = 0.0620690 in.
    QCOMPARE(win.screen->field("dx"), QString("0.062069"));
    dialog->close();
    Window next(false);
    QCOMPARE(next.screen->digits(), 6);
}

SPANLET_GUI_TEST_MAIN(UnitsWindowTest)
#include "test_units_window.moc"
