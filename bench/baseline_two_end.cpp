#include "baseline_two_end.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace baseline {

double Polynomial::operator()(double u) const
{
    double value = c[4];
    for (int k = 3; k >= 0; --k) {
        value = value * u + c[k];
    }
    return value;
}

Polynomial Polynomial::derivative() const
{
    Polynomial d;
    for (int k = 1; k < 5; ++k) {
        d.c[k - 1] = k * c[k];
    }
    return d;
}

int Polynomial::degree() const
{
    for (int k = 4; k >= 0; --k) {
        if (c[k] != 0) {
            return k;
        }
    }
    return -1;
}

namespace {

// A root of p between a and b, where p(a) and p(b) have opposite signs; halves the interval
// until it cannot be halved in doubles.
double bisect(const Polynomial& p, double a, double b)
{
    const bool negativeAtA = p(a) < 0;
    for (;;) {
        const double m = a + (b - a) / 2;
        if (m <= a || m >= b) {
            return m;
        }
        const double value = p(m);
        if (value == 0) {
            return m;
        }
        if ((value < 0) == negativeAtA) {
            a = m;
        } else {
            b = m;
        }
    }
}

} // namespace

std::vector<double> signChanges(const Polynomial& p, double lo, double hi)
{
    std::vector<double> roots;
    const int degree = p.degree();
    if (degree <= 0 || !(lo < hi)) {
        return roots;
    }
    if (degree == 1) {
        const double root = -p.c[0] / p.c[1];
        if (lo < root && root < hi) {
            roots.push_back(root);
        }
        return roots;
    }
    // p is monotone between neighbouring sign changes of p', so it changes sign at most once
    // between them; a place where p is exactly zero between two values of opposite sign is the root.
    std::vector<double> points { lo };
    for (double turn : signChanges(p.derivative(), lo, hi)) {
        points.push_back(turn);
    }
    points.push_back(hi);
    double last = lo;
    double lastValue = p(lo);
    double zeroAt = 0;
    bool zeroSeen = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x = points[i];
        const double value = p(x);
        if (value == 0) {
            if (i + 1 < points.size() && !zeroSeen) {
                zeroAt = x;
                zeroSeen = true;
            }
            continue;
        }
        if (lastValue != 0 && (value < 0) != (lastValue < 0)) {
            roots.push_back(zeroSeen ? zeroAt : bisect(p, last, x));
        }
        last = x;
        lastValue = value;
        zeroSeen = false;
    }
    return roots;
}

namespace {

// The state of the beam at one section in the solve's own scale: positions over L, forces
// over F, moments over F L, slopes over F L^2 / EI and deflections over F L^3 / EI, where F is
// a power of two near the largest load. Indexed by Quantity.
using State = std::array<double, 4>;

constexpr int V = static_cast<int>(Quantity::Shear);
constexpr int M = static_cast<int>(Quantity::Moment);
constexpr int T = static_cast<int>(Quantity::Slope);
constexpr int D = static_cast<int>(Quantity::Deflection);

// A place where the load changes: the point forces and couples there, and the uniform load
// on the stretch up to the next station.
struct Station {
    double x = 0; // from A, as given
    double force = 0; // downward
    double couple = 0; // counter-clockwise
    double uniform = 0; // downward, on [x, next x]
    double next = 0; // length of the stretch to the next station
};

// The loads and lengths of the stations in the solve's scale.
std::vector<Station> scaled(std::vector<Station> stations, double F, double L)
{
    for (Station& st : stations) {
        st.force /= F;
        st.couple /= F * L;
        st.uniform *= L / F;
        st.next /= L;
    }
    return stations;
}

// Carries the state over a stretch of length h (over L) under a uniform load q: V' = -q,
// M' = V, EI v'' = -M.
State carry(const State& s, double q, double h)
{
    const double h2 = h * h;
    const double h3 = h2 * h;
    return {
        s[V] - q * h,
        s[M] + s[V] * h - q * h2 / 2,
        s[T] - (s[M] * h + s[V] * h2 / 2 - q * h3 / 6),
        s[D] + s[T] * h - (s[M] * h2 / 2 + s[V] * h3 / 6 - q * h2 * h2 / 24),
    };
}

// Just right of a station: a downward force lowers the shear, a counter-clockwise couple
// lowers the moment of the part on the left.
State across(State s, const Station& st)
{
    s[V] -= st.force;
    s[M] -= st.couple;
    return s;
}

// The state just beyond B when the state just before A (the support's own values) is start.
State atEndB(State s, const std::vector<Station>& stations)
{
    for (const Station& st : stations) {
        s = carry(across(s, st), st.uniform, st.next);
    }
    return s;
}

// The two values that a support leaves unknown at A, and the two that it fixes at B.
std::array<int, 2> unknownsAtA(Support s)
{
    switch (s) {
    case Support::Free:
        return { T, D };
    case Support::Pin:
        return { V, T };
    case Support::Fixed:
        return { V, M };
    }
    return {};
}

std::array<int, 2> conditionsAtB(Support s)
{
    switch (s) {
    case Support::Free:
        return { V, M };
    case Support::Pin:
        return { M, D };
    case Support::Fixed:
        return { T, D };
    }
    return {};
}

bool isMechanism(Support a, Support b)
{
    return (a == Support::Free && b != Support::Fixed) || (a == Support::Pin && b == Support::Free);
}

void check(const Beam& beam, std::span<const Load> loads)
{
    if (!std::isfinite(beam.length) || !(beam.length > 0)) {
        throw BeamError("the length of the beam is not a positive finite number");
    }
    if (!std::isfinite(beam.EI) || !(beam.EI > 0)) {
        throw BeamError("EI is not a positive finite number");
    }
    for (const Load& load : loads) {
        // Only a uniform load has an end.
        const double end = load.kind == LoadKind::Uniform ? load.end : load.start;
        if (!std::isfinite(load.value) || !std::isfinite(load.start) || !std::isfinite(end)) {
            throw BeamError("a load is not a finite number");
        }
        const double from = std::min(load.start, end);
        const double to = std::max(load.start, end);
        if (from < 0 || to > beam.length) {
            throw BeamError("a load lies outside the beam");
        }
    }
    if (isMechanism(beam.a, beam.b)) {
        throw BeamError("the supports do not hold the beam");
    }
}

// The size of the loads as one force: the point loads, the total of each uniform load and
// each couple over the span.
double referenceForce(const Beam& beam, std::span<const Load> loads)
{
    double F = 0;
    for (const Load& load : loads) {
        switch (load.kind) {
        case LoadKind::Point:
            F = std::max(F, std::abs(load.value));
            break;
        case LoadKind::Uniform:
            F = std::max(F, std::abs(load.value) * std::abs(load.end - load.start));
            break;
        case LoadKind::Couple:
            F = std::max(F, std::abs(load.value) / beam.length);
            break;
        case LoadKind::Linear: // unknown to it
            break;
        }
    }
    return F;
}

std::vector<Station> stationsOf(const Beam& beam, const std::vector<Load>& loads)
{
    const double L = beam.length;
    std::vector<double> places { 0.0, L };
    for (const Load& load : loads) {
        places.push_back(load.start);
        places.push_back(load.end);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    std::vector<Station> stations(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        stations[i].x = places[i];
        if (i + 1 < places.size()) {
            stations[i].next = places[i + 1] - places[i];
        }
    }
    for (const Load& load : loads) {
        switch (load.kind) {
        case LoadKind::Point:
        case LoadKind::Couple: {
            auto at = std::lower_bound(places.begin(), places.end(), load.start) - places.begin();
            if (load.kind == LoadKind::Point) {
                stations[at].force += load.value;
            } else {
                stations[at].couple += load.value;
            }
            break;
        }
        case LoadKind::Uniform:
            // Every place between start and end is a station, so the load covers whole stretches.
            for (std::size_t i = 0; i + 1 < places.size(); ++i) {
                if (load.start <= places[i] && places[i + 1] <= load.end) {
                    stations[i].uniform += load.value;
                }
            }
            break;
        case LoadKind::Linear: // unknown to it
            break;
        }
    }
    return stations;
}

// The polynomials of one stretch in u = x - from under a uniform load w, from the state at
// its start, in the caller's units: V' = -w, M' = V, EI v'' = -M.
Piece pieceOf(double from, double to, const State& s, double w, double EI)
{
    Piece p;
    p.from = from;
    p.to = to;
    p.shear.c = { s[V], -w, 0, 0, 0 };
    p.moment.c = { s[M], s[V], -w / 2, 0, 0 };
    p.slope.c = { s[T], -s[M] / EI, -s[V] / (2 * EI), w / (6 * EI), 0 };
    p.deflection.c = { s[D], s[T], -s[M] / (2 * EI), -s[V] / (6 * EI), w / (24 * EI) };
    return p;
}

} // namespace

const Polynomial& Piece::of(Quantity q) const
{
    switch (q) {
    case Quantity::Shear:
        return shear;
    case Quantity::Moment:
        return moment;
    case Quantity::Slope:
        return slope;
    case Quantity::Deflection:
        break;
    }
    return deflection;
}

const Extreme& Extremes::largest() const
{
    return std::abs(max.value) >= std::abs(min.value) ? max : min;
}

Solution::Solution(const Beam& beam, const Load& load)
    : Solution(beam, std::span<const Load>(&load, 1))
{
}

Solution::Solution(const Beam& beam, std::span<const Load> loads)
    : m_beam(beam)
{
    check(beam, loads);
    for (const Load& load : loads) {
        Load l = load;
        if (l.kind == LoadKind::Uniform && l.end < l.start) {
            std::swap(l.start, l.end);
        }
        if (l.kind != LoadKind::Uniform) {
            l.end = l.start;
        }
        m_loads.push_back(l);
    }
    const double L = beam.length;
    const double EI = beam.EI;
    const double reference = referenceForce(beam, m_loads);
    // A power of two, so that scaling by it is exact.
    const double F = reference > 0 ? std::ldexp(1.0, std::ilogb(reference)) : 1.0;
    m_scale = { reference, reference * L, reference * L * L / EI, reference * L * L * L / EI };

    const std::vector<Station> stations = stationsOf(beam, m_loads);
    const std::vector<Station> inScale = scaled(stations, F, L);

    // The state just before A is zero but for the two values the support leaves open; the
    // state beyond B is linear in them. Each end condition at B is a row of a 2 x 2 system whose
    // coefficients are pure numbers: for every pair of supports that holds the beam its
    // determinant is at least 1/12.
    const auto open = unknownsAtA(beam.a);
    const auto fixedAtB = conditionsAtB(beam.b);
    const State loaded = atEndB(State {}, inScale);
    State unit0 {};
    unit0[open[0]] = 1;
    State unit1 {};
    unit1[open[1]] = 1;
    // Without the load, the unknowns' own contributions.
    std::vector<Station> unloaded = inScale;
    for (Station& st : unloaded) {
        st.force = st.couple = st.uniform = 0;
    }
    const State e0 = atEndB(unit0, unloaded);
    const State e1 = atEndB(unit1, unloaded);
    const double a11 = e0[fixedAtB[0]], a12 = e1[fixedAtB[0]];
    const double a21 = e0[fixedAtB[1]], a22 = e1[fixedAtB[1]];
    const double b1 = -loaded[fixedAtB[0]], b2 = -loaded[fixedAtB[1]];
    const double det = a11 * a22 - a12 * a21;
    State start {};
    start[open[0]] = (b1 * a22 - a12 * b2) / det;
    start[open[1]] = (a11 * b2 - b1 * a21) / det;

    // From here in the caller's units. Each piece starts from the end values of the one before,
    // so that a value that does not jump at a boundary is the same double on both sides.
    const State toUnits { F, F * L, F * L * L / EI, F * L * L * L / EI };
    State s {};
    for (int q = 0; q < 4; ++q) {
        s[q] = start[q] * toUnits[q];
    }
    m_reactionA = s[V];
    m_endMomentA = s[M];
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station& st = stations[i];
        s = across(s, st);
        const Piece& piece = m_pieces.emplace_back(pieceOf(st.x, stations[i + 1].x, s, st.uniform, EI));
        const double h = piece.to - piece.from;
        s = { piece.shear(h), piece.moment(h), piece.slope(h), piece.deflection(h) };
    }
    s = across(s, stations.back());
    // The conditions a support sets at B hold exactly.
    m_reactionB = beam.b == Support::Free ? 0.0 : -s[V];
    m_endMomentB = beam.b == Support::Fixed ? s[M] : 0.0;

    findExtremes();
}

double Solution::value(Quantity q, double x, Side side) const
{
    if (!(x >= 0 && x <= m_beam.length)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::size_t i = 0;
    if (side == Side::Right) {
        // The last piece that starts at or before x.
        const auto it = std::upper_bound(
            m_pieces.begin(), m_pieces.end(), x, [](double v, const Piece& p) { return v < p.from; });
        i = static_cast<std::size_t>(it - m_pieces.begin()) - 1;
    } else {
        // The first piece that ends at or after x.
        const auto it = std::lower_bound(
            m_pieces.begin(), m_pieces.end(), x, [](const Piece& p, double v) { return p.to < v; });
        i = static_cast<std::size_t>(it - m_pieces.begin());
    }
    i = std::min(i, m_pieces.size() - 1);
    const Piece& p = m_pieces[i];
    return p.of(q)(x - p.from);
}

void Solution::findExtremes()
{
    for (Quantity q : { Quantity::Shear, Quantity::Moment, Quantity::Slope, Quantity::Deflection }) {
        Extremes& e = m_extremes[static_cast<int>(q)];
        bool first = true;
        const auto consider = [&](const Extreme& c) {
            if (first) {
                e.max = e.min = c;
                first = false;
                return;
            }
            for (Extreme* best : { &e.max, &e.min }) {
                const bool better = best == &e.max ? c.value > best->value : c.value < best->value;
                if (better) {
                    *best = c;
                } else if (c.value == best->value && c.isStretch() && c.x == best->to) {
                    // The extreme value goes on over the next piece.
                    best->to = c.to;
                }
            }
        };
        for (const Piece& piece : m_pieces) {
            const Polynomial& p = piece.of(q);
            const double h = piece.to - piece.from;
            if (p.degree() <= 0) {
                consider({ piece.from, piece.to, Side::Right, p.c[0] });
                continue;
            }
            consider({ piece.from, piece.from, Side::Right, p(0) });
            for (double u : signChanges(p.derivative(), 0, h)) {
                // Evaluated as value() evaluates it at x.
                const double x = piece.from + u;
                consider({ x, x, Side::Right, p(x - piece.from) });
            }
            consider({ piece.to, piece.to, Side::Left, p(h) });
        }
    }
}

} // namespace baseline
