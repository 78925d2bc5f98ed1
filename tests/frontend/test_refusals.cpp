// Every refusal of the calculate request through the window: the line it
// prints, the popup's one sentence, the controls it marks until they change
// and the control that has the focus once the popup closes.
#include "support/gui_fixture.h"

#include <QTextDocumentFragment>

#include <QLabel>

#include <cmath>

namespace {

// A simply supported beam under a point load, W = 10 at L1 = 2 with L2 = 3,
// results at x = 1: every refusal below changes one thing of it.
Request pointLoad()
{
    // The span is L = 2 + 3 = 5, the value quoted in the sentence for x beyond the span. Changing
    // these numbers also changes which rule some rows below run into.
    return Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" };
}

// Some fields the form state rules would hold at 0; the command line and case
// files reach the request without them, so the window test writes them after
// the rules have run.
void forceText(const Window& win, const char* name, const QString& text)
{
    // setText emits textChanged, and the blocker keeps that signal from reaching the form's rules,
    // which could put the field back to 0. It lasts until the end of the function, so it must be
    // created before the write.
    QSignalBlocker block(win.edit(name));
    win.edit(name)->setText(text);
}

// Returns the sentence only when exactly one error popup is open. Otherwise it returns the number
// of popups as text, so a failed comparison tells at once whether none or several were open.
QString popupSentence()
{
    const QList<ModalPopup*> open = Window::popups("Error Message");
    if (open.size() != 1) {
        return QStringLiteral("%1 error popups").arg(open.size());
    }
    const auto* message = open[0]->findChild<QLabel*>("message");
    return message != nullptr ? message->text() : QString();
}

} // namespace

// The two table-driven tests each build a fresh Window per case, press calculate and compare the
// printed line, the popup and the marks. The test between them keeps one Window through several
// refusals, because it is about how marks change over time.
class RefusalTest : public QObject {
    Q_OBJECT
private slots:
    // popupSentence accepts exactly one open error popup, so one left over from an earlier row
    // would make the next row fail.
    void cleanup() { Window::closeAllPopups(); }
    void refusal_says_what_to_change_and_where_data();
    void refusal_says_what_to_change_and_where();
    void marks_stay_until_the_field_changes();
    void no_infinity_or_nan_is_published_data();
    void no_infinity_or_nan_is_published();
};

// Each row gives a request, an optional forced field and the three things a refusal shows: printed
// line, sentence and marked controls. An empty sentence means that the request must be accepted.
// The order of the names in the marked list counts, since the lists are compared as they stand and
// the first name is expected to get the focus.
void RefusalTest::refusal_says_what_to_change_and_where_data()
{
    QTest::addColumn<Request>("request");
    QTest::addColumn<QString>("forced"); // "L3=2": written past the form rules
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("marked");

    // Takes a fresh copy of the beam for each row, so a change made for one row does not reach
    // another.
    const auto with = [](auto change) {
        Request r = pointLoad();
        change(r);
        return r;
    };
    QTest::addRow("decimal comma") << with([](Request& r) { r.L1 = "2,5"; }) << ""
                                   << "CalBtnClicked_ValueError\n"
                                   << "L1: '2,5' is not a number; use a point for decimals"
                                   << QStringList { "L1" };
    // With several unreadable fields the first is quoted in full and the others are only named in
    // brackets, but every one of them is marked.
    QTest::addRow("letters and an empty field") << with([](Request& r) {
        r.W = "ten";
        r.E = "";
    }) << ""
                                                << "CalBtnClicked_ValueError\n"
                                                << "W: 'ten' is not a number (also not a number: E)"
                                                << QStringList { "W", "E" };
    // A field holding only blanks counts as empty and gets its own sentence instead of a quoted
    // blank text.
    QTest::addRow("empty field") << with([](Request& r) { r.Aw = "  "; }) << ""
                                 << "CalBtnClicked_ValueError\n"
                                 << "Aw is empty: enter a number" << QStringList { "Aw" };
    // 50 letters go in; 40 letters and an ellipsis come out, which keeps the popup's sentence
    // short.
    QTest::addRow("long text is cut to 40 characters")
        << with([](Request& r) { r.x = QString(50, QLatin1Char('q')); }) << ""
        << "CalBtnClicked_ValueError\n"
        << "x: '" + QString(40, QLatin1Char('q')) + "…' is not a number" << QStringList { "x" };
    // The sentence must show the tags as characters. If a label or tool tip rendered them, the
    // user would see a bold 1 and not the text that was refused.
    QTest::addRow("markup is shown as typed") << with([](Request& r) { r.Z = "<b>1</b>"; }) << ""
                                              << "CalBtnClicked_ValueError\n"
                                              << "Z: '<b>1</b>' is not a number" << QStringList { "Z" };
    // The control character stays in the quoted text: it is neither trimmed away nor ignored, even
    // though the rest would read as 1.
    QTest::addRow("information separator is not a blank")
        << with([](Request& r) { r.I = QString("1") + QChar(0x1f); }) << ""
        << "CalBtnClicked_ValueError\n"
        << "I: '1" + QString(QChar(0x1f)) + "' is not a number" << QStringList { "I" };
    QTest::addRow("supports that do not hold the beam")
        << with([](Request& r) { r.A = "None"; }) << ""
        << "Nothing condition\n"
        << "Choose supports that hold the beam: A and B" << QStringList { "A", "B" };
    QTest::addRow("no load") << with([](Request& r) { r.W = "0"; }) << ""
                             << "There is no load.\n"
                             << "Enter a load: W, w or Mo" << QStringList { "W", "w", "Mo" };
    // With L2 = 0 the span is still 2 and x = 1 lies inside it, so the length rule is the one that
    // speaks and not the rule for x.
    QTest::addRow("no length from the load to B")
        << with([](Request& r) { r.L2 = "0"; }) << ""
        << "L2 must to be greater than 0.\n"
        << "L2 must be greater than 0: it is the loaded length, or the length from the load to B"
        << QStringList { "L2" };
    QTest::addRow("x beyond the span")
        << with([](Request& r) { r.x = "5.001"; }) << ""
        << "x must to be smaller than L.\n"
        << "x must not be greater than the span L = 5.0" << QStringList { "x" };
    // Zero and a negative number break the same rule, and one sentence names both fields.
    QTest::addRow("section values not positive")
        << with([](Request& r) {
               r.Z = "0";
               r.E = "-1";
           })
        << ""
        << "There is No Parameter.\n"
        << "Z and E must be greater than 0: the section needs Aw, Z, I and E" << QStringList { "Z", "E" };
    // nan is readable as a number, so it passes the first check and is refused by the later one
    // for finite values, with a different printed line.
    QTest::addRow("not a finite number")
        << with([](Request& r) { r.W = "nan"; }) << ""
        << "Inputs must be finite numbers.\n"
        << "W is not a finite number: enter a finite value" << QStringList { "W" };
    QTest::addRow("infinities") << with([](Request& r) {
        r.L1 = "inf";
        r.I = "Infinity";
    }) << ""
                                << "Inputs must be finite numbers.\n"
                                << "L1 and I are not finite numbers: enter finite values"
                                << QStringList { "L1", "I" };
    // L2 = 9 keeps the span at -3 + 9 = 6, so x = 1 is still inside the beam and only the sign of
    // L1 is at fault.
    QTest::addRow("negative length") << with([](Request& r) {
        r.L1 = "-3";
        r.L2 = "9";
    }) << ""
                                     << "Lengths and x must not be negative.\n"
                                     << "L1 must not be negative: lengths and x are measured from A"
                                     << QStringList { "L1" };
    // A negative length that puts x beyond the span is the fault, not x.
    QTest::addRow("negative length shortens the span")
        << with([](Request& r) { r.L2 = "-3"; }) << ""
        << "x must to be smaller than L.\n"
        << "L2 must not be negative: lengths and x are measured from A" << QStringList { "L2" };
    QTest::addRow("negative x") << with([](Request& r) { r.x = "-1"; }) << ""
                                << "Lengths and x must not be negative.\n"
                                << "x must not be negative: lengths and x are measured from A"
                                << QStringList { "x" };
    // An accepted row: the sentence and the marks are empty, and the printed line names the case
    // that was calculated.
    QTest::addRow("negative zero is zero") << with([](Request& r) { r.x = "-0"; }) << ""
                                           << "Cal. by case pp1\n"
                                           << "" << QStringList {};
    // The form would hold L3 at 0 for a point load, so the value is forced in after the other
    // inputs.
    QTest::addRow("L3 with a point load")
        << pointLoad() << "L3=2"
        << "L3 must be 0 for a point load or a couple.\n"
        << "L3 must be 0 for a point load or a couple: L2 runs from the load to B" << QStringList { "L3" };
    // A fixed with B pinned or free is read from B: the sentences say so.
    const auto fromB = [&](auto change) {
        Request r = pointLoad();
        r.A = "Fix";
        r.B = "Pin";
        // The change runs after the supports are set, so a row can still replace them, as the one
        // with B = None does.
        change(r);
        return r;
    };
    QTest::addRow("read from B: no length from the load to A")
        << fromB([](Request& r) { r.L2 = "0"; }) << ""
        << "L2 must to be greater than 0.\n"
        << "L2 must be greater than 0: it is the loaded length, or the length from the load to A"
        << QStringList { "L2" };
    QTest::addRow("read from B: negative x")
        << fromB([](Request& r) { r.x = "-1"; }) << ""
        << "Lengths and x must not be negative.\n"
        << "x must not be negative: lengths and x are measured from B" << QStringList { "x" };
    QTest::addRow("read from B: L3 with a point load")
        << fromB([](Request& r) { r.B = "None"; }) << "L3=2"
        << "L3 must be 0 for a point load or a couple.\n"
        << "L3 must be 0 for a point load or a couple: L2 runs from the load to A" << QStringList { "L3" };
    // W = 10 comes from the base beam and w = 2 is forced beside it, as the form itself would not
    // keep both loads.
    QTest::addRow("two loads") << pointLoad() << "w=2"
                               << "There is no result for this case.\n"
                               << "Both W and w are set: choose one load" << QStringList { "W", "w" };
    // The product W * L2 = 3e308 is beyond the largest double, about 1.8e308, so R1 becomes inf
    // and the other 11 results fail with it. The case line is printed first because this refusal
    // comes only after the calculation. No control is marked.
    QTest::addRow("result out of range")
        << with([](Request& r) { r.W = "1e308"; }) << ""
        << "Cal. by case pp1\nThe inputs are out of range: a result is not a "
           "finite number.\n"
        << "The inputs are too large: a result overflows (R1 comes out as inf, and 11 more results); use "
           "smaller values or other units"
        << QStringList {};
}

void RefusalTest::refusal_says_what_to_change_and_where()
{
    QFETCH(Request, request);
    QFETCH(QString, forced);
    QFETCH(QString, printed);
    QFETCH(QString, sentence);
    QFETCH(QStringList, marked);

    Window win;
    setInputs(win, request);
    if (!forced.isEmpty()) {
        // A forced entry such as L3=2 splits into the field name and its text. This has to follow
        // setInputs, which lets the form's rules run.
        const QStringList parts = forced.split('=');
        forceText(win, qPrintable(parts[0]), parts[1]);
    }
    // Drops what was printed while the form was being filled, so the comparison below sees only
    // the lines of the calculation.
    win.takeLines();
    // The first and the last result stand for the whole set: a refused request must leave what the
    // window shows as it was.
    const QStringList before = { win.screen->field("R1"), win.screen->field("dmax") };
    const bool published = win.screen->CalBtnClicked().has_value();
    QCOMPARE(win.takeLines(), printed);
    // Accepted rows end here, after a check that no popup of any kind opened. What follows holds
    // for refusals only.
    if (sentence.isEmpty()) {
        QVERIFY(published);
        QCOMPARE(Window::popups().size(), 0);
        return;
    }
    QVERIFY(!published);
    QCOMPARE(popupSentence(), sentence);
    QCOMPARE(win.screen->markedFields(), marked);
    QCOMPARE((QStringList { win.screen->field("R1"), win.screen->field("dmax") }), before);
    for (const QString& name : marked) {
        QWidget* w = win.main.findChild<QWidget*>(name);
        // The tool tip shows the sentence as it stands, markup and all.
        const QString tip = w->toolTip();
        // Qt draws a tool tip as rich text when it looks like markup. Turning such a tip back into
        // plain text gives what the user reads, and for the row with the b tags that must still be
        // the full sentence.
        QCOMPARE(
            Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip, sentence);
        // The style sheet is the visible part of the mark, so the list from markedFields alone
        // would not prove that the user sees anything.
        QVERIFY2(!w->styleSheet().isEmpty(), qPrintable(name));
    }

    // The popup's own control closes it; the first named control then has
    // the focus.
    ModalPopup* popup = Window::popups("Error Message").value(0);
    // Stops the test here if no popup is open, since the next line uses the pointer.
    QVERIFY(popup != nullptr);
    QTest::mouseClick(popup->findChild<QPushButton*>("closeBtn"), Qt::LeftButton);
    // Closing may finish only once events have been processed, so the check is repeated until it
    // holds or times out.
    QTRY_COMPARE(Window::popups().size(), 0);
    // A control the form rules hold disabled cannot take the focus.
    if (!marked.isEmpty() && win.main.findChild<QWidget*>(marked.first())->isEnabled()) {
        QTRY_COMPARE(QApplication::focusWidget(), win.main.findChild<QWidget*>(marked.first()));
    }
}

// Walks through the life of a mark: set by a refusal, removed by a change to its own field, kept
// when another control changes, and replaced by the next refusal.
void RefusalTest::marks_stay_until_the_field_changes()
{
    Window win;
    Request r = pointLoad();
    r.x = "one";
    r.E = "";
    setInputs(win, r);
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    Window::closeAllPopups();
    QCOMPARE(win.screen->markedFields(), (QStringList { "x", "E" }));
    // Typing in E must clear its list entry, style and tool tip together, while x, which is still
    // wrong, stays marked.
    win.type("E", "1");
    QCOMPARE(win.screen->markedFields(), (QStringList { "x" }));
    QVERIFY(win.edit("E")->styleSheet().isEmpty());
    QVERIFY(win.edit("E")->toolTip().isEmpty());
    // Changing a support does not touch x, so the mark on x has to survive it.
    win.choose("A", "Fix");
    QCOMPARE(win.screen->markedFields(), (QStringList { "x" }));
    win.type("x", "1");
    QCOMPARE(win.screen->markedFields(), QStringList {});
    QVERIFY(win.screen->CalBtnClicked().has_value());

    // A new refusal replaces the marks of the one before.
    win.type("x", "99");
    // x = 99 is a readable number but lies beyond the span of 5, so this refusal comes from a
    // different rule than the first one.
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    Window::closeAllPopups();
    QCOMPARE(win.screen->markedFields(), (QStringList { "x" }));
    win.choose("B", "Fix");
    // Aw = 0 is a second fault, but x = 99 is still there and is found first. The refusal names x
    // alone, and Aw stays unmarked until x is put right.
    win.type("Aw", "0");
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    QCOMPARE(win.screen->markedFields(), (QStringList { "x" }));
}

// Eight rows: four fields, each with a very large and a very small value. The line column states
// the outcome for the pinned beam only.
void RefusalTest::no_infinity_or_nan_is_published_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("line"); // the refusal's line; empty when published
    for (const char* field : { "W", "L1", "L2", "E" }) {
        // Loads and lengths stand above the fraction line and overflow when huge. E stands below
        // it in the deflections, so a huge E only drives them towards 0 and the results are
        // published.
        QTest::addRow("%s = 1e308", field)
            << field << "1e308"
            << (QString(field) == "E" ? ""
                                      : "The inputs are out of range: a result is not "
                                        "a finite number.\n");
        // The reverse of the row above: dividing by a tiny E makes the deflections overflow, while
        // a tiny load or length does no harm.
        QTest::addRow("%s = 1e-308", field)
            << field << "1e-308"
            << (QString(field) == "E" ? "The inputs are out of range: a result is not "
                                        "a finite number.\n"
                                      : "");
    }
}

// Whatever the outcome, one of two things must hold: the results are published without inf or nan
// in any text, or the request is refused with a fitting line and popup.
void RefusalTest::no_infinity_or_nan_is_published()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, line);
    for (const auto& [a, b] : { std::pair { "Pin", "Pin" }, std::pair { "Fix", "Fix" } }) {
        Window win;
        Request r = pointLoad();
        r.A = a;
        r.B = b;
        setInputs(win, r);
        // The ordinary beam goes in first and the extreme value is then written over one field, so
        // just that field differs from a request that works.
        win.edit(qPrintable(field))->setText(value);
        win.takeLines();
        const bool published = win.screen->CalBtnClicked().has_value();
        const QString printed = win.takeLines();
        if (published) {
            // Looks at every result, since an overflow may reach only some of them, such as the
            // deflections when E is tiny.
            for (request::Quantity q : request::quantities) {
                const QString text = win.screen->result(q);
                QVERIFY2(!text.contains("inf") && !text.contains("nan"), qPrintable(text));
            }
        } else {
            // Compares the end of the output because the line naming the case may be printed
            // before the refusal.
            QVERIFY2(printed.endsWith("The inputs are out of range: a result is not a finite number.\n")
                    || printed.endsWith("L2 must to be greater than 0.\n"),
                qPrintable(printed));
            QVERIFY(popupSentence().startsWith("The inputs are too large: a result overflows")
                || popupSentence().startsWith("L2 must be greater than 0"));
        }
        // For the pinned beam the outcome is fixed by the row. For fixed ends either outcome is
        // accepted, as long as the checks above hold.
        if (QString(a) == "Pin") {
            QCOMPARE(published, line.isEmpty());
        }
    }
}

// The moc include has to stay below the class, because the generated code needs its full
// definition.
SPANLET_GUI_TEST_MAIN(RefusalTest)
#include "test_refusals.moc"
