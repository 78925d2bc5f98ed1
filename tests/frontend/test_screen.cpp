/*
 * Drives a complete calculator window the way a user would and checks the state it ends in:
 * pictures, enabled inputs, field texts, popups, printed lines and the report file. A test builds
 * its own Window, fills it through choose, edit, type or setInputs, empties the line buffer with
 * takeLines, triggers an action, then reads the screen back. That takeLines call before the action
 * matters, because filling the form can itself print lines. Texts and pictures are compared as
 * ordered lists, so the helpers and the expected rows have to keep the same order.
 */
#include "support/gui_fixture.h"

#include "calculate/calculate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTextBrowser>

#include <cmath>

namespace {

// The enabled lists expected by the tests follow this order, so moving a name here breaks their
// comparisons. Names are case-sensitive: W and w are two different inputs.
const QStringList allInputs = { "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E" };

QStringList enabledInputs(const Window& win)
{
    QStringList on;
    for (const QString& name : allInputs) {
        if (win.screen->input(name)->isEnabled()) {
            on << name;
        }
    }
    return on;
}

// The order mode, shea, mome, diff has to match pictures 01 to 04 of folderPaths, since the two
// lists are compared position by position.
QStringList picturePaths(const Window& win)
{
    return { win.screen->field("source_mode"), win.screen->field("source_shea"),
        win.screen->field("source_mome"), win.screen->field("source_diff") };
}

// Builds the four paths expected for one case folder: "pp1" gives ./image/pp1/01.png up to
// ./image/pp1/04.png. The zero is literal text, so the pattern holds for one-digit numbers.
QStringList folderPaths(const QString& folder)
{
    QStringList paths;
    for (int i = 1; i <= 4; ++i) {
        paths << QStringLiteral("./image/%1/0%2.png").arg(folder).arg(i);
    }
    return paths;
}

// Reads the results in the order of request::quantities. The expected rows further down rely on
// that order, with R1 first and dmax last.
QStringList resultTexts(const Window& win)
{
    QStringList out;
    for (request::Quantity q : request::quantities) {
        out << win.screen->result(q);
    }
    return out;
}

} // namespace

// Qt Test runs a slot ending in _data first to fill a table, then runs the slot of the same name
// once per row. The two names must therefore stay in step.
class ScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void starts_with_no_pictures_and_empty_fields();
    void form_state_follows_supports_and_load_data();
    void form_state_follows_supports_and_load();
    void unparsable_load_changes_nothing();
    void own_zero_writes_end_in_the_state_of_a_single_run();
    void changing_the_load_type_frees_the_other_loads();
    void changing_a_support_alone_changes_the_case();
    void zeroed_segment_stays_zero();

    void refused_request_prints_its_reason_and_opens_the_error_popup_data();
    void refused_request_prints_its_reason_and_opens_the_error_popup();
    void square_root_of_a_negative_number_is_refused();
    void successful_request_publishes_results_and_formulas_data();
    void successful_request_publishes_results_and_formulas();
    void refused_request_keeps_previous_results_and_shows_the_new_span();
    void enter_in_an_input_calculates();
    void diagnostic_lines_reach_standard_output_by_default();
    void reset_empties_results_and_keeps_formulas();
    void span_follows_the_segments();

    void popups_have_their_titles_and_sizes_data();
    void popups_have_their_titles_and_sizes();
    void popup_stays_open_until_its_close_control();
    void tab_moves_through_the_inputs_in_reading_order();

    void report_button_writes_the_report_and_opens_the_message_popup();
    void report_button_after_a_refusal_writes_nothing();
    void report_that_cannot_be_written_says_why_and_keeps_the_earlier_one();
};

// Qt Test calls this after each test function and after each data row, including failed ones. The
// popup lookups are static and the tests count what they return, so a popup left over from one
// test could spoil the count in the next.
void ScreenTest::cleanup()
{
    Window::closeAllPopups();
}

void ScreenTest::starts_with_no_pictures_and_empty_fields()
{
    Window win;
    for (const QString& path : picturePaths(win)) {
        // The check is for null rather than empty because QString treats a null and an empty
        // string as equal in comparisons.
        QVERIFY(path.isNull());
    }
    QCOMPARE(win.screen->field("L"), QString(""));
    // The comparison above would also pass for a null string, so this line pins down that L starts
    // as an empty string that is not null, unlike the picture paths.
    QVERIFY(!win.screen->field("L").isNull());
    for (const QString& text : resultTexts(win)) {
        QCOMPARE(text, QString(""));
    }
}

void ScreenTest::form_state_follows_supports_and_load_data()
{
    QTest::addColumn<QString>("A");
    QTest::addColumn<QString>("B");
    QTest::addColumn<QStringList>("loads"); // W, w, Mo as typed
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("enabled");
    QTest::addColumn<QStringList>("loadTexts"); // W, w, Mo afterwards
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("L3"); // L3 afterwards; it held 1.5

    // With no matching case only the three loads stay enabled, which lets the user enter or
    // correct a load but nothing else.
    const QStringList caseless = { "W", "w", "Mo" };
    QTest::addRow("fixed-free point load")
        << "Fix"
        << "None" << QStringList { "5", "0", "0" } << "fn1"
        << QStringList { "W", "x", "L1", "L2", "Aw", "Z", "I", "E" } << QStringList { "5", "0", "0" } << ""
        << "0";
    QTest::addRow("simple beam with a couple")
        << "Pin"
        << "Pin" << QStringList { "0", "0", "3" } << "pp100"
        << QStringList { "x", "Mo", "L1", "L2", "Aw", "Z", "I", "E" } << QStringList { "0", "0", "3" } << ""
        << "0";
    QTest::addRow("propped cantilever, distributed load")
        << "Pin"
        << "Fix" << QStringList { "0", "2", "0" } << "pf10"
        << QStringList { "x", "w", "L1", "L2", "L3", "Aw", "Z", "I", "E" } << QStringList { "0", "2", "0" }
        << ""
        << "1.5";
    // Zero is judged by value, not by spelling: "0.0" and "-0" both count as no load. As no case
    // applies, the texts stay as typed and L3 keeps its 1.5.
    QTest::addRow("no load, typed three ways") << "Fix"
                                               << "Fix" << QStringList { "0.0", "-0", "0" } << "none"
                                               << caseless << QStringList { "0.0", "-0", "0" } << ""
                                               << "1.5";
    QTest::addRow("no load on an unstable pair") << "Pin"
                                                 << "None" << QStringList { "0", "0", "0" } << "none"
                                                 << caseless << QStringList { "0", "0", "0" } << ""
                                                 << "1.5";
    // L3 ends at 0 although the final combination matches no case. W is entered first and for a
    // moment is the sole load, which zeroes L3; entering w = 2 afterwards does not bring the 1.5
    // back.
    QTest::addRow("combined loads") << "Fix"
                                    << "Fix" << QStringList { "5", "2", "0" } << "none" << caseless
                                    << QStringList { "5", "2", "0" } << "Case Nothing\n"
                                    << "0";
    // Unlike the combined loads above, this pair of supports matches no case at any step, so
    // nothing ever zeroes L3.
    QTest::addRow("free-pinned") << "None"
                                 << "Pin" << QStringList { "5", "0", "0" } << "none" << caseless
                                 << QStringList { "5", "0", "0" } << "Case Nothing\n"
                                 << "1.5";
    // A load counts when it differs from zero, so a moment of -4 selects the case just as a
    // positive one would.
    QTest::addRow("cantilever, moment")
        << "None"
        << "Fix" << QStringList { "0", "0", "-4" } << "nf100"
        << QStringList { "x", "Mo", "L1", "L2", "Aw", "Z", "I", "E" } << QStringList { "0", "0", "-4" } << ""
        << "0";
    // Exponent notation is accepted, and the text stays "1e3" instead of being rewritten as 1000.
    QTest::addRow("fixed-pinned point load")
        << "Fix"
        << "Pin" << QStringList { "1e3", "0", "0" } << "fp1"
        << QStringList { "W", "x", "L1", "L2", "Aw", "Z", "I", "E" } << QStringList { "1e3", "0", "0" } << ""
        << "0";
}

void ScreenTest::form_state_follows_supports_and_load()
{
    QFETCH(QString, A);
    QFETCH(QString, B);
    QFETCH(QStringList, loads);
    QFETCH(QString, folder);
    QFETCH(QStringList, enabled);
    QFETCH(QStringList, loadTexts);
    QFETCH(QString, printed);
    QFETCH(QString, L3);

    Window win;
    // L3 is filled before a case is chosen, so the row can tell whether the rules zeroed it.
    // setText also works on a disabled input, which typing would not.
    win.edit("L3")->setText("1.5");
    win.choose("A", A);
    win.choose("B", B);
    win.edit("W")->setText(loads[0]);
    win.edit("w")->setText(loads[1]);
    win.edit("Mo")->setText(loads[2]);

    QCOMPARE(picturePaths(win), folderPaths(folder));
    QCOMPARE(enabledInputs(win), enabled);
    QCOMPARE(
        (QStringList { win.edit("W")->text(), win.edit("w")->text(), win.edit("Mo")->text() }), loadTexts);
    QCOMPARE(win.edit("L3")->text(), L3);

    // Filling the form ran the rules several times, so their lines are dropped and the rules run
    // once more by hand. The expected text is what one run prints, and the second look at the
    // enabled inputs shows that a repeated run changes nothing.
    win.takeLines();
    win.screen->on_bound_change();
    QCOMPARE(win.takeLines(), printed);
    QCOMPARE(enabledInputs(win), enabled);
}

void ScreenTest::unparsable_load_changes_nothing()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "5" });
    const QStringList enabled = enabledInputs(win);
    const QStringList pictures = picturePaths(win);
    // Both texts differ from what the field held before, which is needed because setText emits
    // textChanged only on a real change. An empty field is treated like letters: one printed line,
    // with the last valid state left standing.
    for (const QString& text : { QString("kN"), QString("") }) {
        win.takeLines();
        win.edit("Mo")->setText(text);
        QCOMPARE(win.takeLines(), QString("on_bound_ValueError\n"));
        QCOMPARE(enabledInputs(win), enabled);
        QCOMPARE(picturePaths(win), pictures);
        QCOMPARE(win.edit("W")->text(), QString("5"));
    }
}

void ScreenTest::own_zero_writes_end_in_the_state_of_a_single_run()
{
    Window win;
    win.choose("A", "Pin");
    win.choose("B", "Fix");
    // These texts equal zero by value but differ from "0", so when the rules write "0" into them
    // the write is a real change and gets counted.
    win.edit("w")->setText("0.0");
    win.edit("Mo")->setText("0.00");
    int runs = 0;
    // Each zero written into a load field that held another text runs the
    // rules again; the span refresh answers the write into L3.
    QSignalSpy lSpy(win.screen, &SpanletScreen::LChanged);
    connect(win.edit("w"), &QLineEdit::textChanged, this, [&runs] { ++runs; });
    connect(win.edit("Mo"), &QLineEdit::textChanged, this, [&runs] { ++runs; });
    win.edit("L1")->setText("2");
    win.edit("L2")->setText("3");
    win.edit("L3")->setText("1.5");
    // The span is 2 + 3 + 1.5 = 6.5 here. Once W is typed the rules zero L3 and it becomes 2 + 3 =
    // 5.0, which is checked below.
    QCOMPARE(win.screen->field("L"), QString("6.5"));

    win.takeLines();
    win.type("W", "5");
    // The nested runs set off by the zero writes must print nothing, so no intermediate state may
    // be reported as an error or as a missing case.
    QCOMPARE(win.takeLines(), QString(""));
    // One change for w and one for Mo. A higher count would mean that the nested runs keep
    // rewriting fields that already hold "0".
    QCOMPARE(runs, 2);
    QCOMPARE(win.edit("w")->text(), QString("0"));
    QCOMPARE(win.edit("Mo")->text(), QString("0"));
    QCOMPARE(win.edit("L3")->text(), QString("0"));
    QCOMPARE(win.screen->field("L"), QString("5.0"));
    QCOMPARE(enabledInputs(win), (QStringList { "W", "x", "L1", "L2", "Aw", "Z", "I", "E" }));
    QCOMPARE(picturePaths(win), folderPaths("pf1"));
}

void ScreenTest::changing_the_load_type_frees_the_other_loads()
{
    Window win;
    win.choose("A", "Fix");
    win.choose("B", "Fix");
    win.type("W", "5");
    QVERIFY(!win.edit("w")->isEnabled());
    QVERIFY(!win.edit("Mo")->isEnabled());
    // Returning the active load to zero is the way to switch load types, as the other two loads
    // are disabled while it is set.
    win.type("W", "0");
    QCOMPARE(enabledInputs(win), (QStringList { "W", "w", "Mo" }));
    QCOMPARE(picturePaths(win), folderPaths("none"));
    win.type("Mo", "2");
    QCOMPARE(picturePaths(win), folderPaths("ff100"));
    QCOMPARE(enabledInputs(win), (QStringList { "x", "Mo", "L1", "L2", "Aw", "Z", "I", "E" }));
    QCOMPARE(win.edit("L3")->text(), QString("0"));
}

void ScreenTest::changing_a_support_alone_changes_the_case()
{
    Window win;
    setInputs(win, Request { .A = "Fix", .B = "Fix", .w = "2" });
    QCOMPARE(picturePaths(win), folderPaths("ff10"));
    // Only the support changes here, so the choice alone must rerun the rules: w = 2 stays and the
    // folder moves from ff10 to fp10.
    win.choose("B", "Pin");
    QCOMPARE(picturePaths(win), folderPaths("fp10"));
    QCOMPARE(win.edit("W")->text(), QString("0"));
    QCOMPARE(win.edit("Mo")->text(), QString("0"));
    QVERIFY(!win.edit("W")->isEnabled());
    QVERIFY(!win.edit("Mo")->isEnabled());
}

void ScreenTest::zeroed_segment_stays_zero()
{
    Window win;
    win.choose("A", "Fix");
    win.choose("B", "Fix");
    win.type("w", "2");
    win.type("L3", "1.5");
    win.type("w", "0");
    // A point load has no third segment, so L3 goes from 1.5 to 0 at this step.
    win.type("W", "4");
    QCOMPARE(win.edit("L3")->text(), QString("0"));
    win.type("W", "0");
    win.type("w", "2");
    // Back under the distributed load L3 can be edited again, but the earlier 1.5 is not
    // remembered and has to be typed anew.
    QCOMPARE(win.edit("L3")->text(), QString("0"));
    QVERIFY(win.edit("L3")->isEnabled());
}

void ScreenTest::refused_request_prints_its_reason_and_opens_the_error_popup_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("printed");
    // This request would be accepted as it stands, with a span of 2 + 3 = 5. The rows below spoil
    // it, so the printed reason can be traced to the change.
    const Request good { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" };
    // Copies the good request and applies the change to the copy, so no row affects another.
    auto with = [good](auto change) {
        Request r = good;
        change(r);
        return r;
    };
    // The two free ends alone would give "Nothing condition". The empty Aw wins, which fixes the
    // order: parse all numbers first, then check their meaning.
    QTest::addRow("every number is parsed before any check")
        << with([](Request& r) { r.A = "None", r.B = "None", r.Aw = ""; }) << "CalBtnClicked_ValueError\n";
    QTest::addRow("decimal comma") << with([](Request& r) { r.L1 = "1,5"; }) << "CalBtnClicked_ValueError\n";
    QTest::addRow("free-pinned") << with([](Request& r) { r.A = "None"; }) << "Nothing condition\n";
    QTest::addRow("pinned-free") << with([](Request& r) { r.B = "None"; }) << "Nothing condition\n";
    QTest::addRow("free-free") << with([](Request& r) { r.A = "None", r.B = "None"; })
                               << "Nothing condition\n";
    QTest::addRow("no load") << with([](Request& r) { r.W = "0"; }) << "There is no load.\n";
    QTest::addRow("L2 zero") << with([](Request& r) {
        r.L2 = "0";
        r.x = "0";
    }) << "L2 must to be greater than 0.\n";
    // The span is 5, so 5.001 lies just beyond the end and shows that the limit is not rounded.
    QTest::addRow("x beyond the span")
        << with([](Request& r) { r.x = "5.001"; }) << "x must to be smaller than L.\n";
    // Taux is Sx / Aw, so a zero area leaves nothing to compute. A zero area and a negative
    // modulus share one message.
    QTest::addRow("zero shear area") << with([](Request& r) { r.Aw = "0"; }) << "There is No Parameter.\n";
    QTest::addRow("negative modulus") << with([](Request& r) { r.E = "-1"; }) << "There is No Parameter.\n";
    // W = 10 and w = 2 act together on two pins. No case line comes first, whereas the cantilever
    // in the next row names its case before it is refused.
    QTest::addRow("combined loads have no formulas")
        << with([](Request& r) { r.w = "2"; }) << "There is no result for this case.\n";
    QTest::addRow("cantilever with two loads")
        << with([](Request& r) { r.A = "None", r.B = "Fix", r.w = "2"; })
        << "Cal. by case nf11\nThere is no result for this case.\n";
}

void ScreenTest::refused_request_prints_its_reason_and_opens_the_error_popup()
{
    QFETCH(Request, request);
    QFETCH(QString, printed);
    Window win;
    setInputs(win, request);
    // The rules may have zeroed a second load; put the request back as given.
    win.edit("W")->setText(request.W);
    win.edit("w")->setText(request.w);

    win.takeLines();
    win.click("CalBtn");
    QCOMPARE(win.takeLines(), printed);
    // The two counts together say that exactly one popup is open and that it is the error popup.
    QCOMPARE(Window::popups("Error Message").size(), 1);
    QCOMPARE(Window::popups().size(), 1);
    // A fresh window has no earlier results, so a refusal must leave the fields empty. What
    // happens to existing results is covered by a later test.
    for (const QString& text : resultTexts(win)) {
        QCOMPARE(text, QString(""));
    }
}

void ScreenTest::square_root_of_a_negative_number_is_refused()
{
    // L2 exactly the double 6 / sqrt(3): the test L2 <= L / sqrt(3) holds but
    // L^2 - 3 L2^2 comes out just below zero.
    const double L2 = 6.0 / std::sqrt(3.0);
    const double L1 = 6.0 - L2;
    // Guards the setup itself: the rounded parts must add up to exactly 6.0, in the order L1, L2,
    // then a zero L3, or the request would miss the narrow edge it aims at.
    QCOMPARE((L1 + L2) + 0.0, 6.0);
    Window win;
    // numberText has to carry the doubles without losing digits. A shortened 3.4641 would move L2
    // off the edge, and the root would no longer be negative.
    setInputs(win,
        Request { .A = "Pin",
            .B = "Pin",
            .Mo = "12",
            .L1 = QString::fromStdString(calculate::numberText(L1)),
            .L2 = QString::fromStdString(calculate::numberText(L2)),
            .x = "1" });
    win.takeLines();
    win.click("CalBtn");
    QCOMPARE(win.takeLines(), QString("CalBtnClicked_ValueError\n"));
    QCOMPARE(Window::popups("Error Message").size(), 1);
    // The span is published before the formulas run, so it shows even though the calculation
    // fails; R1 stays empty because no result is written until the whole request succeeds.
    QCOMPARE(win.screen->field("L"), QString("6.0"));
    QCOMPARE(win.screen->field("R1"), QString(""));
}

void ScreenTest::successful_request_publishes_results_and_formulas_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("firstFormula");
    QTest::addColumn<QStringList>("auxiliary"); // the non-empty ones, in order

    QTest::addRow("cantilever")
        << Request { .A = "None", .B = "Fix", .W = "10", .L1 = "2", .L2 = "4", .x = "4", .Aw = "2", .Z = "4" }
        << "Cal. by case nf1\n"
        << QStringList { "---", "10.0", "10.0", "20.0", "5.0", "5.0", "66.67", "10.0", "40.0", "5.0", "10.0",
               "373.33" }
        << "R1 = ---" << QStringList {};
    // R1 is 10 * 3 / 5 = 6.0, and Mmax under the load is 6 * 2 = 12.0.
    QTest::addRow("simply supported")
        << Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" }
        << "Cal. by case pp1\n"
        << QStringList { "6.0", "4.0", "6.0", "6.0", "6.0", "6.0", "0.15", "6.0", "12.0", "6.0", "12.0",
               "0.25" }
        << "R1 = W * L2 / L" << QStringList {};
    // R1 is 10 * 4 * 7 / 54 = 5.185185, shown as 5.185. Mmax has the same raw value and shows
    // 5.19, while the stress taken from the already rounded shear shows 5.18. Changing when values
    // are rounded would therefore break this row. The shear at x = 2 is 5.185 - 10, shown without
    // its sign as 4.815.
    QTest::addRow("propped cantilever")
        << Request { .A = "Pin", .B = "Fix", .W = "10", .L1 = "1", .L2 = "2", .x = "2" }
        << "Cal. by case pf1\n"
        << QStringList { "5.185", "4.815", "4.815", "0.37", "4.82", "0.37", "1.42", "5.185", "5.19", "5.18",
               "5.19", "2.52" }
        << "R1 = W * L2^2 * (2L + L1) / (2*L^3)" << QStringList { "M2", "M3" };
    // R1 is 10 * 9 * 9 / 125 = 6.48 and the moment at A is 10 * 2 * 9 / 25 = 7.2. At x = 1 the
    // moment is 6.48 - 7.2, shown as 0.72 without its sign.
    QTest::addRow("fixed at both ends")
        << Request { .A = "Fix", .B = "Fix", .W = "10", .L1 = "2", .L2 = "3", .x = "1" }
        << "Cal. by case ff1\n"
        << QStringList { "6.48", "3.52", "6.48", "0.72", "6.48", "0.72", "2.52", "6.48", "7.2", "6.48", "7.2",
               "5.95" }
        << "R1 = W * L2^2 * (L+2L1) / L^3" << QStringList { "M1", "M2", "M3" };
    // Same numbers and same expected figures as the first row: swapping the supports does not swap
    // L1 and L2 or turn x around.
    QTest::addRow("mirrored cantilever runs the free-fixed formulas")
        << Request { .A = "Fix", .B = "None", .W = "10", .L1 = "2", .L2 = "4", .x = "4", .Aw = "2", .Z = "4" }
        << "Cal. by case nf1\n"
        << QStringList { "---", "10.0", "10.0", "20.0", "5.0", "5.0", "66.67", "10.0", "40.0", "5.0", "10.0",
               "373.33" }
        << "R1 = ---" << QStringList {};
}

void ScreenTest::successful_request_publishes_results_and_formulas()
{
    QFETCH(Request, request);
    QFETCH(QString, printed);
    QFETCH(QStringList, results);
    QFETCH(QString, firstFormula);
    QFETCH(QStringList, auxiliary);

    Window win;
    setInputs(win, request);
    win.takeLines();
    // Called directly instead of by a click to get the return value: the labelled inputs on
    // success, an empty optional on refusal.
    const std::optional<QStringList> labelled = win.screen->CalBtnClicked();
    QCOMPARE(win.takeLines(), printed);
    QVERIFY(labelled.has_value());
    QCOMPARE(Window::popups().size(), 0);
    QCOMPARE(resultTexts(win), results);
    QCOMPARE(win.screen->R1_fmla, firstFormula);
    QCOMPARE(win.screen->Taux_fmla, QString("Taux = Sx / Aw"));
    QCOMPARE(win.screen->Sgmmax_fmla, QString("Sgmmax = Mmax / Z"));
    // The order here is the order in which the rows list their auxiliary names. M1 to M3 and d1 to
    // d3 are used by some cases and stay empty in others.
    const std::pair<QString, QString> aux[] = { { "c", win.screen->c_fmla },
        { "cdash", win.screen->cdash_fmla }, { "M1", win.screen->M1_fmla }, { "M2", win.screen->M2_fmla },
        { "M3", win.screen->M3_fmla }, { "d1", win.screen->d1_fmla }, { "d2", win.screen->d2_fmla },
        { "d3", win.screen->d3_fmla } };
    QStringList nonEmpty;
    for (const auto& [name, text] : aux) {
        if (!text.isEmpty()) {
            // Ties the text to its field: a formula stored in the wrong member would start with
            // another name.
            QVERIFY2(text.startsWith(name + " = "), qPrintable(text));
            nonEmpty << name;
        }
    }
    QCOMPARE(nonEmpty, auxiliary);
    // Twelve entries, of which three positions are checked: W first, the span at index 7 and E
    // last. Every row uses W = 10, so the first text can be fixed.
    QCOMPARE(labelled->size(), 12);
    QCOMPARE(labelled->at(0), "W = 10.0");
    QCOMPARE(labelled->at(7), "L = " + win.screen->field("L"));
    QCOMPARE(labelled->at(11).left(4), QString("E = "));
    // The views follow the fields.
    QCOMPARE(win.main.findChild<QLabel*>("dmax")->text(), results.last());
    QCOMPARE(win.main.findChild<QLabel*>("L")->text(), win.screen->field("L"));
}

void ScreenTest::refused_request_keeps_previous_results_and_shows_the_new_span()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    const QStringList before = resultTexts(win);
    const QString formula = win.screen->dmax_fmla;
    // The new span is about 0.3, so x = 7 is certain to be refused. Both segments are changed to
    // make the span visibly different from the earlier 5.0.
    win.edit("L1")->setText("0.1");
    win.edit("L2")->setText("0.2");
    win.edit("x")->setText("7");
    win.takeLines();
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    QCOMPARE(win.takeLines(), QString("x must to be smaller than L.\n"));
    QCOMPARE(resultTexts(win), before);
    QCOMPARE(win.screen->dmax_fmla, formula);
    // 0.1 + 0.2 in doubles gives this value. The field shows it unrounded, unlike the results,
    // which are cut to a few decimals.
    QCOMPARE(win.screen->field("L"), QString("0.30000000000000004"));
}

void ScreenTest::enter_in_an_input_calculates()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1", .E = "100" });
    win.takeLines();
    // The key goes to a focused input instead of the button, and the single case line expected
    // below shows that Enter calculates once, not twice.
    win.edit("x")->setFocus();
    QTest::keyClick(win.edit("x"), Qt::Key_Return);
    QCOMPARE(win.takeLines(), QString("Cal. by case pp1\n"));
    QCOMPARE(win.screen->field("R1"), QString("6.0"));
}

void ScreenTest::diagnostic_lines_reach_standard_output_by_default()
{
    Window win;
    // Default options replace the ones the fixture set, which is why takeLines finds nothing at
    // the end and the lines have to be caught from standard output.
    win.screen->setRequestOptions({});
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "0", .x = "1" });
    // Capturing starts after the form is filled, so lines printed by the setup stay out of the
    // expected text.
    StdoutCapture out;
    win.click("CalBtn");
    // A decimal comma is reported by the span refresh as soon as the text changes, without a
    // click. The full set of inputs is then entered again so that the last request can succeed.
    win.edit("L1")->setText("2,5");
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    win.click("CalBtn");
    QCOMPARE(out.finish(), QString("L2 must to be greater than 0.\non_text_ValueError\nCal. by case pp1\n"));
    QCOMPARE(win.takeLines(), QString());
}

void ScreenTest::reset_empties_results_and_keeps_formulas()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .w = "2", .L1 = "2", .L2 = "4", .L3 = "2", .x = "3" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    const QString span = win.screen->field("L");
    const QString c = win.screen->c_fmla;
    // Makes sure there is a formula to keep; otherwise the comparison after the reset would pass
    // on two empty strings.
    QVERIFY(!c.isEmpty());
    win.click("ResetBtn");
    for (const QString& text : resultTexts(win)) {
        QCOMPARE(text, QString(""));
    }
    QCOMPARE(win.screen->c_fmla, c);
    QCOMPARE(win.screen->field("L"), span);
    QCOMPARE(win.edit("w")->text(), QString("2"));
    QCOMPARE(win.main.findChild<QLabel*>("R1")->text(), QString(""));
}

void ScreenTest::span_follows_the_segments()
{
    Window win;
    win.choose("A", "Pin");
    win.choose("B", "Pin");
    // The load goes in first because the segments are disabled while no case applies, and L3 is
    // open only under a distributed load.
    win.type("w", "1");
    win.type("L1", "0.1");
    win.type("L2", "0.2");
    QCOMPARE(win.screen->field("L"), QString("0.30000000000000004"));
    win.type("L3", "1e1");
    // "1e1" counts as 10, so the span is 0.30000000000000004 + 10, which prints as 10.3.
    QCOMPARE(win.screen->field("L"), QString("10.3"));
    win.takeLines();
    // An emptied segment prints a line but keeps the last valid span and opens no popup, so a
    // half-edited field does not interrupt the user.
    win.edit("L3")->setText("");
    QCOMPARE(win.takeLines(), QString("on_text_ValueError\n"));
    QCOMPARE(win.screen->field("L"), QString("10.3"));
    QCOMPARE(Window::popups().size(), 0);
}

void ScreenTest::popups_have_their_titles_and_sizes_data()
{
    // Width and height are fractions of a 1280 by 720 window: help is 384 by 504, the other two
    // are 640 by 216.
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addRow("help") << "Help" << 0.3 << 0.7;
    QTest::addRow("error") << "Error Message" << 0.5 << 0.3;
    QTest::addRow("message") << "Message" << 0.5 << 0.3;
}

void ScreenTest::popups_have_their_titles_and_sizes()
{
    QFETCH(QString, title);
    QFETCH(double, width);
    QFETCH(double, height);
    Window win;
    if (title == "Help") {
        win.click("HelpBtn");
    } else if (title == "Error Message") {
        // An untouched form is refused, which makes this the shortest way to the error popup.
        win.click("CalBtn");
    } else {
        // Opened directly, so the title, size and text can be checked without calculating or
        // writing a report. The main window is passed in as its parent.
        new PopupOutput(&win.main);
    }
    const QList<ModalPopup*> open = Window::popups(title);
    QCOMPARE(open.size(), 1);
    QCOMPARE(open[0]->size(), QSize(qRound(1280 * width), qRound(720 * height)));
    QCOMPARE(open[0]->windowModality(), Qt::WindowModal);
    if (title == "Help") {
        auto* help = open[0]->findChild<QTextBrowser*>("helpText");
        QVERIFY(help != nullptr);
        QVERIFY(help->toPlainText().contains("measured from A"));
    }
    if (title == "Message") {
        auto* text = open[0]->findChild<QLabel*>("htmlText");
        QCOMPARE(text->text(), "( " + QDir(win.dir.path()).filePath("report.html") + " )");
    }
}

void ScreenTest::popup_stays_open_until_its_close_control()
{
    Window win;
    win.click("HelpBtn");
    QList<ModalPopup*> open = Window::popups("Help");
    QCOMPARE(open.size(), 1);
    // QPointer turns null when the popup is deleted, so the test can watch for its end without
    // keeping a dangling pointer.
    QPointer<ModalPopup> popup = open[0];
    // A click on the window behind, Escape and a close request leave it open.
    QTest::mouseClick(win.main.findChild<QPushButton*>("ResetBtn"), Qt::LeftButton);
    QTest::keyClick(popup, Qt::Key_Escape);
    popup->close();
    QVERIFY(popup->isVisible());
    QTest::mouseClick(popup->findChild<QPushButton*>("closeBtn"), Qt::LeftButton);
    // The macro keeps processing events while it waits, so the popup may be deleted some time
    // after the click.
    QTRY_VERIFY(popup.isNull());
    QCOMPARE(Window::popups().size(), 0);
}

void ScreenTest::tab_moves_through_the_inputs_in_reading_order()
{
    Window win;
    // Under a distributed load W and Mo are disabled, so Tab has to skip them; that is why w
    // follows B in the expected list.
    setInputs(win, Request { .A = "Pin", .B = "Pin", .w = "2" });
    win.screen->support("A")->setFocus();
    QStringList visited { "A" };
    // Twelve steps from A give thirteen names, ending on htmlBtn. L3 comes before x, unlike the
    // order of allInputs.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited,
        (QStringList { "A", "B", "w", "L1", "L2", "L3", "x", "Aw", "Z", "I", "E", "CalBtn", "htmlBtn" }));
}

void ScreenTest::report_button_writes_the_report_and_opens_the_message_popup()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .w = "2", .L1 = "2", .L2 = "4", .L3 = "2", .x = "3" });
    win.takeLines();
    // The report button calculates first, so the case line appears without a click on CalBtn.
    win.click("htmlBtn");
    QCOMPARE(win.takeLines(), QString("Cal. by case pp10\n"));
    QCOMPARE(Window::popups("Message").size(), 1);
    QCOMPARE(Window::popups().size(), 1);
    const QString path = QDir(win.dir.path()).filePath("report.html");
    QCOMPARE(Window::popups("Message")[0]->findChild<QLabel*>("htmlText")->text(), "( " + path + " )");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    QVERIFY(html.contains("w = 2.0"));
    QVERIFY(html.contains(win.screen->c_fmla));
    // The report names its pictures by their full path in the resource directory, while the screen
    // uses paths that start with ./image.
    QVERIFY(html.contains(QDir(win.dir.path()).filePath("image/pp10/01.png")));
    // The results on the screen are those of the same request.
    QCOMPARE(win.screen->field("R1"), QString("4.0"));
}

void ScreenTest::report_button_after_a_refusal_writes_nothing()
{
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "0", .x = "1" });
    win.takeLines();
    win.click("htmlBtn");
    QCOMPARE(win.takeLines(), QString("L2 must to be greater than 0.\n"));
    QCOMPARE(Window::popups("Error Message").size(), 1);
    QCOMPARE(Window::popups().size(), 1);
    // A refused request must stop before the file step, so not even an empty report may appear.
    QVERIFY(!QFileInfo::exists(QDir(win.dir.path()).filePath("report.html")));
}

void ScreenTest::report_that_cannot_be_written_says_why_and_keeps_the_earlier_one()
{
    Window win;
    // A directory where the report file belongs cannot be replaced, even by root.
    QVERIFY(QDir(win.dir.path()).mkdir("report.html"));
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    win.click("htmlBtn");
    const QList<ModalPopup*> errors = Window::popups("Error Message");
    QCOMPARE(errors.size(), 1);
    QCOMPARE(Window::popups().size(), 1);
    const QString message = errors[0]->findChild<QLabel*>("message")->text();
    QVERIFY2(message.contains("report.html"), qPrintable(message));
    QVERIFY(QFileInfo(QDir(win.dir.path()).filePath("report.html")).isDir());
    // The results are already on the screen when writing fails, and the failure does not take them
    // back: R1 is 10 * 3 / 5 = 6.0.
    QCOMPARE(win.screen->field("R1"), QString("6.0"));
}

// The class uses Q_OBJECT inside a .cpp file, so the .moc file included below must follow it to
// supply its meta-object code.
SPANLET_GUI_TEST_MAIN(ScreenTest)
#include "test_screen.moc"
