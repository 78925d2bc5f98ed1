// The copied results as a plain function of a record, the typed texts, the
// places of the maxima and the project texts: rows and columns survive any
// text a user types, and each place stands beside the results it belongs to.
#include "frontend/copytext.h"

#include <gtest/gtest.h>

namespace {

using request::Field;
using request::Quantity;

// A record of a mirrored case in consistent units (no unit cells), with a
// text and a formula for every result and an exact value for dmax only.
request::CalcRecord mirroredRecord()
{
    request::CalcRecord r;
    r.span = QStringLiteral("6.0");
    r.mirrored = true;
    for (Quantity q : request::quantities) {
        request::Result result;
        result.text = QStringLiteral("1.5");
        result.formula = QString::fromLatin1(request::name(q)) + QStringLiteral(" = W");
        r.setResult(q, result);
    }
    request::Result dmax = r.result(Quantity::dmax);
    dmax.exactText = QStringLiteral("0.0123");
    r.setResult(Quantity::dmax, dmax);
    return r;
}

request::CalcInputs typed()
{
    request::CalcInputs in;
    in.A = QStringLiteral("Fix");
    in.B = QStringLiteral("None");
    for (Field f : request::fields) {
        in[f] = QStringLiteral("2");
    }
    return in;
}

const frontend::MaximaPlaces places { QStringLiteral("at x = 0"), QStringLiteral("at x = 1"),
    QStringLiteral("at x = 6") };

QStringList rowsOf(const QString& text)
{
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    QStringList rows = text.split(QLatin1Char('\n'));
    rows.removeLast();
    return rows;
}

TEST(CopyText, tabs_and_line_ends_in_typed_texts_become_spaces)
{
    request::CalcInputs in = typed();
    in.A = QStringLiteral("Fix\tme");
    in[Field::W] = QStringLiteral("10\r\n");
    request::CalcRecord r = mirroredRecord();
    request::Result r1 = r.result(Quantity::R1);
    r1.formula = QStringLiteral("R1 =\tW\n/ 2");
    r.setResult(Quantity::R1, r1);
    const frontend::ProjectTexts texts { QStringLiteral("Depot\tNorth"), QStringLiteral("Lintel\nL1"), {},
        QStringLiteral("a note\tnot copied") };
    const QStringList rows = rowsOf(frontend::copyText(r, in, places, texts));
    ASSERT_EQ(rows.size(), 1 + 1 + 2 + 12 + 12);
    EXPECT_EQ(rows[0], QString::fromUtf8("Project: Depot North \u00b7 Title: Lintel L1"));
    EXPECT_EQ(rows[2], QStringLiteral("A\tFix me"));
    EXPECT_EQ(rows[4], QStringLiteral("W\t10  "));
    EXPECT_EQ(rows[16], QStringLiteral("R1 at B\t1.5\t\tR1 = W / 2"));
}

TEST(CopyText, without_project_texts_the_column_names_come_first)
{
    const QStringList rows = rowsOf(frontend::copyText(mirroredRecord(), typed(), places, {}));
    EXPECT_EQ(rows.value(0), QStringLiteral("Quantity\tValue\tUnit\tFormula\tWhere\tExact"));
}

TEST(CopyText, rows_read_the_case_and_carry_the_places_of_their_maxima)
{
    request::CalcInputs in = typed();
    in.B.clear(); // an empty cell at the end of a row is left off
    const QStringList rows = rowsOf(frontend::copyText(mirroredRecord(), in, places, {}));
    const struct {
        const char* tag;
        QString row;
    } expected[] = {
        { "an empty support", QStringLiteral("B") },
        { "L1 from B", QStringLiteral("L1 from B\t2") },
        { "x from B", QStringLiteral("x from B\t2") },
        { "the span from the record", QStringLiteral("L\t6.0") },
        { "R2 at A", QStringLiteral("R2 at A\t1.5\t\tR2 = W") },
        { "at the section: no place", QStringLiteral("Sx\t1.5\t\tSx = W") },
        { "Smax at the shear's place", QStringLiteral("Smax\t1.5\t\tSmax = W\tat x = 0") },
        { "Taumax at the shear's place", QStringLiteral("Taumax\t1.5\t\tTaumax = W\tat x = 0") },
        { "Mmax at the moment's place", QStringLiteral("Mmax\t1.5\t\tMmax = W\tat x = 1") },
        { "Sgmmax at the moment's place", QStringLiteral("Sgmmax\t1.5\t\tSgmmax = W\tat x = 1") },
        { "dmax with its exact value", QStringLiteral("dmax\t1.5\t\tdmax = W\tat x = 6\t0.0123") },
    };
    for (const auto& e : expected) {
        EXPECT_TRUE(rows.contains(e.row)) << e.tag;
    }
}

} // namespace
