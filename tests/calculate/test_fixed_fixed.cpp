/*
 * Pins the engine's results for beams held at both ends, under a point load, a distributed load
 * and a couple. The expected texts are kept as named constants because several rows share them,
 * and the three tables feed one parameterised test that hands its row to the shared checker. The
 * rows concentrate on region borders, on a load standing at A, and on the choice between competing
 * extremes. Two further tests cover inputs for which a region or a deflection formula cannot be
 * chosen, where the case line is still printed but the record is incomplete.
 */
#include "engine_run.h"

namespace {

using enginetest::at;
using enginetest::CaseRow;
using enginetest::Inputs;

// One fixture serves all three tables below, which is why each of them carries its own prefix: the
// prefix keeps the generated test names apart.
class FixedFixed : public testing::TestWithParam<CaseRow> { };

TEST_P(FixedFixed, worked_example_gives_its_values_and_texts)
{
    enginetest::checkRow(GetParam());
}

// With L = 5 the reactions are 10 * 9 * 9 / 125 = 6.48 and 10 * 4 * 11 / 125 = 3.52, which add up
// to W.
const Inputs ff1Base { .W = 10, .L1 = 2, .L2 = 3 };
// The load is centred in a span of 4, so both reactions are 2.0 and the shear vanishes at x = R1/w
// + L1 = 2, the middle.
const Inputs ff10Base { .w = 2, .L1 = 1, .L2 = 2, .L3 = 1 };
// With L = 10, R1 is 6 * 100 * 4 * 6 / 1000 = 14.4. Both deflection extremes exist for these
// lengths, so dmax has to be chosen between them.
const Inputs ff100Base { .Mo = 100, .L1 = 4, .L2 = 6 };

const std::string ff1Smax = "Smax = abs(max(R1, R2)) : [x=0~L1 or L1~L]";
const std::string ff1Mmax = "Mmax = abs{max(M1, M2, M3)} : [x=0 or L1 or L]";
// Expected when L1 is smaller than L2. For L1 = 2 and L2 = 3 it gives 2160 / 363 = 5.95 at x =
// 25/11, about 2.27, so the largest deflection lies beyond the load, in the longer part.
const std::string ff1DmaxNearA = "dmax = 2W*L1^2*L2^3 / {3EI*(L+2L2)^2} : [x=L^2/(L+2L2)]";
// Expected when L1 is at least L2. At L1 = L2 both formulas give the same number, 6.51 in the
// midspan row, so only the text reveals which branch was taken.
const std::string ff1DmaxNearB = "dmax = 2W*L1^3*L2^2 / {3EI*(L+2L1)^2} : [x=2L*L1/(L+2L1)]";
// Divides by L1, as the deflection text for this side does. A load at A therefore needs fixed
// zeros instead of these formulas.
const std::string ff1MxA = "Mx = abs[WL1*L2^2 / L^2 * {1 - (L+2L1)x / (L*L1)}]";
const std::string ff1DxA = "dx = WL1*L2^2*x^2/(2EI*L^2) * {1 - (L+2L1)x / (3L*L1)}";
// The near-side expression plus the load's own term. At x = 3.5 it is 7.2 * (1 - 3.15) + 15 =
// -0.48, and the expected value is the magnitude 0.48.
const std::string ff1MxB = "Mx = abs[WL1*L2^2/L^2 * {1-(L+2L1)x/(L*L1)} + W(x-L1)]";
// At x = 3.5 the first term is -2.205 and the added one 10 * 1.5^3 / 6 = 5.625, together 3.42.
// Unlike the moment, a deflection keeps its sign.
const std::string ff1DxB = "dx = WL1*L2^2*x^2/(2EI*L^2) * {1-(L+2L1)x/(3L*L1)} + W(x-L1)^3/6EI";

const std::string ff10Smax = "Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]";
// Holds from just past L1 up to and including L1 + L2. At x = 2 it gives 2 * 1 - 2 = 0, which is
// computed and so expected as "0.0", not "0".
const std::string ff10SxLoaded = "Sx = abs{w * (x-L1) - R1}";
const std::string ff10MxLoaded = "Mx = abs{w/2 * (x-L1)^2 - R1*x + M1}";
// The expected deflections use M1 rounded to two places, 1.83 and not 1.8333. At x = 3 this gives
// 1.3333 - 9 + 1.83 * 4.5 = 0.568, so 0.57; the unrounded moment would give 0.58.
const std::string ff10DxLoaded = "dx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + M1x^2/2}";

// The extreme on the A side. For the base inputs it is 600 * 2^3 / 864 = 5.56 at x = 1.67, smaller
// in magnitude than the other one and so not chosen.
const std::string ff100D1 = "dmax = MoL2(2L-3L2)^3 / (54EI*L1^2) : [x=L(2L-3L2)/3L1]";
// The extreme on the B side, of opposite sign. The base inputs give 400 * (-8)^3 / 1944 = -105.35,
// which wins because magnitudes are compared and the sign is kept in the result.
const std::string ff100D2 = "dmax = MoL1(L-3L2)^3 / (54EI*L2^2) : [x=L^2/3L2]";
// At x = 7 the braces come to 1 - 3.5 + 3.43 - 1.029 = -0.099, and 100 * 16 / 2 times that is
// -79.2.
const std::string ff100DxB = "dx = Mo*L1^2/2EI * {1-2x/L1+(4L-3L1)x^2/(L^2*L1)-2*L2*x^3/(L^3*L1)}";

// The position in the array is part of the expectation: M1, M2 and M3 stand at indexes 2, 3 and 4.
// The base inputs make them 7.2, 4.8 and -5.76, so Mmax is 7.2.
const std::array<std::string, 8> ff1Sub = { "", "", "M1 = WL1*L2^2 / L^2", "M2 = W*L1^2*L2 / L^2",
    "M3 = -2W*L1^2*L2^2 / L^3", "", "", "" };
// M3 is the moment where the shear is zero. For the base inputs M1 and M2 are both 1.83, while M3
// = 1.83 - 2 * (0.5 + 1) = -1.17, so Mmax comes from the ends.
const std::array<std::string, 8> ff10Sub = { "", "",
    "M1 = w/3L * {(L2+L3)^3-L3^3} - w/4L^2 * {(L2+L3)^4-L3^4}",
    "M2 = wL2/2 * (L2+2L3) - 2w/3L * {(L2+L3)^3-L3^3} + w/4L^2 * "
    "{(L2+L3)^4-L3^4}",
    "M3 = M1 - R1 * (R1/2w + L1)", "", "", "" };

// At x = L1 the shear jumps from R1 to R2, so the larger magnitude is expected there, while moment
// and deflection still use the A-side formulas. For L1 = 0 the values at x are fixed zeros from x
// = 0 through to B. The row with x = -1 shows that the first region has no lower limit: its shear
// is still that of R1 and nothing is treated as out of range.
INSTANTIATE_TEST_SUITE_P(PointLoad, FixedFixed,
    testing::Values(
        CaseRow { "ff1 between A and the load", "ff1", at(ff1Base, 1),
            { { "R1", "6.48", "R1 = W * L2^2 * (L+2L1) / L^3" },
                { "R2", "3.52", "R2 = W * L1^2 * (L+2L2) / L^3" }, { "Sx", "6.48", "Sx = abs(-R1)" },
                { "Mx", "0.72", ff1MxA }, { "dx", "2.52", ff1DxA }, { "Smax", "6.48", ff1Smax },
                { "Mmax", "7.2", ff1Mmax }, { "dmax", "5.95", ff1DmaxNearA } },
            ff1Sub, true },
        CaseRow { "ff1 at the load point: the larger side's shear", "ff1", at(ff1Base, 2),
            { { "Sx", "6.48", "Sx = max{abs(R1), abs(R2)} : [x=L1, either side]" }, { "Taux", "6.48" },
                { "Mx", "5.76", ff1MxA }, { "dx", "5.76", ff1DxA } } },
        CaseRow { "ff1 at A the deflection is a computed zero", "ff1", at(ff1Base, 0),
            { { "Sx", "6.48" }, { "Mx", "7.2", ff1MxA }, { "dx", "0.0", ff1DxA } } },
        CaseRow { "ff1 between the load and B", "ff1", at(ff1Base, 3.5),
            { { "Sx", "3.52", "Sx = abs(R2)" }, { "Mx", "0.48", ff1MxB }, { "dx", "3.42", ff1DxB } } },
        CaseRow { "ff1 at B", "ff1", at(ff1Base, 5),
            { { "Sx", "3.52", "Sx = abs(R2)" }, { "Mx", "4.8", ff1MxB }, { "dx", "0", "dx = 0" } } },
        CaseRow { "ff1 negative load: largest shear is the larger magnitude", "ff1",
            Inputs { .W = -10, .x = 1, .L1 = 2, .L2 = 3 },
            { { "R1", "-6.48" }, { "R2", "-3.52" }, { "Sx", "6.48" }, { "Mx", "0.72" }, { "dx", "-2.52" },
                { "Smax", "6.48", ff1Smax }, { "Mmax", "7.2" }, { "dmax", "-5.95", ff1DmaxNearA } } },
        CaseRow { "ff1 load nearer B takes the larger reaction and moment at B", "ff1",
            Inputs { .W = 10, .x = 1, .L1 = 3, .L2 = 2 },
            { { "R1", "3.52" }, { "R2", "6.48" }, { "Smax", "6.48" }, { "Mmax", "7.2" },
                { "dmax", "5.95", ff1DmaxNearB } } },
        CaseRow { "ff1 load at midspan ties the reactions, the moments and the deflection threshold", "ff1",
            Inputs { .W = 10, .x = 1, .L1 = 2.5, .L2 = 2.5 },
            { { "R1", "5.0" }, { "R2", "5.0" }, { "Smax", "5.0" }, { "Mmax", "6.25" },
                { "dmax", "6.51", ff1DmaxNearB } } },
        CaseRow { "ff1 load at A", "ff1", Inputs { .W = 10, .L1 = 0, .L2 = 5 },
            { { "R1", "10.0" }, { "R2", "0.0" }, { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" },
                { "dx", "0", "dx = 0" }, { "Smax", "10.0" }, { "Mmax", "0.0" },
                { "dmax", "0.0", ff1DmaxNearA } },
            ff1Sub, true },
        CaseRow { "ff1 load at A, inside the span", "ff1", Inputs { .W = 10, .x = 2, .L1 = 0, .L2 = 5 },
            { { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "ff1 load at A, at B", "ff1", Inputs { .W = 10, .x = 5, .L1 = 0, .L2 = 5 },
            { { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "ff1 negative x lies in the first region", "ff1",
            Inputs { .W = 10, .x = -1, .L1 = 0, .L2 = 5 },
            { { "Sx", "10.0", "Sx = abs(-R1)" }, { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" } } }),
    enginetest::tagName);

// Borders belong to the region on their left: x = L1 still has the shear of R1, and x = L1 + L2
// still counts as loaded. When the load reaches B, that second rule decides the shear text at B as
// well, while the deflection there is the fixed "0". Rounding differs by source: R2 = 2.8148 is
// shown as 2.815, but the same shear under the load as 2.81.
INSTANTIATE_TEST_SUITE_P(DistributedLoad, FixedFixed,
    testing::Values(
        CaseRow { "ff10 at the start of the load", "ff10", at(ff10Base, 1),
            { { "R1", "2.0", "R1 = w/L^2 * {(L2+L3)^3-L3^3} - w/(2*L^3) * {(L2+L3)^4-L3^4}" },
                { "R2", "2.0", "R2 = wL2 - R1" }, { "Sx", "2.0", "Sx = abs(-R1)" },
                { "Mx", "0.17", "Mx = abs(-R1 * x + M1)" },
                { "dx", "0.58", "dx = 1/EI * {-R1/6 * x^3 + M1/2 * x^2}" }, { "Smax", "2.0", ff10Smax },
                { "Mmax", "1.83", "Mmax = abs{max(M1, M2, M3)} : [x=0 or (R1/w)+L1 or L]" },
                { "dmax", "1.08", "dmax = dx at zero slope : [x=xm]" } },
            ff10Sub, true },
        CaseRow {
            "ff10 at A", "ff10", at(ff10Base, 0), { { "Sx", "2.0" }, { "Mx", "1.83" }, { "dx", "0.0" } } },
        CaseRow { "ff10 at the point of zero shear the shear is a computed zero", "ff10", at(ff10Base, 2),
            { { "Sx", "0.0", ff10SxLoaded }, { "Taux", "0.0" }, { "Mx", "1.17", ff10MxLoaded },
                { "dx", "1.08", ff10DxLoaded } } },
        CaseRow { "ff10 at the end of the load is still under the load", "ff10", at(ff10Base, 3),
            { { "Sx", "2.0", ff10SxLoaded }, { "Mx", "0.17", ff10MxLoaded },
                { "dx", "0.57", ff10DxLoaded } } },
        CaseRow { "ff10 beyond the load", "ff10", at(ff10Base, 3.5),
            { { "Sx", "2.0", "Sx = abs(R2)" },
                { "Mx", "0.83", "Mx = abs{wL2/2 * (2x - 2L1 - L2) - R1*x + M1}" },
                { "dx", "0.17", "dx = 1/EI * {w(x-L1)^4/24 - w(x-L1-L2)^4/24 - R1x^3/6 + M1x^2/2}" } } },
        CaseRow { "ff10 at B beyond the load", "ff10", at(ff10Base, 4),
            { { "Sx", "2.0", "Sx = abs(R2)" }, { "Mx", "1.83" }, { "dx", "0", "dx = 0" } } },
        // The reactions keep three places, the shear under the load two.
        CaseRow { "ff10 load up to B, at B", "ff10", Inputs { .w = 2, .x = 3, .L1 = 1, .L2 = 2 },
            { { "R1", "1.185" }, { "R2", "2.815" }, { "Sx", "2.81", ff10SxLoaded },
                { "dx", "0", "dx = 0" } } },
        CaseRow { "ff10 negative load: largest shear is the larger magnitude", "ff10",
            Inputs { .w = -2, .x = 1, .L1 = 0, .L2 = 2, .L3 = 2 },
            { { "R1", "-3.25" }, { "R2", "-0.75" }, { "Smax", "3.25", ff10Smax } } },
        CaseRow { "ff10 load nearer B takes the larger reaction at B", "ff10",
            Inputs { .w = 2, .x = 1, .L1 = 2, .L2 = 2 },
            { { "R1", "0.75" }, { "R2", "3.25" }, { "Smax", "3.25", ff10Smax } } }),
    enginetest::tagName);

// The moment jumps by Mo at the couple: just before it M is -45.6 and just after it 54.4, and the
// larger magnitude is expected. Which deflection extremes are candidates depends on the lengths:
// with L = 10, L2 = 2 leaves just the A-side one and L1 = 2 just the B-side one. Equal magnitudes,
// 9.0 and -9.0 at midspan, keep the A-side value. With the couple at A, R2 is "-0.0" because it is
// formed by negating R1.
INSTANTIATE_TEST_SUITE_P(Couple, FixedFixed,
    testing::Values(
        CaseRow { "ff100 between A and the couple", "ff100", at(ff100Base, 1),
            { { "R1", "14.4", "R1 = -R2 = 6Mo * L1 * L2 / L^3" }, { "R2", "-14.4", "R2 = -R1" },
                { "Sx", "14.4", "Sx = abs(R2)" },
                { "Mx", "2.4", "Mx = abs{2Mo * L2/L * (1 - 3L2/2L - 3L1*x/L^2)}" },
                { "dx", "3.6", "dx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)" },
                { "Smax", "14.4", "Smax = abs(R2) : [x=0~L]" },
                { "Mmax", "54.4",
                    "Mmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or L]" } },
            {}, true },
        CaseRow { "ff100 at the couple: the larger side's moment", "ff100", at(ff100Base, 4),
            { { "Sx", "14.4" }, { "Mx", "54.4", "Mx = max{abs(M(L1-)), abs(M(L1+))}" },
                { "dx", "-57.6", "dx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)" } } },
        CaseRow { "ff100 beyond the couple: deflection text shows the 2EI it divides by", "ff100",
            at(ff100Base, 7),
            { { "Sx", "14.4" }, { "Mx", "11.2", "Mx = abs[4Mo*L1/L * { 1 - 3L1/4L - 3L2*x/(2*L^2) }]" },
                { "dx", "-79.2", ff100DxB } } },
        CaseRow { "ff100 at B", "ff100", at(ff100Base, 10), { { "Mx", "32.0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "ff100 couple: largest deflection is the larger magnitude", "ff100", at(ff100Base, 1),
            { { "dmax", "-105.35", ff100D2 } } },
        CaseRow { "ff100 negative couple: largest deflection is the larger magnitude", "ff100",
            Inputs { .Mo = -100, .x = 1, .L1 = 4, .L2 = 6 },
            { { "R1", "-14.4" }, { "R2", "14.4" }, { "Sx", "14.4" }, { "Mmax", "54.4" },
                { "dmax", "105.35", ff100D2 } } },
        CaseRow { "ff100 couple at a third of the span forms and compares both extremes", "ff100",
            Inputs { .Mo = 100, .x = 1, .L1 = 1, .L2 = 2 }, { { "dmax", "-12.5", ff100D2 } } },
        CaseRow { "ff100 couple at midspan: equal magnitudes keep the A-side extreme", "ff100",
            Inputs { .Mo = 54, .x = 1, .L1 = 3, .L2 = 3 }, { { "dmax", "9.0", ff100D1 } } },
        CaseRow { "ff100 couple near B has only the A-side extreme", "ff100",
            Inputs { .Mo = 100, .x = 1, .L1 = 8, .L2 = 2 }, { { "dmax", "158.8", ff100D1 } } },
        CaseRow { "ff100 couple near A has only the B-side extreme", "ff100",
            Inputs { .Mo = 100, .x = 1, .L1 = 2, .L2 = 8 }, { { "dmax", "-158.8", ff100D2 } } },
        CaseRow { "ff100 couple at A", "ff100", Inputs { .Mo = 10, .L1 = 0, .L2 = 3 },
            { { "R1", "0.0" }, { "R2", "-0.0" }, { "Sx", "0.0" }, { "Mx", "0", "Mx = 0" },
                { "dx", "0", "dx = 0" }, { "Smax", "0.0" }, { "Mmax", "0", "Mmax = 0" },
                { "dmax", "0", "dmax = 0" } } },
        CaseRow { "ff100 couple at A, inside the span", "ff100",
            Inputs { .Mo = 10, .x = 1, .L1 = 0, .L2 = 3 },
            { { "Mx", "0", "Mx = 0" }, { "dx", "0", "dx = 0" }, { "dmax", "0", "dmax = 0" } } }),
    enginetest::tagName);

// A position beyond B is in no region: the values at x stay unset, so the
// record must not be handed out, while the case still completes.
TEST(FixedFixedRegions, position_beyond_B_prints_e_and_leaves_the_record_incomplete)
{
    // Each position is past its own span, which is 5, 4 and 10 in turn.
    for (const auto& [code, in] : { std::pair { "ff1", at(ff1Base, 5.5) },
             std::pair { "ff10", at(ff10Base, 4.5) }, std::pair { "ff100", at(ff100Base, 11) } }) {
        const auto rec = enginetest::run(code, in);
        // Keeps this outcome apart from the value error: leaving the beam is reported through the
        // printed line and the incomplete record.
        EXPECT_FALSE(rec.valueError) << code;
        EXPECT_FALSE(rec.complete) << code;
        EXPECT_EQ(rec.printed, std::string("e\nCal. by case ") + code + "\n") << code;
    }
}

// With an unloaded stretch longer than a third of the span on both sides of
// the couple neither extreme exists: the maximum deflection stays unset.
TEST(FixedFixedRegions, couple_with_both_thresholds_missed_prints_e_and_leaves_dmax_unset)
{
    // L3 counts towards the span, so L is 7 and a third of it 2.33, while L1 and L2 are both 1.
    // Without L3 this could not happen, since one of two parts that make up the whole span is at
    // least half of it. The position x = 1 is inside a region, so the one "e" comes from the
    // deflection choice.
    const auto rec = enginetest::run("ff100", Inputs { .Mo = 10, .x = 1, .L1 = 1, .L2 = 1, .L3 = 5 });
    EXPECT_FALSE(rec.valueError);
    EXPECT_FALSE(rec.complete);
    EXPECT_EQ(rec.printed, "e\nCal. by case ff100\n");
}

} // namespace
