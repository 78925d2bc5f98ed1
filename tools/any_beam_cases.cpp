/*
 * Builds a fixed set of named beam models, from two supports and two loads up to eleven supports
 * and fifty loads. Each model is a plain value filled field by field, with positions measured from
 * the left end at 0. anyBeamCases() assembles the smaller models in place, appends the two larger
 * ones from their own functions and returns the list by value, so a caller may change its copy
 * freely.
 */
#include "tools/any_beam_cases.h"

namespace pictures {

using beam::BeamModel;
using beam::BeamSupport;
using beam::Load;

BeamModel threeSpansTwelveLoads()
{
    BeamModel m;
    m.length = 20;
    m.EI = 4e4;
    m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(6), BeamSupport::pinned(14),
        BeamSupport::pinned(20) };
    // The distributed loads cover the beam end to end without overlapping: 4 over 0 to 6, a rise
    // from 0 to 8 over 6 to 10, 3 over 10 to 14, then a fall from 6 to 2. Point loads and couples
    // stand clear of the supports.
    m.loads = {
        Load::point(20, 2),
        Load::uniform(4, 0, 6),
        Load::couple(10, 4.5),
        Load::point(-6, 5),
        Load::linear(0, 6, 8, 10),
        Load::point(35, 9),
        Load::uniform(3, 10, 14),
        Load::point(12, 12),
        Load::couple(-15, 15.5),
        Load::linear(6, 14, 2, 20),
        Load::point(18, 17),
        Load::point(8, 19),
    };
    return m;
}

BeamModel tenSpansFiftyLoads()
{
    const double spans[] = { 5, 6.5, 4, 7, 5.5, 6, 4.5, 8, 5, 6 };
    BeamModel m;
    m.EI = 6e4;
    double a = 0;
    m.supports.push_back(BeamSupport::fixed(0));
    // Each pass loads the span from a to b and adds the support at its right end; the fixed
    // support at 0 is already there, so ten spans give eleven supports.
    for (int i = 0; i < 10; ++i) {
        const double h = spans[i];
        const double b = a + h;
        // Five loads to each span, their sizes and senses varying from span to span.
        const double sign = i == 6 ? -1 : 1;
        // Only this load takes the sign: in span 6, from 34 to 38.5, it is -(10 + 3 * 2) = -16 at
        // 35.35.
        m.loads.push_back(Load::point(sign * (10 + 3 * (i % 4)), a + 0.3 * h));
        m.loads.push_back(Load::uniform(2 + i % 3, a + 0.1 * h, a + 0.6 * h));
        m.loads.push_back(Load::point(6 + 2 * (i % 3), a + 0.75 * h));
        m.loads.push_back(Load::couple(i % 2 == 0 ? 8 : -12, a + 0.5 * h));
        m.loads.push_back(Load::linear(0, a + 0.6 * h, 4 + i % 2, a + 0.95 * h));
        if (i == 4) {
            m.supports.push_back(BeamSupport::spring(b, 2e4));
        } else if (i == 2) {
            m.supports.push_back(BeamSupport::pinned(b).withRotationalSpring(5e4));
        } else {
            m.supports.push_back(BeamSupport::pinned(b));
        }
        a = b;
    }
    // The spans add up to 57.5, so the length is 59.5.
    m.length = a + 2; // an overhang past the last support
    return m;
}

std::vector<AnyBeamCase> anyBeamCases()
{
    std::vector<AnyBeamCase> cases;
    {
        BeamModel m;
        m.length = 14;
        m.EI = 2e4;
        m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(5), BeamSupport::pinned(11) };
        m.loads = { Load::uniform(3, 0, 14), Load::point(10, 13) };
        cases.push_back({ "two_spans_with_an_overhang", m });
    }
    {
        BeamModel m;
        m.length = 10;
        m.EI = 1e4;
        m.supports = { BeamSupport::pinned(0).withRotationalSpring(2e4), BeamSupport::spring(6, 500),
            BeamSupport::pinned(10) };
        m.loads = { Load::point(20, 3), Load::uniform(2, 6, 10) };
        cases.push_back({ "spring_and_rotational_spring", m });
    }
    {
        BeamModel m;
        m.length = 10;
        m.EI = 2e4;
        m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(5, 0.01), BeamSupport::fixed(10) };
        m.loads = { Load::uniform(4, 0, 10) };
        cases.push_back({ "settlement_of_the_middle_support", m });
    }
    {
        BeamModel m;
        m.length = 16;
        m.EI = 1;
        // The two segments must meet and together span the length; they change stiffness at 10,
        // where the hinge also stands.
        m.segments = { { 0, 10, 3e4 }, { 10, 16, 1.5e4 } };
        m.supports = { BeamSupport::fixed(0), BeamSupport::pinned(8), BeamSupport::pinned(14) };
        m.hinges = { 10 };
        m.loads = { Load::uniform(2, 0, 16), Load::point(6, 16) };
        cases.push_back({ "hinge_and_two_stiffnesses", m });
    }
    {
        BeamModel m;
        m.length = 9;
        m.EI = 1e4;
        m.supports = { BeamSupport::fixed(0), BeamSupport::pinned(9) };
        // The second load runs from 3 at 1 to -2 at 5, passing through zero at 3.4.
        m.loads = { Load::linear(0, 0, 6, 9), Load::linear(3, 1, -2, 5) };
        cases.push_back({ "linear_loads_one_changing_its_sense", m });
    }
    {
        BeamModel m;
        m.length = 10;
        m.EI = 1e4;
        m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(8) };
        m.loads = { Load::couple(12, 3), Load::point(5, 6), Load::couple(-8, 10) };
        cases.push_back({ "couples_on_a_span_and_its_overhang", m });
    }
    {
        // More distributed loads over one stretch than the room over the beam holds at their
        // full height.
        BeamModel m;
        m.length = 12;
        m.EI = 1e4;
        m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(7), BeamSupport::pinned(12) };
        for (int i = 0; i < 8; ++i) {
            // Each load is heavier and half a unit shorter at both ends than the one before, from
            // 1 over 0 to 12 down to 8 over 3.5 to 8.5, so the eight nest.
            m.loads.push_back(Load::uniform(1 + i, 0.5 * i, 12 - 0.5 * i));
        }
        m.loads.push_back(Load::linear(2, 1, 9, 6));
        cases.push_back({ "nine_distributed_loads_over_one_another", m });
    }
    cases.push_back({ "three_spans_twelve_loads", threeSpansTwelveLoads() });
    cases.push_back({ "ten_spans_fifty_loads", tenSpansFiftyLoads() });
    return cases;
}

} // namespace pictures
