/*
 * Turns a solved beam into tables of finished texts, for the screen and for copying alike.
 * resultTables() formats the numbers and puts the units into the headers; resultsText() joins the
 * same tables with tabs, so both show the same figures. The order of the tables is fixed, since
 * BeamResults::fill picks them by index: supports, spans, then the points where there are any.
 */
#include "beammode/resultstext.h"

#include "beammode/inputunits.h"

#include <cmath>

namespace beammode {

namespace {

QString figures(double v, int digits)
{
    return request::significantText(v, digits);
}

// A place: two figures more than a value, without a closing ".0".
QString position(double x, int digits)
{
    // A text of "6.0" becomes "6"; just that ending is cut, so "6.50" would keep its zero.
    QString text = figures(x, digits + 2);
    if (text.endsWith(QStringLiteral(".0"))) {
        text.chop(2);
    }
    return text;
}

QString place(const request::ShownExtreme& e, int digits)
{
    // Where the extreme reaches from x to a greater place, both ends are given, as in "2 to 4".
    return e.to > e.x ? position(e.x, digits) + QStringLiteral(" to ") + position(e.to, digits)
                      : position(e.x, digits);
}

// Where a quantity jumps (a load or a support at the place), both sides;
// one where they show alike.
QString limits(const request::ShownLimits& l, int digits)
{
    // The rounded texts are compared, not the values, so a jump too small for the chosen figures
    // shows as one number.
    const QString left = figures(l.left, digits);
    const QString right = figures(l.right, digits);
    return left == right ? right : left + QStringLiteral(" / ") + right;
}

// The extreme of larger size, with its sign.
const request::ShownExtreme& largest(const request::ShownExtremes& e)
{
    // On equal sizes the maximum wins: -5 and 5 give 5, while -7 and 5 give -7.
    return std::abs(e.min.value) > std::abs(e.max.value) ? e.min : e.max;
}

const QString nothing = QStringLiteral("-");

} // namespace

std::vector<ResultTable> resultTables(const request::Shown& shown, int digits)
{
    const request::DisplayUnits& u = shown.units;
    std::vector<ResultTable> tables;

    // fillTable in beamresults.cpp knows the text columns by the exact headers "Type" and "Span"
    // and aligns them to the left, so a new wording here has to be made there too.
    ResultTable supports { QStringLiteral("Supports"),
        { withUnit(QStringLiteral("x"), u.length), QStringLiteral("Type"),
            withUnit(QStringLiteral("Force"), u.force), withUnit(QStringLiteral("Moment"), u.moment),
            withUnit(QStringLiteral("Slope"), u.slope) },
        {} };
    for (const request::ShownSupport& s : shown.supports) {
        supports.rows.push_back({ position(s.at, digits), request::supportTypeName(s.type),
            figures(s.force, digits), figures(s.moment, digits), limits(s.slope, digits) });
    }
    tables.push_back(supports);

    const QString at = withUnit(QStringLiteral("at x"), u.length);
    // Eleven headers for eleven cells in a row: three for the span itself, then a value and its
    // place for each of four quantities. fillTable looks up a header for each cell, so a row must
    // not grow longer than this list.
    ResultTable spans { QStringLiteral("Spans"),
        { QStringLiteral("Span"), withUnit(QStringLiteral("From"), u.length),
            withUnit(QStringLiteral("To"), u.length), withUnit(QStringLiteral("Sagging moment"), u.moment),
            at, withUnit(QStringLiteral("Hogging moment"), u.moment), at,
            withUnit(QStringLiteral("Largest shear"), u.force), at,
            withUnit(QStringLiteral("Largest deflection"), u.deflection), at },
        {} };
    for (std::size_t i = 0; i < shown.spans.size(); ++i) {
        const request::ShownSpan& s = shown.spans[i];
        QStringList row { s.overhang ? QStringLiteral("%1 (overhang)").arg(i + 1) : QString::number(i + 1),
            position(s.from, digits), position(s.to, digits) };
        // Sagging is a positive moment, hogging a negative one; a span
        // without one shows a dash.
        const auto signedExtreme = [&](const request::ShownExtreme& e, bool wanted) {
            // Both branches add two cells, which keeps the columns after them in line.
            if (wanted) {
                row << figures(e.value, digits) << place(e, digits);
            } else {
                row << nothing << nothing;
            }
        };
        // The comparisons are strict, so a span whose moment is zero throughout shows dashes for
        // both. Shear and deflection have no such test and show a number even when it is zero.
        signedExtreme(s.moment.max, s.moment.max.value > 0);
        signedExtreme(s.moment.min, s.moment.min.value < 0);
        signedExtreme(largest(s.shear), true);
        signedExtreme(largest(s.deflection), true);
        spans.rows.push_back(row);
    }
    tables.push_back(spans);

    // Left out rather than added empty: BeamResults::fill tells from the number of tables whether
    // to show the points.
    if (!shown.at.empty()) {
        ResultTable points { QStringLiteral("Values at points"),
            { withUnit(QStringLiteral("x"), u.length), withUnit(QStringLiteral("Shear"), u.force),
                withUnit(QStringLiteral("Moment"), u.moment), withUnit(QStringLiteral("Slope"), u.slope),
                withUnit(QStringLiteral("Deflection"), u.deflection) },
            {} };
        for (const request::ShownPoint& p : shown.at) {
            points.rows.push_back({ position(p.x, digits), limits(p.shear, digits), limits(p.moment, digits),
                limits(p.slope, digits), figures(p.deflection, digits) });
        }
        tables.push_back(points);
    }
    return tables;
}

QString resultsText(const request::Shown& shown, int digits)
{
    QString out;
    const QChar tab(QLatin1Char('\t'));
    const QChar newline(QLatin1Char('\n'));
    bool first = true;
    for (const ResultTable& t : resultTables(shown, digits)) {
        // Puts an empty line between tables and none before the first.
        if (!first) {
            out += newline;
        }
        first = false;
        out += t.title + newline + t.headers.join(tab) + newline;
        for (const QStringList& row : t.rows) {
            out += row.join(tab) + newline;
        }
    }
    return out;
}

} // namespace beammode
