// The editor and the results at the window sizes people use, with a beam of
// three spans and twelve loads: each drawn to a picture in the build folder
// to be looked at, and checked for text cut short (a header, a cell, a
// button or a label narrower than its text, a table that scrolls sideways).

#include "beammode_fixture.h"

#include "beammode/beameditor.h"
#include "beammode/beamresults.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

using namespace beammodetest;
using request::BeamRequest;
using request::LoadRequest;
using request::LoadType;
using request::SupportRequest;
using request::SupportType;

namespace {

// Three spans of 5, 6.5 and 4.25 m over a fixed end, two pins and a spring,
// a hinge, twelve loads of every type and three places for values, kN-m.
BeamRequest threeSpans()
{
    BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    b.length = 15.75;
    b.EI = 4.2e4;
    SupportRequest fixed;
    fixed.type = SupportType::Fixed;
    SupportRequest pin;
    pin.at = 5;
    SupportRequest settling;
    settling.at = 11.5;
    settling.settlement = 12.5;
    SupportRequest spring;
    spring.at = 15.75;
    spring.type = SupportType::Spring;
    spring.k = 25000;
    spring.kr = 1200;
    b.supports = { fixed, pin, settling, spring };
    b.hinges = { 13.2 };
    for (int i = 0; i < 12; ++i) {
        LoadRequest l;
        l.type = static_cast<LoadType>(i % 4);
        const double x = 1.25 * i + 0.4;
        switch (l.type) {
        case LoadType::Point:
        case LoadType::Couple:
            l.value = 12.75 + 3 * i;
            l.at = x;
            break;
        case LoadType::Uniform:
            l.value = -4.5;
            l.from = x;
            l.to = std::min(x + 2.5, b.length);
            break;
        case LoadType::Linear:
            l.w1 = 2.25;
            l.w2 = 18.125;
            l.from = x;
            l.to = std::min(x + 3.5, b.length);
            break;
        }
        b.loads.push_back(l);
    }
    b.at = { 2.5, 8.25, 13.2 };
    return b;
}

// Every piece of text of the widget fits the room it is given.
void checkNothingCut(QWidget* top)
{
    for (const QTableWidget* t : top->findChildren<QTableWidget*>()) {
        if (!t->isVisibleTo(top)) {
            continue;
        }
        const QString name = t->objectName();
        QVERIFY2(
            !t->horizontalScrollBar()->isVisible(), qPrintable(name + QStringLiteral(" scrolls sideways")));
        const QHeaderView* header = t->horizontalHeader();
        const int headerMargin = t->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cellMargin = 2 * (t->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, t) + 1);
        for (int c = 0; c < t->columnCount(); ++c) {
            if (t->isColumnHidden(c)) {
                continue;
            }
            const int width = header->sectionSize(c);
            int needed = 0;
            for (const QString& line : t->horizontalHeaderItem(c)->text().split(QLatin1Char('\n'))) {
                needed = std::max(needed, header->fontMetrics().horizontalAdvance(line) + 2 * headerMargin);
            }
            QVERIFY2(width >= needed,
                qPrintable(
                    QStringLiteral("%1: header %2 is %3 px for %4").arg(name).arg(c).arg(width).arg(needed)));
            for (int r = 0; r < t->rowCount(); ++r) {
                const QTableWidgetItem* it = t->item(r, c);
                const int text = it ? t->fontMetrics().horizontalAdvance(it->text()) + cellMargin : 0;
                QVERIFY2(width >= text,
                    qPrintable(QStringLiteral("%1: cell %2,%3 '%4' is cut")
                                   .arg(name)
                                   .arg(r)
                                   .arg(c)
                                   .arg(it->text())));
            }
        }
    }
    for (const QPushButton* b : top->findChildren<QPushButton*>()) {
        if (b->isVisibleTo(top)) {
            QVERIFY2(
                b->width() >= b->sizeHint().width(), qPrintable(b->text() + QStringLiteral(" is squeezed")));
        }
    }
    for (const QLabel* l : top->findChildren<QLabel*>()) {
        if (l->isVisibleTo(top) && !l->wordWrap() && l->objectName() != QLatin1String("status")) {
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text() + QStringLiteral(" is cut")));
        }
    }
}

void save(QWidget* w, const QString& name)
{
    QDir().mkpath(QStringLiteral(BEAMMODE_PICTURES));
    const QString path = QStringLiteral(BEAMMODE_PICTURES "/") + name + QStringLiteral(".png");
    QVERIFY2(w->grab().save(path), qPrintable(path));
}

} // namespace

class BeamModePictureTest : public QObject {
    Q_OBJECT

private slots:
    void nothing_is_cut_at_the_window_sizes_data();
    void nothing_is_cut_at_the_window_sizes();
};

void BeamModePictureTest::nothing_is_cut_at_the_window_sizes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addRow("1024x640") << QSize(1024, 640);
    QTest::addRow("1280x720") << QSize(1280, 720);
    QTest::addRow("1920x1080") << QSize(1920, 1080);
}

void BeamModePictureTest::nothing_is_cut_at_the_window_sizes()
{
    QFETCH(QSize, size);
    const BeamRequest beam = threeSpans();
    const auto model = request::build(beam);
    QVERIFY(std::holds_alternative<request::Model>(model));
    const auto analysis = request::analyse(std::get<request::Model>(model));
    QVERIFY(std::holds_alternative<request::Analysis>(analysis));

    beammode::BeamEditor editor;
    editor.setRequest(beam);
    QCOMPARE(editor.problem(), QString());
    editor.resize(size);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    save(&editor, QStringLiteral("editor-%1x%2").arg(size.width()).arg(size.height()));
    checkNothingCut(&editor);
    // A load beyond the end: its cell marked, the sentence under the tables.
    child<QTableWidget>(&editor, "loads")->item(4, 3)->setText(QStringLiteral("99"));
    QVERIFY(!editor.problem().isEmpty());
    save(&editor, QStringLiteral("editor-refused-%1x%2").arg(size.width()).arg(size.height()));
    checkNothingCut(&editor);

    beammode::BeamResults results;
    results.setShown(request::present(std::get<request::Analysis>(analysis)));
    results.resize(size);
    results.show();
    QVERIFY(QTest::qWaitForWindowExposed(&results));
    save(&results, QStringLiteral("results-%1x%2").arg(size.width()).arg(size.height()));
    checkNothingCut(&results);
    results.setCurrent(false);
    save(&results, QStringLiteral("results-not-current-%1x%2").arg(size.width()).arg(size.height()));
    checkNothingCut(&results);
}

BEAMMODE_TEST_MAIN(BeamModePictureTest)
#include "test_beammode_pictures.moc"
