/*
 * Checks the engine's results for a beam pinned at both ends under a point load (pp1), a load over
 * part of the span (pp10) and a couple (pp100). Rows of inputs with expected values and formula
 * texts go through one parameterized test, which hands them to the shared row checker. The plain
 * tests run the engine directly and look at its record and printed text, including inputs for
 * which no formula applies or a root has a negative argument.
 */
#include "engine_run.h"

#include "calculate/mathops.h"

#include <limits>
#include <string>

namespace {

using enginetest::at;
using enginetest::CaseRow;
using enginetest::Inputs;

class SimplySupported : public testing::TestWithParam<CaseRow> { };

TEST_P(SimplySupported, worked_example_gives_its_values_and_texts)
{
    enginetest::checkRow(GetParam());
}

// Fails every ordered comparison, so as a position or a length it falls through a chain of range
// tests.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

const Inputs pp1Base { .W = 10, .L1 = 2, .L2 = 3, .I = 1, .E = 100 };
// Span 8: the load 2 * 4 = 8 splits evenly into 4 and 4. c = 16/12 * (36 - 4) - 2/192 * (1296 -
// 16) = 29.33, so dx at x = 1 is (29.33 - 0.67) / 100 = 0.29.
const Inputs pp10Base { .w = 2, .L1 = 2, .L2 = 4, .L3 = 2, .I = 1, .E = 100 };
// Span 6: the reactions are 12 / 6 = 2 and -2. The moment at the couple is 2 * 2 = 4 on its left
// and 12 * (1 - 2/6) = 8 on its right.
const Inputs pp100Base { .Mo = 12, .L1 = 2, .L2 = 4, .I = 1, .E = 100 };

// Works on a copy, so the shared bases stay as they are. L3 is overwritten as well: left out, it
// becomes 0 and not the base's value.
Inputs segments(Inputs in, double L1, double L2, double L3 = 0)
{
    in.L1 = L1;
    in.L2 = L2;
    in.L3 = L3;
    return in;
}

// Used when L1 >= L2, the next one when L1 is shorter. At L1 = L2 both give the same value, so
// only the text shows which was chosen.
const std::string pp1DmaxA = "dmax = WL2*(L^2-L2^2)/9EIL * SQRT{(L^2-L2^2)/3} : [x=SQRT{(L^2-L2^2)/3}]";
const std::string pp1DmaxB = "dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}]";
const std::string pp1DxLeft = "dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)";
const std::string pp1DxRight = "dx = WL*L2*x/6EI * (1-L2^2/L^2-x^2/L^2) + W(x-L1)^3/6EI";
const std::string pp10C = "c = wL/12 * {(L2+L3)^2-L3^2} - w/24L * {(L2+L3)^4-L3^4}";
// Real only up to L2 = L / sqrt(3), about 3.46 for L = 6. pp100Base has L2 = 4, which leaves the
// L1 candidate: -12 * 24 / 5400 * sqrt(8) = -0.15.
const std::string pp100D1 = "dmax = Mo(L^2-3*L2^2)/9EIL * SQRT{(L^2-3*L2^2)/3} : [x=SQRT{(L^2-3L2^2)/3}]";
const std::string pp100D2 = "dmax = -Mo(L^2-3*L1^2)/9EIL * SQRT{(L^2-3*L1^2)/3} : [x=L-SQRT{(L^2-3L1^2)/3}]";
const std::string pp100End = "dmax = -sqrt(3)*Mo*L^2/27EI";
// In pp100Base the bracket is already negative at x = 0, 1 - 48/36, and zero times a negative
// number gives the -0.0 expected at A.
const std::string pp100DxLeft = "dx = Mo*L*x/6EI * (1 - 3*L2^2/L^2 - x^2/L^2)";

// At x = L1 moment and deflection use the left formulas, while the shear, which jumps there from 6
// to 4 in magnitude, takes the larger side. Smax also goes by magnitude: reactions of -6 and -4
// give 6, although a signed max would pick -4. Deflections keep the sign of the load.
INSTANTIATE_TEST_SUITE_P(PointLoad, SimplySupported,
    testing::Values(CaseRow { "pp1 maxima and the pinned end A", "pp1", at(pp1Base, 0),
                        { { "R1", "6.0", "R1 = W * L2 / L" }, { "R2", "4.0", "R2 = W * L1 / L" },
                            { "Smax", "6.0", "Smax = abs{max(R1, R2)}" },
                            { "Mmax", "12.0", "Mmax = abs(-W * L1 * L2 / L) : [x=L1]" },
                            { "dmax", "0.25", pp1DmaxB }, { "Sx", "6.0", "Sx = abs(-W * L2 / L)" },
                            { "Mx", "0.0", "Mx = abs(-W * L2 * x / L)" }, { "dx", "0.0", pp1DxLeft } },
                        {}, true },
        CaseRow { "pp1 between A and the load", "pp1", at(pp1Base, 1),
            { { "Sx", "6.0" }, { "Mx", "6.0" }, { "dx", "0.15" } } },
        CaseRow { "pp1 at the load point: the larger side's shear", "pp1", at(pp1Base, 2),
            { { "Sx", "6.0", "Sx = max{abs(R1), abs(R2)} : [x=L1, either side]" },
                { "Taux", "6.0", "Taux = Sx / Aw" }, { "Mx", "12.0", "Mx = abs(-W * L2 * x / L)" },
                { "dx", "0.24", pp1DxLeft } } },
        CaseRow { "pp1 between the load and B", "pp1", at(pp1Base, 4),
            { { "Sx", "4.0", "Sx = abs(W * L1 / L)" }, { "Mx", "4.0", "Mx = abs{-W * L1 * (L-x) / L}" },
                { "dx", "0.13", pp1DxRight } } },
        CaseRow { "pp1 at the pinned end B", "pp1", at(pp1Base, 5),
            { { "Sx", "4.0" }, { "Mx", "0.0" }, { "dx", "0.0", pp1DxRight } } },
        CaseRow { "pp1 load at midspan takes the first dmax formula and R1 for Smax", "pp1",
            at(segments(pp1Base, 2.5, 2.5), 1),
            { { "R1", "5.0" }, { "R2", "5.0" }, { "Smax", "5.0" }, { "dmax", "0.26", pp1DmaxA } } },
        CaseRow { "pp1 load nearer B", "pp1", at(segments(pp1Base, 3, 2), 1),
            { { "R1", "4.0" }, { "R2", "6.0" }, { "Smax", "6.0" }, { "dmax", "0.25", pp1DmaxA } } },
        CaseRow { "pp1 negative load: largest shear is the larger magnitude", "pp1",
            Inputs { .W = -10, .x = 1, .L1 = 2, .L2 = 3, .I = 1, .E = 100 },
            { { "R1", "-6.0" }, { "R2", "-4.0" }, { "Sx", "6.0" },
                { "Smax", "6.0", "Smax = abs{max(R1, R2)}" }, { "dx", "-0.15" }, { "dmax", "-0.25" } } },
        CaseRow { "pp1 negative load nearer B: largest shear is the larger magnitude", "pp1",
            Inputs { .W = -10, .x = 1, .L1 = 3, .L2 = 2, .I = 1, .E = 100 },
            { { "R1", "-4.0" }, { "R2", "-6.0" }, { "Smax", "6.0" } } }),
    enginetest::tagName);

// At the borders of the load, x = 2 still takes the unloaded formulas and x = 6 still the loaded
// ones. Mmax lies where the shear crosses zero, x = 4/2 + 2 = 4, with 4 * (1 + 2) = 12. At B the
// terms cancel on paper; rounding c leaves a small negative rest, hence -0.0. The text for c fills
// the first auxiliary slot.
INSTANTIATE_TEST_SUITE_P(DistributedLoad, SimplySupported,
    testing::Values(
        CaseRow { "pp10 maxima and the unloaded stretch at A", "pp10", at(pp10Base, 1),
            { { "R1", "4.0", "R1 = w * L2 / 2L * (L2 + 2L3)" },
                { "R2", "4.0", "R2 = w * L2 / 2L * (2L1 + L2)" },
                { "Smax", "4.0", "Smax = abs(max(R1, R2))" },
                { "Mmax", "12.0", "Mmax = abs{-R1 * (R1/2w + L1)} : [x=R1/w+L1]" },
                { "dmax", "0.76", "dmax = dx at zero slope : [x=xm]" }, { "Sx", "4.0", "Sx = abs(-R1)" },
                { "Mx", "4.0", "Mx = abs(-R1 * x)" }, { "dx", "0.29", "dx = 1/EI * {-R1/6*x^3 + cx}" } },
            { pp10C, "", "", "", "", "", "", "" }, true },
        CaseRow { "pp10 at the start of the load: shear is continuous, not zero", "pp10", at(pp10Base, 2),
            { { "Sx", "4.0", "Sx = abs(-R1)" }, { "Taux", "4.0" }, { "Mx", "8.0", "Mx = abs(-R1 * x)" },
                { "dx", "0.53", "dx = 1/EI * {-R1/6*x^3 + cx}" } } },
        CaseRow { "pp10 under the load", "pp10", at(pp10Base, 3),
            { { "Sx", "2.0", "Sx = abs{w(x-L1)-R1}" }, { "Mx", "11.0", "Mx = abs{w/2 * (x-L1)^2 - R1 * x}" },
                { "dx", "0.7", "dx = 1/EI * {w/24*(x-L1)^4 - R1/6*x^3 + cx}" } } },
        CaseRow { "pp10 at the end of the load is still under it", "pp10", at(pp10Base, 6),
            { { "Sx", "4.0", "Sx = abs{w(x-L1)-R1}" }, { "Mx", "8.0", "Mx = abs{w/2 * (x-L1)^2 - R1 * x}" },
                { "dx", "0.53", "dx = 1/EI * {w/24*(x-L1)^4 - R1/6*x^3 + cx}" } } },
        CaseRow { "pp10 beyond the load", "pp10", at(pp10Base, 7),
            { { "Sx", "4.0", "Sx = abs(R2)" }, { "Mx", "4.0", "Mx = abs{w * L2/2 * (2x - 2L1 - L2) - R1*x}" },
                { "dx", "0.29", "dx = 1/EI * {w/24*(x-L1)^4 - w/24*(x-L1-L2)^4 - R1/6*x^3 + cx}" } } },
        CaseRow { "pp10 at B the rounded constant leaves a negative zero", "pp10", at(pp10Base, 8),
            { { "Mx", "0.0" }, { "dx", "-0.0" } } },
        CaseRow { "pp10 unequal reactions at the start of the load", "pp10",
            Inputs { .w = 3, .x = 1, .L1 = 1, .L2 = 2, .L3 = 3, .I = 1, .E = 100 },
            { { "R1", "4.0" }, { "R2", "2.0" }, { "Smax", "4.0" }, { "Mmax", "6.67" }, { "dmax", "0.22" },
                { "Sx", "4.0", "Sx = abs(-R1)" }, { "Mx", "4.0" }, { "dx", "0.12" } } },
        CaseRow { "pp10 larger reaction at B", "pp10",
            Inputs { .w = 3, .x = 1, .L1 = 3, .L2 = 2, .L3 = 1, .I = 1, .E = 100 },
            { { "R1", "2.0" }, { "R2", "4.0" }, { "Smax", "4.0" } } },
        CaseRow { "pp10 negative load: largest shear is the larger magnitude", "pp10",
            Inputs { .w = -3, .x = 1, .L1 = 1, .L2 = 2, .L3 = 3, .I = 1, .E = 100 },
            { { "R1", "-4.0" }, { "R2", "-2.0" }, { "Smax", "4.0", "Smax = abs(max(R1, R2))" } } }),
    enginetest::tagName);

// dmax is signed but chosen by magnitude, and d2 replaces d1 only when strictly larger: segments 3
// and 3 give 0.03 and -0.03 and keep d1, 2.8 and 3.2 give 0.016 and -0.057 and take d2. A couple
// on A has a dmax formula that depends on L alone, so splitting the rest into 1 and 5 leaves it at
// -0.28.
INSTANTIATE_TEST_SUITE_P(Couple, SimplySupported,
    testing::Values(CaseRow { "pp100 maxima and the pinned end A", "pp100", at(pp100Base, 0),
                        { { "R1", "2.0", "R1 = -R2 = Mo/L" }, { "R2", "-2.0", "R2 = -R1" },
                            { "Sx", "2.0", "Sx = abs(R2)" }, { "Smax", "2.0", "Smax = abs(R2) : [x=0~L]" },
                            { "Mmax", "8.0", "Mmax = max{abs(M(L1-)), abs(M(L1+))} : [x=L1]" },
                            { "dmax", "-0.15", pp100D2 }, { "Mx", "0.0", "Mx = abs(-Mo * x/L)" },
                            { "dx", "-0.0", pp100DxLeft } },
                        {}, true },
        CaseRow { "pp100 between A and the couple", "pp100", at(pp100Base, 1),
            { { "Mx", "2.0" }, { "dx", "-0.04" } } },
        CaseRow { "pp100 at the couple: the larger side's moment", "pp100", at(pp100Base, 2),
            { { "Sx", "2.0" }, { "Mx", "8.0", "Mx = max{abs(M(L1-)), abs(M(L1+))}" },
                { "dx", "-0.11", pp100DxLeft } } },
        CaseRow { "pp100 between the couple and B", "pp100", at(pp100Base, 4),
            { { "Sx", "2.0", "Sx = abs(R2)" }, { "Mx", "4.0", "Mx = abs{Mo * (1 - x/L)}" },
                { "dx", "-0.13",
                    "dx = MoL1^2/2EI * {1 - (2L^2+3L1^2)/3L1^2 * x/L + x^2/L1^2 - x^3/(3L*L1^2)}" } } },
        CaseRow { "pp100 couple on A", "pp100", at(segments(pp100Base, 0, 6), 0),
            { { "dmax", "-0.28", pp100End }, { "Mx", "12.0", "Mx = abs(M0)" }, { "dx", "0", "dx = 0" },
                { "Mmax", "12.0", "Mmax = abs(Mo) : [x=L1]" } } },
        CaseRow { "pp100 couple on A, beyond it", "pp100", at(segments(pp100Base, 0, 6), 3),
            { { "Mx", "6.0", "Mx = abs{Mo * (1 - x/L)}" },
                { "dx", "-0.27", "dx = -Mo*L*x/3EI * (1 - 3x/2L + x^2/2L^2)" } } },
        CaseRow { "pp100 couple on A with a short second segment", "pp100",
            at(segments(pp100Base, 0, 1, 5), 3), { { "dmax", "-0.28", pp100End } } },
        CaseRow { "pp100 equal candidate magnitudes keep d1", "pp100", at(segments(pp100Base, 3, 3), 1),
            { { "dmax", "0.03", pp100D1 } } },
        CaseRow { "pp100 larger d2 replaces d1", "pp100", at(segments(pp100Base, 2.8, 3.2), 1),
            { { "dmax", "-0.06", pp100D2 } } },
        CaseRow { "pp100 larger d1 stays", "pp100", at(segments(pp100Base, 3.2, 2.8), 1),
            { { "dmax", "0.06", pp100D1 } } },
        // With L1 beyond L / sqrt(3) the second candidate has no stationary
        // point (its root would be of a negative number) and is not formed.
        CaseRow { "pp100 couple far from A forms d1 only", "pp100", at(segments(pp100Base, 4, 2), 1),
            { { "dmax", "0.15", pp100D1 } } }),
    enginetest::tagName);

// pp10 is absent because it fills an auxiliary slot with the text for c.
TEST(SimplySupportedRecord, couple_and_point_load_set_no_auxiliary_text)
{
    for (const auto& [code, in] :
        { std::pair { "pp1", at(pp1Base, 1) }, std::pair { "pp100", at(pp100Base, 1) } }) {
        const auto rec = enginetest::run(code, in);
        ASSERT_TRUE(rec.complete) << code;
        EXPECT_EQ(rec.sub, (std::array<std::string, 8> {})) << code;
        EXPECT_EQ(rec.printed, std::string("Cal. by case ") + code + "\n") << code;
    }
}

// A missed region is no value error and the case is still named in the output, so complete has to
// be checked besides valueError.
TEST(SimplySupportedRegions, position_in_no_region_prints_e_and_leaves_the_record_incomplete)
{
    for (const auto& [code, in] : { std::pair { "pp1", at(pp1Base, nan) },
             std::pair { "pp10", at(pp10Base, nan) }, std::pair { "pp100", at(pp100Base, nan) } }) {
        const auto rec = enginetest::run(code, in);
        EXPECT_FALSE(rec.valueError) << code;
        EXPECT_FALSE(rec.complete) << code;
        EXPECT_EQ(rec.printed, std::string("e\nCal. by case ") + code + "\n") << code;
    }
}

TEST(SimplySupportedRegions, point_load_with_no_dmax_test_holding_prints_e_twice)
{
    // A NaN L1 makes the span NaN too, so the choice of the dmax formula and the region test for x
    // = 1 each fall through and print an e.
    const auto rec = enginetest::run("pp1", at(segments(pp1Base, nan, 3), 1));
    EXPECT_FALSE(rec.valueError);
    EXPECT_FALSE(rec.complete);
    EXPECT_EQ(rec.printed, "e\ne\nCal. by case pp1\n");
}

// Both segments longer than L / sqrt(3) (possible only with a negative third
// segment) leave no candidate for the largest deflection.
TEST(SimplySupportedRegions, couple_with_no_deflection_candidate_prints_e)
{
    // The span is 5 + 5 - 4 = 6. x = 1 still lies left of the couple, so its region is found and
    // only the dmax choice prints e.
    const auto rec = enginetest::run("pp100", at(segments(pp100Base, 5, 5, -4), 1));
    EXPECT_FALSE(rec.valueError);
    EXPECT_FALSE(rec.complete);
    EXPECT_EQ(rec.printed, "e\nCal. by case pp100\n");
}

TEST(SimplySupportedValueError, point_load_segment_longer_than_the_span_fails)
{
    // The span is 2. L1 is the shorter side, so its dmax formula applies and takes the root of (4
    // - 9) / 3.
    const auto rec = enginetest::run("pp1", at(segments(pp1Base, -3, 5), 0));
    EXPECT_TRUE(rec.valueError);
    EXPECT_EQ(rec.printed, "");
}

// L2 typed as the double L / sqrt(3) for L = 6: the test L2 <= L / sqrt(3)
// holds, but L^2 - 3 * L2^2 rounds to slightly below zero. The same with L1
// fails in the second candidate.
TEST(SimplySupportedValueError, couple_at_the_boundary_of_the_candidate_test_fails)
{
    const double third = 6.0 / calculate::root(3.0);
    const double rest = 6.0 - third;
    // Without an exact 6 the engine would see another span and the inputs would miss the boundary.
    // Adding the two in the other order gives the same double, so this covers both inputs.
    ASSERT_EQ((rest + third) + 0.0, 6.0);
    // Stops the test where the rounding it relies on does not occur.
    ASSERT_LT(36.0 - 3.0 * calculate::power(third, 2.0), 0.0);
    for (const Inputs& in :
        { at(segments(pp100Base, rest, third), 1), at(segments(pp100Base, third, rest), 1) }) {
        const auto rec = enginetest::run("pp100", in);
        EXPECT_TRUE(rec.valueError) << in.L1;
        EXPECT_EQ(rec.printed, "") << in.L1;
    }
}

} // namespace
