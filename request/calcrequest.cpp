#include "request/calcrequest.h"

#include "beam/beam.h"
#include "calculate/calculate.h"
#include "request/exactvalues.h"
#include "request/formanalysis.h"
#include "request/numberparse.h"
#include "request/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <variant>

namespace request {

namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The double whose number text is the shortest round-trip digits of v, as
// valueOf reads that text back: v itself, any NaN as the quiet NaN.
double numberOf(double v)
{
    return std::isnan(v) ? std::numeric_limits<double>::quiet_NaN() : v;
}

// The double behind an engine number text (shortest round-trip digits, "0",
// "nan", "inf"); none for "---".
std::optional<double> valueOf(const std::string& numberText)
{
    double v = 0.0;
    const char* end = numberText.data() + numberText.size();
    const auto [ptr, ec] = std::from_chars(numberText.data(), end, v);
    // The whole text must be used: "---" fails at once and "1.5x" stops before its end, and both
    // give none. "inf" is read as an infinity, which the overflow check in runCalculateRequest
    // relies on.
    if (ec != std::errc {} || ptr != end) {
        return std::nullopt;
    }
    return v;
}

// The double behind an engine result: the number its text is the shortest
// round-trip digits of, so the same double the text reads back as; none for
// "---" (and an unset value, whose text is empty). Every NaN's text is
// "nan", which reads back as the one quiet NaN.
std::optional<double> valueOf(const calculate::Value& v)
{
    switch (v.kind()) {
    case calculate::Value::Kind::Number:
    case calculate::Value::Kind::IntegerZero:
        return numberOf(v.number());
    case calculate::Value::Kind::Dashes:
    case calculate::Value::Kind::Unset:
        break;
    }
    return std::nullopt;
}

Result resultOf(const calculate::ValueText& vt, std::optional<double> value)
{
    return { text(vt.text), text(vt.formula), value, std::nullopt, QString() };
}

// Takes the record by value and returns it with the refusal added, so whatever was set before,
// such as the span, stays in it.
CalcRecord refuse(CalcRecord out, const RequestOptions& options, const char* line, const QString& reason,
    const QStringList& fields)
{
    options.sink(line);
    out.refusal = Refusal { QString::fromLatin1(line), reason, fields };
    return out;
}

QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

// "A", "A and B", "A, B and C".
QString joined(const QStringList& names)
{
    if (names.size() <= 1) {
        return names.value(0);
    }
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
}

// A typed text as a reason quotes it: at most 40 characters, then an ellipsis.
QString quoted(const QString& text)
{
    constexpr qsizetype most = 40;
    if (text.size() <= most) {
        return QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    qsizetype cut = most;
    // A cut between the two halves of a surrogate pair would leave a broken character, so the text
    // then ends one unit earlier, at 39.
    if (text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return QLatin1Char('\'') + text.left(cut) + QStringLiteral("…'");
}

// Why a field's text is not a number, in words a person can act on.
QString notANumber(Field f, const QString& text)
{
    const QString name = latin(request::name(f));
    if (text.trimmed().isEmpty()) {
        return name + QStringLiteral(" is empty: enter a number");
    }
    QString withPoint = text;
    withPoint.replace(QLatin1Char(','), QLatin1Char('.'));
    // The hint is given only where it would help: "1,5" is tried as "1.5", while a text that still
    // does not parse gets the plain sentence below.
    if (text.contains(QLatin1Char(',')) && parseNumber(withPoint)) {
        return name + QStringLiteral(": ") + quoted(text)
            + QStringLiteral(" is not a number; use a point for decimals");
    }
    return name + QStringLiteral(": ") + quoted(text) + QStringLiteral(" is not a number");
}

// The results as shown: in named units the exact values in the shown unit to
// the chosen figures; in consistent units the engine's texts, with the exact
// value beside one that keeps fewer than three of its figures.
void presentResults(CalcRecord& record, int digits, const FormAnalysis& analysis)
{
    const Units& units = record.units;
    const std::optional<ExactResults> exact =
        analysis.beam ? exactResults(record, *analysis.reading, analysis.beam->solution) : std::nullopt;
    if (exact) {
        record.places = exact->places;
    }
    for (Quantity q : quantities) {
        Result r = record.result(q);
        if (exact && (*exact)[q]) {
            r.exact = shown(units, q, *(*exact)[q]);
        }
        if (!units.consistent) {
            r.text = r.exact ? significantText(*r.exact, digits) : shownText(units, q, r.text, r.value);
            if (r.value) {
                r.value = valueOf(r.text.toStdString());
            }
        } else if (r.exact && !keepsThreeFigures(r.text, *r.exact)) {
            r.exactText = significantText(*r.exact, digits);
        }
        record.setResult(q, std::move(r));
    }
}

beam::Support supportOf(calculate::End end)
{
    return end == calculate::End::Free ? beam::Support::Free
        : end == calculate::End::Pin   ? beam::Support::Pin
                                       : beam::Support::Fixed;
}

// The engine's numbers of one calculation, as its closed forms gave them.
struct EngineNumbers {
    double R1 = 0, R2 = 0, Sx = 0, Mx = 0, dx = 0, Smax = 0, Mmax = 0, dmax = 0;
    bool R1dashes = false; // no reaction at a free end
};

// Whether the engine's closed forms held their digits: each of its values
// against the exact solution of the same beam, within the engines' agreement
// (0.01 plus 3e-3 of the largest magnitude of the quantity along the beam;
// the engine rounds to two or three places and builds on rounded values).
// Shear and moment are magnitudes there, with the larger side where the
// value jumps; dmax may be either sense where both are as large. Not judged
// here: a beam the exact solution cannot take or gives no finite numbers
// for, and a point load or couple that stands on an end once the lengths are
// added up (the exact solution leaves such a load to the support, while the
// engine's maxima include it).
bool formulasHold(const calculate::CaseEntry& entry, const EngineNumbers& e, double W, double w, double Mo,
    double x, double L1, double L2, double L, double EI)
{
    using beam::Quantity;
    using beam::Side;
    const bool mirrored = entry.mirrored;
    const auto fromA = [&](double at) { return mirrored ? L - at : at; };
    beam::Load load = W != 0 ? beam::Load::point(W, fromA(L1))
        : w != 0             ? beam::Load::uniform(w, fromA(L1), fromA(L1 + L2))
                             : beam::Load::couple(mirrored ? -Mo : Mo, fromA(L1));
    if (load.kind != beam::LoadKind::Uniform && (load.start <= 0 || load.start >= L)) {
        return true;
    }
    try {
        const beam::Solution s({ supportOf(entry.a), supportOf(entry.b), L, EI }, load);
        for (double exact : { s.reactionA(), s.reactionB(), s.deflection(fromA(x)),
                 s.extremes(Quantity::Shear).largest().value, s.extremes(Quantity::Moment).largest().value,
                 s.extremes(Quantity::Deflection).largest().value }) {
            if (!std::isfinite(exact)) {
                return true;
            }
        }
        const auto largest = [&s](Quantity q) { return std::abs(s.extremes(q).largest().value); };
        const auto near = [](double engine, double exact, double scale) {
            return std::abs(engine - exact) <= 0.01 + 3e-3 * scale;
        };
        const auto magnitudeAt = [&s](Quantity q, double at) {
            return std::max(std::abs(s.value(q, at, Side::Left)), std::abs(s.value(q, at, Side::Right)));
        };
        const double at = fromA(x);
        const double reactions = std::max(std::abs(s.reactionA()), std::abs(s.reactionB()));
        const double reaction1 = mirrored ? s.reactionB() : s.reactionA();
        const double reaction2 = mirrored ? s.reactionA() : s.reactionB();
        const beam::Extremes& d = s.extremes(Quantity::Deflection);
        const double dScale = largest(Quantity::Deflection);
        const bool dmaxHolds = std::abs(std::abs(d.max.value) - std::abs(d.min.value)) <= 0.01 + 3e-3 * dScale
            ? near(e.dmax, d.max.value, dScale) || near(e.dmax, d.min.value, dScale)
            : near(e.dmax, d.largest().value, dScale);
        return (e.R1dashes || near(e.R1, reaction1, reactions)) && near(e.R2, reaction2, reactions)
            && near(e.Sx, magnitudeAt(Quantity::Shear, at), largest(Quantity::Shear))
            && near(e.Mx, magnitudeAt(Quantity::Moment, at), largest(Quantity::Moment))
            && near(e.dx, s.deflection(at), dScale)
            && near(e.Smax, largest(Quantity::Shear), largest(Quantity::Shear))
            && near(e.Mmax, largest(Quantity::Moment), largest(Quantity::Moment)) && dmaxHolds;
    } catch (const beam::BeamError&) {
        return true;
    }
}

// The form's eleven numbers: in the engine's units and as entered (the
// same unless a unit converted them).
struct FormNumbers {
    std::array<double, 11> v {};
    std::array<double, 11> typed {};

    double at(Field f) const { return v[static_cast<std::size_t>(f)]; }
    double entered(Field f) const { return typed[static_cast<std::size_t>(f)]; }
    double L() const { return (at(Field::L1) + at(Field::L2)) + at(Field::L3); }
    double enteredL() const { return (entered(Field::L1) + entered(Field::L2)) + entered(Field::L3); }
};

// A refusal before the record has its results: the diagnostic line, the
// sentence, the fields it names.
struct Refused {
    const char* line;
    QString reason;
    QStringList fields;
};

constexpr const char* formatError = "CalBtnClicked_ValueError";

// Every number is parsed before any check, in the order of the form; the
// first text that is not a number refuses the request, and every such text
// is named.
std::variant<FormNumbers, Refused> parseForm(const CalcInputs& in, const Units& units)
{
    FormNumbers n;
    QStringList unparsed;
    QString firstReason;
    for (Field f : fields) {
        const auto parsed = parseInEngineUnits(units, f, in[f]);
        if (!parsed) {
            if (unparsed.isEmpty()) {
                firstReason = notANumber(f, in[f]);
            }
            unparsed << latin(name(f));
            continue;
        }
        n.v[static_cast<std::size_t>(f)] = *parsed;
        n.typed[static_cast<std::size_t>(f)] = units.consistent ? *parsed : *parseNumber(in[f]);
    }
    if (!unparsed.isEmpty()) {
        const QString also = unparsed.size() > 1
            ? QStringLiteral(" (also not a number: %1)").arg(joined(unparsed.mid(1)))
            : QString();
        return Refused { formatError, firstReason + also, unparsed };
    }
    return n;
}

// The supports and the load as the engine classifies them.
struct Classified {
    std::string a, b; // "n", "p", "f", empty for a support it does not know
    int loadCode = 0;
    std::string pair() const { return a + b; }
};

// The checks in their established order, each with its diagnostic line kept
// word for word, then the checks that keep inf and nan out.
std::optional<Refused> checkForm(const FormNumbers& n, const Classified& c, const QString& span)
{
    const double W = n.at(Field::W), x = n.at(Field::x), w = n.at(Field::w), Mo = n.at(Field::Mo);
    const double L2 = n.at(Field::L2), L3 = n.at(Field::L3);
    const double Aw = n.at(Field::Aw), Z = n.at(Field::Z), I = n.at(Field::I), E = n.at(Field::E);
    const double L = n.L();
    const std::string pair = c.pair();
    const std::string& a = c.a;
    const std::string& b = c.b;
    // A fixed and B free or pinned: the case is read from B, and so are the
    // sentences that speak of where lengths run.
    const bool fromB = a == "f" && (b == "n" || b == "p");
    const QString farEnd = fromB ? QStringLiteral("A") : QStringLiteral("B");
    const QString nearEnd = fromB ? QStringLiteral("B") : QStringLiteral("A");
    if (pair == "nn" || pair == "np" || pair == "pn") {
        return Refused { "Nothing condition", QStringLiteral("Choose supports that hold the beam: A and B"),
            { QStringLiteral("A"), QStringLiteral("B") } };
    }
    if (W == 0 && w == 0 && Mo == 0) {
        return Refused { "There is no load.", QStringLiteral("Enter a load: W, w or Mo"),
            { QStringLiteral("W"), QStringLiteral("w"), QStringLiteral("Mo") } };
    }
    if (L2 == 0) {
        return Refused { "L2 must to be greater than 0.",
            QStringLiteral(
                "L2 must be greater than 0: it is the loaded length, or the length from the load to %1")
                .arg(farEnd),
            { QStringLiteral("L2") } };
    }
    if (x > L) {
        // x lies beyond a span that a negative length shortened: the length
        // is the fault.
        QStringList negative;
        for (Field f : { Field::L1, Field::L2, Field::L3 }) {
            if (n.at(f) < 0) {
                negative << latin(name(f));
            }
        }
        if (!negative.isEmpty()) {
            return Refused { "x must to be smaller than L.",
                joined(negative)
                    + QStringLiteral(" must not be negative: lengths and x are measured from %1")
                          .arg(nearEnd),
                negative };
        }
        return Refused { "x must to be smaller than L.",
            QStringLiteral("x must not be greater than the span L = %1").arg(span), { QStringLiteral("x") } };
    }
    const std::pair<Field, double> section[] = { { Field::Aw, Aw }, { Field::Z, Z }, { Field::I, I },
        { Field::E, E } };
    QStringList notPositive;
    for (const auto& [f, value] : section) {
        if (value <= 0) {
            notPositive << latin(name(f));
        }
    }
    if (!notPositive.isEmpty()) {
        return Refused { "There is No Parameter.",
            joined(notPositive) + QStringLiteral(" must be greater than 0: the section needs Aw, Z, I and E"),
            notPositive };
    }
    QStringList notFinite;
    QStringList tooLarge; // typed as a finite number, beyond a double once converted
    for (Field f : fields) {
        if (!std::isfinite(n.at(f))) {
            notFinite << latin(name(f));
            if (std::isfinite(n.entered(f))) {
                tooLarge << latin(name(f));
            }
        }
    }
    if (!notFinite.isEmpty() && tooLarge == notFinite) {
        return Refused { "Inputs must be finite numbers.",
            joined(tooLarge)
                + (tooLarge.size() == 1
                        ? QStringLiteral(" is too large: it overflows in the units the formulas "
                                         "work in; use a smaller value or other units")
                        : QStringLiteral(" are too large: they overflow in the units the "
                                         "formulas work in; use smaller values or other units")),
            tooLarge };
    }
    if (!notFinite.isEmpty()) {
        return Refused { "Inputs must be finite numbers.",
            joined(notFinite)
                + (notFinite.size() == 1 ? QStringLiteral(" is not a finite number: enter a finite value")
                                         : QStringLiteral(" are not finite numbers: enter finite values")),
            notFinite };
    }
    QStringList negative;
    for (Field f : { Field::x, Field::L1, Field::L2, Field::L3 }) {
        if (n.at(f) < 0) {
            negative << latin(name(f));
        }
    }
    if (!negative.isEmpty()) {
        return Refused { "Lengths and x must not be negative.",
            joined(negative)
                + QStringLiteral(" must not be negative: lengths and x are measured from %1").arg(nearEnd),
            negative };
    }
    if (L3 != 0 && (W != 0 || Mo != 0) && w == 0) {
        return Refused { "L3 must be 0 for a point load or a couple.",
            QStringLiteral("L3 must be 0 for a point load or a couple: L2 runs from the load to %1")
                .arg(farEnd),
            { QStringLiteral("L3") } };
    }

    return std::nullopt;
}

// A combined load, or a support the engine does not know.
Refused noResult(const FormNumbers& n, const Classified& c)
{
    const double W = n.at(Field::W), w = n.at(Field::w), Mo = n.at(Field::Mo);
    const std::string& a = c.a;
    const std::string& b = c.b;
    QStringList loads;
    for (const auto& [f, value] :
        { std::pair { Field::W, W }, std::pair { Field::w, w }, std::pair { Field::Mo, Mo } }) {
        if (value != 0) {
            loads << latin(name(f));
        }
    }
    QString reason;
    QStringList named;
    if (a.empty() || b.empty()) {
        named = a.empty() ? QStringList { QStringLiteral("A") } : QStringList {};
        if (b.empty()) {
            named << QStringLiteral("B");
        }
        reason = QStringLiteral("Choose a support for %1: None, Pin or Fix").arg(joined(named));
    } else if (loads.size() > 1) {
        named = loads;
        reason = QStringLiteral("Both %1 are set: choose one load").arg(joined(loads));
        if (loads.size() == 2) {
            reason = QStringLiteral("Both %1 and %2 are set: choose one load").arg(loads[0], loads[1]);
        }
    } else {
        reason = QStringLiteral("There is no result for this case");
    }
    return Refused { "There is no result for this case.", reason, named };
}

// The engine's run: the results and auxiliary texts into the record, and
// the numbers the lost-digits check compares; the refusal where the case has
// no result or its formulas leave their range.
std::variant<EngineNumbers, Refused> runEngine(CalcRecord& out, const FormNumbers& n, const Classified& c,
    const std::string& code, const RequestOptions& options)
{
    const double W = n.at(Field::W), x = n.at(Field::x), w = n.at(Field::w), Mo = n.at(Field::Mo);
    const double L1 = n.at(Field::L1), L2 = n.at(Field::L2), L3 = n.at(Field::L3);
    const double Aw = n.at(Field::Aw), Z = n.at(Field::Z), I = n.at(Field::I), E = n.at(Field::E);
    const calculate::EngineOptions engine { options.sink };
    try {
        calculate::Results r(W, x, w, Mo, L1, L2, L3, n.L(), Aw, Z, I, E, code, engine);
        if (!r.complete()) {
            return noResult(n, c);
        }
        const EngineNumbers numbers { r.R1.number(), r.R2.number(), r.Sx.number(), r.Mx.number(),
            r.dx.number(), r.Smax.number(), r.Mmax.number(), r.dmax.number(),
            r.R1.kind() == calculate::Value::Kind::Dashes };
        const auto named = r.all(); // also computes the four stresses
        const std::optional<double> values[] = { valueOf(r.R1), valueOf(r.R2), valueOf(r.Sx), valueOf(r.Mx),
            numberOf(r.Taux), numberOf(r.Sgmx), valueOf(r.dx), valueOf(r.Smax), valueOf(r.Mmax),
            numberOf(r.Taumax), numberOf(r.Sgmmax), valueOf(r.dmax) };
        for (std::size_t i = 0; i < named.size(); ++i) {
            const Quantity q = quantityNamed(named[i].name);
            out.setResult(q, resultOf(named[i].value, values[static_cast<std::size_t>(q)]));
        }
        const struct {
            Auxiliary a;
            std::string_view formula;
        } sub[] = { { Auxiliary::c, r.c_fmla }, { Auxiliary::cdash, r.cdash_fmla },
            { Auxiliary::M1, r.M1_fmla }, { Auxiliary::M2, r.M2_fmla }, { Auxiliary::M3, r.M3_fmla },
            { Auxiliary::d1, r.d1_fmla }, { Auxiliary::d2, r.d2_fmla }, { Auxiliary::d3, r.d3_fmla } };
        for (const auto& [aux, formula] : sub) {
            out.setAuxiliary(aux, text(formula));
        }
        return numbers;
    } catch (const calculate::ValueError&) {
        return Refused { formatError,
            QStringLiteral(
                "These lengths lie on the edge of the formulas' range (a square root of a negative "
                "number): change L1 or L2 slightly"),
            { QStringLiteral("L1"), QStringLiteral("L2") } };
    }
}

// Finite inputs can still overflow the formulas' products; the formulas'
// order of operations stays, so such a request is refused rather than
// published.
std::optional<Refused> overflowed(const CalcRecord& out)
{
    QStringList names;
    for (Quantity q : quantities) {
        const std::optional<double>& value = out.result(q).value;
        if (value && !std::isfinite(*value)) {
            names << latin(name(q));
        }
    }
    if (names.isEmpty()) {
        return std::nullopt;
    }
    const Quantity first = quantityNamed(names.first().toStdString());
    QString reason = QStringLiteral("The inputs are too large: a result overflows (%1 comes out as %2")
                         .arg(names.first(), out.result(first).text);
    if (names.size() > 1) {
        reason += QStringLiteral(", and %1 more %2")
                      .arg(names.size() - 1)
                      .arg(names.size() == 2 ? QStringLiteral("result") : QStringLiteral("results"));
    }
    reason += QStringLiteral("); use smaller values or other units");
    return Refused { "The inputs are out of range: a result is not a finite number.", reason, {} };
}

// Lengths far apart make the closed forms cancel (L1 + L2 drops L1): such
// results are wrong, so the request is refused rather than published. Only
// where the span keeps few digits of its shortest segment (fewer than about
// eight) is a disagreement put down to that: elsewhere it is the engine's own
// rounding, which stays as it is.
std::optional<Refused> digitsLost(const FormNumbers& n, const std::string& code, const EngineNumbers& numbers)
{
    const double L = n.L();
    const double L1 = n.at(Field::L1), L2 = n.at(Field::L2), L3 = n.at(Field::L3);
    double shortest = L;
    for (double segment : { L1, L2, L3 }) {
        if (segment > 0) {
            shortest = std::min(shortest, segment);
        }
    }
    const bool few = L * std::numeric_limits<double>::epsilon() > 1e-8 * shortest;
    const calculate::CaseEntry* entry = calculate::findCase(code);
    if (!few || entry == nullptr
        || formulasHold(*entry, numbers, n.at(Field::W), n.at(Field::w), n.at(Field::Mo), n.at(Field::x), L1,
            L2, L, n.at(Field::E) * n.at(Field::I))) {
        return std::nullopt;
    }
    QStringList lengths { QStringLiteral("L1"), QStringLiteral("L2") };
    if (L3 != 0) {
        lengths << QStringLiteral("L3");
    }
    return Refused { "The inputs are out of range: the formulas lose their digits.",
        QStringLiteral("these lengths are too far apart for the formulas to hold their digits"), lengths };
}

// The record's case, units and labelled inputs of a calculation that stands.
void describe(CalcRecord& out, const FormNumbers& n, const std::string& code, const Units& units)
{
    out.units = units;
    out.unitSystem = systemName(units);
    for (Labelled l : labelledInputs) {
        out.setUnit(l, unitOf(units, l));
    }
    for (Quantity q : quantities) {
        out.setUnit(q, unitOf(units, q));
    }
    out.caseCode = text(code);
    if (const calculate::CaseEntry* entry = calculate::findCase(code)) {
        out.pictureFolder = text(entry->pictureFolder);
        out.mirrored = entry->mirrored;
        const auto end = [](calculate::End e) {
            return e == calculate::End::Free ? EndKind::Free
                : e == calculate::End::Pin   ? EndKind::Pin
                                             : EndKind::Fixed;
        };
        if (entry->load != calculate::LoadField::None) {
            out.shape = CaseShape { end(entry->a), end(entry->b),
                entry->load == calculate::LoadField::W       ? LoadKind::Point
                    : entry->load == calculate::LoadField::w ? LoadKind::Uniform
                                                             : LoadKind::Couple };
        }
    }
    const auto entered = [&n](Field f) { return n.entered(f); };
    const struct {
        Labelled l;
        double value;
    } labelled[] = { { Labelled::W, n.at(Field::W) }, { Labelled::x, n.at(Field::x) },
        { Labelled::w, n.at(Field::w) }, { Labelled::Mo, n.at(Field::Mo) }, { Labelled::L1, n.at(Field::L1) },
        { Labelled::L2, n.at(Field::L2) }, { Labelled::L3, n.at(Field::L3) }, { Labelled::L, n.L() },
        { Labelled::Aw, n.at(Field::Aw) }, { Labelled::Z, n.at(Field::Z) }, { Labelled::I, n.at(Field::I) },
        { Labelled::E, n.at(Field::E) } };
    const double enteredOf[] = { entered(Field::W), entered(Field::x), entered(Field::w), entered(Field::Mo),
        entered(Field::L1), entered(Field::L2), entered(Field::L3), n.enteredL(), entered(Field::Aw),
        entered(Field::Z), entered(Field::I), entered(Field::E) };
    for (const auto& [l, value] : labelled) {
        out.setNumber(l, value);
        out.setEntered(l, enteredOf[static_cast<std::size_t>(l)]);
        // readingLabel(l) " = " and the number text, ASCII all through, built
        // in one string: the batch makes twelve of them a line.
        const std::string number = calculate::numberText(enteredOf[static_cast<std::size_t>(l)]);
        const char* label = name(l);
        const bool fromB = out.mirrored && (l == Labelled::L1 || l == Labelled::x);
        QString shownLabel;
        shownLabel.reserve(static_cast<qsizetype>(std::strlen(label) + 10 + number.size()));
        shownLabel.append(QLatin1String(label));
        if (fromB) {
            shownLabel.append(QLatin1String(" from B"));
        }
        shownLabel.append(QLatin1String(" = "));
        shownLabel.append(QLatin1String(number.data(), static_cast<qsizetype>(number.size())));
        out.setLabelled(l, std::move(shownLabel));
    }
}

} // namespace

QString supportChoice(calculate::End end)
{
    switch (end) {
    case calculate::End::Free:
        return QStringLiteral("None");
    case calculate::End::Pin:
        return QStringLiteral("Pin");
    case calculate::End::Fixed:
        return QStringLiteral("Fix");
    }
    return {};
}

CalcRecord runCalculateRequest(const CalcInputs& in, const RequestOptions& options)
{
    return analyseForm(in, options).table;
}

FormAnalysis analyseForm(const CalcInputs& in, const RequestOptions& options)
{
    FormAnalysis analysis;
    CalcRecord& out = analysis.table;
    const Units& units = options.units;
    auto parsed = parseForm(in, units);
    if (auto* refused = std::get_if<Refused>(&parsed)) {
        out = refuse(std::move(out), options, refused->line, refused->reason, refused->fields);
        return analysis;
    }
    const FormNumbers& n = std::get<FormNumbers>(parsed);
    out.span = text(calculate::numberText(n.enteredL()));

    const calculate::EngineOptions engine { options.sink };
    calculate::Conditions cnd(
        in.A.toStdString(), in.B.toStdString(), n.at(Field::W), n.at(Field::w), n.at(Field::Mo), engine);
    Classified c;
    c.a = cnd.bndry1_check();
    c.b = cnd.bndry2_check();
    c.loadCode = cnd.load_check();
    if (const std::optional<Refused> refused = checkForm(n, c, *out.span)) {
        out = refuse(std::move(out), options, refused->line, refused->reason, refused->fields);
        return analysis;
    }

    const std::string code = c.pair() + std::to_string(c.loadCode);
    const auto ran = runEngine(out, n, c, code, options);
    if (const auto* refused = std::get_if<Refused>(&ran)) {
        out = refuse(std::move(out), options, refused->line, refused->reason, refused->fields);
        return analysis;
    }
    // A refusal past this point publishes none of the results computed.
    std::optional<Refused> refused = overflowed(out);
    if (!refused) {
        refused = digitsLost(n, code, std::get<EngineNumbers>(ran));
    }
    if (refused) {
        CalcRecord none;
        none.span = out.span;
        out = refuse(none, options, refused->line, refused->reason, refused->fields);
        return analysis;
    }
    describe(out, n, code, units);
    solveBeam(analysis);
    presentResults(out, options.digits, analysis);
    return analysis;
}

} // namespace request
