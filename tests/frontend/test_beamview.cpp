// "Your beam" in the window: drawn after a calculation with the panel's
// numbers, live while the user types, pointing and the arrow keys, the tabs,
// the labels of a mirrored case and the marks of results that are no longer
// current.
#include "frontend/beamview.h"
#include "support/gui_fixture.h"

#include "calculate/catalogue.h"
#include "request/calcrequest.h"

#include <QLabel>
#include <QTabWidget>

namespace {

using diagram::LabelKind;
using diagram::View;

frontend::BeamView* beamView(const Window& win)
{
    return win.screen->beamView();
}

// The shown labels of one kind on one view.
QStringList labelTexts(const Window& win, View view, LabelKind kind)
{
    QStringList texts;
    for (const diagram::Label& l : beamView(win)->labels()) {
        if (l.view == view && l.kind == kind && l.shown()) {
            texts << l.text;
        }
    }
    return texts;
}

// Lets the coalesced live update and the repaint happen.
void settle(const Window& win)
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    beamView(win)->repaint();
}

QTabWidget* tabs(const Window& win)
{
    return win.main.findChild<QTabWidget*>("pictureTabs");
}

} // namespace

class BeamViewTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Window::closeAllPopups(); }
    void calculation_shows_your_beam_with_the_panels_numbers();
    void every_case_is_drawn_with_the_panels_numbers();
    void typing_follows_the_inputs_silently();
    void invalid_text_keeps_the_last_beam_not_current();
    void click_sets_x_snapped_or_rounded_and_calculates();
    void arrow_keys_move_x_by_a_hundredth_of_the_span();
    void tabs_switch_between_your_beam_and_the_case_pictures();
    void mirrored_case_reads_from_B_everywhere();
    void results_are_marked_not_current_until_the_next_calculation();
};

void BeamViewTest::calculation_shows_your_beam_with_the_panels_numbers()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(tabs(win)->currentWidget()->objectName(), QString("tab_beam"));
    settle(win);
    QVERIFY(beamView(win)->hasBeam());
    QVERIFY(beamView(win)->current());
    // The values at x and the maxima are the panel's number texts, with the
    // sign of each diagram's convention and the place of the maximum. One
    // value has one label: x = 1 lies on the stretch of the largest shear,
    // whose label gives it.
    QCOMPARE(labelTexts(win, View::Shear, LabelKind::ValueAtX), QStringList {});
    QCOMPARE(labelTexts(win, View::Moment, LabelKind::ValueAtX), QStringList { "6.0" });
    QCOMPARE(labelTexts(win, View::Deflection, LabelKind::ValueAtX), QStringList { "0.15" });
    QVERIFY(labelTexts(win, View::Moment, LabelKind::Extreme).contains("12.0  at x = 2"));
    QCOMPARE(
        labelTexts(win, View::Shear, LabelKind::Extreme).filter("6.0"), QStringList { "6.0  at x = 0 to 2" });
    QCOMPARE(labelTexts(win, View::Shear, LabelKind::Support), QStringList {});
    // The panel shows the places of the maxima beside them.
    QCOMPARE(win.main.findChild<QLabel*>("Mmax_at")->text(), QString("at x = 2"));
    QCOMPARE(win.main.findChild<QLabel*>("Smax_at")->text(), QString("at x = 0 to 2"));
    QCOMPARE(win.main.findChild<QLabel*>("dmax_at")->text(), QString("at x = 2.354"));
}

void BeamViewTest::every_case_is_drawn_with_the_panels_numbers()
{
    Window win;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (entry.pictureFolder.empty()) {
            continue;
        }
        const QString code = QString::fromLatin1(entry.code.data(), qsizetype(entry.code.size()));
        Request r { .A = request::supportChoice(entry.a),
            .B = request::supportChoice(entry.b),
            .L1 = "2",
            .L2 = "3",
            .x = "1.5",
            .E = "100" };
        (entry.load == calculate::LoadField::W          ? r.W
                : entry.load == calculate::LoadField::w ? r.w
                                                        : r.Mo) = "10";
        if (entry.load == calculate::LoadField::w) {
            r.L3 = "1";
        }
        setInputs(win, r);
        QVERIFY2(win.screen->CalBtnClicked().has_value(), qPrintable(code));
        settle(win);
        QCOMPARE(beamView(win)->record()->caseCode, code);
        const std::pair<View, request::Quantity> atX[] = { { View::Shear, request::Quantity::Sx },
            { View::Moment, request::Quantity::Mx }, { View::Deflection, request::Quantity::dx } };
        for (const auto& [view, q] : atX) {
            // Shear and moment are magnitudes in the panel; the deflection
            // keeps its sign, downward positive there and on the drawing.
            for (QString text : labelTexts(win, view, LabelKind::ValueAtX)) {
                text.replace(QChar(0x2212), QLatin1Char('-'));
                // The exact value beside a text that keeps too few figures.
                if (const QString exact = beamView(win)->record()->result(q).exactText; !exact.isEmpty()) {
                    const qsizetype at = text.indexOf(QStringLiteral(" (exact "));
                    QVERIFY2(at > 0, qPrintable(text));
                    QString beside = text.mid(at + 8).chopped(1);
                    QCOMPARE(beside.remove(QLatin1Char('-')), QString(exact).remove(QLatin1Char('-')));
                    text.truncate(at);
                }
                QString panel = win.screen->result(q);
                // A zero has no sign worth drawing.
                if (q != request::Quantity::dx || win.screen->result(q).toDouble() == 0) {
                    text.remove(QLatin1Char('-'));
                    panel.remove(QLatin1Char('-'));
                }
                QCOMPARE(text, panel);
            }
            int shown = 0;
            for (const diagram::Label& l : beamView(win)->labels()) {
                shown += l.view == view && l.shown() ? 1 : 0;
            }
            // A diagram that is zero throughout (the shear of a cantilever
            // under a couple) has nothing to label.
            const beam::Quantity quantity = diagram::quantityOf(view);
            const beam::Solution& solution = *beamView(win)->solution();
            if (std::abs(solution.extremes(quantity).largest().value) > 1e-9 * solution.scale(quantity)) {
                QVERIFY2(shown > 0, qPrintable(code));
            }
        }
    }
}

void BeamViewTest::typing_follows_the_inputs_silently()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    const QString R1 = win.screen->field("R1");
    win.takeLines();
    StdoutCapture out;
    win.type("W", "20");
    settle(win);
    // Qt Test's own warning lines aside, nothing reaches standard output.
    QStringList printed = out.finish().split('\n', Qt::SkipEmptyParts);
    printed.removeIf([](const QString& line) { return line.startsWith("QWARN"); });
    QCOMPARE(printed, QStringList {});
    QCOMPARE(win.takeLines(), QString());
    QCOMPARE(beamView(win)->record()->number(request::Labelled::W), 20.0);
    QVERIFY(beamView(win)->current());
    QCOMPARE(labelTexts(win, View::Shear, LabelKind::Extreme).filter("12.0"),
        QStringList { "12.0  at x = 0 to 2" });
    // Only Calculate writes the result fields.
    QCOMPARE(win.screen->field("R1"), R1);
}

void BeamViewTest::invalid_text_keeps_the_last_beam_not_current()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    settle(win);
    QVERIFY(beamView(win)->hasBeam());
    win.type("L2", "3,5");
    settle(win);
    QVERIFY(!beamView(win)->current());
    QCOMPARE(beamView(win)->record()->number(request::Labelled::L2), 3.0);
    QCOMPARE(Window::popups().size(), 0);
    win.type("L2", "3.5");
    settle(win);
    QVERIFY(beamView(win)->current());
    QCOMPARE(beamView(win)->record()->number(request::Labelled::L2), 3.5);
}

void BeamViewTest::click_sets_x_snapped_or_rounded_and_calculates()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    settle(win);
    frontend::BeamView* view = beamView(win);
    const int y = view->height() / 2;
    // Near the load: snapped onto L1 as typed.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(qRound(view->columnOf(2.0)) + 3, y));
    QCOMPARE(win.edit("x")->text(), QString("2.0"));
    QCOMPARE(win.screen->field("Sx"), QString("6.0"));
    // Elsewhere: rounded to 1/1000 of the span, and calculated.
    const double column = view->columnOf(3.7);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(qRound(column), y));
    const double x = win.edit("x")->text().toDouble();
    QVERIFY2(std::abs(x - 3.7) < 0.02, qPrintable(win.edit("x")->text()));
    QCOMPARE(win.edit("x")->text().section('.', 1).size(), 3);
    QCOMPARE(win.screen->field("Sx"), QString("4.0"));
    // Beyond the end: clamped onto the support.
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(view->width() - 2, y));
    QCOMPARE(win.edit("x")->text(), QString("5.0"));
}

void BeamViewTest::arrow_keys_move_x_by_a_hundredth_of_the_span()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    settle(win);
    beamView(win)->setFocus();
    QTest::keyClick(beamView(win), Qt::Key_Right);
    QCOMPARE(win.edit("x")->text(), QString("1.050"));
    QTest::keyClick(beamView(win), Qt::Key_Left);
    QTest::keyClick(beamView(win), Qt::Key_Left);
    QCOMPARE(win.edit("x")->text(), QString("0.950"));
    QCOMPARE(win.screen->field("Sx"), QString("6.0"));
}

void BeamViewTest::tabs_switch_between_your_beam_and_the_case_pictures()
{
    Window win;
    // The window opens on the user's beam, the case pictures one click away.
    QCOMPARE(tabs(win)->currentWidget()->objectName(), QString("tab_beam"));
    tabs(win)->setCurrentIndex(1);
    QCOMPARE(tabs(win)->currentWidget()->objectName(), QString("tab_pictures"));
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(tabs(win)->currentWidget()->objectName(), QString("tab_beam"));
    tabs(win)->setCurrentIndex(1);
    QCOMPARE(tabs(win)->currentWidget()->objectName(), QString("tab_pictures"));
    QVERIFY(win.main.findChild<QLabel*>("picture_mode")->isVisible());
}

void BeamViewTest::mirrored_case_reads_from_B_everywhere()
{
    Window win;
    setInputs(
        win, Request { .A = "Fix", .B = "Pin", .W = "10", .L1 = "1", .L2 = "2", .x = "0.5", .E = "100" });
    const auto label = [&](const char* name) { return win.main.findChild<QLabel*>(name)->text(); };
    QCOMPARE(label("label_L1"), QString("L1  from B"));
    QCOMPARE(label("label_x"), QString("x  from B"));
    QCOMPARE(label("label_R1"), QString("R1  at B"));
    QCOMPARE(label("label_R2"), QString("R2  at A"));
    const std::optional<QStringList> labelled = win.screen->CalBtnClicked();
    QVERIFY(labelled.has_value());
    QCOMPARE(labelled->at(4), QString("L1 from B = 1.0"));
    QCOMPARE(labelled->at(1), QString("x from B = 0.5"));
    settle(win);
    // Clicking near A, the fixed end, gives an x read from B near the span.
    frontend::BeamView* view = beamView(win);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(qRound(view->columnOf(0.3)), view->height() / 2));
    const double x = win.edit("x")->text().toDouble();
    QVERIFY2(std::abs(x - 2.7) < 0.03, qPrintable(win.edit("x")->text()));
    // Back to A pinned: the inputs read from A again; the results on show
    // keep the reading they were computed in until the next calculation.
    win.choose("A", "Pin");
    win.choose("B", "Fix");
    QCOMPARE(label("label_x"), QString("x  from A"));
    QCOMPARE(label("label_R1"), QString("R1  at B"));
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(label("label_R1"), QString("R1  at A"));
}

void BeamViewTest::results_are_marked_not_current_until_the_next_calculation()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QVERIFY(win.screen->resultsCurrent());
    win.type("x", "2");
    QVERIFY(!win.screen->resultsCurrent());
    QVERIFY(win.main.findChild<QLabel*>("R1")->styleSheet().contains("italic"));
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QVERIFY(win.screen->resultsCurrent());
    win.choose("B", "Fix");
    QVERIFY(!win.screen->resultsCurrent());
    QVERIFY(win.screen->CalBtnClicked().has_value());
    win.type("x", "9");
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    QVERIFY(!win.screen->resultsCurrent());
    Window::closeAllPopups();
    // The span is not current while a length does not parse.
    QVERIFY(win.screen->spanCurrent());
    win.type("L1", "x");
    QVERIFY(!win.screen->spanCurrent());
    win.type("L1", "2");
    QVERIFY(win.screen->spanCurrent());
    // After a reset nothing is shown, so nothing is marked.
    win.click("ResetBtn");
    QVERIFY(win.screen->resultsCurrent());
}

SPANLET_GUI_TEST_MAIN(BeamViewTest)
#include "test_beamview.moc"
