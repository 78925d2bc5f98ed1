// The beams solve() refuses, each with its sentence and the item it names.

#include "beam/beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using beam::BeamModel;
using beam::BeamSupport;
using beam::Item;
using beam::Load;

// NaN compares false with everything, so a plain range test can let it through. The rows using it
// pin down that finiteness is checked as well.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// One refused beam with what solve() must say of it. The index counts in the list as the row gives
// it, not in order of position, and is 0 where the item is the beam itself.
struct RefusalRow {
    std::string tag;
    BeamModel model;
    std::string sentence;
    Item item;
    std::size_t index;
};

// A beam of length 10 and EI 1 with these supports, hinges and loads.
BeamModel beamWith(
    std::vector<BeamSupport> supports, std::vector<double> hinges = {}, std::vector<Load> loads = {})
{
    // The segments stay empty, so a row that wants them adds them afterwards.
    BeamModel m;
    m.length = 10;
    m.EI = 1;
    m.supports = std::move(supports);
    m.hinges = std::move(hinges);
    m.loads = std::move(loads);
    return m;
}

// Two pins that hold the beam without help, so in the rows built on it the one thing added or
// changed is what gets refused.
const std::vector<BeamSupport> simple = { BeamSupport::pinned(0), BeamSupport::pinned(10) };

// A short stiff end, between a hinge and the beam's start, on two springs a hundred million times
// softer than itself: the solve's rounding would reach the sixth figure of the deflections.
BeamModel onSpringsFarSofterThanItself()
{
    BeamModel m;
    m.length = 1;
    m.EI = 4000;
    // The segments meet at 0.5, so the two hinges and the short end they cut off lie in the first
    // one, with EI 2000.
    m.segments = { { 0, 0.5, 2000 }, { 0.5, 1, 100 } };
    // By count the beam is held: three parts joined by two hinges have four free motions, and
    // there are four springs. The refusal is therefore about lost digits, not about a true
    // mechanism. The positions here and of the hinges are exact in binary, so they add no rounding
    // of their own.
    m.supports = { BeamSupport::spring(0.03125, 0.2), BeamSupport::spring(0.015625, 0.001),
        BeamSupport::spring(1, 400), BeamSupport::spring(0.21875, 2000) };
    // Given from right to left. The end part runs from 0 to 0.140625 and rests on the springs of
    // 0.2 and 0.001 alone.
    m.hinges = { 0.25, 0.140625 };
    m.loads = { Load::point(0.001, 0), Load::point(0.001, 0) };
    return m;
}

BeamModel withLength(double L)
{
    BeamModel m = beamWith(simple);
    // The pins stay at 0 and 10, so with L = 0 the second one lies outside the beam too. The row
    // expects the sentence on the length, which requires the length to be checked before the
    // supports.
    m.length = L;
    return m;
}

BeamModel withEI(double EI)
{
    BeamModel m = beamWith(simple);
    // Set after beamWith(), which gives each beam an EI of 1.
    m.EI = EI;
    return m;
}

BeamModel withSegments(std::vector<beam::EISegment> segments)
{
    BeamModel m = beamWith(simple);
    m.segments = std::move(segments);
    return m;
}

// Sentences are compared in full, so a change of wording in the solver has to be made here as
// well. Where two items clash, the index picks one: the later in the list for two supports or
// hinges at one place, the one starting further right for segments that overlap or leave a gap.
// For hinges given as 6 and 4 the sentence names 4 and 6 in ascending order, yet the index is 1,
// where 4 stands in the list.
std::vector<RefusalRow> rows()
{
    // The shared tail of the sentences on items outside the beam. It fits only beams of length 10,
    // as beamWith() makes them.
    const std::string inside = ", which runs from x = 0 to 10";
    return {
        // Mechanisms.
        { "no_supports", beamWith({}), "the beam has no supports: add a support", Item::Beam, 0 },
        { "part_on_springs_far_softer_than_itself", onSpringsFarSofterThanItself(),
            "the beam is too near a mechanism to solve in double precision: stiffen its springs", Item::Beam,
            0 },
        { "one_pin_alone", beamWith({ BeamSupport::pinned(5) }),
            "the beam can turn about the support at x = 5: add a support", Item::Beam, 0 },
        { "one_spring_alone", beamWith({ BeamSupport::spring(0, 10) }),
            "the beam can turn about the support at x = 0: add a support", Item::Beam, 0 },
        { "free_end_beyond_a_hinge", beamWith({ BeamSupport::fixed(0) }, { 4.5 }),
            "the part from x = 4.5 to 10 can turn about the hinge at x = 4.5: add a support or remove the "
            "hinge",
            Item::Hinge, 0 },
        { "hinge_in_a_simple_span", beamWith(simple, { 3 }),
            "the beam can move about the hinge at x = 3: add a support or remove the hinge", Item::Hinge, 0 },
        { "two_hinges_between_a_wall_and_a_pin",
            beamWith({ BeamSupport::fixed(0), BeamSupport::pinned(10) }, { 6, 4 }),
            "the part from x = 4 to 10 can move about the hinges at x = 4 and 6: add a support or remove a "
            "hinge",
            Item::Hinge, 1 },
        { "hinge_on_a_pin_with_nothing_beyond",
            beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(4) }, { 4 }),
            "the part from x = 4 to 10 can turn about the hinge at x = 4: add a support or remove the hinge",
            Item::Hinge, 0 },
        { "cantilever_beyond_a_hinge_on_the_left",
            beamWith({ BeamSupport::pinned(5), BeamSupport::fixed(10) }, { 2 }),
            "the part from x = 0 to 2 can turn about the hinge at x = 2: add a support or remove the hinge",
            Item::Hinge, 0 },
        // The beam and its stiffness.
        { "zero_length", withLength(0), "the length of the beam is not a positive finite number", Item::Beam,
            0 },
        { "length_not_a_number", withLength(nan), "the length of the beam is not a positive finite number",
            Item::Beam, 0 },
        { "negative_EI", withEI(-1), "EI is not a positive finite number", Item::Beam, 0 },
        { "infinite_EI", withEI(inf), "EI is not a positive finite number", Item::Beam, 0 },
        { "segment_EI_zero", withSegments({ { 0, 4, 1 }, { 4, 10, 0 } }),
            "EI of the segment from x = 4 to 10 is not a positive finite number", Item::Segment, 1 },
        { "segments_with_a_gap", withSegments({ { 0, 4, 1 }, { 5, 10, 2 } }),
            "the EI segments leave a gap from x = 4 to 5", Item::Segment, 1 },
        { "segments_short_of_the_end", withSegments({ { 0, 4, 1 }, { 4, 9.5, 2 } }),
            "the EI segments leave a gap from x = 9.5 to 10", Item::Segment, 1 },
        { "segments_overlapping", withSegments({ { 3, 10, 2 }, { 0, 4, 1 } }),
            "the EI segments overlap from x = 3 to 4", Item::Segment, 0 },
        { "segment_backwards", withSegments({ { 0, 4, 1 }, { 10, 4, 2 } }),
            "the EI segment from x = 10 to 4 ends where it starts or before: give its start before its end",
            Item::Segment, 1 },
        { "segment_past_the_end", withSegments({ { 0, 4, 1 }, { 4, 12, 2 } }),
            "the EI segment from x = 4 to 12 reaches outside the beam" + inside, Item::Segment, 1 },
        // Supports.
        { "support_outside", beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(12) }),
            "the support at x = 12 lies outside the beam" + inside, Item::Support, 1 },
        { "support_not_a_number", beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(nan) }),
            "a support has a position that is not a finite number", Item::Support, 1 },
        { "two_supports_at_one_place",
            beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(5), BeamSupport::spring(5, 3) }),
            "two supports stand at x = 5: keep one", Item::Support, 2 },
        { "spring_of_zero_stiffness", beamWith({ BeamSupport::pinned(0), BeamSupport::spring(10, 0) }),
            "the spring at x = 10 has a stiffness k that is not a positive finite number", Item::Support, 1 },
        { "spring_of_infinite_stiffness", beamWith({ BeamSupport::pinned(0), BeamSupport::spring(10, inf) }),
            "the spring at x = 10 has a stiffness k that is not a positive finite number", Item::Support, 1 },
        { "rotational_spring_negative",
            beamWith({ BeamSupport::pinned(0).withRotationalSpring(-2), BeamSupport::pinned(10) }),
            "the rotational spring at x = 0 has a stiffness kr that is not a positive finite number",
            Item::Support, 0 },
        { "rotational_spring_on_a_fixed_support",
            beamWith({ BeamSupport::fixed(0).withRotationalSpring(2), BeamSupport::pinned(10) }),
            "the fixed support at x = 0 has a rotational spring: a fixed support does not turn, so give it "
            "no kr",
            Item::Support, 0 },
        { "settlement_not_a_number", beamWith({ BeamSupport::pinned(0), BeamSupport::fixed(10, nan) }),
            "the settlement of the fixed support at x = 10 is not a finite number", Item::Support, 1 },
        { "settlement_on_a_spring",
            [] {
                BeamModel m = beamWith({ BeamSupport::pinned(0), BeamSupport::spring(10, 3) });
                // Set by hand on the second support, the spring, since the call above gives it
                // just a position and a stiffness. The lambda is called on the spot, so the row
                // holds the finished model.
                m.supports[1].settlement = 0.1;
                return m;
            }(),
            "the spring at x = 10 has a settlement: a settlement belongs on a pinned or fixed support",
            Item::Support, 1 },
        // Hinges.
        { "hinge_at_an_end", beamWith(simple, { 10 }),
            "the hinge at x = 10 is not inside the beam: a hinge must lie strictly between x = 0 and 10",
            Item::Hinge, 0 },
        { "hinge_not_a_number", beamWith(simple, { nan }),
            "a hinge has a position that is not a finite number", Item::Hinge, 0 },
        { "two_hinges_at_one_place", beamWith({ BeamSupport::fixed(0), BeamSupport::fixed(10) }, { 5, 5 }),
            "two hinges stand at x = 5: keep one", Item::Hinge, 1 },
        { "hinge_on_a_fixed_support",
            beamWith({ BeamSupport::pinned(0), BeamSupport::fixed(5), BeamSupport::pinned(10) }, { 5 }),
            "the hinge at x = 5 stands on the fixed support there: remove the hinge or make the support "
            "pinned",
            Item::Hinge, 0 },
        { "hinge_on_a_rotational_spring",
            beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(5).withRotationalSpring(3),
                         BeamSupport::pinned(10) },
                { 5 }),
            "the hinge at x = 5 stands on the support with a rotational spring there: remove the hinge or "
            "the "
            "rotational spring",
            Item::Hinge, 0 },
        // Loads.
        { "point_load_outside", beamWith(simple, {}, { Load::point(1, 2), Load::point(1, 10.5) }),
            "the point load at x = 10.5 lies outside the beam" + inside, Item::Load, 1 },
        { "couple_before_A", beamWith(simple, {}, { Load::couple(1, -1) }),
            "the couple at x = -1 lies outside the beam" + inside, Item::Load, 0 },
        { "uniform_load_past_B", beamWith(simple, {}, { Load::uniform(1, 8, 12) }),
            "the uniform load from x = 8 to 12 reaches outside the beam" + inside, Item::Load, 0 },
        { "uniform_load_backwards", beamWith(simple, {}, { Load::uniform(1, 6, 4) }),
            "the uniform load from x = 6 to 4 ends where it starts or before: give its start before its end",
            Item::Load, 0 },
        { "linear_load_of_no_length", beamWith(simple, {}, { Load::linear(1, 4, 2, 4) }),
            "the linearly varying load from x = 4 to 4 ends where it starts or before: give its start before "
            "its end",
            Item::Load, 0 },
        { "point_load_not_a_number", beamWith(simple, {}, { Load::point(nan, 4) }),
            "the point load at x = 4 has a value that is not a finite number", Item::Load, 0 },
        { "linear_load_end_infinite", beamWith(simple, {}, { Load::linear(1, 2, inf, 4) }),
            "the linearly varying load from x = 2 to 4 has an intensity that is not a finite number",
            Item::Load, 0 },
        { "load_place_not_a_number", beamWith(simple, {}, { Load::uniform(1, nan, 4) }),
            "a uniform load has a position that is not a finite number", Item::Load, 0 },
        { "couple_on_a_hinge",
            beamWith({ BeamSupport::fixed(0), BeamSupport::pinned(10) }, { 4.5 }, { Load::couple(3, 4.5) }),
            "the couple at x = 4.5 stands exactly on the hinge there: move it to one side of the hinge",
            Item::Load, 0 },
    };
}

// Holds no state of its own. It only hands one row at a time to the test below.
class SolveRefuses : public testing::TestWithParam<RefusalRow> { };

TEST_P(SolveRefuses, the_beam_with_a_sentence_that_says_where)
{
    const RefusalRow& row = GetParam();
    const beam::Solved solved = beam::solve(row.model);
    // Has to stop the test: if the beam were solved there would be no refusal to compare, and the
    // lines below would only add noise.
    ASSERT_FALSE(solved);
    EXPECT_EQ(solved.refusal.sentence, row.sentence);
    // Item and index are checked apart from the sentence, because a caller can use them to find
    // the item without reading the text.
    EXPECT_EQ(solved.refusal.item, row.item);
    EXPECT_EQ(solved.refusal.index, row.index);
    // The throwing constructor says the same.
    try {
        const beam::Solution s(row.model);
        // Reached only when the constructor returns without throwing. An exception of another type
        // is not caught here, and the test framework reports it as a failure.
        ADD_FAILURE() << "no error";
    } catch (const beam::BeamError& e) {
        EXPECT_EQ(std::string(e.what()), row.sentence);
    }
}

// Each row becomes a test named after its tag, so a new row needs no other code. Tags have to be
// unique and made of letters, digits and underscores, or the framework rejects the name.
INSTANTIATE_TEST_SUITE_P(
    Table, SolveRefuses, testing::ValuesIn(rows()), [](const auto& info) { return info.param.tag; });

// Beams near a refusal that are sound: a hinge on a pin, a hinge held by a spring, a pin with a
// rotational spring alone, a couple beside a hinge, and a load on a free end.
TEST(NotRefused, beams_that_are_held)
{
    // Each beam differs little from a refused one. The pin at 10 holds the part beyond the hinge
    // at 4, which turns freely in the row without it. The spring of 0.01 looks weak but is ten
    // times EI / L^3 = 0.001. The couple at 4.50001 is just off the hinge, where the same couple
    // exactly on it is refused. In the last beam two walls give four conditions for the four
    // motions that three parts on two hinges have left.
    const std::vector<BeamModel> held = {
        beamWith({ BeamSupport::pinned(0), BeamSupport::pinned(4), BeamSupport::pinned(10) }, { 4 }),
        beamWith({ BeamSupport::fixed(0), BeamSupport::spring(10, 0.01) }, { 4.5 }),
        beamWith({ BeamSupport::pinned(5).withRotationalSpring(2) }),
        beamWith({ BeamSupport::fixed(0), BeamSupport::pinned(10) }, { 4.5 }, { Load::couple(3, 4.50001) }),
        beamWith({ BeamSupport::fixed(0) }, {}, { Load::point(2, 10), Load::couple(1, 10) }),
        // Three parts on their hinges, the middle one held by the two beside it.
        beamWith({ BeamSupport::fixed(0), BeamSupport::fixed(10) }, { 3, 7 }),
    };
    for (const BeamModel& m : held) {
        const beam::Solved solved = beam::solve(m);
        // Goes on to the next beam after a failure, and the printed sentence tells which one was
        // refused. Only acceptance is tested here, not the values of the solution.
        EXPECT_TRUE(solved) << solved.refusal.sentence;
    }
}

} // namespace
