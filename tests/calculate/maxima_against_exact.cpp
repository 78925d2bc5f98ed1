// The maxima along the beam and the values at a jump, checked against an exact
// Euler-Bernoulli solution that shares nothing with the case formulas.
//
// The case formulas round intermediates as they go (reactions and constants to
// three places, moments to two), and those roundings carry into every later
// value; so each engine value is compared with the exact one within 0.01 plus
// 3e-3 of the largest magnitude of that quantity along the beam.

#include "engine_run.h"

#include "beam/beam.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using beam::LoadKind;
using beam::Side;
using beam::Support;
using BeamSolution = beam::Solution;
using enginetest::Inputs;

struct Family {
    // Joined with the suffix of a load type this makes the engine's case code: "nf" and "10" give
    // "nf10".
    std::string prefix;
    Support a, b;
};

// With three load types these make twelve case codes. Pairs with A fixed and B free or pinned are
// not in the list.
const Family families[] = {
    { "nf", Support::Free, Support::Fixed },
    { "pp", Support::Pin, Support::Pin },
    { "pf", Support::Pin, Support::Fixed },
    { "ff", Support::Fixed, Support::Fixed },
};

struct LoadType {
    std::string suffix;
    LoadKind kind;
};

const LoadType loadTypes[] = {
    { "1", LoadKind::Point },
    { "10", LoadKind::Uniform },
    { "100", LoadKind::Couple },
};

// The engine's inputs as a beam of the exact solution: x and L1 from A, loads
// downward, the couple counter-clockwise, EI = 1.
BeamSolution exactSolution(const Family& f, LoadKind kind, const Inputs& in)
{
    // Added in the same order as in the engine run, so both get the same rounded length. With L3 =
    // 0 it equals L1 + L2 exactly, and a load ending at B cannot slip past it by a rounding.
    const double L = (in.L1 + in.L2) + in.L3;
    beam::Load load;
    load.kind = kind;
    load.start = in.L1;
    load.end = kind == LoadKind::Uniform ? in.L1 + in.L2 : in.L1;
    // Just the input that belongs to the kind is read; the other two are ignored here.
    load.value = kind == LoadKind::Point ? in.W : kind == LoadKind::Uniform ? in.w : in.Mo;
    return BeamSolution({ f.a, f.b, L, in.E * in.I }, load);
}

// Largest magnitudes and signed extremes of one solution, from both sides of
// every jump and a fine sweep between (the reference may sample; the engine
// may not).
struct Extremes {
    // Starting the deflections from zero is right because every family has a support, where the
    // deflection is zero. So deflectionMax is never negative and deflectionMin never positive.
    double shear = 0, moment = 0, deflectionMax = 0, deflectionMin = 0;
    double deflection() const { return std::max(deflectionMax, -deflectionMin); }
};

Extremes extremes(const BeamSolution& s, const Inputs& in)
{
    Extremes e;
    const double L = s.length();
    std::vector<double> xs;
    // A peak lies at most half a step from a sample. For the longest beam, 30, that is 0.00375,
    // and under a load of 1000 the moment falls short by at most 1000 * 0.00375^2 / 2, about
    // 0.007, which is below the fixed part of the tolerance.
    const int steps = 4000;
    for (int i = 0; i <= steps; ++i) {
        xs.push_back(L * i / steps);
    }
    // Even steps would usually miss the load's own places, where shear or moment jumps or the load
    // ends, so these are added exactly.
    xs.push_back(in.L1);
    xs.push_back(in.L1 + in.L2);
    for (double x : xs) {
        for (Side side : { Side::Left, Side::Right }) {
            // There is no beam to the left of A or to the right of B, so those two readings are
            // left out.
            if ((x == 0 && side == Side::Left) || (x == L && side == Side::Right)) {
                continue;
            }
            // The running value stands first on purpose: a comparison with not-a-number is false,
            // so std::max then keeps what it has if a sample rounds to just past B.
            e.shear = std::max(e.shear, std::abs(s.shear(x, side)));
            e.moment = std::max(e.moment, std::abs(s.moment(x, side)));
        }
        // Deflection has no jumps, so one reading per place is enough.
        e.deflectionMax = std::max(e.deflectionMax, s.deflection(x));
        e.deflectionMin = std::min(e.deflectionMin, s.deflection(x));
    }
    return e;
}

double tolerance(double largest)
{
    // The fixed part carries small results, the other part large ones: a largest value of 100
    // allows 0.31.
    return 0.01 + 3e-3 * largest;
}

double valueOf(const enginetest::Record& rec, const std::string& quantity)
{
    return std::stod(rec[quantity].text);
}

// One row of a mend's table: the engine's value with E = I = 1 and the exact one.
struct MendRow {
    std::string tag;
    std::string code;
    Inputs in;
    std::string quantity;
    std::string text; // the engine's number text
    std::string fmla;
    // Kept beside the text because the two may differ by the engine's rounding. For "3.09" against
    // 3.1055 the gap is 0.0155 and the allowance 0.0193.
    double exact;
};

std::ostream& operator<<(std::ostream& os, const MendRow& row)
{
    return os << row.tag;
}

class Mended : public testing::TestWithParam<MendRow> { };

TEST_P(Mended, value_is_the_exact_one_within_the_rounding_of_the_formulas)
{
    const MendRow& row = GetParam();
    const enginetest::Record rec = enginetest::run(row.code, row.in);
    // An incomplete record holds default texts, so comparing or parsing them would say nothing
    // about the formula.
    ASSERT_TRUE(rec.complete) << rec.printed;
    // The text is compared digit for digit, so a change in the engine's rounding or number format
    // fails here even when the value stays within the tolerance.
    EXPECT_EQ(rec[row.quantity].text, row.text);
    EXPECT_EQ(rec[row.quantity].formula, row.fmla);
    const double exact = row.exact;
    EXPECT_NEAR(valueOf(rec, row.quantity), exact, 0.01 + 3e-3 * std::abs(exact));
}

std::string rowName(const testing::TestParamInfo<MendRow>& info)
{
    std::string name;
    for (char ch : info.param.tag) {
        name += (std::isalnum(static_cast<unsigned char>(ch)) != 0) ? ch : '_';
    }
    return name;
}

const std::string zeroSlope = "dmax = dx at zero slope : [x=xm]";

// In the symmetric row the slope is zero at mid-span, x = 4. Each support takes 4, the slope at A
// is 32 - 8/3 = 29.333, and the deflection is 4 * 29.333 - 42.667 + 1.333 = 76.0.
INSTANTIATE_TEST_SUITE_P(LargestDeflectionUnderPartialLoad, Mended,
    testing::Values(MendRow { "pp10 load at A on a third of the span", "pp10",
                        { .w = 2, .L1 = 0, .L2 = 2, .L3 = 6 }, "dmax", "15.66", zeroSlope, 15.6587 },
        MendRow { "pp10 load off centre", "pp10", { .w = 3, .L1 = 1, .L2 = 2, .L3 = 3 }, "dmax", "22.15",
            zeroSlope, 22.1449 },
        MendRow { "pp10 symmetric load keeps its value", "pp10", { .w = 2, .L1 = 2, .L2 = 4, .L3 = 2 },
            "dmax", "76.0", zeroSlope, 76.0 },
        MendRow { "pf10 load next to the wall", "pf10", { .w = 2, .L1 = 6, .L2 = 2, .L3 = 0 }, "dmax", "3.09",
            zeroSlope, 3.1055 },
        MendRow { "pf10 load next to the pin", "pf10", { .w = 2, .L1 = 0, .L2 = 2, .L3 = 6 }, "dmax", "8.79",
            zeroSlope, 8.8025 },
        MendRow { "ff10 load next to A", "ff10", { .w = 2, .L1 = 0, .L2 = 2, .L3 = 6 }, "dmax", "2.21",
            zeroSlope, 2.2142 }),
    rowName);

// The more fixed ends a beam has, the more places can hold the largest moment: a pin has none, a
// wall does. So the wall at B joins the list for pf, and both walls for ff.
const std::string ppCouple = "Mmax = max{abs(M(L1-)), abs(M(L1+))} : [x=L1]";
const std::string pfCouple = "Mmax = max{abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=L1 or L]";
const std::string ffCouple = "Mmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or L]";
const std::string mxCouple = "Mx = max{abs(M(L1-)), abs(M(L1+))}";

INSTANTIATE_TEST_SUITE_P(MomentUnderCouple, Mended,
    testing::Values(MendRow { "pp100 largest moment right of the couple", "pp100",
                        { .Mo = 12, .L1 = 2, .L2 = 4 }, "Mmax", "8.0", ppCouple, 8.0 },
        MendRow { "pp100 moment at the couple", "pp100", { .Mo = 12, .x = 2, .L1 = 2, .L2 = 4 }, "Mx", "8.0",
            mxCouple, 8.0 },
        MendRow { "pp100 couple at midspan", "pp100", { .Mo = 12, .L1 = 3, .L2 = 3 }, "Mmax", "6.0", ppCouple,
            6.0 },
        MendRow { "pf100 couple near the pin", "pf100", { .Mo = 10, .L1 = 1, .L2 = 2 }, "Mmax", "5.56",
            pfCouple, 5.5556 },
        MendRow { "ff100 couple off centre", "ff100", { .Mo = 100, .L1 = 4, .L2 = 6 }, "Mmax", "54.4",
            ffCouple, 54.4 },
        MendRow { "ff100 couple at midspan", "ff100", { .Mo = 12, .L1 = 3, .L2 = 3 }, "Mmax", "6.0", ffCouple,
            6.0 },
        MendRow { "ff100 couple on the wall is taken by it", "ff100", { .Mo = 12, .L1 = 0, .L2 = 6 }, "Mmax",
            "0", "Mmax = 0", 0.0 },
        MendRow { "ff100 moment at a couple on the wall", "ff100", { .Mo = 12, .L1 = 0, .L2 = 6 }, "Mx", "0",
            "Mx = 0", 0.0 }),
    rowName);

const std::string sxEitherSide = "Sx = max{abs(R1), abs(R2)} : [x=L1, either side]";

// The larger side of the jump is expected, as a magnitude. With 10 at 2 on a span of 5 the sides
// are 6 and 4. A cantilever carries nothing on the free side and the full load on the other, and a
// load of -10 still reads "10.0".
INSTANTIATE_TEST_SUITE_P(ShearUnderPointLoad, Mended,
    testing::Values(MendRow { "pp1 shear at the load", "pp1", { .W = 10, .x = 2, .L1 = 2, .L2 = 3 }, "Sx",
                        "6.0", sxEitherSide, 6.0 },
        MendRow { "nf1 shear at the load", "nf1", { .W = 10, .x = 2, .L1 = 2, .L2 = 4 }, "Sx", "10.0",
            "Sx = abs(W) : [x=L1, loaded side]", 10.0 },
        MendRow { "pf1 shear at the load", "pf1", { .W = 10, .x = 1, .L1 = 1, .L2 = 2 }, "Sx", "5.185",
            sxEitherSide, 5.185 },
        MendRow { "ff1 shear at the load", "ff1", { .W = 10, .x = 2, .L1 = 2, .L2 = 3 }, "Sx", "6.48",
            sxEitherSide, 6.48 },
        MendRow { "pp1 load on the pin carries nothing", "pp1", { .W = 10, .x = 0, .L1 = 0, .L2 = 5 }, "Sx",
            "0", "Sx = 0", 0.0 },
        MendRow { "nf1 load on the free end", "nf1", { .W = -10, .x = 0, .L1 = 0, .L2 = 4 }, "Sx", "10.0",
            "Sx = abs(W) : [x=L1, loaded side]", 10.0 }),
    rowName);

// Random beams of every case method: loads 10 to 1000 of both signs, lengths
// 0.5 to 10, E = I = 1.
TEST(MaximaAgainstExact, maxima_and_values_at_the_load_are_the_largest_magnitudes_of_the_mechanics)
{
    // The fixed seed repeats the same beams from run to run. The distributions may differ between
    // standard libraries, so another platform can draw other beams.
    std::mt19937_64 random(0x5eed1234abcdULL);
    std::uniform_real_distribution<double> magnitude(10.0, 1000.0);
    std::uniform_real_distribution<double> length(0.5, 10.0);
    std::bernoulli_distribution negative(0.5);
    for (const Family& f : families) {
        for (const LoadType& t : loadTypes) {
            const std::string code = f.prefix + t.suffix;
            for (int trial = 0; trial < 150; ++trial) {
                // Values typed with three decimals, as an engineer would.
                const auto typed = [](double v) { return std::round(v * 1000.0) / 1000.0; };
                Inputs in;
                const double load = typed(magnitude(random)) * (negative(random) ? -1.0 : 1.0);
                in.L1 = typed(length(random));
                in.L2 = typed(length(random));
                if (t.kind == LoadKind::Point) {
                    in.W = load;
                } else if (t.kind == LoadKind::Uniform) {
                    in.w = load;
                    // L3 stays zero for the point load and the couple, so their beam ends at L1 +
                    // L2.
                    in.L3 = typed(length(random));
                } else {
                    in.Mo = load;
                }
                // The section is put exactly on the start of the load, which is where the shear of
                // a point load or the moment of a couple has two values.
                in.x = in.L1;
                const enginetest::Record rec = enginetest::run(code, in);
                // A failure here ends the whole test, with the remaining trials and codes, so the
                // code and trial number are printed.
                ASSERT_TRUE(rec.complete) << code << " trial " << trial << "\n" << rec.printed;

                const BeamSolution exact = exactSolution(f, t.kind, in);
                const Extremes e = extremes(exact, in);
                const std::string where = code + " W/w/Mo=" + std::to_string(load) + " L1="
                    + std::to_string(in.L1) + " L2=" + std::to_string(in.L2) + " L3=" + std::to_string(in.L3);
                EXPECT_NEAR(valueOf(rec, "Smax"), e.shear, tolerance(e.shear)) << where;
                EXPECT_NEAR(valueOf(rec, "Mmax"), e.moment, tolerance(e.moment)) << where;
                // The other maxima are compared as magnitudes, but this one may carry a sign,
                // which is checked separately below.
                const double dmax = valueOf(rec, "dmax");
                EXPECT_NEAR(std::abs(dmax), e.deflection(), tolerance(e.deflection())) << where;
                // The sign is that of a peak of nearly the largest magnitude.
                const double peakOfThatSign = dmax >= 0 ? e.deflectionMax : -e.deflectionMin;
                // When the peaks up and down are nearly equal, rounding may pick either. With 100
                // one way and 99.9 the other both signs pass, since the limit is 99.69; a peak of
                // 90 would not.
                EXPECT_GE(peakOfThatSign, e.deflection() - tolerance(e.deflection())) << where;

                // At the load the larger side of the jump.
                if (t.kind == LoadKind::Point) {
                    const double larger = std::max(
                        std::abs(exact.shear(in.L1, Side::Left)), std::abs(exact.shear(in.L1, Side::Right)));
                    // The tolerance is based on the largest shear along the beam, because rounding
                    // in the reactions carries over at that size.
                    EXPECT_NEAR(valueOf(rec, "Sx"), larger, tolerance(e.shear)) << where;
                }
                if (t.kind == LoadKind::Couple) {
                    const double larger = std::max(std::abs(exact.moment(in.L1, Side::Left)),
                        std::abs(exact.moment(in.L1, Side::Right)));
                    // Both sides of the couple are taken from the exact solution, since either can
                    // be the larger, depending on where the couple stands and how the ends are
                    // held.
                    EXPECT_NEAR(valueOf(rec, "Mx"), larger, tolerance(e.moment)) << where;
                }
            }
        }
    }
}

} // namespace
