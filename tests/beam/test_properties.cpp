// Random beams of every kind against the conditions that fix the solution: equilibrium of the
// whole beam and of each part between hinges, the differential relations on every piece,
// continuity, the conditions at every support, hinge and free end, each within 1e-9 of the
// beam's scale. Then superposition, the mirror image, the same beam in N-mm and kN-m, and the
// limits of a spring.

#include "beam/beam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using beam::BeamModel;
using beam::BeamSupport;
using beam::Load;
using beam::LoadKind;
using beam::Quantity;
using beam::Side;
using beam::Solution;
using beam::SupportKind;

// The enumerators have to number 0 to 3 in this order, because sign[] and factor[] further down
// are indexed by int(q).
constexpr Quantity allQuantities[] = { Quantity::Shear, Quantity::Moment, Quantity::Slope,
    Quantity::Deflection };

// Draws beams from one seeded generator, so a run can be repeated from its seed. Each draw
// advances that generator: adding, dropping or reordering one changes the beams that follow.
class RandomBeams {
public:
    explicit RandomBeams(unsigned seed)
        : m_random(seed)
    {
    }

    double uniform(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_random); }
    // Both ends are included, so integer(1, 6) can give 6 and an index into a list has to stop at
    // size - 1.
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_random); }
    bool chance(double p) { return uniform(0, 1) < p; }

    // A beam that check() passes: 1 to 6 spans, overhangs, supports of every kind, hinges, EI
    // segments, settlements and 1 to 12 loads of every kind and sign, some standing on a support,
    // a hinge or an end.
    BeamModel next()
    {
        // Draw until one passes. A refused draw has already advanced the generator, so the next
        // attempt gives a different beam.
        for (;;) {
            BeamModel m = draw();
            if (!beam::check(m)) {
                return m;
            }
        }
    }

private:
    BeamModel draw()
    {
        BeamModel m;
        m.length = uniform(4, 30);
        // A copy, so that the positions drawn below still use the true length after m.length has
        // been set to -1 to reject the beam.
        const double L = m.length;
        m.EI = uniform(1e3, 1e5);
        const int spans = integer(1, 6);
        const double left = chance(0.3) ? uniform(0.05, 0.2) * L : 0;
        const double right = chance(0.3) ? L - uniform(0.05, 0.2) * L : L;
        std::vector<double> places { left };
        for (int i = 1; i < spans; ++i) {
            // The jitter is at most 0.3 of a span either way, so neighbouring places stay at least
            // 0.4 of a span apart and in ascending order. With 3 spans over 0 to 12, the inner
            // places fall in 2.8 to 5.2 and in 6.8 to 9.2.
            places.push_back(left + (right - left) * (i + uniform(-0.3, 0.3)) / spans);
        }
        places.push_back(right);
        // The mean span sets the measure of stiffness: EI / l^3 for a spring, EI / l for a
        // rotational one. Factors spread evenly over powers of ten around it give supports both
        // softer and stiffer than the beam.
        const double l = (right - left) / spans;
        for (double at : places) {
            const double r = uniform(0, 1);
            BeamSupport s = r < 0.5 ? BeamSupport::pinned(at)
                : r < 0.65          ? BeamSupport::fixed(at)
                           : BeamSupport::spring(at, m.EI / (l * l * l) * std::pow(10, uniform(-1.5, 1.5)));
            // A settlement on a spring is refused, so springs are left out.
            if (s.kind != SupportKind::Spring && chance(0.25)) {
                s.settlement = uniform(-1e-3, 1e-3) * L;
            }
            // A fixed support with a kr is refused, so only pins and springs can get one.
            if (s.kind != SupportKind::Fixed && chance(0.15)) {
                s.kr = m.EI / l * std::pow(10, uniform(-1, 1));
            }
            m.supports.push_back(s);
        }
        // A cantilever now and then: one fixed support alone.
        if (spans == 1 && chance(0.3)) {
            // This replaces the supports but leaves places as it was, so hinges and loads can
            // still fall where the removed supports stood.
            m.supports = { BeamSupport::fixed(chance(0.5) ? 0 : L) };
        }
        // The results are compared with the model's supports by index, so a shuffled list also
        // tests that the solution keeps the two in step.
        std::shuffle(m.supports.begin(), m.supports.end(), m_random);
        const int hinges = chance(0.35) ? integer(1, 2) : 0;
        // places holds spans + 1 entries, so integer(0, spans) is a valid index. A hinge that
        // lands on an end or on a fixed support makes check() refuse the beam, and next() draws
        // another.
        for (int i = 0; i < hinges; ++i) {
            // On a support now and then.
            m.hinges.push_back(
                chance(0.2) ? places[static_cast<std::size_t>(integer(0, spans))] : uniform(0.05, 0.95) * L);
        }
        // Supports and hinges at least L / 200 apart, or at one place: where they come closer, the
        // solve keeps fewer digits, as (L / h)^3 at worst for a gap h.
        std::vector<double> nodes = places;
        nodes.insert(nodes.end(), m.hinges.begin(), m.hinges.end());
        std::sort(nodes.begin(), nodes.end());
        for (std::size_t i = 1; i < nodes.size(); ++i) {
            // Equal nodes pass, since a hinge may stand exactly on a support. For L = 20, a gap
            // above 0 and below 0.1 rejects the beam.
            if (nodes[i] != nodes[i - 1] && nodes[i] - nodes[i - 1] < L / 200) {
                m.length = -1; // refused, and drawn again
            }
        }
        if (chance(0.4)) {
            // a stays at or below 0.5 L and b at or above 0.55 L, so no segment is empty.
            // Neighbours share the same a or b and so meet without gap or overlap, and the list is
            // given out of order on purpose to test that any order will do.
            const double a = uniform(0.2, 0.5) * L, b = uniform(0.55, 0.9) * L;
            m.segments = { { b, L, m.EI * uniform(0.3, 3) }, { 0, a, m.EI },
                { a, b, m.EI * uniform(0.3, 3) } };
        }
        const int loads = integer(1, 12);
        // Exact copies of the positions of supports, hinges and ends, so a load placed here
        // compares equal to the item it stands on. A place can occur twice, for instance 0 when
        // there is no left overhang.
        std::vector<double> special = places;
        special.insert(special.end(), m.hinges.begin(), m.hinges.end());
        special.push_back(0);
        special.push_back(L);
        const auto place = [&] {
            return chance(0.2)
                ? special[static_cast<std::size_t>(integer(0, static_cast<int>(special.size()) - 1))]
                : uniform(0, L);
        };
        for (int i = 0; i < loads; ++i) {
            const double size = uniform(-20, 20);
            switch (integer(0, 3)) {
            case 0:
                m.loads.push_back(Load::point(size, place()));
                break;
            case 1: {
                double a = place(), b = place();
                // Both draws can pick the same special place, and a distributed load of no length
                // is refused, so b is drawn again from the whole beam.
                if (a == b) {
                    b = uniform(0, L);
                }
                // Divided by L, the intensity adds up to size over the full length, which keeps
                // distributed and point loads of comparable weight.
                m.loads.push_back(Load::uniform(size / L, std::min(a, b), std::max(a, b)));
                break;
            }
            case 2: {
                double a = place(), b = place();
                if (a == b) {
                    b = uniform(0, L);
                }
                // The two end intensities are drawn separately, so the load may change sign along
                // its length.
                m.loads.push_back(
                    Load::linear(size / L, std::min(a, b), uniform(-20, 20) / L, std::max(a, b)));
                break;
            }
            default:
                // size * L / 4 is the mid-span moment of a simple beam under a central point load
                // of that size, so couples bend the beam about as much as the forces do.
                m.loads.push_back(Load::couple(size * L / 4, place()));
                break;
            }
        }
        return m;
    }

    std::mt19937 m_random;
};

// The distributed load at x (away from its ends) and its total and moment about x = 0 over (a, b).
double intensity(const BeamModel& m, double x)
{
    double q = 0;
    for (const Load& l : m.loads) {
        // The ends are left out because the intensity jumps there. A load going from 1 at x = 2 to
        // 3 at x = 4 gives 1 + 2 * 1 / 2 = 2 at x = 3.
        if (l.isDistributed() && l.start < x && x < l.end) {
            q += l.startIntensity()
                + (l.endIntensity() - l.startIntensity()) * (x - l.start) / (l.end - l.start);
        }
    }
    return q;
}

struct Resultant {
    double force = 0;
    double moment = 0; // about x = about, counter-clockwise
};

// The distributed loads between a and b, downward, as a force and its clockwise moment about a.
Resultant distributedOn(const BeamModel& m, double a, double b)
{
    Resultant r;
    for (const Load& l : m.loads) {
        if (!l.isDistributed()) {
            continue;
        }
        // Clip the load to the part looked at. One that misses the part, or only touches its end,
        // leaves from >= to and adds nothing.
        const double from = std::max(a, l.start), to = std::min(b, l.end);
        if (!(from < to)) {
            continue;
        }
        const auto q = [&](double x) {
            return l.startIntensity()
                + (l.endIntensity() - l.startIntensity()) * (x - l.start) / (l.end - l.start);
        };
        // A trapezoid: its total and its centroid.
        const double q1 = q(from), q2 = q(to), h = to - from;
        r.force += (q1 + q2) * h / 2;
        // A rectangle of height q1 centred at h / 2 and a triangle of height q2 - q1 centred at 2
        // h / 3. With from = a, h = 3, q1 = 1 and q2 = 3 the force is 6 and the moment 4.5 + 6 =
        // 10.5. It also holds when the load falls or changes sign.
        r.moment += q1 * h * (from - a + h / 2) + (q2 - q1) * h / 2 * (from - a + 2 * h / 3);
    }
    return r;
}

double EIat(const BeamModel& m, double x)
{
    for (const beam::EISegment& s : m.segments) {
        // Half open, so a joint between two segments counts to the one on its right.
        if (s.from <= x && x < s.to) {
            return s.EI;
        }
    }
    // The list must not be empty here. The caller asks at the middle of a piece, never at the far
    // end of the beam.
    return m.segments.back().EI;
}

double pointAt(const BeamModel& m, double x, LoadKind kind)
{
    double sum = 0;
    for (const Load& l : m.loads) {
        // Exact equality is meant: positions are passed on as given, not recomputed. Several loads
        // at one place add up.
        if (l.kind == kind && l.start == x) {
            sum += l.value;
        }
    }
    return sum;
}

bool isHinge(const BeamModel& m, double x)
{
    return std::find(m.hinges.begin(), m.hinges.end(), x) != m.hinges.end();
}

// The checks share these signs: loads and deflections count downward, support forces upward and
// couples counter-clockwise. A sagging moment is positive. Everything is read from the solution
// and its own model, so the caller's model plays no part.
void checkConditions(const Solution& s)
{
    const BeamModel& m = s.model();
    const double L = m.length;
    // Each tolerance carries the unit of its quantity. Comparisons below that mix quantities have
    // to use the tolerance matching the unit of the two sides.
    const double tolV = 1e-9 * s.scale(Quantity::Shear);
    const double tolM = 1e-9 * s.scale(Quantity::Moment);
    const double tolT = 1e-9 * s.scale(Quantity::Slope);
    const double tolD = 1e-9 * s.scale(Quantity::Deflection);

    // The whole beam: forces, and moments about x = 0 (counter-clockwise).
    {
        // Only the loads and the support results enter here, not the diagrams, so a wrong reaction
        // shows up even if V and M agree with each other.
        double force = 0, moment = 0;
        for (const beam::SupportResult& r : s.supports()) {
            force += r.force;
            moment += r.force * r.at + r.couple;
        }
        const Resultant q = distributedOn(m, 0, L);
        force -= q.force;
        moment -= q.moment;
        for (const Load& l : m.loads) {
            if (l.kind == LoadKind::Point) {
                force -= l.value;
                moment -= l.value * l.start;
            } else if (l.kind == LoadKind::Couple) {
                moment += l.value;
            }
        }
        EXPECT_NEAR(force, 0, tolV) << "forces on the whole beam";
        EXPECT_NEAR(moment, 0, tolM) << "moments on the whole beam";
    }

    // Each part between hinges, cut just inside its ends.
    std::vector<double> cuts { 0 };
    // Hinges are taken in the order the solution's model lists them. Each part needs a < b, so
    // that order has to ascend.
    cuts.insert(cuts.end(), m.hinges.begin(), m.hinges.end());
    cuts.push_back(L);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i], b = cuts[i + 1];
        // Reading just inside both cuts leaves out whatever stands on a cut, which is why the
        // supports and loads below are taken with strict inequalities. One included on a cut would
        // be counted twice.
        double force = s.shear(a, Side::Right) - s.shear(b, Side::Left);
        // Moments about a. For a simple beam of length 10 with 8 at its middle, V is 4 at the left
        // and -4 at the right: the forces give 4 + 4 - 8 = 0 and the moments 4 * 10 - 8 * 5 = 0.
        double moment =
            -s.moment(a, Side::Right) + s.moment(b, Side::Left) - s.shear(b, Side::Left) * (b - a);
        for (const beam::SupportResult& r : s.supports()) {
            if (a < r.at && r.at < b) {
                force += r.force;
                moment += r.force * (r.at - a) + r.couple;
            }
        }
        const Resultant q = distributedOn(m, a, b);
        force -= q.force;
        moment -= q.moment;
        for (const Load& l : m.loads) {
            if (a < l.start && l.start < b && l.kind == LoadKind::Point) {
                force -= l.value;
                moment -= l.value * (l.start - a);
            } else if (a < l.start && l.start < b && l.kind == LoadKind::Couple) {
                moment += l.value;
            }
        }
        EXPECT_NEAR(force, 0, tolV) << "forces on the part from " << a << " to " << b;
        EXPECT_NEAR(moment, 0, tolM) << "moments on the part from " << a << " to " << b;
    }

    // The differential relations at five places on every piece.
    for (const beam::Piece& p : s.pieces()) {
        // The polynomials of a piece take the distance u from its own start, not x. EI is read at
        // the middle, which relies on a piece lying within one segment.
        const double h = p.to - p.from;
        const double EI = EIat(m, p.from + h / 2);
        // Places inside the piece only, since intensity() leaves out the ends of a load.
        for (double t : { 0.1, 0.3, 0.5, 0.7, 0.9 }) {
            const double u = t * h, x = p.from + u;
            // V' is a force per length, so the tolerance on V is divided by a length.
            EXPECT_NEAR(p.shear.derivative()(u), -intensity(m, x), tolV / L) << "V' = -q at " << x;
            EXPECT_NEAR(p.moment.derivative()(u), p.shear(u), tolV) << "M' = V at " << x;
            EXPECT_NEAR(p.deflection.derivative()(u), p.slope(u), tolT) << "v' = slope at " << x;
            // Multiplying by EI puts both sides in units of moment. The minus sign follows from v
            // counting downward while a sagging moment is positive.
            EXPECT_NEAR(EI * p.deflection.derivative().derivative()(u), -p.moment(u), tolM)
                << "EI v'' = -M at " << x;
        }
    }

    // At every piece boundary: v continuous, the slope too but at a hinge, and V and M jumping by
    // the loads there unless a support stands there.
    const auto supportAt = [&](double x) {
        return std::find_if(s.supports().begin(), s.supports().end(),
            [x](const beam::SupportResult& r) { return r.at == x; });
    };
    // From 1, so that only inner boundaries are visited. The two ends of the beam are covered by
    // the support and free end checks.
    for (std::size_t i = 1; i < s.pieces().size(); ++i) {
        const double x = s.pieces()[i].from;
        EXPECT_NEAR(s.deflection(x), s.value(Quantity::Deflection, x, Side::Left), tolD) << "v at " << x;
        if (!isHinge(m, x)) {
            EXPECT_NEAR(s.slope(x, Side::Right), s.slope(x, Side::Left), tolT) << "slope at " << x;
        }
        // At a support the jump also holds the unknown reaction, which is checked with the
        // supports below. Elsewhere a downward load of 5 must lower V by exactly 5.
        if (supportAt(x) == s.supports().end()) {
            EXPECT_NEAR(
                s.shear(x, Side::Right) - s.shear(x, Side::Left), -pointAt(m, x, LoadKind::Point), tolV)
                << "jump of V at " << x;
            EXPECT_NEAR(
                s.moment(x, Side::Right) - s.moment(x, Side::Left), -pointAt(m, x, LoadKind::Couple), tolM)
                << "jump of M at " << x;
        }
    }

    // The supports.
    ASSERT_EQ(s.supports().size(), m.supports.size());
    for (std::size_t i = 0; i < m.supports.size(); ++i) {
        const BeamSupport& sup = m.supports[i];
        const beam::SupportResult& r = s.supports()[i];
        const double x = sup.at;
        // Beyond an end there is no beam and so no V or M. With zeros there, an end support
        // follows the same jump rule as an inner one: at x = 0, V = 4 to the right and a load of 3
        // on the support give a force of 4 - 0 + 3 = 7.
        const double vLeft = x == 0 ? 0 : s.shear(x, Side::Left),
                     vRight = x == L ? 0 : s.shear(x, Side::Right);
        const double mLeft = x == 0 ? 0 : s.moment(x, Side::Left),
                     mRight = x == L ? 0 : s.moment(x, Side::Right);
        EXPECT_EQ(r.at, x);
        EXPECT_NEAR(r.force, vRight - vLeft + pointAt(m, x, LoadKind::Point), tolV) << "force at " << x;
        EXPECT_NEAR(r.couple, -(mRight - mLeft) - pointAt(m, x, LoadKind::Couple), tolM) << "couple at " << x;
        const double v = s.deflection(x);
        EXPECT_NEAR(r.deflection, v, tolD);
        if (sup.kind == SupportKind::Spring) {
            // Compared as forces, so that tolV fits. A downward deflection gives an upward force.
            EXPECT_NEAR(v * sup.k, r.force, tolV) << "spring at " << x;
        } else {
            EXPECT_NEAR(v, sup.settlement, tolD) << "settlement at " << x;
        }
        // At L only the left side lies on the beam. On a hinge over a support the two slopes
        // differ, and the reported one is expected to be that on the right.
        const double slope = s.slope(x, x == L ? Side::Left : Side::Right);
        EXPECT_NEAR(r.slope, slope, tolT);
        // Each support meets exactly one condition on turning: no slope, a couple in proportion to
        // the slope, or no couple.
        if (sup.kind == SupportKind::Fixed) {
            EXPECT_NEAR(slope, 0, tolT) << "fixed at " << x;
        } else if (sup.kr) {
            EXPECT_NEAR(r.couple, *sup.kr * slope, tolM) << "rotational spring at " << x;
        } else {
            EXPECT_NEAR(r.couple, 0, tolM) << "no couple on the pin or spring at " << x;
        }
    }

    // Hinges and free ends.
    for (double h : m.hinges) {
        // Both sides have to vanish, since a couple exactly on a hinge is refused and nothing else
        // could make M jump there.
        EXPECT_NEAR(s.moment(h, Side::Left), 0, tolM) << "hinge at " << h;
        EXPECT_NEAR(s.moment(h, Side::Right), 0, tolM) << "hinge at " << h;
    }
    // A downward load P on the free end gives V = -P just right of A but +P just left of B,
    // because the two cuts face opposite ways. Couples follow the same pattern.
    if (supportAt(0) == s.supports().end()) {
        EXPECT_NEAR(s.shear(0), -pointAt(m, 0, LoadKind::Point), tolV) << "free end at A";
        EXPECT_NEAR(s.moment(0), -pointAt(m, 0, LoadKind::Couple), tolM) << "free end at A";
    }
    if (supportAt(L) == s.supports().end()) {
        EXPECT_NEAR(s.shear(L), pointAt(m, L, LoadKind::Point), tolV) << "free end at B";
        EXPECT_NEAR(s.moment(L), pointAt(m, L, LoadKind::Couple), tolM) << "free end at B";
    }
}

// Text for the failure trace. Support kinds appear as their enum numbers and positions with six
// decimals, so two places closer than that can look the same.
std::string describe(const BeamModel& m)
{
    std::string text = "L = " + std::to_string(m.length) + ", supports";
    for (const BeamSupport& s : m.supports) {
        text += " " + std::to_string(int(s.kind)) + "@" + std::to_string(s.at) + (s.kr ? "+kr" : "")
            + (s.settlement != 0 ? "+settles" : "");
    }
    text += ", hinges";
    for (double h : m.hinges) {
        text += " " + std::to_string(h);
    }
    text += ", " + std::to_string(m.loads.size()) + " loads, segments";
    for (const beam::EISegment& s : m.segments) {
        text += " [" + std::to_string(s.from) + ", " + std::to_string(s.to) + "]";
    }
    return text;
}

TEST(RandomBeams, meet_every_condition_that_fixes_the_solution)
{
    RandomBeams beams(2027);
    for (int i = 0; i < 400; ++i) {
        const BeamModel m = beams.next();
        SCOPED_TRACE("beam " + std::to_string(i) + ": " + describe(m));
        const beam::Solved solved = beam::solve(m);
        // The beam has passed check(), so a refusal by solve() counts as a failure.
        ASSERT_TRUE(solved) << solved.refusal.sentence;
        checkConditions(*solved.solution);
        // The checks mostly go on after a failure, so stopping here keeps the report to the first
        // bad beam.
        if (testing::Test::HasFailure()) {
            break;
        }
    }
}

// Sections along the beam, with both sides of every piece boundary.
std::vector<std::pair<double, Side>> sections(const Solution& s)
{
    // Start, middle and end of each piece, the ends read from inside it. An inner boundary thus
    // appears twice, once from each side, and a jump is compared on both.
    std::vector<std::pair<double, Side>> out;
    for (const beam::Piece& p : s.pieces()) {
        out.emplace_back(p.from, Side::Right);
        out.emplace_back((p.from + p.to) / 2, Side::Right);
        out.emplace_back(p.to, Side::Left);
    }
    return out;
}

TEST(RandomBeams, solve_each_load_alone_and_add_up_to_all_of_them)
{
    RandomBeams beams(11);
    for (int i = 0; i < 60; ++i) {
        BeamModel m = beams.next();
        for (BeamSupport& s : m.supports) {
            // A settlement would act in each single-load solution, so with 5 loads the sum would
            // count it 5 times.
            s.settlement = 0;
        }
        SCOPED_TRACE("beam " + std::to_string(i) + ": " + describe(m));
        const Solution together(m);
        std::vector<Solution> alone;
        for (const Load& l : m.loads) {
            BeamModel one = m;
            one.loads = { l };
            alone.emplace_back(one);
        }
        for (Quantity q : allQuantities) {
            // The sections come from the beam with all its loads, whose V and M can jump at each
            // load. The single-load solutions are read at the same places.
            for (const auto& [x, side] : sections(together)) {
                double sum = 0;
                for (const Solution& s : alone) {
                    sum += s.value(q, x, side);
                }
                EXPECT_NEAR(together.value(q, x, side), sum, 1e-9 * together.scale(q))
                    << int(q) << " at " << x;
            }
        }
        for (std::size_t k = 0; k < m.supports.size(); ++k) {
            double force = 0;
            for (const Solution& s : alone) {
                force += s.supports()[k].force;
            }
            EXPECT_NEAR(together.supports()[k].force, force, 1e-9 * together.scale(Quantity::Shear));
        }
    }
}

BeamModel mirrored(const BeamModel& m)
{
    const double L = m.length;
    // The items keep their order in each list, so sorted segments come out from right to left.
    BeamModel r = m;
    for (BeamSupport& s : r.supports) {
        s.at = L - s.at;
    }
    for (double& h : r.hinges) {
        h = L - h;
    }
    for (beam::EISegment& s : r.segments) {
        // The ends swap places so that the start stays below the end: 0 to 4 on a beam of 10
        // becomes 6 to 10.
        s = { L - s.to, L - s.from, s.EI };
    }
    for (Load& l : r.loads) {
        switch (l.kind) {
        case LoadKind::Point:
            l.start = l.end = L - l.start;
            break;
        case LoadKind::Couple:
            // A counter-clockwise couple seen in the mirror turns clockwise.
            l.start = l.end = L - l.start;
            l.value = -l.value;
            break;
        case LoadKind::Uniform:
            l = Load::uniform(l.value, L - l.end, L - l.start);
            break;
        case LoadKind::Linear:
            // The intensities swap along with the ends. On a beam of 10, 1 at x = 2 to 3 at x = 4
            // becomes 3 at x = 6 to 1 at x = 8.
            l = Load::linear(l.endValue, L - l.end, l.value, L - l.start);
            break;
        }
    }
    return r;
}

TEST(RandomBeams, mirrored_give_the_mirror_image)
{
    RandomBeams beams(5);
    for (int i = 0; i < 80; ++i) {
        const BeamModel m = beams.next();
        SCOPED_TRACE("beam " + std::to_string(i) + ": " + describe(m));
        const Solution s(m);
        const Solution r(mirrored(m));
        const double L = m.length;
        // V and the slope change sign in the mirror, M and v do not.
        const double sign[] = { -1, 1, -1, 1 };
        for (Quantity q : allQuantities) {
            for (const auto& [x, side] : sections(s)) {
                // What lies right of x lies left of L - x in the mirror. Without the swap, values
                // at a jump would be compared across it.
                const Side other = side == Side::Left ? Side::Right : Side::Left;
                EXPECT_NEAR(r.value(q, L - x, other), sign[int(q)] * s.value(q, x, side), 1e-9 * s.scale(q))
                    << int(q) << " at " << x;
            }
        }
        for (const beam::SupportResult& a : s.supports()) {
            // Found by position with the same subtraction that mirrored() uses, so both results
            // round alike and exact equality holds.
            const auto b = std::find_if(r.supports().begin(), r.supports().end(),
                [&](const beam::SupportResult& b) { return b.at == L - a.at; });
            ASSERT_NE(b, r.supports().end());
            EXPECT_NEAR(b->force, a.force, 1e-9 * s.scale(Quantity::Shear));
            EXPECT_NEAR(b->couple, -a.couple, 1e-9 * s.scale(Quantity::Moment));
        }
    }
}

// kN and m to N and mm: lengths and forces times 10^3, distributed loads and k alike, couples and
// kr times 10^6, EI times 10^9.
BeamModel inMillimetres(const BeamModel& m)
{
    BeamModel r = m;
    r.length *= 1e3;
    r.EI *= 1e9;
    for (BeamSupport& s : r.supports) {
        s.at *= 1e3;
        s.settlement *= 1e3;
        if (s.kr) {
            *s.kr *= 1e6;
        }
    }
    for (double& h : r.hinges) {
        h *= 1e3;
    }
    for (beam::EISegment& s : r.segments) {
        s = { s.from * 1e3, s.to * 1e3, s.EI * 1e9 };
    }
    for (Load& l : r.loads) {
        l.start *= 1e3;
        l.end *= 1e3;
        // Uniform and linear loads keep their values, since 1 kN/m is 1 N/mm. Only their positions
        // change.
        if (l.kind == LoadKind::Point) {
            l.value *= 1e3;
        } else if (l.kind == LoadKind::Couple) {
            l.value *= 1e6;
        }
    }
    return r;
}

TEST(RandomBeams, in_newtons_and_millimetres_agree_with_kilonewtons_and_metres_to_1e_12)
{
    RandomBeams beams(3);
    // Indexed by int(q): V in N, M in N mm, the slope without unit and v in mm.
    const double factor[] = { 1e3, 1e6, 1, 1e3 };
    for (int i = 0; i < 80; ++i) {
        const BeamModel m = beams.next();
        SCOPED_TRACE("beam " + std::to_string(i) + ": " + describe(m));
        const Solution s(m);
        const Solution mm(inMillimetres(m));
        for (Quantity q : allQuantities) {
            const double k = factor[int(q)];
            for (const auto& [x, side] : sections(s)) {
                // x is scaled by the same multiplication as the model's positions, so both
                // solutions are read on the same side of a boundary. The tolerance is a thousand
                // times tighter than elsewhere, which the solve meets only if its rounding hardly
                // depends on the units.
                EXPECT_NEAR(mm.value(q, x * 1e3, side), k * s.value(q, x, side), 1e-12 * k * s.scale(q))
                    << int(q) << " at " << x;
            }
        }
        for (std::size_t j = 0; j < s.supports().size(); ++j) {
            EXPECT_NEAR(
                mm.supports()[j].force, 1e3 * s.supports()[j].force, 1e-12 * 1e3 * s.scale(Quantity::Shear));
            EXPECT_NEAR(mm.supports()[j].couple, 1e6 * s.supports()[j].couple,
                1e-12 * 1e6 * s.scale(Quantity::Moment));
        }
    }
}

// Two spans on a spring in the middle: as the spring stiffens, the continuous beam on three pins;
// as it softens, the one span between the outer pins; each within 100 EI / (k L^3) of the scale
// (the mid-span flexibility of the span is L^3 / 48 EI).
TEST(SpringLimits, approach_a_pin_and_no_support)
{
    const double L = 12, EI = 5e3;
    const std::vector<Load> loads = { Load::uniform(2, 0, L), Load::point(15, 3.5),
        Load::linear(0, 7, 4, 11) };
    // Builds and solves the same loaded span with the given middle support, or with none for
    // nullopt. The middle support comes last in the list, out of position order.
    const auto beamOn = [&](std::optional<BeamSupport> middle) {
        BeamModel m;
        m.length = L;
        m.EI = EI;
        m.supports = { BeamSupport::pinned(0), BeamSupport::pinned(L) };
        if (middle) {
            m.supports.push_back(*middle);
        }
        m.loads = loads;
        return Solution(m);
    };
    const Solution pinned = beamOn(BeamSupport::pinned(L / 2));
    const Solution none = beamOn(std::nullopt);
    for (double ratio : { 1e3, 1e5, 1e7 }) {
        SCOPED_TRACE("k L^3 / EI = " + std::to_string(ratio));
        // Here EI / L^3 is about 2.89, so a ratio of 1e3 gives k of about 2894 and a soft spring
        // of about 0.0029. The allowed difference shrinks from 0.1 of the scale at 1e3 to 1e-5 at
        // 1e7.
        const double k = ratio * EI / (L * L * L);
        const Solution stiff = beamOn(BeamSupport::spring(L / 2, k));
        const Solution soft = beamOn(BeamSupport::spring(L / 2, 1 / ratio * EI / (L * L * L)));
        for (Quantity q : allQuantities) {
            // The step is 0.75, exact in binary, so x reaches L itself and also lands on the
            // middle support at 6.
            for (double x = 0; x <= L; x += L / 16) {
                EXPECT_NEAR(stiff.value(q, x), pinned.value(q, x), 100 / ratio * pinned.scale(q))
                    << int(q) << " " << x;
                EXPECT_NEAR(soft.value(q, x), none.value(q, x), 100 / ratio * none.scale(q))
                    << int(q) << " " << x;
            }
        }
    }
}

} // namespace
