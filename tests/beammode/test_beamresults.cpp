// The results tables and the copied text against the analysis of textbook
// beams, and the results kept, marked, while the beam on screen is not one
// that can be analysed.

#include "beammode_fixture.h"

#include "beammode/beamresults.h"
#include "beammode/resultstext.h"
#include "request/precision.h"

#include <QLabel>

#include <cmath>

using namespace beammodetest;
using request::BeamRequest;
using request::LoadRequest;
using request::LoadType;
using request::SupportRequest;
using request::SupportType;

namespace {

SupportRequest pin(double at)
{
    SupportRequest s;
    s.at = at;
    return s;
}

LoadRequest uniform(double w, double from, double to)
{
    LoadRequest l;
    l.type = LoadType::Uniform;
    l.value = w;
    l.from = from;
    l.to = to;
    return l;
}

request::Shown shownOf(const BeamRequest& b)
{
    const auto model = request::build(b);
    if (!std::holds_alternative<request::Model>(model)) {
        qFatal("%s", qPrintable(std::get<request::BeamRefusal>(model).reason));
    }
    const auto analysis = request::analyse(std::get<request::Model>(model));
    return request::present(std::get<request::Analysis>(analysis));
}

// Two equal spans of 6 m, continuous over the middle pin, under 10 kN/m
// everywhere, EI 20000 kN·m². The textbook values: end reactions 3wL/8 =
// 22.5 kN, the middle one 10wL/8 = 75 kN; over it M = -wL²/8 = -45 kN·m;
// in each span the largest sagging moment 9wL²/128 = 25.3125 kN·m at 3L/8 =
// 2.25 m from the end, the shear beside the middle support 5wL/8 = 37.5 kN,
// and the largest deflection, that of a propped cantilever, at
// a = (1 + sqrt 33) L / 16 = 2.529 m from the end: w a (L³ - 3 L a² + 2 a³) / (48 EI) =
// 3.510 mm.
BeamRequest twoEqualSpans()
{
    BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    b.length = 12;
    b.EI = 20000;
    b.supports = { pin(0), pin(6), pin(12) };
    b.loads = { uniform(10, 0, 12) };
    b.at = { 6 };
    return b;
}

double number(const QString& text)
{
    return text.toDouble();
}

} // namespace

class BeamResultsTest : public QObject {
    Q_OBJECT

private slots:
    void the_tables_hold_the_textbook_values_of_two_equal_spans();
    void an_overhang_has_no_sagging_moment();
    void results_not_current_stay_and_are_marked();
    void the_copied_text_is_the_tables_in_tab_separated_rows();
};

void BeamResultsTest::the_tables_hold_the_textbook_values_of_two_equal_spans()
{
    const request::Shown shown = shownOf(twoEqualSpans());
    beammode::BeamResults results;
    results.setShown(shown);
    auto* supports = child<QTableWidget>(&results, "supportResults");
    auto* spans = child<QTableWidget>(&results, "spanResults");
    auto* points = child<QTableWidget>(&results, "pointResults");
    QCOMPARE(supports->rowCount(), 3);
    QCOMPARE(spans->rowCount(), 2);
    QCOMPARE(points->rowCount(), 1);
    QCOMPARE(supports->horizontalHeaderItem(2)->text(), QStringLiteral("Force\n(kN)"));
    QCOMPARE(supports->horizontalHeaderItem(3)->text(), QString::fromUtf8("Moment\n(kN\u00b7m)"));
    QCOMPARE(spans->horizontalHeaderItem(9)->text(), QStringLiteral("Largest\ndeflection\n(mm)"));

    // Each cell is the presented value to four figures ...
    for (int r = 0; r < 3; ++r) {
        const request::ShownSupport& s = shown.supports[static_cast<std::size_t>(r)];
        QCOMPARE(cell(supports, r, 1), QStringLiteral("pin"));
        QCOMPARE(cell(supports, r, 2), request::significantText(s.force, 4));
        QCOMPARE(cell(supports, r, 3), request::significantText(s.moment, 4));
    }
    // ... and the textbook's.
    const struct {
        int row, column;
        double value, within;
    } supportCells[] = { { 0, 0, 0, 0 }, { 0, 2, 22.5, 0.005 }, { 1, 0, 6, 0 }, { 1, 2, 75, 0.05 },
        { 1, 4, 0, 0 }, { 2, 2, 22.5, 0.005 } };
    for (const auto& c : supportCells) {
        QVERIFY2(std::abs(number(cell(supports, c.row, c.column)) - c.value) <= c.within,
            qPrintable(QStringLiteral("support %1, column %2: %3")
                           .arg(c.row)
                           .arg(c.column)
                           .arg(cell(supports, c.row, c.column))));
    }
    const double L = 6;
    const double a = (1 + std::sqrt(33.0)) * L / 16;
    const double deflection = 10 * a * (L * L * L - 3 * L * a * a + 2 * a * a * a) / (48 * 20000);
    // Span columns: span, from, to, sagging and its place, hogging and its
    // place, shear and its place, deflection and its place.
    const struct {
        int row, column;
        double value, within;
    } spanCells[] = { { 0, 1, 0, 0 }, { 0, 2, 6, 0 }, { 0, 3, 25.3125, 0.005 }, { 0, 4, 2.25, 0.0005 },
        { 0, 5, -45, 0.005 }, { 0, 6, 6, 0 }, { 0, 7, -37.5, 0.005 }, { 0, 8, 6, 0 },
        { 0, 9, deflection * 1000, 0.005 }, { 0, 10, a, 0.0005 }, { 1, 3, 25.3125, 0.005 },
        { 1, 4, 12 - 2.25, 0.0005 }, { 1, 5, -45, 0.005 }, { 1, 6, 6, 0 }, { 1, 7, 37.5, 0.005 },
        { 1, 8, 6, 0 } };
    for (const auto& c : spanCells) {
        QVERIFY2(std::abs(number(cell(spans, c.row, c.column)) - c.value) <= c.within,
            qPrintable(QStringLiteral("span %1, column %2: %3")
                           .arg(c.row)
                           .arg(c.column)
                           .arg(cell(spans, c.row, c.column))));
    }
    // Over the middle support: the shear jumps from -37.5 to 37.5 kN.
    QCOMPARE(cell(points, 0, 1), QStringLiteral("-37.5 / 37.5"));
    QCOMPARE(cell(points, 0, 2), QStringLiteral("-45.0"));
    QVERIFY(results.isCurrent());
}

void BeamResultsTest::an_overhang_has_no_sagging_moment()
{
    // A beam on pins at 0 and 6 with 2 m hanging beyond, 10 kN/m all along:
    // the overhang only hogs, to -w·2²/2 = -20 kN·m at the support.
    BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.length = 8;
    b.EI = 20000;
    b.supports = { pin(0), pin(6) };
    b.loads = { uniform(10, 0, 8) };
    beammode::BeamResults results;
    results.setShown(shownOf(b));
    auto* spans = child<QTableWidget>(&results, "spanResults");
    QCOMPARE(spans->rowCount(), 2);
    QCOMPARE(cell(spans, 1, 0), QStringLiteral("2 (overhang)"));
    QCOMPARE(cell(spans, 1, 3), QStringLiteral("-"));
    QCOMPARE(cell(spans, 1, 4), QStringLiteral("-"));
    QCOMPARE(cell(spans, 1, 5), QStringLiteral("-20.0"));
    QCOMPARE(cell(spans, 1, 6), QStringLiteral("6"));
    QVERIFY(!child<QTableWidget>(&results, "pointResults")->isVisibleTo(&results));
}

void BeamResultsTest::results_not_current_stay_and_are_marked()
{
    beammode::BeamResults results;
    results.show();
    results.setShown(shownOf(twoEqualSpans()));
    auto* supports = child<QTableWidget>(&results, "supportResults");
    auto* state = child<QLabel>(&results, "resultsState");
    const QString force = cell(supports, 1, 2);
    QVERIFY(!state->isVisible());
    QVERIFY(!supports->item(1, 2)->font().italic());
    results.setCurrent(false);
    QVERIFY(!results.isCurrent());
    QVERIFY(state->isVisible());
    QCOMPARE(cell(supports, 1, 2), force);
    QVERIFY(supports->item(1, 2)->font().italic());
    QVERIFY(!results.text().isEmpty());
    // New results are current again.
    results.setShown(shownOf(twoEqualSpans()));
    QVERIFY(results.isCurrent());
    QVERIFY(!state->isVisible());
    QVERIFY(!supports->item(1, 2)->font().italic());
    // Nothing to keep: nothing is marked.
    results.clear();
    results.setCurrent(false);
    QVERIFY(!state->isVisible());
    QCOMPARE(results.text(), QString());
}

void BeamResultsTest::the_copied_text_is_the_tables_in_tab_separated_rows()
{
    const request::Shown shown = shownOf(twoEqualSpans());
    const QStringList lines = beammode::resultsText(shown).split(QLatin1Char('\n'));
    const QString dot = QString::fromUtf8("\u00b7");
    const QStringList expectedStart {
        QStringLiteral("Supports"),
        QStringLiteral("x (m)\tType\tForce (kN)\tMoment (kN") + dot + QStringLiteral("m)\tSlope (rad)"),
    };
    QCOMPARE(lines.mid(0, 2), expectedStart);
    const QStringList middle = lines.at(3).split(QLatin1Char('\t'));
    QCOMPARE(middle.mid(0, 4), (QStringList { "6", "pin", "75.0", "0" }));
    const qsizetype spans = lines.indexOf(QStringLiteral("Spans"));
    QVERIFY(spans > 0);
    QCOMPARE(lines.at(spans - 1), QString());
    QCOMPARE(lines.at(spans + 1),
        QStringLiteral("Span\tFrom (m)\tTo (m)\tSagging moment (kN") + dot
            + QStringLiteral("m)\tat x (m)\tHogging moment (kN") + dot
            + QStringLiteral(
                "m)\tat x (m)\tLargest shear (kN)\tat x (m)\tLargest deflection (mm)\tat x (m)"));
    const QStringList first = lines.at(spans + 2).split(QLatin1Char('\t'));
    QCOMPARE(first.mid(0, 7), (QStringList { "1", "0", "6", "25.31", "2.25", "-45.0", "6" }));
    QVERIFY(lines.contains(QStringLiteral("Values at points")));
    // The widget copies the same text.
    beammode::BeamResults results;
    results.setShown(shown);
    QCOMPARE(results.text(), beammode::resultsText(shown));
}

BEAMMODE_TEST_MAIN(BeamResultsTest)
#include "test_beamresults.moc"
