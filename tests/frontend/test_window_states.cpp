// What the window shows after the user changes something: results on show
// keep the units they were computed in, New clears the case's results and
// drawing, an opened case shows its results at once, Open Recent follows the
// list, a refused input that overflows is named, the place of a maximum is
// where its signed value is.

#include "frontend/beamview.h"
#include "frontend/casedocument.h"
#include "request/units.h"
#include "support/gui_fixture.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>

namespace {

Request steelBeam()
{
    return Request { .A = "Pin",
        .B = "Pin",
        .W = "10",
        .L1 = "2",
        .L2 = "3",
        .x = "1",
        .Aw = "12.5",
        .Z = "180",
        .I = "2400",
        .E = "205000" };
}

QString labelText(const Window& win, const char* name)
{
    return win.main.findChild<QLabel*>(name)->text();
}

QString errorSentence()
{
    const QList<ModalPopup*> open = Window::popups("Error Message");
    const auto* message = open.isEmpty() ? nullptr : open.first()->findChild<QLabel*>("message");
    return message != nullptr ? message->text() : QString();
}

QMenu* openRecent(const Window& win)
{
    for (QMenu* menu : win.main.menuBar()->findChildren<QMenu*>()) {
        if (menu->title() == QLatin1String("Open &Recent")) {
            return menu;
        }
    }
    return nullptr;
}

} // namespace

class WindowStatesTest : public QObject {
    Q_OBJECT
private slots:
    void stale_results_keep_the_units_they_were_computed_in();
    void new_clears_the_results_and_the_drawing();
    void an_opened_case_shows_its_results_and_is_recent_at_once();
    void an_input_that_overflows_in_its_unit_is_too_large();
    void the_largest_deflection_stands_where_its_signed_value_is();
    void a_tiny_deflection_keeps_its_place();
    void no_result_text_is_cut_data();
    void no_result_text_is_cut();
};

void WindowStatesTest::stale_results_keep_the_units_they_were_computed_in()
{
    Window win;
    win.screen->setUnits(*request::preset("kN-m"));
    setInputs(win, steelBeam());
    QVERIFY(win.screen->CalBtnClicked().has_value());
    const QString R1 = win.screen->field("R1");
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A  (kN)"));
    QCOMPARE(labelText(win, "label_Sgmx"), QString("Sgmx  (MPa)"));

    win.screen->setUnits(*request::preset("N-mm"));
    QVERIFY(!win.screen->resultsCurrent());
    // The inputs are read in the new units at once; the results on show are
    // still the kN-m ones and say so.
    QCOMPARE(labelText(win, "label_W"), QString("W  point load  (N)"));
    QCOMPARE(win.screen->field("R1"), R1);
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A  (kN)"));
    QCOMPARE(labelText(win, "label_Mx"), QString::fromUtf8("Mx  (kN\u00b7m)"));

    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A  (N)"));
    QCOMPARE(labelText(win, "label_Mx"), QString::fromUtf8("Mx  (N\u00b7mm)"));
    // Reset clears the results; the labels follow the inputs' units again.
    win.screen->setUnits(*request::preset("kN-m"));
    win.screen->ResetBtnClicked();
    QCOMPARE(labelText(win, "label_R1"), QString("R1  at A  (kN)"));
}

void WindowStatesTest::new_clears_the_results_and_the_drawing()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, steelBeam());
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QVERIFY(win.screen->beamView()->hasBeam());
    win.screen->setModified(false);
    doc.newCase();
    for (request::Quantity q : request::quantities) {
        QCOMPARE(win.screen->result(q), QString());
    }
    QVERIFY(!win.screen->beamView()->hasBeam());
    QCOMPARE(labelText(win, "Mmax_at"), QString());
    QVERIFY(win.screen->resultsCurrent());
    QVERIFY(!win.screen->isModified());
}

void WindowStatesTest::an_opened_case_shows_its_results_and_is_recent_at_once()
{
    // Outside the window's own folder, so that the next window finds it.
    const QString path = QDir::temp().filePath(QStringLiteral("spanlet-states-beam.spanlet"));
    {
        Window win;
        frontend::CaseDocument doc(&win.main, win.screen);
        QMenu* recent = openRecent(win);
        QVERIFY2(recent != nullptr, "no Open Recent menu");
        setInputs(win, steelBeam());
        const QString saved = win.dir.filePath("beam.spanlet");
        QFile::remove(saved);
        QCOMPARE(doc.saveTo(saved), QString());
        // Saved once, the case is one to open again from the menu.
        QVERIFY(recent->isEnabled());
        QVERIFY(!recent->actions().isEmpty());
        QFile::remove(path);
        QVERIFY(QFile::copy(saved, path));
    }

    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    QCOMPARE(doc.openPath(path), QString());
    QFile::remove(path);
    // The results are those Calculate gives, shown at once, the drawing too,
    // and no line is written: opening is not a calculation asked for.
    QCOMPARE(win.takeLines(), QString());
    QVERIFY(win.screen->resultsCurrent());
    QVERIFY(win.screen->beamView()->hasBeam());
    QVERIFY(!win.screen->isModified());
    const QString R1 = win.screen->field("R1");
    QVERIFY(!R1.isEmpty());
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(win.screen->field("R1"), R1);
}

void WindowStatesTest::an_input_that_overflows_in_its_unit_is_too_large()
{
    Window win;
    win.screen->setUnits(*request::preset("kN-m"));
    Request r = steelBeam();
    r.W = "1e308"; // a double; in newtons it is not
    setInputs(win, r);
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    QCOMPARE(errorSentence(),
        QString(
            "W is too large: it overflows in the units the formulas work in; use a smaller value or other "
            "units"));
    QCOMPARE(win.screen->markedFields(), QStringList { "W" });
    Window::closeAllPopups();
    // The mark goes as soon as the field is put right, not at any edit.
    win.edit("W")->setText("2e308");
    QCOMPARE(win.screen->markedFields(), QStringList { "W" });
    win.edit("W")->setText("10");
    QCOMPARE(win.screen->markedFields(), QStringList {});
}

void WindowStatesTest::the_largest_deflection_stands_where_its_signed_value_is()
{
    // A couple at mid-span of a beam fixed at both ends: the deflection is
    // antisymmetric, its two senses as large as each other.
    Window win;
    setInputs(win,
        Request { .A = "Fix",
            .B = "Fix",
            .Mo = "10",
            .L1 = "4",
            .L2 = "4",
            .x = "1",
            .Aw = "1",
            .Z = "1",
            .I = "10",
            .E = "10" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    const double dmax = win.screen->field("dmax").toDouble();
    QVERIFY(dmax != 0);
    QString place = labelText(win, "dmax_at");
    QVERIFY2(place.startsWith("at x = "), qPrintable(place));
    const double at = place.mid(7).toDouble();
    const frontend::BeamView* view = win.screen->beamView();
    QVERIFY(view->hasBeam());
    const double v = view->drawing().solution().deflection(at);
    QVERIFY2((v > 0) == (dmax > 0),
        qPrintable(QStringLiteral("dmax %1 at x = %2 where v = %3").arg(dmax).arg(at).arg(v)));
    QVERIFY(std::abs(std::abs(v) - std::abs(dmax)) <= 0.01 + 3e-3 * std::abs(dmax));
}

void WindowStatesTest::a_tiny_deflection_keeps_its_place()
{
    // Deflections far below the engine's rounding, zero at the fixed ends:
    // the largest is still the one at mid-span, not a zero of the supports.
    Window win;
    win.screen->setUnits(*request::preset("kN-m"));
    setInputs(win,
        Request { .A = "Fix", .B = "Fix", .w = "2.5", .L1 = "1", .L2 = "4", .L3 = "1", .x = "3", .Aw = "12.5",
            .Z = "180", .I = "2400", .E = "205000" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    QCOMPARE(labelText(win, "dmax_at"), QString("at x = 3 m"));
}

void WindowStatesTest::no_result_text_is_cut_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("units");
    for (const QSize size : { QSize(1024, 640), QSize(1280, 720), QSize(1920, 1080) }) {
        for (const char* units : { "consistent", "kN-m", "kip-ft" }) {
            QTest::addRow("%dx%d %s", size.width(), size.height(), units)
                << size << QString::fromLatin1(units);
        }
    }
}

void WindowStatesTest::no_result_text_is_cut()
{
    // The longest texts: six figures, exact values beside the engine's, the
    // places of the maxima along stretches.
    QFETCH(QSize, size);
    QFETCH(QString, units);
    Window win;
    win.main.resize(size);
    win.screen->setUnits(*request::preset(units));
    win.screen->setDigits(6);
    setInputs(win,
        Request { .A = "Fix",
            .B = "Pin",
            .w = "2.71828",
            .L1 = "1.234",
            .L2 = "4.56789",
            .L3 = "1.1",
            .x = "3.14159",
            .Aw = "2.4e-3",
            .Z = "5.0e-4",
            .I = "8.0e-5",
            .E = "2.1e8" });
    QVERIFY(win.screen->CalBtnClicked().has_value());
    // The first cut label, once the layouts have taken the new texts.
    const auto firstCut = [&win]() -> QString {
        for (QLabel* label : win.screen->findChildren<QLabel*>()) {
            if (!label->isVisibleTo(win.screen) || label->text().isEmpty() || label->wordWrap()) {
                continue;
            }
            const int needed = label->fontMetrics().horizontalAdvance(label->text());
            if (label->contentsRect().width() < needed) {
                return QStringLiteral("%1 \"%2\" has %3 of %4 pixels")
                    .arg(label->objectName(), label->text())
                    .arg(label->contentsRect().width())
                    .arg(needed);
            }
        }
        return {};
    };
    QTRY_COMPARE_WITH_TIMEOUT(firstCut(), QString(), 3000);
}

SPANLET_GUI_TEST_MAIN(WindowStatesTest)
#include "test_window_states.moc"
