/*
 * Pins the numbers and formula texts the engine gives for beams with a free end at x = 0 and a
 * wall at x = L. Table rows go through one parameterised test into the shared checker, so a
 * further load position needs a row and no new test code. Separate tests cover what is not a plain
 * row: mirrored codes that must give the same record, a position past the wall, and a combined
 * load for which nothing is computed.
 */
#include "engine_run.h"

namespace {

using enginetest::at;
using enginetest::CaseRow;
using enginetest::Inputs;

// Holds no state, so one row cannot influence another; it supplies the parameter type and the name
// that joins the test body to its table.
class Cantilever : public testing::TestWithParam<CaseRow> { };

TEST_P(Cantilever, worked_example_gives_its_values_and_texts)
{
    enginetest::checkRow(GetParam());
}

// Makes L = 2 + 4 = 6. The expected dmax then follows as 10 * 4^2 * (2*6 + 2) / 6 = 373.33, which
// shows that EI counts as 1 in these rows.
const Inputs nf1Base { .W = 10, .L1 = 2, .L2 = 4 };
// L3 leaves an unloaded stretch before the wall, so L = 4 and x = 3 and x = 4 fall in different
// regions. With these lengths cdash = 8/6 * 26 - 2/24 * 80 = 28, the expected dmax.
const Inputs nf10Base { .w = 2, .L1 = 1, .L2 = 2, .L3 = 1 };
// With L = 6, dmax is 10 * 4 * (6 + 2) / 2 = 160.
const Inputs nf100Base { .Mo = 10, .L1 = 2, .L2 = 4 };

INSTANTIATE_TEST_SUITE_P(Cases, Cantilever,
    testing::Values(CaseRow { "nf1 maxima", "nf1", at(nf1Base, 0),
                        { { "R1", "---", "R1 = ---" }, { "R2", "10.0", "R2 = W" },
                            { "Smax", "10.0", "Smax = abs(R2) : [x=L1~L]" },
                            { "Mmax", "40.0", "Mmax = abs(W * L2) : [x=L]" },
                            { "dmax", "373.33", "dmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]" } },
                        {}, true },
        CaseRow { "nf1 at the free end", "nf1", at(nf1Base, 0),
            { { "Sx", "0", "Sx = 0" }, { "Mx", "0", "Mx = 0" }, { "Taux", "0.0", "Taux = Sx / Aw" },
                { "dx", "373.33", "dx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))" } } },
        CaseRow { "nf1 at the load point: the shear of the loaded side", "nf1", at(nf1Base, 2),
            { { "Sx", "10.0", "Sx = abs(W) : [x=L1, loaded side]" }, { "Mx", "0" }, { "dx", "213.33" } } },
        CaseRow { "nf1 between load and wall", "nf1", at(nf1Base, 4),
            { { "Sx", "10.0", "Sx = abs(W)" }, { "Mx", "20.0", "Mx = abs{W * (x - L1)}" },
                { "dx", "66.67", "dx = WL2^3/3EI * {1 + 3*L1/(2*L2) - 3x/(2*L2)} + W(x-L1)^3/6EI" } } },
        CaseRow { "nf1 at the wall", "nf1", at(nf1Base, 6),
            { { "Sx", "10.0" }, { "Mx", "40.0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "nf1 load at the free end", "nf1", Inputs { .W = 10, .L1 = 0, .L2 = 4 },
            { { "Sx", "10.0", "Sx = abs(W) : [x=L1, loaded side]" }, { "Mx", "0" }, { "dx", "213.33" } } },
        // (0.1 + 0.2) + 0 lies above the double 0.3, so x = 0.3 is not the wall.
        CaseRow { "nf1 x just short of an inexact span", "nf1",
            Inputs { .W = 10, .x = 0.3, .L1 = 0.1, .L2 = 0.2 },
            { { "dx", "0.0", "dx = WL2^3/3EI * {1 + 3*L1/(2*L2) - 3x/(2*L2)} + W(x-L1)^3/6EI" } } },
        CaseRow { "nf1 negative load keeps magnitudes", "nf1", Inputs { .W = -10, .x = 4, .L1 = 2, .L2 = 4 },
            { { "R2", "-10.0" }, { "Sx", "10.0" }, { "Mx", "20.0" }, { "dx", "-66.67" }, { "Smax", "10.0" },
                { "Mmax", "40.0" }, { "dmax", "-373.33" } } },
        CaseRow { "nf10 maxima and constants", "nf10", at(nf10Base, 0),
            { { "R1", "---" }, { "R2", "4.0", "R2 = w * L2" },
                { "Smax", "4.0", "Smax = abs(R2) : [x=L1+L2~L]" },
                { "Mmax", "8.0", "Mmax = abs{w * L2 / 2 * (L2 + 2L3)} : [x=L]" },
                { "dmax", "28.0", "dmax = 1/EI * cdash : [x=0]" },
                { "dx", "28.0", "dx = 1/EI * (cx + cdash)" } },
            { "c = -w/6 * {(L2+L3)^3 - L3^3}", "cdash = wL/6 * {(L2+L3)^3-L3^3} - w/24 * {(L2+L3)^4-L3^4}",
                "", "", "", "", "", "" },
            true },
        CaseRow { "nf10 at the start of the load", "nf10", at(nf10Base, 1),
            { { "Sx", "0" }, { "Mx", "0" }, { "dx", "19.33" } } },
        CaseRow { "nf10 under the load", "nf10", at(nf10Base, 2),
            { { "Sx", "2.0", "Sx = abs{w * (x - L1)}" }, { "Mx", "1.0", "Mx = abs{w/2 * (x - L1)^2}" },
                { "dx", "10.75", "dx = 1/EI * { w/24 * (x-L1)^4 + cx + cdash }" } } },
        CaseRow { "nf10 at the end of the load", "nf10", at(nf10Base, 3),
            { { "Sx", "4.0" }, { "Mx", "4.0" }, { "dx", "3.33" } } },
        CaseRow { "nf10 beyond the load", "nf10", at(nf10Base, 3.5),
            { { "Sx", "4.0", "Sx = abs(w * L2)" }, { "Mx", "6.0", "Mx = abs{w * L2 / 2 * (2x - 2L1 - L2)}" },
                { "dx", "0.92", "dx = 1/EI * { w/24 * (x-L1)^4 - w/24 * (x-l1-L2)^4 + cx + cdash }" } } },
        CaseRow { "nf10 at the wall", "nf10", at(nf10Base, 4),
            { { "Sx", "4.0" }, { "Mx", "8.0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "nf10 load up to the wall", "nf10", Inputs { .w = 2, .x = 3, .L1 = 1, .L2 = 2 },
            { { "Sx", "4.0", "Sx = abs{w * (x - L1)}" }, { "dx", "0", "dx = 0" } } },
        // R2 is rounded to 3 places, the shear beyond the load to 2.
        CaseRow { "nf10 rounding of R2 and Sx", "nf10",
            Inputs { .w = 2.469, .x = 2.5, .L1 = 1, .L2 = 1, .L3 = 1 },
            { { "R2", "2.469" }, { "Sx", "2.47" }, { "Smax", "2.469" } } },
        CaseRow { "nf100 maxima", "nf100", at(nf100Base, 0),
            { { "R1", "---" }, { "R2", "0", "R2 = 0" }, { "Sx", "0", "Sx = 0" }, { "Smax", "0", "Smax = 0" },
                { "Taumax", "0.0" }, { "Mmax", "10.0", "Mmax = abs(Mo) : [x=L1~L]" },
                { "dmax", "160.0", "dmax = Mo * L2 * (L + L1) / 2EI : [x=0]" }, { "Mx", "0", "Mx = 0" },
                { "dx", "160.0", "dx = Mo * L * L2 / 2EI * (1 + L1/L - 2x/L)" } },
            {}, true },
        CaseRow { "nf100 just before the couple", "nf100", at(nf100Base, 1.999),
            { { "Mx", "0" }, { "dx", "80.04" } } },
        CaseRow { "nf100 at the couple", "nf100", at(nf100Base, 2),
            { { "Mx", "10.0", "Mx = abs(Mo)" }, { "dx", "80.0", "dx = Mo * L^2 / 2EI * (1-x/L)^2" } } },
        CaseRow {
            "nf100 beyond the couple", "nf100", at(nf100Base, 4), { { "Mx", "10.0" }, { "dx", "20.0" } } },
        CaseRow {
            "nf100 at the wall", "nf100", at(nf100Base, 6), { { "Mx", "10.0" }, { "dx", "0", "dx = 0" } } },
        CaseRow { "nf100 couple at the free end", "nf100", Inputs { .Mo = 10, .L1 = 0, .L2 = 4 },
            { { "Mx", "10.0", "Mx = abs(Mo)" }, { "dx", "80.0", "dx = Mo * L^2 / 2EI * (1-x/L)^2" } } }),
    enginetest::tagName);

// The mirrored codes (A fixed, B free) run the same formulas on the same inputs.
TEST(CantileverMirror, fixed_free_codes_give_the_free_fixed_record)
{
    // The positions hit a different region for each load: past the load point, under the
    // distributed load, and before the couple. The same x goes to both codes; it is not turned
    // into L - x for the mirrored one.
    for (const auto& [code, mirror, in] :
        { std::tuple { "nf1", "fn1", at(nf1Base, 4) }, std::tuple { "nf10", "fn10", at(nf10Base, 2) },
            std::tuple { "nf100", "fn100", at(nf100Base, 1) } }) {
        enginetest::expectMirrorGivesSameRecord(code, mirror, in);
    }
}

TEST(CantileverRegions, position_beyond_the_wall_prints_e_and_leaves_the_record_incomplete)
{
    // The span is 6, so x = 7 lies one past the wall.
    const auto rec = enginetest::run("nf1", at(nf1Base, 7));
    EXPECT_FALSE(rec.complete);
    // There is a single "e" because only the choice of region fails; the maxima do not depend on
    // x. The case line still follows it.
    EXPECT_EQ(rec.printed, "e\nCal. by case nf1\n");
}

TEST(CantileverRegions, combined_point_and_distributed_load_computes_nothing)
{
    // Both codes expect the line to name nf11, so the mirrored code is reported under its
    // counterpart.
    for (const char* code : { "nf11", "fn11" }) {
        const auto rec = enginetest::run(code, Inputs { .W = 1, .w = 1, .x = 1, .L1 = 1, .L2 = 1 });
        EXPECT_FALSE(rec.complete) << code;
        // No "e" is expected here: the case is recognised and x = 1 is inside the span, yet the
        // record stays incomplete.
        EXPECT_EQ(rec.printed, "Cal. by case nf11\n") << code;
    }
}

} // namespace
