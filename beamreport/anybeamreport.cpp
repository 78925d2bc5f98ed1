/*
 * Turns the analysis of one beam into a Document of titles, paragraphs, tables and pictures, which
 * the HTML and PDF output both read. A short-lived writer converts the analysis to display values
 * once, when it is made; its section methods then append blocks in the order they are called,
 * which is the order on the page. Results come from the converted values and the inputs from the
 * request, and both are formatted to the report's digits. Pictures are stored as functions that
 * paint a shared picture object later, when the output is written.
 */
#include "beamreport/anybeamreport.h"

#include "beamreport/picture.h"
#include "request/precision.h"
#include "request/units.h"

#include <cmath>
#include <memory>

namespace beamreport {

namespace {

using request::ShownExtreme;
using request::ShownExtremes;
using request::ShownLimits;

// An empty unit leaves the bare name, so with consistent units a heading reads "x" and not "x ()";
// with metres it reads "x (m)".
QString withUnit(const QString& name, const QString& unit)
{
    return unit.isEmpty() ? name : name + QStringLiteral(" (") + unit + QLatin1Char(')');
}

// Empty as soon as one factor is, so that half a unit is never shown: "kN" and "m" give "kN·m",
// "kN" and nothing give nothing. The quotient below keeps the same rule.
QString product(const QString& a, const QString& b)
{
    return a.isEmpty() || b.isEmpty() ? QString() : a + QChar(0x00b7) + b;
}

QString per(const QString& a, const QString& b)
{
    return a.isEmpty() || b.isEmpty() ? QString() : a + QLatin1Char('/') + b;
}

// Holds references into the report it is given, so it must not outlive it. What is stored in the
// document for later use must therefore not refer back to the writer.
class Writer {
public:
    explicit Writer(const AnyBeamReport& in)
        : in_(in)
        , beam_(in.analysis.model.request)
        , shown_(request::present(in.analysis))
        , u_(shown_.units)
        , picture_(std::make_shared<BeamPicture>(in.analysis))
    {
        if (const std::optional<request::Units> units = request::preset(beam_.units);
            units && !units->consistent) {
            E_ = request::unitOf(*units, request::Field::E);
            I_ = request::unitOf(*units, request::Field::I);
        }
    }

    // Minus zero also compares equal to 0, so it is replaced by plain zero and no "-0" reaches a
    // table.
    QString number(double v) const { return request::significantText(v == 0 ? 0.0 : v, in_.digits); }

    // An extreme may hold over a stretch: x = 2 with to = 5 gives "2 to 5", while to = 2 gives
    // "2".
    QString place(const ShownExtreme& e) const
    {
        return e.to > e.x ? number(e.x) + QStringLiteral(" to ") + number(e.to) : number(e.x);
    }

    // Both sides are shown only where they differ: -4 and 6 give "-4 | 6", 3 and 3 give "3". The
    // values themselves are compared, not their rounded texts.
    QString sides(const ShownLimits& l) const
    {
        return l.left == l.right ? number(l.right) : number(l.left) + QStringLiteral(" | ") + number(l.right);
    }

    // A dash marks a value that was not given, which keeps it apart from a typed 0.
    QString optional(const std::optional<double>& v) const
    {
        return v ? number(*v) : QStringLiteral("\u2013");
    }

    Document document() const
    {
        Document d;
        d.title = beam_.title.isEmpty() ? QStringLiteral("Beam report")
                                        : QStringLiteral("Beam report: ") + beam_.title;
        QStringList running;
        // Blank texts are left out, so no dash stands without a partner. Line breaks and repeated
        // spaces shrink to one space, since the running title is a single line.
        for (const QString* t : { &beam_.project, &beam_.title }) {
            if (!t->trimmed().isEmpty()) {
                running << t->simplified();
            }
        }
        d.running =
            running.isEmpty() ? QStringLiteral("Beam report") : running.join(QStringLiteral(" \u2014 "));
        heading(d);
        theBeam(d);
        reactions(d);
        governing(d);
        inputs(d);
        spans(d);
        points(d);
        diagrams(d);
        return d;
    }

private:
    void heading(Document& d) const
    {
        Block title;
        title.kind = Block::Kind::Title;
        title.text = beam_.title.isEmpty() ? QStringLiteral("Beam report") : beam_.title;
        d.blocks.push_back(title);
        Table facts;
        facts.header = { QStringLiteral("Project"), QStringLiteral("Engineer"), QStringLiteral("Date"),
            QStringLiteral("Program") };
        // Columns count from 0. Those listed are set to the left as text, the others to the right
        // as numbers.
        facts.textColumns = { 0, 1, 2, 3 };
        facts.rows.push_back({ beam_.project, beam_.engineer, in_.date.toString(Qt::ISODate),
            QStringLiteral("Spanlet ") + in_.version });
        d.table({}, facts);
        if (!beam_.note.isEmpty()) {
            d.paragraph(beam_.note);
        }
    }

    QString unitsSentence() const
    {
        // An empty length unit is the mark of consistent units; the sentence with named units
        // would have gaps in that case.
        if (u_.length.isEmpty()) {
            return QStringLiteral(
                "Units: consistent (the numbers as typed, in one system of the user's choice; "
                "slopes in radians).");
        }
        // All six texts go into one call of arg, which fills the places in a single pass. With
        // chained calls a "%" and digit inside one text could be taken for a place by the next.
        return QStringLiteral(
            "Units: %1. Lengths and positions in %2, forces in %3, distributed loads in %4, "
            "moments in %5, deflections in %6, slopes in rad. Signs: loads and deflections "
            "positive downward, reactions upward, moments positive sagging; x from the left "
            "end A.")
            .arg(beam_.units, u_.length, u_.force, per(u_.force, u_.length), u_.moment, u_.deflection);
    }

    void theBeam(Document& d) const
    {
        d.heading(QStringLiteral("The beam"));
        QString line = QStringLiteral("Length L = %1").arg(number(beam_.length));
        if (!u_.length.isEmpty()) {
            line += QLatin1Char(' ') + u_.length;
        }
        // The word follows the number: 1 gives "1 hinge", 0 and 2 give "0 hinges" and "2 hinges".
        const auto counted = [](std::size_t n, const char* one, const char* many) {
            return QStringLiteral("%1 %2").arg(n).arg(QString::fromLatin1(n == 1 ? one : many));
        };
        line += QStringLiteral("; %1, %2, %3.")
                    .arg(counted(beam_.supports.size(), "support", "supports"),
                        counted(beam_.hinges.size(), "hinge", "hinges"),
                        counted(beam_.loads.size(), "load", "loads"));
        d.paragraph(line);
        d.paragraph(unitsSentence());
        Picture model;
        // The size is in the drawing's own units and fixes its proportions; the PDF scales it to
        // the page, so that a body 480 wide gives this picture a height of 480 * 190 / 640 =
        // 142.5.
        model.size = QSizeF(640, 190);
        model.title = QStringLiteral("The beam to scale with its supports, hinges and loads");
        // The function below runs after the writer is gone, so it captures its own share of the
        // picture and not this.
        const std::shared_ptr<BeamPicture> picture = picture_;
        model.paint = [picture](QPainter& p, const QRectF& r) {
            p.fillRect(r, Qt::white);
            picture->drawView(p, r, diagram::View::Model);
        };
        d.picture(model);
    }

    // Shows what the analysis found at each support; the stiffnesses and settlements that were
    // typed for it follow under the inputs. Supports are numbered from 1 in both tables, in the
    // order of their lists.
    void reactions(Document& d) const
    {
        d.heading(QStringLiteral("Support reactions"));
        Table t;
        t.header = { QStringLiteral("Support"), withUnit(QStringLiteral("x"), u_.length),
            QStringLiteral("Type"), withUnit(QStringLiteral("Force R (up)"), u_.force),
            withUnit(QStringLiteral("Moment M"), u_.moment), withUnit(QStringLiteral("Slope"), u_.slope) };
        t.textColumns = { 0, 2 };
        for (std::size_t i = 0; i < shown_.supports.size(); ++i) {
            const request::ShownSupport& s = shown_.supports[i];
            t.rows.push_back({ QString::number(i + 1), number(s.at), request::supportTypeName(s.type),
                number(s.force), number(s.moment), sides(s.slope) });
        }
        d.table({}, t);
        d.paragraph(
            QStringLiteral("At an end the moment is the bending moment in the beam there; at an inner "
                           "support, the step it makes in the moment. Slopes left | right differ at a "
                           "hinge on the support."));
    }

    void governing(Document& d) const
    {
        d.heading(QStringLiteral("Governing values"));
        Table t;
        t.header = { QStringLiteral("Quantity"), QStringLiteral("Largest"),
            withUnit(QStringLiteral("at x"), u_.length), QStringLiteral("Smallest"),
            withUnit(QStringLiteral("at x"), u_.length) };
        // Largest and smallest are taken with their signs: a shear running from -12 to 8 gives 8
        // as the largest and -12 as the smallest. The table of spans instead picks by size.
        const auto row = [&](const QString& name, const QString& unit, const ShownExtremes& e) {
            t.rows.push_back({ withUnit(name, unit), number(e.max.value), place(e.max), number(e.min.value),
                place(e.min) });
        };
        row(QStringLiteral("Shear V"), u_.force, shown_.shear);
        row(QStringLiteral("Moment M"), u_.moment, shown_.moment);
        row(QStringLiteral("Deflection v"), u_.deflection, shown_.deflection);
        d.table({}, t);
    }

    void inputs(Document& d) const
    {
        // The inputs start on a new page, which leaves the first one to the beam, its reactions
        // and the governing values.
        Block page;
        page.kind = Block::Kind::PageBreak;
        d.blocks.push_back(page);
        d.heading(QStringLiteral("Inputs"));
        // EI has the unit force times length squared. The inner test keeps a lone "²" from passing
        // as a unit when the length has none.
        const QString EI = product(u_.force, u_.length.isEmpty() ? QString() : u_.length + QChar(0x00b2));
        if (!beam_.segments.empty()) {
            Table t;
            t.header = { QStringLiteral("Segment"), withUnit(QStringLiteral("From"), u_.length),
                withUnit(QStringLiteral("To"), u_.length), withUnit(QStringLiteral("EI"), EI) };
            for (std::size_t i = 0; i < beam_.segments.size(); ++i) {
                const request::SegmentRequest& s = beam_.segments[i];
                t.rows.push_back({ QString::number(i + 1), number(s.from), number(s.to), number(s.EI) });
            }
            d.table(QStringLiteral("Stiffness by segments"), t);
        } else {
            Table t;
            t.header = { QStringLiteral("Beam"), withUnit(QStringLiteral("L"), u_.length) };
            // Header and row grow side by side in the branches below and must end with the same
            // number of cells.
            QStringList row { QStringLiteral("Stiffness"), number(beam_.length) };
            if (beam_.EI) {
                t.header << withUnit(QStringLiteral("EI"), EI);
                row << number(*beam_.EI);
            } else {
                t.header << withUnit(QStringLiteral("E"), E_) << withUnit(QStringLiteral("I"), I_)
                         << withUnit(QStringLiteral("EI"), EI);
                // The product is not worked out here: EI is the value in the analysed model, so
                // the report shows the stiffness that was used.
                row << optional(beam_.E) << optional(beam_.I) << number(in_.analysis.model.beam.EI);
            }
            t.rows.push_back(row);
            d.table({}, t);
        }

        Table supports;
        supports.header = { QStringLiteral("Support"), withUnit(QStringLiteral("x"), u_.length),
            QStringLiteral("Type"), withUnit(QStringLiteral("k"), per(u_.force, u_.length)),
            withUnit(QStringLiteral("kr"), per(u_.moment, u_.slope)),
            withUnit(QStringLiteral("Settlement"), u_.deflection) };
        supports.textColumns = { 0, 2 };
        for (std::size_t i = 0; i < beam_.supports.size(); ++i) {
            const request::SupportRequest& s = beam_.supports[i];
            supports.rows.push_back({ QString::number(i + 1), number(s.at), request::supportTypeName(s.type),
                optional(s.k), optional(s.kr), optional(s.settlement) });
        }
        d.table(QStringLiteral("Supports"), supports);

        // A beam without hinges gets a sentence instead of a table, so the reader sees that none
        // were entered.
        if (!beam_.hinges.empty()) {
            Table hinges;
            hinges.header = { QStringLiteral("Hinge"), withUnit(QStringLiteral("x"), u_.length) };
            for (std::size_t i = 0; i < beam_.hinges.size(); ++i) {
                hinges.rows.push_back({ QString::number(i + 1), number(beam_.hinges[i]) });
            }
            d.table(QStringLiteral("Hinges"), hinges);
        } else {
            d.paragraph(QStringLiteral("Hinges: none."));
        }

        Table loads;
        // The unit has a column of its own because it changes from row to row with the type of
        // load.
        loads.header = { QStringLiteral("Load"), QStringLiteral("Type"), QStringLiteral("Value"),
            QStringLiteral("Unit"), withUnit(QStringLiteral("At or from"), u_.length),
            withUnit(QStringLiteral("To"), u_.length) };
        loads.textColumns = { 0, 1, 3 };
        for (std::size_t i = 0; i < beam_.loads.size(); ++i) {
            const request::LoadRequest& l = beam_.loads[i];
            // Fresh for each load, so nothing carries over from the row before. Point loads and
            // couples leave the last text empty, as they act at one place.
            QString value, unit, from, to;
            // A new load type needs a case here; without one its row would show just the number
            // and the type's name.
            switch (l.type) {
            case request::LoadType::Point:
                value = QStringLiteral("W = ") + number(l.value);
                unit = u_.force;
                from = number(l.at);
                break;
            case request::LoadType::Couple:
                value = QStringLiteral("Mo = ") + number(l.value);
                unit = u_.moment;
                from = number(l.at);
                break;
            case request::LoadType::Uniform:
                value = QStringLiteral("w = ") + number(l.value);
                unit = per(u_.force, u_.length);
                from = number(l.from);
                to = number(l.to);
                break;
            case request::LoadType::Linear:
                value = QStringLiteral("w = ") + number(l.w1) + QStringLiteral(" to ") + number(l.w2);
                unit = per(u_.force, u_.length);
                from = number(l.from);
                to = number(l.to);
                break;
            }
            loads.rows.push_back(
                { QString::number(i + 1), request::loadTypeName(l.type), value, unit, from, to });
        }
        d.table(QStringLiteral(
                    "Loads (forces and distributed loads positive downward, couples counter-clockwise)"),
            loads);
    }

    void spans(Document& d) const
    {
        d.heading(QStringLiteral("Each span"));
        Table t;
        // One heading serves four columns, each giving the place of the value to its left.
        const QString x = withUnit(QStringLiteral("at x"), u_.length);
        t.header = { QStringLiteral("Span"), withUnit(QStringLiteral("From \u2013 to"), u_.length),
            withUnit(QStringLiteral("Sagging M"), u_.moment), x,
            withUnit(QStringLiteral("Hogging M"), u_.moment), x,
            withUnit(QStringLiteral("Largest V"), u_.force), x,
            withUnit(QStringLiteral("Largest v"), u_.deflection), x };
        // The largest shear and deflection by size, with its sign.
        const auto largest = [](const ShownExtremes& e) -> const ShownExtreme& {
            // From -12 and 8 this picks -12; from -5 and 5, a tie, it picks 5.
            return std::abs(e.min.value) > std::abs(e.max.value) ? e.min : e.max;
        };
        for (std::size_t i = 0; i < shown_.spans.size(); ++i) {
            const request::ShownSpan& s = shown_.spans[i];
            const ShownExtreme& v = largest(s.shear);
            const ShownExtreme& w = largest(s.deflection);
            // Overhangs use up a number although it is not shown: after an overhang at the left
            // end, the next span is number 2.
            t.rows.push_back({ s.overhang ? QStringLiteral("overhang") : QString::number(i + 1),
                number(s.from) + QStringLiteral("\u00a0\u2013\u00a0") + number(s.to),
                number(s.moment.max.value), place(s.moment.max), number(s.moment.min.value),
                place(s.moment.min), number(v.value), place(v), number(w.value), place(w) });
        }
        d.table({}, t);
        d.paragraph(QStringLiteral("Sagging is the largest positive moment of the span, hogging the most "
                                   "negative; a place \"a to b\" is a stretch where the value holds."));
    }

    void points(Document& d) const
    {
        // Returning before the heading is added keeps an empty section out of the report.
        if (shown_.at.empty()) {
            return;
        }
        d.heading(QStringLiteral("Values at the asked points"));
        Table t;
        t.header = { withUnit(QStringLiteral("x"), u_.length), withUnit(QStringLiteral("Shear V"), u_.force),
            withUnit(QStringLiteral("Moment M"), u_.moment), withUnit(QStringLiteral("Slope"), u_.slope),
            withUnit(QStringLiteral("Deflection v"), u_.deflection) };
        t.textColumns = {};
        for (const request::ShownPoint& p : shown_.at) {
            t.rows.push_back(
                { number(p.x), sides(p.shear), sides(p.moment), sides(p.slope), number(p.deflection) });
        }
        d.table({}, t);
        d.paragraph(QStringLiteral("Where a value jumps at the point, both sides are given: left | right."));
    }

    void diagrams(Document& d) const
    {
        Block page;
        page.kind = Block::Kind::PageBreak;
        d.blocks.push_back(page);
        d.heading(QStringLiteral("Shear, moment and deflection"));
        Picture all;
        all.size = QSizeF(640, 860);
        all.title = QStringLiteral("The beam and its shear, moment and deflection diagrams");
        // The same picture object as in the first drawing, again captured by its own share.
        const std::shared_ptr<BeamPicture> picture = picture_;
        all.paint = [picture](QPainter& p, const QRectF& r) {
            p.fillRect(r, Qt::white);
            picture->draw(p, r);
        };
        d.picture(all);
    }

    const AnyBeamReport& in_;
    const request::BeamRequest& beam_;
    request::Shown shown_;
    // Members are initialised in the order they are declared, so this must stay below shown_, from
    // which it is filled.
    request::DisplayUnits u_;
    std::shared_ptr<BeamPicture> picture_;
    QString E_, I_;
};

} // namespace

Document anyBeamDocument(const AnyBeamReport& in)
{
    // The writer lives just until the document is returned; its pictures keep the shared picture
    // object alive from then on.
    return Writer(in).document();
}

QStringList anyBeamReportLines(const AnyBeamReport& in)
{
    return htmlLines(anyBeamDocument(in));
}

} // namespace beamreport
