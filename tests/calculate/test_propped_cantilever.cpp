/*
 * Pins the engine's results for beams on a pin at x = 0 and fixed in a wall at x = L. Named texts
 * are shared by three tables, for a point load, a distributed load and a couple, and the rows run
 * through one parameterised test into the shared checker. Most effort goes into the borders
 * between regions and into the thresholds that select a deflection formula. The remaining tests
 * compare the mirrored codes and separate two ways of failing: an incomplete record with a printed
 * "e", and a value error that prints nothing.
 */
#include "engine_run.h"

#include <limits>
#include <tuple>

namespace {

using enginetest::at;
using enginetest::CaseRow;
using enginetest::Inputs;

class ProppedCantilever : public testing::TestWithParam<CaseRow> { };

TEST_P(ProppedCantilever, worked_example_gives_its_values_and_texts)
{
    enginetest::checkRow(GetParam());
}

// With L = 3, R1 is 10 * 4 * 7 / 54 = 5.185 and R2 is 10 * 26 / 54 = 4.815, which together balance
// W.
const Inputs pf1Base { .W = 10, .L1 = 1, .L2 = 2 };
// With L = 4, R1 is 1.625 - 0.3125 = 1.3125 and R2 is 2.6875. Both are exact ties at the third
// place and go to the even digit, hence 1.312 and 2.688.
const Inputs pf10Base { .w = 2, .L1 = 1, .L2 = 2, .L3 = 1 };
// L1 is exactly a third of the span of 3, the border at which 3L1 - L is zero, so the first
// deflection candidate is zero and the second decides.
const Inputs pf100Base { .Mo = 10, .L1 = 1, .L2 = 2 };

// For the base inputs M2 is 10 * 2 * 4 / 18 = 4.44, while M3 is -5.19 and larger in magnitude, so
// Mmax is the moment under the load.
const char* const pf1M2 = "M2 = W*L1*L2 * (L+L1) / (2*L^2)";
const char* const pf1M3 = "M3 = -W*L1*L2^2 * (2L+L1) / (2*L^3)";
// Expected when L1 is at least L * (sqrt(2) - 1). With L1 = 2 in a span of 3 it is 20/6 *
// sqrt(2/8) = 1.67. The root is also where a negative span can turn into a value error.
const char* const pf1Dmax1 = "dmax = WL1*L2^2/6EI * SQRT{L1/(2L+L1)} : [x=L*SQRT{L1/(2L+L1)}]";
// Expected when L1 is below that threshold, which is about 1.243 for a span of 3. The base inputs
// give 5120 / 2028 = 2.52 at x = 30/26, a little past the load.
const char* const pf1Dmax2 = "dmax = WL1*L2^3*(L+L1)^3/{3EI*(3*L^2-L1^2)^2} : [x=L(L^2+L1^2)/(3L^2-L1^2)}]";
// Divides by L1, so a load standing on the pin cannot go through it and gets fixed zeros. At x = 1
// it gives 3.333 * (1 - 7/27) = 2.47.
const char* const pf1DxLeft = "dx = WL1*L2^2*x / 4EIL * {1 - (2L+L1)*x^2 / (3*L^2*L1)}";
// Adds the load's own term past L1. At x = 2 the first part is -0.247 and the second 10/6,
// together 1.42.
const char* const pf1DxRight = "dx = WL1*L2^2*x / 4EIL * {1 - (2L+L1)*x^2 / (3*L^2*L1)} + W(x-l1)^3/6EI";

// Enters the deflections rounded to two places: 4.3333 - 2.5 is used as 1.83. At x = 2 the sum is
// 0.0833 - 1.75 + 3.66 = 1.99, where the unrounded constant would give 2.0. Moving that rounding
// changes several expected values below.
const char* const pf10C = "c = w/12 * {(L2+L3)^3-L3^3} - w/16L*{(L2+L3)^4 - L3^4}";
// For the base inputs 2 * 4 - 1.3125 * 4 = 2.75, the larger of the two moments and so the expected
// Mmax.
const char* const pf10M2 = "M2 = wL2/2 * (L2+2L3) - R1 * L";
const char* const pf10M3 = "M3 = -R1 * (R1/2w + L1)";
// Covers the load up to and including its end. At x = 3 it gives 4 - 1.3125, shown as 2.69, while
// R2 itself, with three places, is 2.688.
const char* const pf10SxLoaded = "Sx = abs{w(x-L1) - R1}";
// At x = 2 this is 1 - 2.625 = -1.625, a tie at the second place, so the magnitude is expected as
// 1.62.
const char* const pf10MxLoaded = "Mx = abs{w/2 * (x-L1)^2 - R1*x}";
const char* const pf10DxLoaded = "dx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + cx}";

// A candidate when L1 is at least L/3; below that the root would have a negative argument. For L1
// = 1.5 in a span of 3 it gives 3.75 * sqrt(1.5/13.5) = 1.25, larger in magnitude than the second
// candidate, about -0.09.
const char* const pf100D1 = "dmax = MoL2(3L1-L)/6EI * SQRT{(3L1-L)/3(L+L1)} : [x=L*SQRT{(3L1-L)/3(L+L1)}]";
// Expected where both candidates apply and this one has the larger magnitude. The base inputs give
// -10 * 216 / (27 * 64) = -1.25 at x = 1.5.
const char* const pf100D2Closed =
    "dmax = -Mo(L^2-3*L1^2)^3 / 27EI(L^2-L1^2)^2 : [x=L(L^2+3L1^2)/3(L^2-L1^2)]";
// Differs from the text above in the final bracket alone and belongs to the rows where this is the
// sole candidate, L1 = 0.5 and L1 = 0 in a span of 3. The comparison is exact, so the two
// constants must not be merged.
const char* const pf100D2Open = "dmax = -Mo(L^2-3*L1^2)^3 / 27EI(L^2-L1^2)^2 : [x=L(L^2+3L1^2)/3(L^2-L1^2)";
// Divides by L1^2, so a couple on the pin needs the separate text that its rows spell out. At x =
// 2 it gives 5 * (1 - 4 + 4 - 1.185) = -0.93.
const char* const pf100DxRight =
    "dx = Mo*L1^2/2EI * {1-(L^2+3*L1^2)x/(2L*L1^2) + x^2/L1^2 - L2(L+L1)x^3/(2*L^3*L1^2)}";

INSTANTIATE_TEST_SUITE_P(PointLoad, ProppedCantilever,
    testing::Values(
        CaseRow { "pf1 reactions, moments and maxima", "pf1", at(pf1Base, 0),
            { { "R1", "5.185", "R1 = W * L2^2 * (2L + L1) / (2*L^3)" },
                { "R2", "4.815", "R2 = W * L1 * (3L^2 - L1^2) / (2*L^3)" },
                { "Smax", "5.185", "Smax = abs{max(R1, R2)} : [x=0~L1 or L1~L]" },
                { "Mmax", "5.19", "Mmax = abs{max(M2, M3)} : [x=L1 or L]" }, { "dmax", "2.52", pf1Dmax2 } },
            { "", "", "", pf1M2, pf1M3, "", "", "" }, true },
        CaseRow { "pf1 at the pin gives computed zeros", "pf1", at(pf1Base, 0),
            { { "Sx", "5.185", "Sx = abs(-R1)" }, { "Mx", "0.0", "Mx = abs{-WL2^2 * (2L+L1) * x / (2*L^3)}" },
                { "dx", "0.0", pf1DxLeft } } },
        CaseRow { "pf1 at the load point: the larger side's shear", "pf1", at(pf1Base, 1),
            { { "Sx", "5.185", "Sx = max{abs(R1), abs(R2)} : [x=L1, either side]" },
                { "Taux", "5.18", "Taux = Sx / Aw" }, { "Mx", "5.19", "Mx = abs(M3)" },
                { "dx", "2.47", pf1DxLeft } } },
        CaseRow { "pf1 between load and wall", "pf1", at(pf1Base, 2),
            { { "Sx", "4.815", "Sx = abs(R2)" },
                { "Mx", "0.37", "Mx = abs{-W*L2^2 * (2L+L1) * x / (2*L^3) + W(x-L1)}" },
                { "dx", "1.42", pf1DxRight } } },
        CaseRow { "pf1 at the wall", "pf1", at(pf1Base, 3),
            { { "Sx", "4.815", "Sx = abs(R2)" }, { "Mx", "4.44", "Mx = abs(M2)" },
                { "dx", "0", "dx = 0" } } },
        CaseRow { "pf1 load beyond the threshold", "pf1", Inputs { .W = 10, .x = 1, .L1 = 2, .L2 = 1 },
            { { "R1", "1.481" }, { "R2", "8.519" }, { "Smax", "8.519" }, { "Mmax", "5.56" },
                { "dmax", "1.67", pf1Dmax1 } } },
        // L1 equals L * (sqrt(2) - 1) exactly in doubles: the first formula wins the tie.
        CaseRow { "pf1 load exactly at the threshold", "pf1",
            Inputs { .W = 10, .x = 0.5, .L1 = 1, .L2 = 1.4142135623730945 },
            { { "dmax", "1.38", pf1Dmax1 } } },
        CaseRow { "pf1 load on the pin at the pin", "pf1", Inputs { .W = 10, .x = 0, .L1 = 0, .L2 = 3 },
            { { "R1", "10.0" }, { "R2", "0.0" }, { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" },
                { "dx", "0", "dx = 0" }, { "Smax", "10.0" }, { "Mmax", "0.0" }, { "dmax", "0.0", pf1Dmax2 } },
            { "", "", "", pf1M2, pf1M3, "", "", "" }, true },
        CaseRow { "pf1 load on the pin inside the span", "pf1",
            Inputs { .W = 10, .x = 1.5, .L1 = 0, .L2 = 3 },
            { { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "pf1 load on the pin at the wall", "pf1", Inputs { .W = 10, .x = 3, .L1 = 0, .L2 = 3 },
            { { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "pf1 negative load", "pf1", at(Inputs { .W = -10, .L1 = 1, .L2 = 2 }, 0),
            { { "R1", "-5.185" }, { "R2", "-4.815" }, { "Sx", "5.185" }, { "dx", "-0.0" },
                { "Smax", "5.185" }, { "Mmax", "5.19" }, { "dmax", "-2.52" } } }),
    enginetest::tagName);

// The row at x = 1.125 hits the zero-shear point exactly, since 2.25 / 2 + 0 has no rounding
// error; it gets the fixed "0" and the M3 text. Just short of such a point the ordinary formulas
// apply and the shear rounds to "0.0". This shows that the match is made by exact equality,
// without a tolerance. At the wall the moment text becomes M2 even when the load reaches that far,
// while the shear keeps the loaded formula.
INSTANTIATE_TEST_SUITE_P(DistributedLoad, ProppedCantilever,
    testing::Values(CaseRow { "pf10 reactions, constants and maxima", "pf10", at(pf10Base, 0),
                        { { "R1", "1.312", "R1 = w/(2*L^2)*{(L2+L3)^3-L3^3} - w/(8*L^3)*{(L2+L3)^4-L3^4}" },
                            { "R2", "2.688", "R2 = wL2 - R1" },
                            { "Smax", "2.688", "Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]" },
                            { "Mmax", "2.75", "Mmax = abs{max(M2, M3)} : [x=L or (R1/w)+L1]" },
                            { "dmax", "2.06", "dmax = dx at zero slope : [x=xm]" } },
                        { pf10C, "", "", pf10M2, pf10M3, "", "", "" }, true },
        CaseRow { "pf10 at the pin", "pf10", at(pf10Base, 0),
            { { "Sx", "1.312", "Sx = abs(-R1)" }, { "Mx", "0.0", "Mx = abs(-R1 * x)" },
                { "dx", "0.0", "dx = 1/EI * {-R1/6 * x^3 + cx}" } } },
        CaseRow { "pf10 at the start of the load", "pf10", at(pf10Base, 1),
            { { "Sx", "1.312", "Sx = abs(-R1)" }, { "Mx", "1.31" }, { "dx", "1.61" } } },
        CaseRow { "pf10 under the load", "pf10", at(pf10Base, 2),
            { { "Sx", "0.69", pf10SxLoaded }, { "Mx", "1.62", pf10MxLoaded },
                { "dx", "1.99", pf10DxLoaded } } },
        CaseRow { "pf10 at the end of the load", "pf10", at(pf10Base, 3),
            { { "Sx", "2.69", pf10SxLoaded }, { "Mx", "0.06", pf10MxLoaded },
                { "dx", "0.92", pf10DxLoaded } } },
        CaseRow { "pf10 between load and wall", "pf10", at(pf10Base, 3.5),
            { { "Sx", "2.688", "Sx = abs(R2)" }, { "Mx", "1.41", "Mx = abs{wL2/2 * (2x-2L1-L2) - R1*x}" },
                { "dx", "0.28", "dx = 1/EI * {w(x-L1)^4/24 - w(x-L1-L2)^4/24 - R1x^3/6 + cx}" } } },
        CaseRow { "pf10 at the wall", "pf10", at(pf10Base, 4),
            { { "Sx", "2.688", "Sx = abs(R2)" }, { "Mx", "2.75", "Mx = abs(M2)" },
                { "dx", "0", "dx = 0" } } },
        // R1 / w + L1 lies a little above the double 1.656: no zero-shear point.
        CaseRow { "pf10 just short of the zero shear point", "pf10", at(pf10Base, 1.656),
            { { "Sx", "0.0", pf10SxLoaded }, { "Mx", "1.74", pf10MxLoaded } } },
        CaseRow { "pf10 at the zero shear point", "pf10", Inputs { .w = 2, .x = 1.125, .L1 = 0, .L2 = 3 },
            { { "R1", "2.25" }, { "Sx", "0", "Sx = 0" }, { "Mx", "1.27", "Mx = abs(M3)" },
                { "dx", "0.86", pf10DxLoaded } } },
        CaseRow { "pf10 load up to the wall", "pf10", Inputs { .w = 2, .x = 3, .L1 = 0, .L2 = 3 },
            { { "Sx", "3.75", pf10SxLoaded }, { "Mx", "2.25", "Mx = abs(M2)" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "pf10 upward load: largest shear is the larger magnitude", "pf10",
            at(Inputs { .w = -2, .L1 = 1, .L2 = 2, .L3 = 1 }, 0),
            { { "R1", "-1.312" }, { "R2", "-2.688" },
                { "Smax", "2.688", "Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]" }, { "Mmax", "2.75" },
                { "dmax", "-2.06" } } }),
    enginetest::tagName);

// At the couple the moment jumps from -4.444 to 5.556, and the larger magnitude is expected. The
// wall has no rule of its own here: the general formula runs on, so dx is a computed "0.0" and not
// the fixed "0" of the other two loads. For L1 = 0 the value at x = 0 still follows the couple
// rule, with Mx = 10.0 from the far side. Reversing the couple flips the sign of dmax but keeps
// the same formula text.
INSTANTIATE_TEST_SUITE_P(Couple, ProppedCantilever,
    testing::Values(
        CaseRow { "pf100 couple at a third of the span", "pf100", at(pf100Base, 0),
            { { "R1", "4.444", "R1 = -R2 = 3Mo * L2 * (L+L1) / (2*L^3)" }, { "R2", "-4.444", "R2 = -R1" },
                { "Sx", "4.444", "Sx = abs(R2)" }, { "Smax", "4.444", "Smax = abs(R2) : [x=0~L]" },
                { "Mmax", "5.56", "Mmax = max{abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=L1 or L]" },
                { "dmax", "-1.25", pf100D2Closed }, { "Mx", "0.0", "Mx = abs(Sx * x)" },
                { "dx", "-0.0", "dx = -Mo*L2*x/4EI * {1 - 3L1/L + (L+L1)/L * x^2/L^2}" } },
            {}, true },
        CaseRow { "pf100 at the couple: the larger side's moment", "pf100", at(pf100Base, 1),
            { { "Sx", "4.444" }, { "Mx", "5.56", "Mx = max{abs(M(L1-)), abs(M(L1+))}" },
                { "dx", "-0.74", "dx = -Mo*L2*x/4EI * {1 - 3L1/L + (L+L1)/L * x^2/L^2}" } } },
        CaseRow { "pf100 between couple and wall", "pf100", at(pf100Base, 2),
            { { "Sx", "4.444" }, { "Mx", "1.11", "Mx = abs(Mo * {1 - 3L2*(L+L1)*x / (2*L^3)})" },
                { "dx", "-0.93", pf100DxRight } } },
        CaseRow { "pf100 at the wall keeps the formulas", "pf100", at(pf100Base, 3),
            { { "Sx", "4.444" }, { "Mx", "3.33", "Mx = abs(Mo * {1 - 3L2*(L+L1)*x / (2*L^3)})" },
                { "dx", "0.0", pf100DxRight } } },
        CaseRow { "pf100 negative couple: largest deflection is the larger magnitude", "pf100",
            at(Inputs { .Mo = -10, .L1 = 1, .L2 = 2 }, 0),
            { { "R1", "-4.444" }, { "R2", "4.444" }, { "dmax", "1.25", pf100D2Closed } } },
        CaseRow { "pf100 couple between the thresholds", "pf100",
            Inputs { .Mo = 10, .x = 1, .L1 = 1.5, .L2 = 1.5 }, { { "dmax", "1.25", pf100D1 } } },
        CaseRow { "pf100 negative couple between the thresholds: largest deflection is the larger magnitude",
            "pf100", Inputs { .Mo = -10, .x = 1, .L1 = 1.5, .L2 = 1.5 }, { { "dmax", "-1.25", pf100D1 } } },
        CaseRow { "pf100 couple near the wall", "pf100", Inputs { .Mo = 10, .x = 1, .L1 = 2, .L2 = 1 },
            { { "dmax", "2.24", pf100D1 } } },
        CaseRow { "pf100 couple near the pin", "pf100", Inputs { .Mo = 10, .x = 1, .L1 = 0.5, .L2 = 2.5 },
            { { "dmax", "-2.72", pf100D2Open } } },
        CaseRow { "pf100 couple on the pin: largest deflection is the real one", "pf100",
            Inputs { .Mo = 10, .x = 0, .L1 = 0, .L2 = 3 },
            { { "dmax", "-3.33", pf100D2Open }, { "Mx", "10.0", "Mx = max{abs(M(L1-)), abs(M(L1+))}" },
                { "dx", "0", "dx = 0" } } },
        CaseRow { "pf100 couple on the pin inside the span", "pf100",
            Inputs { .Mo = 10, .x = 1, .L1 = 0, .L2 = 3 },
            { { "Mx", "5.0", "Mx = abs(Mo * {1 - 3L2*(L+L1)*x / (2*L^3)})" },
                { "dx", "-3.33", "dx = -Mo*L*x/4EI * (1 - 2x/L + x^2/L^2)" } } },
        CaseRow { "pf100 couple on the pin at the wall", "pf100",
            Inputs { .Mo = 10, .x = 3, .L1 = 0, .L2 = 3 },
            { { "Mx", "5.0" }, { "dx", "-0.0", "dx = -Mo*L*x/4EI * (1 - 2x/L + x^2/L^2)" } } }),
    enginetest::tagName);

// The mirrored codes (A fixed, B pinned) run the same formulas on the same inputs.
TEST(ProppedCantileverMirror, fixed_pinned_codes_give_the_pinned_fixed_record)
{
    // The positions lie past the load point, under the distributed load and past the couple, so
    // the mirror is compared in regions where the load's own terms take part.
    for (const auto& [code, mirror, in] :
        { std::tuple { "pf1", "fp1", at(pf1Base, 2) }, std::tuple { "pf10", "fp10", at(pf10Base, 2) },
            std::tuple { "pf100", "fp100", at(pf100Base, 2) } }) {
        enginetest::expectMirrorGivesSameRecord(code, mirror, in);
    }
}

TEST(ProppedCantileverRegions, position_beyond_the_wall_prints_e_and_leaves_the_record_incomplete)
{
    // The spans are 3, 4 and 3, so each position lies exactly one past the wall.
    for (const auto& [code, in] : { std::tuple { "pf1", at(pf1Base, 4) },
             std::tuple { "pf10", at(pf10Base, 5) }, std::tuple { "pf100", at(pf100Base, 4) } }) {
        const auto rec = enginetest::run(code, in);
        // Being outside the beam must not surface as the exception that a negative root causes.
        EXPECT_FALSE(rec.valueError) << code;
        EXPECT_FALSE(rec.complete) << code;
        EXPECT_EQ(rec.printed, std::string("e\nCal. by case ") + code + "\n") << code;
    }
}

TEST(ProppedCantileverRegions, span_that_is_not_a_number_fails_the_region_and_the_deflection_choice)
{
    Inputs in = pf1Base;
    // Comparisons with a NaN are false, so no region matches and neither deflection threshold is
    // met.
    in.L1 = std::numeric_limits<double>::quiet_NaN();
    const auto rec = enginetest::run("pf1", in);
    EXPECT_FALSE(rec.complete);
    // Two separate choices fail and each prints its own "e". A NaN under the root would not throw,
    // so the case still reaches its closing line.
    EXPECT_EQ(rec.printed, "e\ne\nCal. by case pf1\n");
}

// With L / sqrt(3) < L1 < L / 3, possible only for a negative span, neither
// candidate deflection applies.
TEST(ProppedCantileverRegions, couple_with_a_negative_span_prints_e_for_the_deflection)
{
    // The span is -1.2, which makes L/sqrt(3) = -0.693 and L/3 = -0.4, with L1 = -0.5 in between.
    // The position -1 lies before L1 and finds its region, so the single "e" belongs to the
    // deflection.
    const auto rec = enginetest::run("pf100", Inputs { .Mo = 10, .x = -1, .L1 = -0.5, .L2 = -0.7 });
    EXPECT_FALSE(rec.valueError);
    EXPECT_FALSE(rec.complete);
    EXPECT_EQ(rec.printed, "e\nCal. by case pf100\n");
}

TEST(ProppedCantileverErrors, square_root_of_a_negative_number_is_a_value_error)
{
    // Both spans are -2. In pf1 the root is taken of 3 / (-4 + 3) = -3, in pf100 of (3 + 2) / (3 *
    // (-2 + 1)), about -1.67.
    for (const auto& [code, in] : { std::tuple { "pf1", Inputs { .W = 10, .x = 1, .L1 = 3, .L2 = -5 } },
             std::tuple { "pf100", Inputs { .Mo = 10, .x = 0.5, .L1 = 1, .L2 = -3 } } }) {
        const auto rec = enginetest::run(code, in);
        EXPECT_TRUE(rec.valueError) << code;
        // Nothing is printed, not even the case line, so the error arises before that line would
        // be written.
        EXPECT_EQ(rec.printed, "") << code;
    }
}

} // namespace
