// The exact beam solution on its own: textbook beams with known values, several loads as the
// sum of their single solutions, the same beam in two systems of units, the extremes and
// their places, loads standing on a support, and the beams that cannot be solved.

#include "beam/beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using beam::Beam;
using beam::BeamError;
using beam::Load;
using beam::Quantity;
using beam::Side;
using beam::Solution;
using beam::Support;

// The loops over these four check whole diagrams. The two-units test also indexes a table with
// int(q), so it needs the enum values to run 0 to 3 in this order.
constexpr Quantity allQuantities[] = { Quantity::Shear, Quantity::Moment, Quantity::Slope,
    Quantity::Deflection };

// Places along the beam, with every piece boundary on both sides.
struct Section {
    double x;
    Side side;
};

// Samples count + 1 even places and adds both ends of each piece, read from inside that piece. A
// boundary at 4 between two pieces comes out as (4, Left) and (4, Right), so a jump there is seen
// from both sides. count must be above zero, or the first place is 0 / 0.
std::vector<Section> sections(const Solution& s, int count = 40)
{
    std::vector<Section> out;
    for (int i = 0; i <= count; ++i) {
        // The product comes before the division, so for the lengths sampled here, 10 and 1, the
        // last place is exactly the end of the beam. A place past the end would read as not a
        // number.
        out.push_back({ s.length() * i / count, Side::Right });
    }
    for (const beam::Piece& p : s.pieces()) {
        out.push_back({ p.from, Side::Right });
        out.push_back({ p.to, Side::Left });
    }
    return out;
}

TEST(TextbookBeam, two_symmetric_point_loads_on_a_simple_span_bend_it_evenly_between_them)
{
    // Loads of 12 at 2.5 and 6.5 on a span of 9: each support takes 12, and between the loads the
    // moment stays at 12 * 2.5 = 30 with no shear.
    const double L = 9, a = 2.5, P = 12, EI = 300;
    const Load loads[] = { Load::point(P, a), Load::point(P, L - a) };
    const Solution s(Beam { Support::Pin, Support::Pin, L, EI }, loads);
    EXPECT_NEAR(s.reactionA(), P, 1e-12 * P);
    EXPECT_NEAR(s.reactionB(), P, 1e-12 * P);
    // 0.25 and 2.5 are exact in binary, so x reaches 6.5 without drift and the comparison x == a
    // below is reliable.
    for (double x = a; x <= L - a; x += 0.25) {
        SCOPED_TRACE("x = " + std::to_string(x));
        EXPECT_NEAR(s.moment(x, Side::Left), P * a, 1e-12 * P * a);
        // At the first load the left side still carries P, so the right side is read there. At the
        // second load the left side is the one that belongs to the unloaded stretch.
        EXPECT_NEAR(s.shear(x, x == a ? Side::Right : Side::Left), 0.0, 1e-12 * P);
    }
    EXPECT_NEAR(s.shear(a, Side::Left), P, 1e-12 * P);
    EXPECT_NEAR(s.shear(L - a, Side::Right), -P, 1e-12 * P);
    // 12 * 2.5 * (243 - 25) / 7200 gives about 0.9083.
    EXPECT_NEAR(s.deflection(L / 2), P * a * (3 * L * L - 4 * a * a) / (24 * EI), 1e-12);
    EXPECT_NEAR(s.slope(L / 2), 0.0, 1e-14);
    EXPECT_NEAR(s.extremes(Quantity::Moment).max.value, P * a, 1e-12 * P * a);
    // The place gets a looser bound than the value: near a flat peak a small shift in x hardly
    // changes the deflection.
    EXPECT_NEAR(s.extremes(Quantity::Deflection).max.x, L / 2, 1e-9 * L);
}

TEST(TextbookBeam, fixed_ends_under_a_full_uniform_load_and_a_central_point_load)
{
    const double L = 6, w = 3, W = 20, EI = 1000;
    const Load loads[] = { Load::uniform(w, 0, L), Load::point(W, L / 2) };
    const Solution s(Beam { Support::Fixed, Support::Fixed, L, EI }, loads);
    // With these numbers the uniform load gives 9 and the point load 15, so each wall holds 24; at
    // mid-span the parts are 4.5 and 15, together 19.5. End moments that hog the beam are
    // negative, hence the minus signs below.
    const double endMoment = w * L * L / 12 + W * L / 8;
    const double midMoment = w * L * L / 24 + W * L / 8;
    const double tol = 1e-12 * endMoment;
    EXPECT_NEAR(s.endMomentA(), -endMoment, tol);
    EXPECT_NEAR(s.endMomentB(), -endMoment, tol);
    EXPECT_NEAR(s.moment(0), -endMoment, tol);
    EXPECT_NEAR(s.moment(L), -endMoment, tol);
    EXPECT_NEAR(s.moment(L / 2, Side::Left), midMoment, tol);
    EXPECT_NEAR(s.moment(L / 2, Side::Right), midMoment, tol);
    EXPECT_NEAR(s.reactionA(), (w * L + W) / 2, 1e-12 * W);
    EXPECT_NEAR(s.reactionB(), (w * L + W) / 2, 1e-12 * W);
    const double midDeflection = w * std::pow(L, 4) / (384 * EI) + W * std::pow(L, 3) / (192 * EI);
    EXPECT_NEAR(s.deflection(L / 2), midDeflection, 1e-12 * midDeflection);
    EXPECT_NEAR(s.extremes(Quantity::Deflection).max.value, midDeflection, 1e-12 * midDeflection);
    // Compared without a tolerance: the reported minimum must be the very number that moment(0)
    // returns, although the other wall has the same moment.
    EXPECT_EQ(s.extremes(Quantity::Moment).min.value, s.moment(0));
    // The shear jumps by W under the point load.
    EXPECT_NEAR(s.shear(L / 2, Side::Left) - s.shear(L / 2, Side::Right), W, 1e-12 * W);
}

// Six of the nine support pairs hold the beam. The other three, free-free, free-pin and pin-free,
// are in the table of refused beams at the end. Both orders of an unequal pair are listed, so a
// mistake on one side of the beam shows.
const Beam stableBeams[] = {
    { Support::Free, Support::Fixed, 10, 50 },
    { Support::Pin, Support::Pin, 10, 50 },
    { Support::Pin, Support::Fixed, 10, 50 },
    { Support::Fixed, Support::Fixed, 10, 50 },
    { Support::Fixed, Support::Free, 10, 50 },
    { Support::Fixed, Support::Pin, 10, 50 },
};

TEST(SeveralLoads, a_list_of_loads_gives_the_sum_of_their_single_solutions)
{
    // The list mixes signs and kinds, lets the uniform loads overlap between 4 and 6, and puts a
    // couple on A and a point load on B. Those two act on a support or on a free end, depending on
    // the beam.
    const std::vector<Load> loads = {
        Load::point(7, 2.5),
        Load::point(-3, 8),
        Load::uniform(1.5, 1, 6),
        Load::uniform(-0.5, 9, 4), // given end first
        Load::couple(12, 5),
        Load::couple(-4, 0),
        Load::point(5, 10),
    };
    for (const Beam& b : stableBeams) {
        const Solution together(b, loads);
        std::vector<Solution> single;
        for (const Load& l : loads) {
            single.emplace_back(b, l);
        }
        for (Quantity q : allQuantities) {
            // The tolerance follows the scale of the whole quantity, not the local value. The
            // single solutions can cancel to almost nothing at one section, while their rounding
            // errors keep the size of the terms.
            const double tol = 1e-12 * together.scale(q);
            for (const Section& at : sections(together)) {
                double sum = 0;
                for (const Solution& s : single) {
                    // The sections come from the combined solution, so a place may be a boundary
                    // there and lie inside a piece of the single one. The same side is passed on
                    // so that both are read on the same side of a jump.
                    sum += s.value(q, at.x, at.side);
                }
                EXPECT_NEAR(together.value(q, at.x, at.side), sum, tol)
                    << "supports " << int(b.a) << int(b.b) << ", quantity " << int(q) << ", x = " << at.x;
            }
        }
        double reactionA = 0, reactionB = 0, momentA = 0, momentB = 0;
        for (const Solution& s : single) {
            reactionA += s.reactionA();
            reactionB += s.reactionB();
            momentA += s.endMomentA();
            momentB += s.endMomentB();
        }
        EXPECT_NEAR(together.reactionA(), reactionA, 1e-12 * together.scale(Quantity::Shear));
        EXPECT_NEAR(together.reactionB(), reactionB, 1e-12 * together.scale(Quantity::Shear));
        EXPECT_NEAR(together.endMomentA(), momentA, 1e-12 * together.scale(Quantity::Moment));
        EXPECT_NEAR(together.endMomentB(), momentB, 1e-12 * together.scale(Quantity::Moment));
    }
}

TEST(SeveralLoads, reactions_and_end_moments_hold_the_loads_in_equilibrium)
{
    const std::vector<Load> loads = { Load::point(7, 2.5), Load::uniform(1.5, 1, 6), Load::couple(12, 5),
        Load::point(-2, 0) };
    for (const Beam& b : stableBeams) {
        const Solution s(b, loads);
        const double L = b.length;
        // The uniform load of 1.5 over 5 counts as 7.5, and the couple adds no force, so the
        // supports must carry 12.5 in all.
        const double total = 7 + 1.5 * 5 - 2;
        // Moments about A, counter-clockwise positive: the upward reaction at B turns
        // counter-clockwise, the downward loads clockwise; a sagging end moment at A acts
        // clockwise on the beam, one at B counter-clockwise.
        const double aboutA =
            s.reactionB() * L - 7 * 2.5 - 1.5 * 5 * 3.5 + 12 - s.endMomentA() + s.endMomentB();
        // Equilibrium needs no formula for the particular supports, so it also tests the
        // statically indeterminate beams. For pin-pin the end moments vanish and the moment sum
        // gives 17.5 + 26.25 - 12 = 31.75, hence 3.175 at B and 9.325 at A. The load of -2 stands
        // on A and has no arm.
        EXPECT_NEAR(s.reactionA() + s.reactionB(), total, 1e-12 * total);
        EXPECT_NEAR(aboutA, 0.0, 1e-12 * total * L);
    }
}

// The tag becomes the test name unchanged, so it may hold only letters, digits and underscores.
struct UnitsRow {
    std::string tag;
    Support a, b;
};

class SameBeamInTwoUnits : public testing::TestWithParam<UnitsRow> { };

// Metres and kilonewtons against millimetres and newtons: lengths times 10^3, forces times
// 10^3, EI times 10^9; shear times 10^3, moment times 10^6, deflection times 10^3. Among them a
// fixed-fixed beam of 1000 mm with EI = 2e15 N mm^2.
TEST_P(SameBeamInTwoUnits, gives_the_same_results_to_1e_12)
{
    const UnitsRow& row = GetParam();
    const std::vector<Load> metres = { Load::point(10, 0.4), Load::uniform(2.5, 0.1, 0.75),
        Load::couple(-3, 0.6) };
    std::vector<Load> millimetres;
    // Each load is copied before scaling, because the list in metres is still needed for the first
    // beam.
    for (Load l : metres) {
        l.start *= 1000;
        l.end *= 1000;
        // A uniform load keeps its number, since 1 kN/m is 1000 N over 1000 mm. The point load 10
        // becomes 10000, and the couple -3 becomes -3e6.
        l.value *= l.kind == beam::LoadKind::Point ? 1000 : l.kind == beam::LoadKind::Uniform ? 1 : 1e6;
        millimetres.push_back(l);
    }
    const Solution m(Beam { row.a, row.b, 1, 2e6 }, metres);
    const Solution mm(Beam { row.a, row.b, 1000, 2e15 }, millimetres);
    // Indexed by the enum value: shear, moment, slope, deflection. Slope is a length over a length
    // and does not change with the units.
    const double factor[] = { 1e3, 1e6, 1, 1e3 };
    for (Quantity q : allQuantities) {
        const double k = factor[static_cast<int>(q)];
        const double tol = 1e-12 * k * std::abs(m.extremes(q).largest().value);
        // The tolerance is taken from the largest value, so a quantity that is zero along the
        // whole beam would demand exact equality. The row stops here in that case.
        ASSERT_GT(tol, 0);
        // The load places were scaled by the same product as at.x * 1000, so a section standing on
        // a load falls on the same number in millimetres and its side keeps its meaning.
        for (const Section& at : sections(m)) {
            EXPECT_NEAR(mm.value(q, at.x * 1000, at.side), k * m.value(q, at.x, at.side), tol)
                << "quantity " << int(q) << ", x = " << at.x;
        }
        for (const auto pick : { &beam::Extremes::max, &beam::Extremes::min }) {
            const beam::Extreme& e = m.extremes(q).*pick;
            const beam::Extreme& f = mm.extremes(q).*pick;
            EXPECT_NEAR(f.value, k * e.value, tol) << "quantity " << int(q);
            // Where the extreme is reached at more than one place, either may be reported.
            EXPECT_NEAR(k * m.value(q, f.x / 1000, f.side), f.value, tol) << "quantity " << int(q);
        }
    }
    // Fixed sizes are used because a free end has a zero reaction, which leaves nothing to scale
    // by. The loads add up to about 1.2e4 N, and over 1000 mm that makes moments of the order of
    // 1e7 N mm.
    EXPECT_NEAR(mm.reactionA(), 1e3 * m.reactionA(), 1e-12 * 1e4);
    EXPECT_NEAR(mm.reactionB(), 1e3 * m.reactionB(), 1e-12 * 1e4);
    EXPECT_NEAR(mm.endMomentA(), 1e6 * m.endMomentA(), 1e-12 * 1e7);
    EXPECT_NEAR(mm.endMomentB(), 1e6 * m.endMomentB(), 1e-12 * 1e7);
}

INSTANTIATE_TEST_SUITE_P(EveryStablePair, SameBeamInTwoUnits,
    testing::Values(UnitsRow { "cantilever_at_B", Support::Free, Support::Fixed },
        UnitsRow { "simply_supported", Support::Pin, Support::Pin },
        UnitsRow { "propped_at_A", Support::Pin, Support::Fixed },
        UnitsRow { "fixed_fixed", Support::Fixed, Support::Fixed },
        UnitsRow { "cantilever_at_A", Support::Fixed, Support::Free },
        UnitsRow { "propped_at_B", Support::Fixed, Support::Pin }),
    [](const auto& info) { return info.param.tag; });

TEST(SameBeamInTwoUnits, fixed_fixed_millimetre_beam_has_its_textbook_deflection)
{
    // Comparing two systems of units cannot show an error common to both, so one beam is pinned to
    // its known value: 1e13 / 3.84e17, about 2.6e-5 mm, with 1.25e6 N mm at the walls.
    const double L = 1000, EI = 2e15, W = 1e4;
    const Solution s(Beam { Support::Fixed, Support::Fixed, L, EI }, Load::point(W, L / 2));
    const double expected = W * L * L * L / (192 * EI);
    EXPECT_NEAR(s.deflection(L / 2), expected, 1e-12 * expected);
    EXPECT_NEAR(s.endMomentA(), -W * L / 8, 1e-12 * W * L);
}

// One extreme: its value, where it lies and over which stretch it holds.
struct ExtremeRow {
    std::string tag;
    Beam beam;
    std::vector<Load> loads;
    Quantity quantity;
    // False where the negative extreme has the larger magnitude. On a tie max is expected, as the
    // unloaded beam shows.
    bool largestIsMax;
    // value keeps its sign. x and to are equal for a peak at one place and differ where the value
    // holds over a stretch, such as a shear of -10 from 4 to 10.
    double value, x, to;
};

// Inside this namespace the bare name Extremes means this fixture, so the library's type has to be
// written beam::Extremes.
class Extremes : public testing::TestWithParam<ExtremeRow> { };

TEST_P(Extremes, lie_where_the_beam_has_them)
{
    const ExtremeRow& row = GetParam();
    const Solution s(row.beam, row.loads);
    const beam::Extremes& e = s.extremes(row.quantity);
    const beam::Extreme& largest = e.largest();
    // Compares addresses, not values, so e and largest must stay references. A copy of either
    // would never match.
    EXPECT_EQ(&largest == &e.max, row.largestIsMax);
    // The unloaded beam has the value zero and nothing to scale by, so its tolerance is absolute.
    const double size = std::abs(row.value) > 0 ? std::abs(row.value) : 1;
    EXPECT_NEAR(largest.value, row.value, 1e-12 * size);
    EXPECT_NEAR(largest.x, row.x, 1e-9 * row.beam.length);
    EXPECT_NEAR(largest.to, row.to, 1e-9 * row.beam.length);
    // The reported side matters at a jump: the cantilever's shear at 4 is 0 on the left and -10 on
    // the right, and just the right side gives the extreme back.
    EXPECT_NEAR(s.value(row.quantity, largest.x, largest.side), largest.value, 1e-12 * size);
}

// Deflection of a propped cantilever of L = 16 and EI = 1 under w = 1, x from the pin.
double proppedDeflection(double x)
{
    const double L = 16;
    // The slope is (x - 16)(x^2 - 2x - 32) / 6. Besides the wall at 16 it vanishes at 1 + sqrt 33,
    // about 6.745, where the deflection is about 355.
    return x * (L * L * L - 3 * L * x * x + 2 * x * x * x) / 48;
}

// EI is 1 in these rows, so deflections are plain numbers: the cantilever tip moves 10 * 36 * 24 /
// 6 = 1440. A couple of 10 on a span of 10 gives a shear of 1 on both sides of it, so the stretch
// has to run on across the piece boundary, from 0 to 10.
INSTANTIATE_TEST_SUITE_P(Table, Extremes,
    testing::Values(
        ExtremeRow { "cantilever shear holds beyond the load", { Support::Free, Support::Fixed, 10, 1 },
            { Load::point(10, 4) }, Quantity::Shear, false, -10, 4, 10 },
        ExtremeRow { "cantilever tip deflects most", { Support::Free, Support::Fixed, 10, 1 },
            { Load::point(10, 4) }, Quantity::Deflection, true, 10 * 36 * (20 + 4) / 6.0, 0, 0 },
        ExtremeRow { "couple on a cantilever bends the rest evenly", { Support::Free, Support::Fixed, 10, 1 },
            { Load::couple(10, 4) }, Quantity::Moment, false, -10, 4, 10 },
        ExtremeRow { "simple span shear is one value across a couple", { Support::Pin, Support::Pin, 10, 1 },
            { Load::couple(10, 4) }, Quantity::Shear, true, 1, 0, 10 },
        ExtremeRow { "simple span moment peaks at mid-span under a full load",
            { Support::Pin, Support::Pin, 8, 1 }, { Load::uniform(3, 0, 8) }, Quantity::Moment, true,
            3 * 64 / 8.0, 4, 4 },
        ExtremeRow { "simple span moment peaks under the point load", { Support::Pin, Support::Pin, 10, 1 },
            { Load::point(-10, 4) }, Quantity::Moment, false, -24, 4, 4 },
        // A point load at a from A with b = L - a < a: the largest deflection lies at
        // sqrt((L^2 - b^2) / 3), where the slope is zero.
        ExtremeRow { "simple span deflects most where the slope is zero",
            { Support::Pin, Support::Pin, 10, 1 }, { Load::point(10, 7) }, Quantity::Deflection, true,
            10 * 3 * (100 - 9) / (9 * 10.0) * std::sqrt(91 / 3.0), std::sqrt(91 / 3.0), std::sqrt(91 / 3.0) },
        ExtremeRow { "fixed-fixed moment is largest at the nearer wall",
            { Support::Fixed, Support::Fixed, 10, 1 }, { Load::point(10, 4) }, Quantity::Moment, false,
            -10 * 4 * 36 / 100.0, 0, 0 },
        // Fixed-fixed with a couple at a = 6 of L = 10: the deflection is stationary at
        // x = L (2L - 3b) / 3a on A's side of the couple.
        ExtremeRow { "fixed-fixed couple deflects most on the longer side",
            { Support::Fixed, Support::Fixed, 10, 1 }, { Load::couple(10, 6) }, Quantity::Deflection, true,
            10 * 4 * std::pow(20 - 12, 3) / (54 * 36.0), 10 * (20 - 12) / 18.0, 10 * (20 - 12) / 18.0 },
        // A propped cantilever under a full uniform load: zero shear at 3L/8, zero slope at
        // L (1 + sqrt 33) / 16 from the pin.
        ExtremeRow { "propped cantilever deflects most where the slope is zero",
            { Support::Pin, Support::Fixed, 16, 1 }, { Load::uniform(1, 0, 16) }, Quantity::Deflection, true,
            proppedDeflection(1 + std::sqrt(33.0)), 1 + std::sqrt(33.0), 1 + std::sqrt(33.0) },
        ExtremeRow { "unloaded beam is zero all along", { Support::Pin, Support::Pin, 10, 1 }, {},
            Quantity::Moment, true, 0, 0, 10 }),
    [](const auto& info) {
        std::string name;
        for (char ch : info.param.tag) {
            // Test names may not contain spaces or hyphens, so "fixed-fixed" becomes
            // "fixed_fixed"; two tags must not become equal this way. The cast is needed because
            // isalnum is undefined for a negative char.
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(LoadOnASupport, is_taken_by_the_support_and_the_beam_carries_nothing)
{
    const double W = 10, L = 6;
    const Solution pinned(Beam { Support::Pin, Support::Fixed, L, 1 }, Load::point(W, 0));
    EXPECT_NEAR(pinned.reactionA(), W, 1e-12 * W);
    EXPECT_NEAR(pinned.reactionB(), 0, 1e-12 * W);
    for (Quantity q : allQuantities) {
        // The expected values are zero, so the bound comes from the scale of the quantity and not
        // from the values themselves.
        EXPECT_LE(std::abs(pinned.extremes(q).largest().value), 1e-12 * pinned.scale(q)) << int(q);
    }
    // A couple on a fixed end: the wall takes it.
    const Solution fixed(Beam { Support::Fixed, Support::Fixed, L, 1 }, Load::couple(W, 0));
    // The end moment is what the wall supplies, here the whole couple of 10, while the moment
    // inside the beam stays zero. With a load standing on the wall, endMomentA() and moment(0) are
    // therefore different things.
    EXPECT_NEAR(fixed.endMomentA(), W, 1e-12 * W);
    EXPECT_NEAR(fixed.reactionA(), 0, 1e-12 * W / L);
    EXPECT_LE(std::abs(fixed.extremes(Quantity::Moment).largest().value), 1e-12 * W);
    // On a free end it bends the whole cantilever.
    const Solution tip(Beam { Support::Fixed, Support::Free, L, 1 }, Load::point(W, L));
    // A load exactly at the free end still counts at x = L: the shear there is 10, not zero, and
    // the tip moves 10 * 216 / 3 = 720.
    EXPECT_NEAR(tip.shear(L), W, 1e-12 * W);
    EXPECT_NEAR(tip.deflection(L), W * L * L * L / 3, 1e-12 * W * L * L * L);
}

TEST(Values, outside_the_beam_are_not_a_number_and_away_from_jumps_both_sides_agree)
{
    const Solution s(Beam { Support::Pin, Support::Pin, 10, 1 }, Load::point(10, 4));
    // The range is checked without slack: even 1e-9 before A is outside.
    EXPECT_TRUE(std::isnan(s.shear(-1e-9)));
    EXPECT_TRUE(std::isnan(s.moment(10.000001)));
    EXPECT_TRUE(std::isnan(s.deflection(std::numeric_limits<double>::quiet_NaN())));
    // Beyond an end there is no other piece to read, so both sides must give exactly the same
    // number.
    EXPECT_EQ(s.shear(0, Side::Left), s.shear(0, Side::Right));
    EXPECT_EQ(s.shear(10, Side::Left), s.shear(10, Side::Right));
    EXPECT_EQ(s.moment(7, Side::Left), s.moment(7, Side::Right));
    EXPECT_NEAR(s.shear(4, Side::Left), 6, 1e-12);
    EXPECT_NEAR(s.shear(4, Side::Right), -4, 1e-12);
    // The size is asserted first because the next lines index both pieces. The two pieces must
    // meet exactly at the load, with no gap.
    ASSERT_EQ(s.pieces().size(), 2u);
    EXPECT_EQ(s.pieces()[0].to, 4);
    EXPECT_EQ(s.pieces()[1].from, 4);
}

struct RefusalRow {
    std::string tag;
    Beam beam;
    Load load;
    std::string message;
};

class Refused : public testing::TestWithParam<RefusalRow> { };

TEST_P(Refused, beam_throws_with_its_reason)
{
    const RefusalRow& row = GetParam();
    try {
        const Solution s(row.beam, row.load);
        // Reached when the constructor accepts the beam. An exception of another type passes the
        // handler below, and the test framework reports it as a failure.
        ADD_FAILURE() << "no error";
    } catch (const BeamError& e) {
        // The whole text is compared, so a change in the wording of a message has to be made here
        // too.
        EXPECT_EQ(std::string(e.what()), row.message);
    }
}

// Being in the unnamed namespace, this constant hides the C library function nan for the rows
// below.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const Load midLoad = Load::point(10, 5);
const char* const mechanism = "the supports do not hold the beam";
const char* const badLength = "the length of the beam is not a positive finite number";
const char* const badEI = "EI is not a positive finite number";

// Some rows also fix the order of the checks. The load at 5 lies outside a beam of length -10, yet
// the length is reported; a couple at infinity is reported as not finite, not as outside the beam.
INSTANTIATE_TEST_SUITE_P(Table, Refused,
    testing::Values(RefusalRow { "free_free", { Support::Free, Support::Free, 10, 1 }, midLoad, mechanism },
        RefusalRow { "free_pin", { Support::Free, Support::Pin, 10, 1 }, midLoad, mechanism },
        RefusalRow { "pin_free", { Support::Pin, Support::Free, 10, 1 }, midLoad, mechanism },
        RefusalRow { "zero_length", { Support::Pin, Support::Pin, 0, 1 }, Load::point(10, 0), badLength },
        RefusalRow { "negative_length", { Support::Pin, Support::Pin, -10, 1 }, midLoad, badLength },
        RefusalRow { "infinite_length", { Support::Pin, Support::Pin, inf, 1 }, midLoad, badLength },
        RefusalRow { "length_not_a_number", { Support::Pin, Support::Pin, nan, 1 }, midLoad, badLength },
        RefusalRow { "zero_EI", { Support::Pin, Support::Pin, 10, 0 }, midLoad, badEI },
        RefusalRow { "EI_not_a_number", { Support::Pin, Support::Pin, 10, nan }, midLoad, badEI },
        RefusalRow { "load_before_A", { Support::Pin, Support::Pin, 10, 1 }, Load::point(10, -0.5),
            "a load lies outside the beam" },
        RefusalRow { "uniform_load_past_B", { Support::Pin, Support::Pin, 10, 1 }, Load::uniform(1, 2, 10.5),
            "a load lies outside the beam" },
        RefusalRow { "load_not_a_number", { Support::Pin, Support::Pin, 10, 1 }, Load::point(nan, 5),
            "a load is not a finite number" },
        RefusalRow { "place_infinite", { Support::Pin, Support::Pin, 10, 1 }, Load::couple(1, inf),
            "a load is not a finite number" }),
    [](const auto& info) { return info.param.tag; });

} // namespace
