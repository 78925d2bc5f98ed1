// Units in the window: beside every input and result, in the drawing, kept
// texts when a unit changes, the remembered choice, and the report.
#include "frontend/beamview.h"
#include "support/gui_fixture.h"

#include "request/units.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>

namespace {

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
        if (l.view == diagram::View::Deflection && l.kind == diagram::LabelKind::ValueAtX && l.shown()) {
            QCOMPARE(l.text, QString("2.679 mm"));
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
    Window win;
    QVERIFY(win.screen->units().consistent);
    QCOMPARE(labelText(win, "label_W"), QString("W  point load"));
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A"));
    QCOMPARE(win.main.findChild<QComboBox*>("units")->currentText(), QString("Consistent units, as entered"));
}

SPANLET_GUI_TEST_MAIN(UnitsWindowTest)
#include "test_units_window.moc"
