// The beam library with any beam the bytes describe: supports of every kind
// at any places, hinges, EI segments, loads of every kind and sign. The solve
// never crashes or hangs; it gives a solution or a refusal with a sentence,
// never both; a solution holds the whole beam in equilibrium (the support
// forces against the loads, and the moments about A), has finite values, and
// meets each support's condition (a settlement, or a spring's compression).
#include "beam/beam.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const beam::BeamModel* described = nullptr;

// Says what failed and on which beam.
void fail(const char* what)
{
    std::fprintf(stderr, "%s\n", what);
    if (described != nullptr) {
        const beam::BeamModel& m = *described;
        std::fprintf(stderr, "L %.17g EI %.17g\n", m.length, m.EI);
        for (const beam::EISegment& g : m.segments) {
            std::fprintf(stderr, "segment %.17g..%.17g EI %.17g\n", g.from, g.to, g.EI);
        }
        for (const beam::BeamSupport& b : m.supports) {
            std::fprintf(stderr, "support at %.17g kind %d k %.17g kr %.17g settlement %.17g\n", b.at,
                static_cast<int>(b.kind), b.k, b.kr.value_or(-1), b.settlement);
        }
        for (double h : m.hinges) {
            std::fprintf(stderr, "hinge at %.17g\n", h);
        }
        for (const beam::Load& l : m.loads) {
            std::fprintf(stderr, "load kind %d value %.17g from %.17g to %.17g end value %.17g\n",
                static_cast<int>(l.kind), l.value, l.start, l.end, l.endValue);
        }
    }
    std::abort();
}

// The bytes read as the beam's numbers, zero once they run out.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }

    unsigned byte() { return m_at < m_size ? m_data[m_at++] : 0; }
    // A place in [0, L] on a grid of 1/64 of L, with its ends the likeliest.
    double place(double L) { return L * static_cast<double>(byte() % 65) / 64.0; }
    // A magnitude of a few decades of either sign.
    double value()
    {
        const unsigned b = byte();
        const double magnitude = std::pow(10.0, static_cast<double>(b % 7) - 3.0) * (1 + (b >> 4) % 9);
        return (b & 8) != 0 ? -magnitude : magnitude;
    }
    double positive() { return std::abs(value()); }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Bytes in(data, size);
    beam::BeamModel m;
    m.length = 1 + in.byte() % 20;
    m.EI = in.positive();
    const unsigned segments = in.byte() % 4;
    double from = 0;
    for (unsigned i = 0; i < segments; ++i) {
        const double to = i + 1 == segments ? m.length : std::max(from, in.place(m.length));
        m.segments.push_back({ from, to, in.positive() });
        from = to;
    }
    const unsigned supports = in.byte() % 6;
    for (unsigned i = 0; i < supports; ++i) {
        const double at = in.place(m.length);
        const unsigned kind = in.byte();
        beam::BeamSupport s = kind % 3 == 0 ? beam::BeamSupport::pinned(at, (kind & 4) != 0 ? in.value() : 0)
            : kind % 3 == 1                 ? beam::BeamSupport::fixed(at, (kind & 4) != 0 ? in.value() : 0)
                                            : beam::BeamSupport::spring(at, in.positive());
        if ((kind & 8) != 0) {
            s = s.withRotationalSpring(in.positive());
        }
        m.supports.push_back(s);
    }
    const unsigned hinges = in.byte() % 3;
    for (unsigned i = 0; i < hinges; ++i) {
        m.hinges.push_back(in.place(m.length));
    }
    const unsigned loads = in.byte() % 8;
    for (unsigned i = 0; i < loads; ++i) {
        const unsigned kind = in.byte() % 4;
        const double a = in.place(m.length);
        const double b = in.place(m.length);
        switch (kind) {
        case 0:
            m.loads.push_back(beam::Load::point(in.value(), a));
            break;
        case 1:
            m.loads.push_back(beam::Load::uniform(in.value(), std::min(a, b), std::max(a, b)));
            break;
        case 2:
            m.loads.push_back(beam::Load::linear(in.value(), std::min(a, b), in.value(), std::max(a, b)));
            break;
        default:
            m.loads.push_back(beam::Load::couple(in.value(), a));
            break;
        }
    }

    described = &m;
    const beam::Solved solved = beam::solve(m);
    if (solved.solution.has_value() == !solved.refusal.sentence.empty()) {
        fail("a solution and a refusal, or neither");
    }
    if (!solved) {
        if (solved.refusal.sentence.find('\n') != std::string::npos) {
            fail("a refusal of more than one line");
        }
        return 0;
    }
    const beam::Solution& s = *solved.solution;
    // The loads' resultant and its moment about A, counter-clockwise positive
    // (a downward force at x turns the beam clockwise about A).
    double load = 0, loadMoment = 0, scale = 0;
    for (const beam::Load& l : s.model().loads) {
        double force = 0, arm = 0, couple = 0;
        switch (l.kind) {
        case beam::LoadKind::Point:
            force = l.value;
            arm = l.start;
            break;
        case beam::LoadKind::Uniform:
            force = l.value * (l.end - l.start);
            arm = (l.start + l.end) / 2;
            break;
        case beam::LoadKind::Linear: {
            // The moment about A of w1 + (w2 - w1) u / len over [a, a + len].
            const double w1 = l.value, w2 = l.endValue, len = l.end - l.start;
            force = (w1 + w2) / 2 * len;
            arm = 0;
            couple = -(l.start * force + len * len * (w1 + 2 * w2) / 6);
            break;
        }
        case beam::LoadKind::Couple:
            couple = l.value;
            break;
        }
        load += force;
        loadMoment += couple - force * arm;
        scale += std::abs(force) * m.length + std::abs(couple) + std::abs(force);
    }
    double up = 0, upMoment = 0;
    for (const beam::SupportResult& r : s.supports()) {
        if (!std::isfinite(r.force) || !std::isfinite(r.couple) || !std::isfinite(r.slope)
            || !std::isfinite(r.deflection)) {
            fail("a support result that is not finite");
        }
        up += r.force;
        upMoment += r.force * r.at + r.couple;
        scale += std::abs(r.force) * m.length + std::abs(r.couple);
    }
    // A beam moved by its settlements alone may carry no force at all: its
    // sums are then the solve's rounding, far below the scale of the beam.
    scale += s.scale(beam::Quantity::Shear) * m.length + s.scale(beam::Quantity::Moment);
    const double tolerance = 1e-6 * scale + 1e-300;
    if (std::abs(up - load) > tolerance) {
        fail("the support forces do not balance the loads");
    }
    if (std::abs(upMoment + loadMoment) > tolerance) {
        std::fprintf(stderr, "support moment %.17g, load moment %.17g\n", upMoment, loadMoment);
        fail("the moments about A do not balance");
    }
    for (const beam::SupportResult& r : s.supports()) {
        for (const beam::BeamSupport& given : s.model().supports) {
            if (given.at != r.at) {
                continue;
            }
            const double v = s.deflection(r.at);
            const double expected =
                given.kind == beam::SupportKind::Spring ? r.force / given.k : given.settlement;
            // A spring's compression is its force over its stiffness: the force's own rounding,
            // which the balance above allows at the scale of the beam's forces, comes with it.
            const double fScale = given.kind == beam::SupportKind::Spring
                ? (s.scale(beam::Quantity::Shear) + std::abs(r.force)) / given.k
                : 0.0;
            const double dScale = s.scale(beam::Quantity::Deflection) + std::abs(expected) + fScale;
            if (std::abs(v - expected) > 1e-6 * dScale + 1e-300) {
                fail("a support's deflection is not its settlement or its spring's compression");
            }
        }
    }
    for (double x = 0; x <= m.length; x += m.length / 16) {
        for (beam::Quantity q : { beam::Quantity::Shear, beam::Quantity::Moment, beam::Quantity::Slope,
                 beam::Quantity::Deflection }) {
            if (!std::isfinite(s.value(q, x))) {
                fail("a value along the beam that is not finite");
            }
        }
    }
    return 0;
}
