// Beams with known closed forms, each solved as given and once more with its EI given as two
// equal segments (which sends a two-end beam through the stiffness solve as well): every value
// to 1e-12 of the beam's scale of that quantity.

#include "beam/beam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using beam::BeamModel;
using beam::BeamSupport;
using beam::Load;
using beam::Quantity;
using beam::Side;
using beam::Solution;

// One value to check. The scale names the quantity whose magnitude over the beam sets the
// tolerance, so an expected value of zero, such as the tip shear of a cantilever, can still be
// compared.
struct Expect {
    // The ending is read by the test as well as printed: a name that ends in " at" marks a place
    // along the beam and is measured against the length. A new row that expects a place needs that
    // ending, or it is held to the scale of its quantity instead.
    std::string what;
    Quantity scale;
    // Reads the value from whichever solution it is handed, so the same expectation serves both
    // solves of a row.
    std::function<double(const Solution&)> get;
    double value;
};

struct ClosedForm {
    // Becomes the test's name, so it has to be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    std::string tag;
    BeamModel model;
    std::vector<Expect> expects;
};

// Leaves the segments empty, which is how the test later tells the beam as given from its split
// copy.
BeamModel model(double L, double EI, std::vector<BeamSupport> supports, std::vector<Load> loads)
{
    BeamModel m;
    m.length = L;
    m.EI = EI;
    m.supports = std::move(supports);
    m.loads = std::move(loads);
    return m;
}

// The same beam with its EI as two segments that meet at an odd place.
BeamModel split(BeamModel m)
{
    // Both segments use this one value, so they meet without a gap or an overlap; for a length of
    // 12 it is 4.4532, which is no support of that beam.
    const double at = 0.3711 * m.length;
    // The right-hand segment is listed first, so the solve is also given segments out of order.
    // Both carry the beam's own EI, so the expected values stay the same.
    m.segments = { { at, m.length, m.EI }, { 0, at, m.EI } };
    return m;
}

// Counts supports from zero. The rows list their supports from left to right, so the index is the
// same whether read by listing or by place; at() throws on an index past the last support.
auto force(std::size_t support)
{
    return [support](const Solution& s) { return s.supports().at(support).force; };
}
auto coupleAt(std::size_t support)
{
    return [support](const Solution& s) { return s.supports().at(support).couple; };
}
// The side matters only where the quantity jumps, as shear does at a support; moments and
// deflections asked for at a support need no choice.
auto valueAt(Quantity q, double x, Side side = Side::Right)
{
    return [q, x, side](const Solution& s) { return s.value(q, x, side); };
}
auto spanMax(Quantity q, std::size_t span)
{
    return [q, span](const Solution& s) { return s.extremes(q, span).max.value; };
}
// Asked only of span 0 in the rows, where a place measured from the beam's start and one measured
// from the span's start are the same.
auto spanMaxAt(Quantity q, std::size_t span)
{
    return [q, span](const Solution& s) { return s.extremes(q, span).max.x; };
}
auto largest(Quantity q)
{
    return [q](const Solution& s) { return s.extremes(q).largest().value; };
}
auto largestAt(Quantity q)
{
    return [q](const Solution& s) { return s.extremes(q).largest().x; };
}

// A propped cantilever (pin at x = 0, fixed at l) under w: its deflection.
double proppedDeflection(double w, double l, double EI, double x)
{
    // The bracket is zero at x = l (1 - 3 + 2) and so is the slope there (1 - 9 + 8). By symmetry
    // each half of two equal spans under w behaves this way, since the beam stays level over the
    // middle support.
    return w * x * (l * l * l - 3 * l * x * x + 2 * x * x * x) / (48 * EI);
}

std::vector<ClosedForm> closedForms()
{
    std::vector<ClosedForm> rows;
    {
        const double l = 6, w = 10, EI = 2e4;
        // The slope of the propped deflection is zero where (x - l)(8x² - lx - l²) = 0. The root
        // inside the span is l(1 + √33)/16, about 2.53 for l = 6.
        const double xv = (1 + std::sqrt(33.0)) * l / 16;
        // The reactions are 22.5, 75 and 22.5, which add up to the load of 120. Shear falls to
        // zero at 22.5 / 10 = 2.25 = 3l/8, where the moment is 25.3125.
        rows.push_back({ "two_equal_spans_under_a_uniform_load",
            model(2 * l, EI, { BeamSupport::pinned(0), BeamSupport::pinned(l), BeamSupport::pinned(2 * l) },
                { Load::uniform(w, 0, 2 * l) }),
            {
                { "R end", Quantity::Shear, force(0), 3 * w * l / 8 },
                { "R mid", Quantity::Shear, force(1), 5 * w * l / 4 },
                { "R other end", Quantity::Shear, force(2), 3 * w * l / 8 },
                { "M mid", Quantity::Moment, valueAt(Quantity::Moment, l), -w * l * l / 8 },
                { "span max", Quantity::Moment, spanMax(Quantity::Moment, 0), 9 * w * l * l / 128 },
                { "span max at", Quantity::Moment, spanMaxAt(Quantity::Moment, 0), 3 * l / 8 },
                { "largest v", Quantity::Deflection, spanMax(Quantity::Deflection, 0),
                    proppedDeflection(w, l, EI, xv) },
                { "largest v at", Quantity::Deflection, spanMaxAt(Quantity::Deflection, 0), xv },
            } });
    }
    {
        const double l = 5, w = 4, EI = 1e3;
        // With wl = 20 the reactions are 8, 22, 22 and 8, 60 in all. The middle span's maximum is
        // its simple-span moment less the support moment: 12.5 - 10 = 2.5.
        rows.push_back({ "three_equal_spans_under_a_uniform_load",
            model(3 * l, EI,
                { BeamSupport::pinned(0), BeamSupport::pinned(l), BeamSupport::pinned(2 * l),
                    BeamSupport::pinned(3 * l) },
                { Load::uniform(w, 0, 3 * l) }),
            {
                { "R1", Quantity::Shear, force(0), 0.4 * w * l },
                { "R2", Quantity::Shear, force(1), 1.1 * w * l },
                { "R3", Quantity::Shear, force(2), 1.1 * w * l },
                { "R4", Quantity::Shear, force(3), 0.4 * w * l },
                { "M support", Quantity::Moment, valueAt(Quantity::Moment, l), -0.1 * w * l * l },
                { "M other support", Quantity::Moment, valueAt(Quantity::Moment, 2 * l), -0.1 * w * l * l },
                { "end span max", Quantity::Moment, spanMax(Quantity::Moment, 0), 0.08 * w * l * l },
                { "end span max at", Quantity::Moment, spanMaxAt(Quantity::Moment, 0), 0.4 * l },
                { "middle span max", Quantity::Moment, spanMax(Quantity::Moment, 1), 0.025 * w * l * l },
                { "last span max", Quantity::Moment, spanMax(Quantity::Moment, 2), 0.08 * w * l * l },
            } });
    }
    {
        const double l = 8, a = 2.5, P = 12, EI = 3e3;
        // The tip load gives -30 at the pin, and half of it with the opposite sign, 15, reaches
        // the fixed end. That end is therefore pulled down: its reaction is -5.625, and the pin
        // carries 17.625. The support's couple has the opposite sign to the bending moment beside
        // it, hence -15 for the one and 15 for the other.
        rows.push_back({ "fixed_and_pinned_with_a_tip_load_on_the_overhang",
            model(l + a, EI, { BeamSupport::fixed(0), BeamSupport::pinned(l) }, { Load::point(P, l + a) }),
            {
                { "M pin", Quantity::Moment, valueAt(Quantity::Moment, l), -P * a },
                { "M A", Quantity::Moment, valueAt(Quantity::Moment, 0), P * a / 2 },
                { "M A as the end moment", Quantity::Moment, [](const Solution& s) { return s.endMomentA(); },
                    P * a / 2 },
                { "couple of A", Quantity::Moment, coupleAt(0), -P * a / 2 },
                { "R A", Quantity::Shear, force(0), -3 * P * a / (2 * l) },
                { "R pin", Quantity::Shear, force(1), P + 3 * P * a / (2 * l) },
                { "tip v", Quantity::Deflection, valueAt(Quantity::Deflection, l + a),
                    P * a * a * (3 * l + 4 * a) / (12 * EI) },
            } });
    }
    {
        const double l = 9, w0 = 6, EI = 5e3;
        // Zero slope means 15x⁴ - 30l²x² + 7l⁴ = 0. The smaller root for x² lies in the span, at
        // about 4.67 for l = 9; the larger falls beyond it.
        const double xv = l * std::sqrt(1 - std::sqrt(8.0 / 15));
        const double vmax =
            w0 * xv * (7 * std::pow(l, 4) - 10 * l * l * xv * xv + 3 * std::pow(xv, 4)) / (360 * EI * l);
        // Linear loads are given as intensity, place, intensity, place, so this one rises from 0
        // at x = 0 to w0 at l. The reactions 9 and 18 add up to the load of 27.
        rows.push_back({ "simple_span_under_a_triangle",
            model(l, EI, { BeamSupport::pinned(0), BeamSupport::pinned(l) }, { Load::linear(0, 0, w0, l) }),
            {
                { "R at the low end", Quantity::Shear, force(0), w0 * l / 6 },
                { "R at the high end", Quantity::Shear, force(1), w0 * l / 3 },
                { "M max", Quantity::Moment, largest(Quantity::Moment), w0 * l * l / (9 * std::sqrt(3.0)) },
                { "M max at", Quantity::Moment, largestAt(Quantity::Moment), l / std::sqrt(3.0) },
                { "largest v", Quantity::Deflection, largest(Quantity::Deflection), vmax },
                { "largest v at", Quantity::Deflection, largestAt(Quantity::Deflection), xv },
            } });
    }
    {
        const double l = 4, w0 = 3, EI = 700;
        // The load totals 6 and acts at l/3 from the root, so the root moment is -8; negative is
        // hogging.
        rows.push_back({ "cantilever_with_the_load_largest_at_the_root",
            model(l, EI, { BeamSupport::fixed(0) }, { Load::linear(w0, 0, 0, l) }),
            {
                { "M root", Quantity::Moment, valueAt(Quantity::Moment, 0), -w0 * l * l / 6 },
                { "tip v", Quantity::Deflection, valueAt(Quantity::Deflection, l),
                    w0 * std::pow(l, 4) / (30 * EI) },
                { "tip shear", Quantity::Shear, valueAt(Quantity::Shear, l), 0 },
            } });
        // The same total of 6 now acts at 2l/3 from the root, which doubles the root moment to
        // -16.
        rows.push_back({ "cantilever_with_the_load_largest_at_the_tip",
            model(l, EI, { BeamSupport::fixed(0) }, { Load::linear(0, 0, w0, l) }),
            {
                { "M root", Quantity::Moment, valueAt(Quantity::Moment, 0), -w0 * l * l / 3 },
                { "tip v", Quantity::Deflection, valueAt(Quantity::Deflection, l),
                    11 * w0 * std::pow(l, 4) / (120 * EI) },
            } });
        // The mirror image of the first cantilever, so the moment and tip deflection are the same,
        // with root and tip at exchanged places.
        rows.push_back({ "cantilever_fixed_at_B_with_the_load_largest_at_the_root",
            model(l, EI, { BeamSupport::fixed(l) }, { Load::linear(0, 0, w0, l) }),
            {
                { "M root", Quantity::Moment, valueAt(Quantity::Moment, l), -w0 * l * l / 6 },
                { "tip v", Quantity::Deflection, valueAt(Quantity::Deflection, 0),
                    w0 * std::pow(l, 4) / (30 * EI) },
            } });
    }
    {
        const double l = 10, P = 20, EI = 4e3;
        // Springs softer than, as stiff as and much stiffer than the beam at mid-span, whose own
        // stiffness there is 48EI/l³ = 192. They take about 4.6, 10 and 19.6 of the load of 20.
        for (double k : { 0.3 * 48 * EI / (l * l * l), 48 * EI / (l * l * l), 50 * 48 * EI / (l * l * l) }) {
            // The ratio is cut to a whole number because a test name can't hold a decimal point:
            // 14.4 gives 14, and the others give 48 and 2400, so the names stay distinct.
            rows.push_back(
                { "simple_span_on_a_spring_at_mid_span_ratio_" + std::to_string(int(k * l * l * l / EI)),
                    model(l, EI,
                        { BeamSupport::pinned(0), BeamSupport::spring(l / 2, k), BeamSupport::pinned(l) },
                        { Load::point(P, l / 2) }),
                    {
                        { "R spring", Quantity::Shear, force(1), P / (1 + 48 * EI / (k * l * l * l)) },
                        { "spring compression", Quantity::Deflection,
                            [](const Solution& s) { return s.supports()[1].deflection; },
                            P / (1 + 48 * EI / (k * l * l * l)) / k },
                    } });
        }
    }
    {
        const double l = 7, EI = 9e3, delta = 0.004;
        // No load acts, so the reactions come from the settlement alone and add up to zero. The
        // middle support is pulled down (negative reaction) and the moment over it is sagging.
        // Settlement is positive in the sense of the deflections, so v there equals delta.
        rows.push_back({ "two_equal_spans_with_the_middle_support_settled",
            model(2 * l, EI,
                { BeamSupport::pinned(0), BeamSupport::pinned(l, delta), BeamSupport::pinned(2 * l) }, {}),
            {
                { "R mid", Quantity::Shear, force(1), -6 * EI * delta / (l * l * l) },
                { "R end", Quantity::Shear, force(0), 3 * EI * delta / (l * l * l) },
                { "R other end", Quantity::Shear, force(2), 3 * EI * delta / (l * l * l) },
                { "M mid", Quantity::Moment, valueAt(Quantity::Moment, l), 3 * EI * delta / (l * l) },
                { "v mid", Quantity::Deflection, valueAt(Quantity::Deflection, l), delta },
            } });
    }
    return rows;
}

class ClosedForms : public testing::TestWithParam<ClosedForm> { };

TEST_P(ClosedForms, hold_to_1e_12_of_the_scale_on_both_solves)
{
    const ClosedForm& row = GetParam();
    for (const BeamModel& m : { row.model, split(row.model) }) {
        SCOPED_TRACE(m.segments.empty() ? "as given" : "in two EI segments");
        const beam::Solved solved = beam::solve(m);
        // A refused model ends the test here with the solver's sentence, before the solution is
        // dereferenced.
        ASSERT_TRUE(solved) << solved.refusal.sentence;
        const Solution& s = *solved.solution;
        for (const Expect& e : row.expects) {
            // Places against the length.
            const double size = e.what.ends_with(" at") ? m.length : s.scale(e.scale);
            // A miss doesn't stop the loop, so one run shows every value of the row that is off,
            // each under its name.
            EXPECT_NEAR(e.get(s), e.value, 1e-12 * size) << e.what;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClosedForms, testing::ValuesIn(closedForms()), [](const auto& info) { return info.param.tag; });

} // namespace
