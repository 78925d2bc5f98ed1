/*
 * Converts between the units a user enters, the engine's newtons and millimetres, and the units
 * results are shown in. Each unit has an exact fraction as its factor; compound units multiply,
 * divide or raise these fractions, and a double is made at the end. Factors that are powers of ten
 * skip that double when text is read or written, and move the decimal point instead. Consistent
 * units bypass conversion altogether. Presets and lists of unit names are two ways to pick the
 * same set of units.
 */
#include "request/units.h"

#include "calculate/number.h"
#include "request/numberparse.h"

#include <charconv>
#include <cmath>
#include <numeric>
#include <string>

namespace request {

namespace {

// Wide enough for the products of the exact factors (kip times ft^3).
__extension__ typedef __int128 Int;

// An exact factor p / q to newtons and millimetres.
struct Ratio {
    // The default is the factor 1, which the ratio functions return as {} for the engine's own
    // units.
    Int num = 1;
    Int den = 1;
};

// Euclid's algorithm; when b is zero the result is a, so a and b must not both be zero if the
// result is to divide anything.
Int gcd(Int a, Int b)
{
    while (b != 0) {
        const Int t = a % b;
        a = b;
        b = t;
    }
    return a;
}

Ratio reduced(Int num, Int den)
{
    const Int g = gcd(num, den);
    return { num / g, den / g };
}

// Cancels crosswise before multiplying, which keeps the products small enough for 128 bits. For
// kip times ft, 8896443230521/2000000000 times 1524/5, the 1524 and the 2000000000 first shrink by
// 4 to 381 and 500000000.
Ratio operator*(Ratio a, Ratio b)
{
    const Ratio x = reduced(a.num, b.den);
    const Ratio y = reduced(b.num, a.den);
    return reduced(x.num * y.num, x.den * y.den);
}

// Multiplies by the reciprocal, so b must not be zero.
Ratio operator/(Ratio a, Ratio b)
{
    return a * Ratio { b.den, b.num };
}

// For n of zero the loop does not run and the result is 1.
Ratio power(Ratio r, int n)
{
    Ratio out;
    for (int i = 0; i < n; ++i) {
        out = out * r;
    }
    return out;
}

// 128 bits hold powers up to 10^38; the callers here ask for 30 at most.
Int pow10(int n)
{
    Int p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

// The exponent k when the ratio is 10^k.
std::optional<int> decimalExponent(Ratio r)
{
    // Expects a ratio in lowest terms: 1000/1 gives 3 and 1/1000 gives -3, but 2000/2 would match
    // neither test. A ratio of 1 gives an exponent of 0, which is still a value and differs from
    // none.
    for (int k = 0; k <= 30; ++k) {
        if (r.den == 1 && r.num == pow10(k)) {
            return k;
        }
        if (r.num == 1 && r.den == pow10(k)) {
            return -k;
        }
    }
    return std::nullopt;
}

// The double nearest the ratio: 30 significant digits by long division, read
// once.
double toDouble(Ratio r)
{
    Int whole = r.num / r.den;
    Int rest = r.num % r.den;
    std::string digits;
    // The body runs at least once, so a ratio below 1 still gets its leading 0. Digits come out
    // lowest first and are therefore inserted at the front.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(whole % 10)));
        whole /= 10;
    } while (whole != 0);
    digits += '.';
    // The remainder stays below the denominator, so each step yields a single digit. For 1/8 the
    // remainders 1, 2 and 4 give the digits 1, 2 and 5, then zeros.
    for (int i = 0; i < 30; ++i) {
        rest *= 10;
        digits += static_cast<char>('0' + static_cast<int>(rest / r.den));
        rest %= r.den;
    }
    double v = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
    return v;
}

// 4448.2216152605 newtons, written as a whole number over 10^10. The pound-force below has the
// same digits over 10^13, exactly a thousandth of it. Neither is in lowest terms, so ratio()
// reduces them.
const Ratio kip { Int(44482216152605), pow10(10) };
const Ratio lbf { Int(44482216152605), pow10(13) };

Ratio ratio(ForceUnit u)
{
    switch (u) {
    case ForceUnit::N:
        return {};
    case ForceUnit::kN:
        return { 1000, 1 };
    case ForceUnit::kip:
        return reduced(kip.num, kip.den);
    case ForceUnit::lbf:
        return reduced(lbf.num, lbf.den);
    }
    return {};
}

// Inch and foot are 25.4 and 304.8 mm, which reduce to 127/5 and 1524/5.
Ratio ratio(LengthUnit u)
{
    switch (u) {
    case LengthUnit::mm:
        return {};
    case LengthUnit::cm:
        return { 10, 1 };
    case LengthUnit::m:
        return { 1000, 1 };
    case LengthUnit::in:
        return reduced(254, 10);
    case LengthUnit::ft:
        return reduced(3048, 10);
    }
    return {};
}

// Factors to N/mm². One kN/m² is 1000 N over 1000000 mm², hence 1/1000; ksi is built from kip and
// inch, so it follows their exact factors, about 6.8948.
Ratio ratio(StressUnit u)
{
    switch (u) {
    case StressUnit::N_mm2:
    case StressUnit::MPa:
        return {};
    case StressUnit::GPa:
        return { 1000, 1 };
    case StressUnit::kN_m2:
        return { 1, 1000 };
    case StressUnit::ksi:
        return ratio(ForceUnit::kip) / power(ratio(LengthUnit::in), 2);
    }
    return {};
}

// Serves the shown moments; the entered moment takes its factor from the force and length units in
// inputRatio.
Ratio ratio(MomentUnit u)
{
    switch (u) {
    case MomentUnit::N_mm:
        return {};
    case MomentUnit::kN_m:
        return { 1000000, 1 };
    case MomentUnit::kip_ft:
        return ratio(ForceUnit::kip) * ratio(LengthUnit::ft);
    case MomentUnit::kip_in:
        return ratio(ForceUnit::kip) * ratio(LengthUnit::in);
    }
    return {};
}

// The factor of an input to the engine's units.
Ratio inputRatio(const Units& u, Field f)
{
    switch (f) {
    case Field::W:
        return ratio(u.force);
    case Field::w:
        // For kN and m this is 1000/1000 = 1, so a load in kN/m is read with a shift of 0.
        return ratio(u.force) / ratio(u.length);
    case Field::Mo:
        return ratio(u.force) * ratio(u.length);
    case Field::x:
    case Field::L1:
    case Field::L2:
    case Field::L3:
        return ratio(u.length);
    case Field::Aw:
        // Area, modulus and inertia each have a length unit of their own, raised here to the power
        // of the quantity. An inertia in cm⁴ has the factor 10^4, one in in⁴ the factor 25.4^4.
        return power(ratio(u.area), 2);
    case Field::Z:
        return power(ratio(u.modulus), 3);
    case Field::I:
        return power(ratio(u.inertia), 4);
    case Field::E:
        return ratio(u.elasticity);
    }
    return {};
}

enum class Kind { Force, Moment, Stress, Deflection };

// Groups the results that share a shown unit and a rounding step; a new result needs its place
// here to get both right.
Kind kindOf(Quantity q)
{
    switch (q) {
    case Quantity::R1:
    case Quantity::R2:
    case Quantity::Sx:
    case Quantity::Smax:
        return Kind::Force;
    case Quantity::Mx:
    case Quantity::Mmax:
        return Kind::Moment;
    case Quantity::Taux:
    case Quantity::Sgmx:
    case Quantity::Taumax:
    case Quantity::Sgmmax:
        return Kind::Stress;
    case Quantity::dx:
    case Quantity::dmax:
        break;
    }
    return Kind::Deflection;
}

// The factor leads from the shown unit to the engine's, so an engine value is divided by it to be
// shown.
Ratio shownRatio(const Units& u, Quantity q)
{
    switch (kindOf(q)) {
    case Kind::Force:
        return ratio(u.shownForce);
    case Kind::Moment:
        return ratio(u.shownMoment);
    case Kind::Stress:
        return ratio(u.shownStress);
    case Kind::Deflection:
        break;
    }
    return ratio(u.shownDeflection);
}

// The engine's rounding step, in N, N mm, N/mm² and mm: reactions and shears
// to three places, moments, stresses and deflections to two.
double engineStep(Quantity q)
{
    return kindOf(q) == Kind::Force ? 0.001 : 0.01;
}

struct Named {
    const char* name;
    Units units;
};

// One section unit fills the area, modulus and inertia places. The initializer goes by position,
// so its order must follow the members of Units.
Units named(ForceUnit f, LengthUnit l, LengthUnit section, StressUnit e, ForceUnit sf, MomentUnit sm,
    StressUnit ss, LengthUnit sd)
{
    return { false, f, l, section, section, section, e, sf, sm, ss, sd };
}

// The order here is the order presetNames lists. The kip-ft set takes spans in feet but section
// properties and deflections in inches.
const Named presets[] = {
    { "consistent", Units {} },
    { "kN-m",
        named(ForceUnit::kN, LengthUnit::m, LengthUnit::m, StressUnit::kN_m2, ForceUnit::kN, MomentUnit::kN_m,
            StressUnit::MPa, LengthUnit::mm) },
    { "N-mm",
        named(ForceUnit::N, LengthUnit::mm, LengthUnit::mm, StressUnit::N_mm2, ForceUnit::N, MomentUnit::N_mm,
            StressUnit::MPa, LengthUnit::mm) },
    { "kip-in",
        named(ForceUnit::kip, LengthUnit::in, LengthUnit::in, StressUnit::ksi, ForceUnit::kip,
            MomentUnit::kip_in, StressUnit::ksi, LengthUnit::in) },
    { "kip-ft",
        named(ForceUnit::kip, LengthUnit::ft, LengthUnit::in, StressUnit::ksi, ForceUnit::kip,
            MomentUnit::kip_ft, StressUnit::ksi, LengthUnit::in) },
};

// These arrays last for the whole run, so the spans handed out over them stay valid. They are also
// what fromNames searches.
constexpr ForceUnit forceUnits[] = { ForceUnit::N, ForceUnit::kN, ForceUnit::kip, ForceUnit::lbf };
constexpr LengthUnit lengthUnits[] = { LengthUnit::mm, LengthUnit::cm, LengthUnit::m, LengthUnit::in,
    LengthUnit::ft };
constexpr StressUnit stressUnits[] = { StressUnit::N_mm2, StressUnit::MPa, StressUnit::GPa, StressUnit::kN_m2,
    StressUnit::ksi };
constexpr MomentUnit momentUnits[] = { MomentUnit::N_mm, MomentUnit::kN_m, MomentUnit::kip_ft,
    MomentUnit::kip_in };

// The name must equal the displayed text exactly, including case and superscripts: "kn" does not
// find kN.
template <typename U> std::optional<U> unitNamed(const QString& name, std::span<const U> all)
{
    for (U u : all) {
        if (unitText(u) == name) {
            return u;
        }
    }
    return std::nullopt;
}

// n indexes the table directly and must lie between 0 and 4; 0 and 1 add nothing.
QString powerText(LengthUnit u, int n)
{
    static const char* const superscripts[] = { "", "", "\u00b2", "\u00b3", "\u2074" };
    return unitText(u) + QString::fromUtf8(superscripts[n]);
}

} // namespace

QStringList presetNames()
{
    QStringList names;
    for (const Named& p : presets) {
        names << QString::fromLatin1(p.name);
    }
    return names;
}

std::optional<Units> preset(const QString& name)
{
    for (const Named& p : presets) {
        if (name == QLatin1String(p.name)) {
            return p.units;
        }
    }
    return std::nullopt;
}

// Goes by the units themselves, so a set assembled by hand that equals a preset gets that preset's
// name. The fallback "custom" is not a name preset() knows.
QString presetOf(const Units& units)
{
    for (const Named& p : presets) {
        if (p.units == units) {
            return QString::fromLatin1(p.name);
        }
    }
    return QStringLiteral("custom");
}

// The consistent flag is tested first, so such units give the default text of
// CalcRecord::unitSystem and not the preset name "consistent".
QString systemName(const Units& units)
{
    return units.consistent ? QStringLiteral("User Defined") : presetOf(units);
}

std::span<const ForceUnit> allForceUnits()
{
    return forceUnits;
}

std::span<const LengthUnit> allLengthUnits()
{
    return lengthUnits;
}

std::span<const StressUnit> allStressUnits()
{
    return stressUnits;
}

std::span<const MomentUnit> allMomentUnits()
{
    return momentUnits;
}

// The enum's value is the index, here and in the overloads below, so each table must keep the
// order of its enum.
QString unitText(ForceUnit u)
{
    constexpr const char* names[] = { "N", "kN", "kip", "lbf" };
    return QString::fromLatin1(names[static_cast<int>(u)]);
}

QString unitText(LengthUnit u)
{
    constexpr const char* names[] = { "mm", "cm", "m", "in", "ft" };
    return QString::fromLatin1(names[static_cast<int>(u)]);
}

QString unitText(StressUnit u)
{
    constexpr const char* names[] = { "N/mm\u00b2", "MPa", "GPa", "kN/m\u00b2", "ksi" };
    return QString::fromUtf8(names[static_cast<int>(u)]);
}

QString unitText(MomentUnit u)
{
    constexpr const char* names[] = { "N\u00b7mm", "kN\u00b7m", "kip\u00b7ft", "kip\u00b7in" };
    return QString::fromUtf8(names[static_cast<int>(u)]);
}

QString unitOf(const Units& u, Field f)
{
    if (u.consistent) {
        return {};
    }
    // The texts are composed as inputRatio composes the factors. The two must change together, or
    // a field would show one unit and be read in another.
    switch (f) {
    case Field::W:
        return unitText(u.force);
    case Field::w:
        return unitText(u.force) + QLatin1Char('/') + unitText(u.length);
    case Field::Mo:
        return unitText(u.force) + QStringLiteral("\u00b7") + unitText(u.length);
    case Field::x:
    case Field::L1:
    case Field::L2:
    case Field::L3:
        return unitText(u.length);
    case Field::Aw:
        return powerText(u.area, 2);
    case Field::Z:
        return powerText(u.modulus, 3);
    case Field::I:
        return powerText(u.inertia, 4);
    case Field::E:
        return unitText(u.elasticity);
    }
    return {};
}

QString unitOf(const Units& u, Labelled l)
{
    if (l == Labelled::L) {
        return unitOf(u, Field::L1);
    }
    // Labelled has L between L3 and Aw, so from Aw on its values are one above those of Field. The
    // table makes up for that where a plain cast would pick the wrong field.
    constexpr Field fields[] = { Field::W, Field::x, Field::w, Field::Mo, Field::L1, Field::L2, Field::L3,
        Field::L1, Field::Aw, Field::Z, Field::I, Field::E };
    return unitOf(u, fields[static_cast<int>(l)]);
}

QString unitOf(const Units& u, Quantity q)
{
    if (u.consistent) {
        return {};
    }
    switch (kindOf(q)) {
    case Kind::Force:
        return unitText(u.shownForce);
    case Kind::Moment:
        return unitText(u.shownMoment);
    case Kind::Stress:
        return unitText(u.shownStress);
    case Kind::Deflection:
        break;
    }
    return unitText(u.shownDeflection);
}

std::optional<double> parseInEngineUnits(const Units& units, Field f, const QString& text)
{
    if (units.consistent) {
        return parseNumber(text);
    }
    const Ratio r = inputRatio(units, f);
    // Shifting the typed decimal lets the text be rounded to a double once: "2.675" in m is read
    // directly as 2675. Parsing first and multiplying after would round twice.
    if (const std::optional<int> k = decimalExponent(r)) {
        return parseNumber(text, *k);
    }
    // Inch, foot, kip and pound factors are usually no power of ten, so the parsed double is
    // multiplied. Text that is no number gives none.
    const std::optional<double> v = parseNumber(text);
    if (!v) {
        return std::nullopt;
    }
    return *v * toDouble(r);
}

QString shownText(
    const Units& units, Quantity q, const QString& engineText, std::optional<double> engineValue)
{
    // Texts without a finite number behind them, and a plain "0", have nothing to convert and pass
    // through unchanged.
    if (units.consistent || !engineValue || engineText == QLatin1String("0")
        || !std::isfinite(*engineValue)) {
        return engineText;
    }
    const Ratio r = shownRatio(units, q);
    if (const std::optional<int> k = decimalExponent(r)) {
        // The factor 10^k is divided out, hence the minus sign: newtons shown as kN shift by -3.
        return QString::fromStdString(calculate::numberTextShifted(*engineValue, -*k));
    }
    const double factor = toDouble(r);
    const double v = *engineValue / factor;
    // The fewest decimals whose step is no larger than the engine's step here.
    const double step = engineStep(q) / factor;
    // For deflections in inches the step is 0.01 / 25.4, about 0.00039, whose negated logarithm is
    // 3.4, giving 4 places: 10 mm becomes 0.3937. The 1e-12 keeps a logarithm that lands a hair
    // above a whole number from adding a place, and the lower bound of 0 covers steps above 1.
    const int places = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 1e-12)));
    // Fixed notation of the largest double takes 309 digits before the point, so 400 leaves room
    // for sign, point and places.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, places);
    double rounded = v;
    // Reading the rounded decimal back lets numberText lay it out like other numbers, without the
    // padding zeros of fixed notation.
    std::from_chars(buf, written.ptr, rounded);
    return QString::fromStdString(calculate::numberText(rounded == 0 ? std::copysign(0.0, v) : rounded));
}

// Gives the converted double without rounding to the engine's step, unlike shownText; engineOf is
// its inverse up to floating-point rounding.
double shown(const Units& units, Quantity q, double engineValue)
{
    return units.consistent ? engineValue : engineValue / toDouble(shownRatio(units, q));
}

double engineOf(const Units& units, Quantity q, double shownValue)
{
    return units.consistent ? shownValue : shownValue * toDouble(shownRatio(units, q));
}

// Divides by the entered length unit, so 2500 becomes 2.5 for m.
double lengthEntered(const Units& units, double millimetres)
{
    return units.consistent ? millimetres : millimetres / toDouble(ratio(units.length));
}

// How many shown deflection units make one entered length unit: 1000 for m and mm, 12 for ft and
// in. The division is done on the fractions, so the 12 comes out exact.
double deflectionPerLength(const Units& units)
{
    return units.consistent ? 1.0 : toDouble(ratio(units.length) / ratio(units.shownDeflection));
}

// Converts E times I, both as entered, to entered force times length squared. In the kN-m preset
// the factors cancel to 1; in kip-ft the result is 1/144, from in² over ft².
double stiffnessPerEAndI(const Units& units)
{
    if (units.consistent) {
        return 1.0;
    }
    return toDouble((ratio(units.elasticity) * power(ratio(units.inertia), 4))
        / (ratio(units.force) * power(ratio(units.length), 2)));
}

// The order of the ten names is the format fromNames reads back by position. Consistent units are
// written as one word, so any other choices held in u are not kept.
QStringList toNames(const Units& u)
{
    if (u.consistent) {
        return { QStringLiteral("consistent") };
    }
    return { unitText(u.force), unitText(u.length), unitText(u.area), unitText(u.modulus),
        unitText(u.inertia), unitText(u.elasticity), unitText(u.shownForce), unitText(u.shownMoment),
        unitText(u.shownStress), unitText(u.shownDeflection) };
}

std::optional<Units> fromNames(const QStringList& names)
{
    if (names == QStringList { QStringLiteral("consistent") }) {
        return Units {};
    }
    // The indexing below relies on exactly ten names.
    if (names.size() != 10) {
        return std::nullopt;
    }
    // Each name is looked up among units of its own kind, so "mm" in the place of a force is
    // refused.
    const auto force = [](const QString& n) { return unitNamed(n, allForceUnits()); };
    const auto length = [](const QString& n) { return unitNamed(n, allLengthUnits()); };
    const auto stress = [](const QString& n) { return unitNamed(n, allStressUnits()); };
    const auto moment = [](const QString& n) { return unitNamed(n, allMomentUnits()); };
    const auto f = force(names[0]);
    const auto l = length(names[1]);
    const auto a = length(names[2]);
    const auto z = length(names[3]);
    const auto i = length(names[4]);
    const auto e = stress(names[5]);
    const auto sf = force(names[6]);
    const auto sm = moment(names[7]);
    const auto ss = stress(names[8]);
    const auto sd = length(names[9]);
    // A single unknown name refuses the whole list, so a partly filled set is not returned.
    if (!f || !l || !a || !z || !i || !e || !sf || !sm || !ss || !sd) {
        return std::nullopt;
    }
    return Units { false, *f, *l, *a, *z, *i, *e, *sf, *sm, *ss, *sd };
}

} // namespace request
