/*
 * Turns a beam and its loads into polynomial pieces of shear, moment, slope and deflection, and
 * answers questions from them. A model is checked, put in x order and then solved either from end
 * to end, by carrying the four-value state across the stations, or by the stiffness solve. Both
 * leave their pieces in the Solution, and finish() needs them there to work out what remains of
 * the supports and spans, and after that the extremes. Values and extremes evaluate the same
 * pieces, so they agree.
 */
#include "beam/solution.h"

#include "beam/detail.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace beam {

namespace detail {

// With L = 10, a point load 4 at 3 and a uniform load 2 from 3 to 8, the places are 0, 3, 8 and
// 10. The station at 3 gets force 4, q0 = 2 and next = 5. Loads at one place add up.
std::vector<Station> stationsOf(double L, const std::vector<Load>& loads, std::span<const double> extra)
{
    std::vector<double> places;
    places.reserve(2 + 2 * loads.size() + extra.size());
    places.push_back(0.0);
    places.push_back(L);
    for (const Load& load : loads) {
        places.push_back(load.start);
        places.push_back(load.end);
    }
    places.insert(places.end(), extra.begin(), extra.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    std::vector<Station> stations(places.size());
    for (std::size_t i = 0; i < places.size(); ++i) {
        stations[i].x = places[i];
        // The last station keeps next = 0, so carrying a state over it changes nothing.
        if (i + 1 < places.size()) {
            stations[i].next = places[i + 1] - places[i];
        }
    }
    for (const Load& load : loads) {
        // Finds the station exactly, because every start was put among the places above.
        const auto first = static_cast<std::size_t>(
            std::lower_bound(places.begin(), places.end(), load.start) - places.begin());
        switch (load.kind) {
        case LoadKind::Point:
            stations[first].force += load.value;
            break;
        case LoadKind::Couple:
            stations[first].couple += load.value;
            break;
        case LoadKind::Uniform:
            // Every place between start and end is a station, so the load covers whole stretches.
            for (std::size_t i = first; i + 1 < places.size() && places[i + 1] <= load.end; ++i) {
                stations[i].q0 += load.value;
            }
            break;
        case LoadKind::Linear: {
            const double span = load.end - load.start;
            // A load of no length would divide by zero in the rate.
            if (!(span > 0)) {
                break;
            }
            const double rate = (load.endValue - load.value) / span;
            for (std::size_t i = first; i + 1 < places.size() && places[i + 1] <= load.end; ++i) {
                // The intensity is taken at the start of each stretch. For 0 at x = 2 rising to 6
                // at x = 8 the rate is 1, so a stretch that starts at 5 gets q0 = 3 and q1 = 1.
                stations[i].q0 += load.value + rate * (places[i] - load.start);
                stations[i].q1 += rate;
            }
            break;
        }
        }
    }
    return stations;
}

// Integrates the load four times in closed form, so no step size is involved. From V = 5 and M =
// 0, a load of 1 over h = 10 gives V = 5 - 10 = -5 and M = 50 - 50 = 0, the far end of a simply
// supported beam.
State carry(const State& s, double q0, double q1, double h, double EI)
{
    const double h2 = h * h;
    const double h3 = h2 * h;
    const double h4 = h2 * h2;
    return {
        s[V] - q0 * h - q1 * h2 / 2,
        s[M] + s[V] * h - q0 * h2 / 2 - q1 * h3 / 6,
        s[T] - (s[M] * h + s[V] * h2 / 2 - q0 * h3 / 6 - q1 * h4 / 24) / EI,
        s[D] + s[T] * h - (s[M] * h2 / 2 + s[V] * h3 / 6 - q0 * h4 / 24 - q1 * h4 * h / 120) / EI,
    };
}

// The same integrals as carry(), kept as coefficients of u. The two must be changed together:
// twoEnd() finds its unknowns with carry() and then builds the pieces here.
Piece pieceOf(double from, double to, const State& s, double q0, double q1, double EI)
{
    Piece p;
    p.from = from;
    p.to = to;
    p.shear.c = { s[V], -q0, -q1 / 2, 0, 0, 0 };
    p.moment.c = { s[M], s[V], -q0 / 2, -q1 / 6, 0, 0 };
    p.slope.c = { s[T], -s[M] / EI, -s[V] / (2 * EI), q0 / (6 * EI), q1 / (24 * EI), 0 };
    p.deflection.c = { s[D], s[T], -s[M] / (2 * EI), -s[V] / (6 * EI), q0 / (24 * EI), q1 / (120 * EI) };
    return p;
}

// Without a precision std::to_chars gives the shortest text that reads back as x, which fits in 32
// characters for any double. It writes no terminating zero, so the end comes from the result.
std::string number(double x)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, x);
    return std::string(text, result.ptr);
}

// Takes the largest of these, not their sum, and ignores signs, so opposite loads do not cancel. A
// point load 3 and a uniform load -2 over a length of 4 give 8. No loads, or loads of zero, give
// 0, which a caller must not divide by.
double referenceForce(double L, std::span<const Load> loads)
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
        case LoadKind::Linear:
            F = std::max(
                F, std::max(std::abs(load.value), std::abs(load.endValue)) * std::abs(load.end - load.start));
            break;
        case LoadKind::Couple:
            F = std::max(F, std::abs(load.value) / L);
            break;
        }
    }
    return F;
}

namespace {

// The two values that a support leaves unknown at A, and the two that it fixes at B.
std::array<int, 2> unknownsAtA(Support s)
{
    // The two values not returned are zero just before A: shear and moment at a free end, moment
    // and deflection at a pin, slope and deflection at a fixed end.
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

// Each of the two returned values must be zero beyond B, or just at B for a support; together they
// give the two equations of twoEnd().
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

// True for free-free, free-pin and pin-free. These are the pairs for which the 2 x 2 system in
// twoEnd() has no single solution.
bool isMechanism(Support a, Support b)
{
    return (a == Support::Free && b != Support::Fixed) || (a == Support::Pin && b == Support::Free);
}

// The state just beyond B when the state just before A (the support's own values) is start.
State atEndB(State s, const std::vector<Station>& stations, bool loaded)
{
    // Loads at a station act before its stretch is crossed. The last station has no stretch, but
    // its force and couple are still applied, which puts the result beyond B. The stiffness is 1
    // because the lengths and loads come in the solve's own scale.
    for (const Station& st : stations) {
        if (loaded) {
            s = carry(across(s, st), st.q0, st.q1, st.next, 1);
        } else {
            s = carry(s, 0, 0, st.next, 1);
        }
    }
    return s;
}

// Throws where check() would return a refusal. It accepts a distributed load given with its ends
// the wrong way round, which the constructor then turns.
void checkTwoEnd(const Beam& beam, std::span<const Load> loads)
{
    if (!std::isfinite(beam.length) || !(beam.length > 0)) {
        throw BeamError("the length of the beam is not a positive finite number");
    }
    if (!std::isfinite(beam.EI) || !(beam.EI > 0)) {
        throw BeamError("EI is not a positive finite number");
    }
    for (const Load& load : loads) {
        // Only a distributed load has an end.
        const double end = load.isDistributed() ? load.end : load.start;
        const double endValue = load.kind == LoadKind::Linear ? load.endValue : load.value;
        if (!std::isfinite(load.value) || !std::isfinite(endValue) || !std::isfinite(load.start)
            || !std::isfinite(end)) {
            throw BeamError("a load is not a finite number");
        }
        // Ordering the ends first makes the test hold for a load given in either direction.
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

// A spring also comes back as Pin; isTwoEnd() has turned springs away before it asks.
Support endOf(const BeamModel& m, double at)
{
    for (const BeamSupport& s : m.supports) {
        if (s.at == at) {
            return s.kind == SupportKind::Fixed ? Support::Fixed : Support::Pin;
        }
    }
    return Support::Free;
}

// The model in x order, with its EI as segments.
BeamModel sorted(BeamModel m)
{
    // Works on its own copy, so the caller's lists keep their order. Later steps walk the supports
    // from left to right and take the first and last as the outermost.
    std::sort(m.supports.begin(), m.supports.end(),
        [](const BeamSupport& a, const BeamSupport& b) { return a.at < b.at; });
    std::sort(m.hinges.begin(), m.hinges.end());
    // After this the stiffness can be read from the segments alone, whichever way it was given.
    if (m.segments.empty()) {
        m.segments.push_back({ 0, m.length, m.EI });
    }
    std::sort(m.segments.begin(), m.segments.end(),
        [](const EISegment& a, const EISegment& b) { return a.from < b.from; });
    return m;
}

// The largest and smallest candidates seen, with the stretches over which they hold.
struct Accumulator {
    Extremes e;
    // The first candidate must become both extremes. Otherwise a starting value would compete with
    // the real ones and could win, for example as the maximum of values that are all negative.
    bool first = true;

    void consider(const Extreme& c)
    {
        if (first) {
            e.max = e.min = c;
            first = false;
            return;
        }
        // On a tie the earlier candidate stays, which is the leftmost as pieces come in x order. A
        // constant 5 on 0 to 3 and again on 3 to 7 becomes one stretch from 0 to 7, since the
        // second begins where the first ends.
        for (Extreme* best : { &e.max, &e.min }) {
            const bool better = best == &e.max ? c.value > best->value : c.value < best->value;
            if (better) {
                *best = c;
            } else if (c.value == best->value && c.isStretch() && c.x == best->to) {
                // The extreme value goes on over the next piece.
                best->to = c.to;
            }
        }
    }
};

} // namespace

// Accepts one EI, no hinges, and plain unsettled pins or fixed supports at the ends only. Any
// other support sends the model to the stiffness solve. The ends are written to beam once these
// tests pass.
bool Solver::isTwoEnd(const BeamModel& m, Beam& beam)
{
    // A beam given in several EI segments goes to the stiffness solve even where they agree.
    if (!m.hinges.empty() || m.segments.size() != 1) {
        return false;
    }
    for (const BeamSupport& s : m.supports) {
        if ((s.at != 0 && s.at != m.length) || s.kind == SupportKind::Spring || s.kr || s.settlement != 0) {
            return false;
        }
    }
    beam = { endOf(m, 0), endOf(m, m.length), m.length, m.segments.front().EI };
    return !isMechanism(beam.a, beam.b);
}

// Two of the four values at A are unknown. They are found by carrying the loads alone and then
// each unknown alone to B, and combining the three so that the conditions at B are met. A second
// walk in the caller's units builds the pieces.
void Solver::twoEnd(Solution& sol)
{
    const Beam& beam = sol.m_beam;
    const std::vector<Load>& loads = sol.m_model.loads;
    const double L = beam.length;
    const double EI = beam.EI;
    const double reference = referenceForce(L, loads);
    // A power of two, so that scaling by it is exact.
    const double F = reference > 0 ? std::ldexp(1.0, std::ilogb(reference)) : 1.0;
    // In the order of Quantity: the size of a force, a moment, a slope and a deflection for this
    // beam. These stay 0 for an unloaded beam, while F becomes 1 so that the divisions below still
    // work. A reference of 10 gives F = 8.
    sol.m_scale = { reference, reference * L, reference * L * L / EI, reference * L * L * L / EI };

    const std::vector<Station> stations = stationsOf(L, loads);
    // The loads and lengths of the stations in the solve's own scale: positions over L, forces
    // over F, moments over F L.
    std::vector<Station> inScale = stations;
    // Intensities are force per length, so they gain a factor L, and their rate gains L twice.
    // With L = 10 and F = 8 an intensity of 1 becomes 1.25, and the stretches add up to 1.
    for (Station& st : inScale) {
        st.force /= F;
        st.couple /= F * L;
        st.q0 *= L / F;
        st.q1 *= L * L / F;
        st.next /= L;
    }

    // The state just before A is zero but for the two values the support leaves open; the
    // state beyond B is linear in them. Each end condition at B is a row of a 2 x 2 system whose
    // coefficients are pure numbers: for every pair of supports that holds the beam its
    // determinant is at least 1/12.
    const auto open = unknownsAtA(beam.a);
    const auto fixedAtB = conditionsAtB(beam.b);
    const State loaded = atEndB(State {}, inScale, true);
    State unit0 {};
    unit0[open[0]] = 1;
    State unit1 {};
    unit1[open[1]] = 1;
    // Without the load, the unknowns' own contributions.
    const State e0 = atEndB(unit0, inScale, false);
    const State e1 = atEndB(unit1, inScale, false);
    // The first index is the condition at B, the second the unknown at A.
    const double a11 = e0[fixedAtB[0]], a12 = e1[fixedAtB[0]];
    const double a21 = e0[fixedAtB[1]], a22 = e1[fixedAtB[1]];
    // What the loads alone leave at B has to be cancelled by the unknowns, hence the minus signs.
    const double b1 = -loaded[fixedAtB[0]], b2 = -loaded[fixedAtB[1]];
    const double det = a11 * a22 - a12 * a21;
    State start {};
    // Cramer's rule. For two pins and a scaled uniform load of 1 the rows are (1, 0) and (-1/6, 1)
    // and the right sides 1/2 and -1/24. The determinant is 1, which gives a shear of 1/2 and a
    // slope of 1/24 at A.
    start[open[0]] = (b1 * a22 - a12 * b2) / det;
    start[open[1]] = (a11 * b2 - b1 * a21) / det;

    // From here in the caller's units. Each piece starts from the end values of the one before,
    // so that a value that does not jump at a boundary is the same double on both sides.
    const State toUnits { F, F * L, F * L * L / EI, F * L * L * L / EI };
    State s {};
    for (int q = 0; q < 4; ++q) {
        s[q] = start[q] * toUnits[q];
    }
    // Read before the station at A is crossed, so that a load standing on the support does not get
    // mixed into the reaction.
    sol.m_reactionA = s[V];
    sol.m_endMomentA = s[M];
    sol.m_pieces.reserve(stations.size() - 1);
    for (std::size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station& st = stations[i];
        // The loads at a station belong to the start of the piece on its right. The end of the
        // piece is then evaluated from its polynomials, not by carry(), to match what value()
        // returns.
        s = across(s, st);
        const Piece& piece = sol.m_pieces.emplace_back(pieceOf(st.x, stations[i + 1].x, s, st.q0, st.q1, EI));
        s = endOf(piece);
    }
    // Adds the loads standing at B itself. The shear left over is what the support has to cancel:
    // -5 there means a reaction of 5 upward.
    s = across(s, stations.back());
    // The conditions a support sets at B hold exactly.
    sol.m_reactionB = beam.b == Support::Free ? 0.0 : -s[V];
    // For a pin or a free end the computed moment is only rounding, so it is replaced by zero.
    sol.m_endMomentB = beam.b == Support::Fixed ? s[M] : 0.0;

    // Calls value(), so the pieces must be complete. An end has beam on one side only, hence one
    // slope for both, and the deflection is zero because a support with a settlement does not
    // reach this solve.
    const auto endResult = [&](double at, Support kind, double force, double couple) {
        SupportResult r;
        r.at = at;
        r.kind = kind == Support::Fixed ? SupportKind::Fixed : SupportKind::Pinned;
        r.force = force;
        r.couple = couple;
        r.slope = r.slopeLeft = sol.value(Quantity::Slope, at);
        r.deflection = 0;
        sol.m_supports.push_back(r);
    };
    if (beam.a != Support::Free) {
        // The signs differ at the two ends: a counter-clockwise couple at A lowers the moment to
        // its right, while at B it has to bring the moment on its left down to zero.
        endResult(0, beam.a, sol.m_reactionA, -sol.m_endMomentA);
    }
    if (beam.b != Support::Free) {
        endResult(L, beam.b, sol.m_reactionB, sol.m_endMomentB);
    }
    // The last value marks a span with a free end, as finish() does for overhangs.
    sol.m_spans.push_back({ 0, L, beam.a == Support::Free || beam.b == Support::Free });
}

// After twoEnd() the supports and spans are in place and only the extremes are missing. After the
// stiffness solve all three are worked out here.
void Solver::finish(Solution& s, bool supportsDone)
{
    const double L = s.m_model.length;
    if (!supportsDone) {
        // Each support's force and couple are the jumps of V and M across it, with the loads
        // standing there; beyond the ends V and M are zero.
        std::size_t piece = 0;
        for (const BeamSupport& support : s.m_model.supports) {
            // Supports are in x order, so the index never goes back. It stops at the piece that
            // starts at the support; 0 means end A, and the number of pieces means end B. This
            // needs a piece boundary at every support.
            while (piece < s.m_pieces.size() && s.m_pieces[piece].from < support.at) {
                ++piece;
            }
            State left {}, right {};
            if (piece > 0) {
                left = endOf(s.m_pieces[piece - 1]);
            }
            if (piece < s.m_pieces.size()) {
                const Piece& p = s.m_pieces[piece];
                right = { p.shear.c[0], p.moment.c[0], p.slope.c[0], p.deflection.c[0] };
            }
            // The jump in the pieces already includes loads standing on the support, so they are
            // added back. With V = -6 on the left, 2 on the right and a load of 4 there, the force
            // is 8 + 4 = 12.
            double force = 0, couple = 0;
            for (const Load& load : s.m_model.loads) {
                if (load.start == support.at && load.kind == LoadKind::Point) {
                    force += load.value;
                } else if (load.start == support.at && load.kind == LoadKind::Couple) {
                    couple += load.value;
                }
            }
            SupportResult r;
            r.at = support.at;
            r.kind = support.kind;
            // Outside the beam shear and moment are rightly zero, but slope and deflection have no
            // value there, so an end takes them from its inner side.
            if (piece == 0) {
                left[T] = right[T];
                left[D] = right[D];
            }
            if (piece == s.m_pieces.size()) {
                right[T] = left[T];
                right[D] = left[D];
            }
            r.force = (right[V] - left[V]) + force;
            r.couple = -(right[M] - left[M]) - couple;
            // The two slopes can differ where a hinge stands on the support. The main one is from
            // the right, except at B, where only the left exists.
            r.slope = support.at == L ? left[T] : right[T];
            r.slopeLeft = support.at == 0 ? right[T] : left[T];
            // A pin or fixed support holds the beam at its settlement exactly.
            r.deflection = support.kind != SupportKind::Spring ? support.settlement
                : support.at == L                              ? left[D]
                                                               : right[D];
            s.m_supports.push_back(r);
        }
        for (const SupportResult& r : s.m_supports) {
            if (r.at == 0) {
                s.m_reactionA = r.force;
                // Without a fixed support or a rotational spring the couple is only rounding, so
                // the end moment is set to zero. The support at 0 is the first of the sorted list.
                s.m_endMomentA =
                    r.kind == SupportKind::Fixed || s.m_model.supports.front().kr ? -r.couple : 0.0;
            }
            if (r.at == L) {
                s.m_reactionB = r.force;
                s.m_endMomentB =
                    r.kind == SupportKind::Fixed || s.m_model.supports.back().kr ? r.couple : 0.0;
            }
        }
        // The spans between neighbouring supports and the overhangs beyond the outer ones.
        const std::vector<BeamSupport>& sup = s.m_model.supports;
        // Supports at 2 and 7 on a beam of 10 give an overhang 0 to 2, a span 2 to 7 and an
        // overhang 7 to 10. They follow each other without gaps, as findExtremes() expects.
        if (sup.front().at > 0) {
            s.m_spans.push_back({ 0, sup.front().at, true });
        }
        for (std::size_t i = 0; i + 1 < sup.size(); ++i) {
            s.m_spans.push_back({ sup[i].at, sup[i + 1].at, false });
        }
        if (sup.back().at < L) {
            s.m_spans.push_back({ sup.back().at, L, true });
        }
        if (s.m_spans.empty()) {
            s.m_spans.push_back({ 0, L, true });
        }
    }
    s.findExtremes();
}

} // namespace detail

using detail::Solver;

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

// Compares sizes but returns the extreme with its sign: of 3 and -8 it gives -8. On a tie the
// maximum is returned.
const Extreme& Extremes::largest() const
{
    return std::abs(max.value) >= std::abs(min.value) ? max : min;
}

// A free end adds no support. The segments stay empty, so the single EI applies.
BeamModel BeamModel::of(const Beam& beam, std::vector<Load> loads)
{
    BeamModel m;
    m.length = beam.length;
    m.EI = beam.EI;
    for (const auto& [end, at] : { std::pair { beam.a, 0.0 }, std::pair { beam.b, beam.length } }) {
        if (end == Support::Pin) {
            m.supports.push_back(BeamSupport::pinned(at));
        } else if (end == Support::Fixed) {
            m.supports.push_back(BeamSupport::fixed(at));
        }
    }
    m.loads = std::move(loads);
    return m;
}

Solution::Solution(const Beam& beam, const Load& load)
    : Solution(beam, std::span<const Load>(&load, 1))
{
}

// Throws BeamError for a beam or load it cannot take, before anything is stored from the loads.
// The loads are copied and put in one form, so the caller's are left as they are.
Solution::Solution(const Beam& beam, std::span<const Load> loads)
    : m_beam(beam)
{
    detail::checkTwoEnd(beam, loads);
    std::vector<Load> given;
    given.reserve(loads.size());
    for (const Load& load : loads) {
        Load l = load;
        // The intensities of a linear load move with their ends: 4 at x = 8 to 1 at x = 2 becomes
        // 1 at 2 to 4 at 8, the same load.
        if (l.isDistributed() && l.end < l.start) {
            std::swap(l.start, l.end);
            if (l.kind == LoadKind::Linear) {
                std::swap(l.value, l.endValue);
            }
        }
        // stationsOf() makes a place of every load's end, so a stray end on a point load or couple
        // would add a station.
        if (!l.isDistributed()) {
            l.end = l.start;
        }
        given.push_back(l);
    }
    m_model = BeamModel::of(beam, std::move(given));
    m_model.segments.push_back({ 0, beam.length, beam.EI });
    Solver::twoEnd(*this);
    Solver::finish(*this, true);
}

namespace detail {

// Relies on check() having passed. The order is fixed: sort, solve, then finish(), which reads the
// pieces.
Solution Solver::make(const BeamModel& checked)
{
    Solution s;
    s.m_model = sorted(checked);
    if (isTwoEnd(s.m_model, s.m_beam)) {
        twoEnd(s);
        finish(s, true);
        return s;
    }
    // The ends and length are kept for these models too, because value() takes its range from
    // here. The EI is that of the first segment only.
    s.m_beam = { endOf(s.m_model, 0), endOf(s.m_model, s.m_model.length), s.m_model.length,
        s.m_model.segments.front().EI };
    stiffness(s);
    finish(s, false);
    return s;
}

} // namespace detail

// Throws the sentence of the refusal; solve() returns the same refusal as a value instead, with
// the item it names.
Solution::Solution(const BeamModel& model)
{
    if (const std::optional<Refusal> refusal = check(model)) {
        throw BeamError(refusal->sentence);
    }
    *this = Solver::make(model);
}

// A refusal can come from two places, the checks and the solve itself. The second has no single
// item to blame and names the whole beam.
Solved solve(const BeamModel& model)
{
    Solved out;
    if (std::optional<Refusal> refusal = check(model)) {
        out.refusal = std::move(*refusal);
        return out;
    }
    try {
        out.solution = Solver::make(model);
    } catch (const BeamError& e) {
        // The solve itself found the beam too near a mechanism for doubles.
        out.refusal = { e.what(), Item::Beam, 0 };
    }
    return out;
}

// The side matters only where two pieces meet: with pieces 0 to 3 and 3 to 10, x = 3 reads the
// second for Right and the first for Left. Elsewhere both searches find the same piece.
double Solution::value(Quantity q, double x, Side side) const
{
    // Written as a negation so that an x of NaN also ends here, before the searches.
    if (!(x >= 0 && x <= m_beam.length)) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    std::size_t i = 0;
    if (side == Side::Right) {
        // The last piece that starts at or before x.
        const auto it = std::upper_bound(
            m_pieces.begin(), m_pieces.end(), x, [](double v, const Piece& p) { return v < p.from; });
        // The first piece starts at 0 and x is not negative, so the search ends past at least one
        // piece and the subtraction cannot wrap.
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

// On each piece a polynomial has its extremes at the ends or where its derivative changes sign, so
// these are the only candidates. Each quantity gets one pass over the pieces, which serves the
// whole beam and the spans together.
void Solution::findExtremes()
{
    // With one span its extremes are those of the whole beam, so the second accumulator is left
    // idle and the result copied.
    const bool oneSpan = m_spans.size() == 1;
    m_spanExtremes.assign(m_spans.size(), {});
    for (Quantity q : { Quantity::Shear, Quantity::Moment, Quantity::Slope, Quantity::Deflection }) {
        detail::Accumulator whole;
        detail::Accumulator span;
        std::size_t spanIndex = 0;
        const auto consider = [&](const Extreme& c) {
            whole.consider(c);
            if (!oneSpan) {
                span.consider(c);
            }
        };
        for (const Piece& piece : m_pieces) {
            // Pieces and spans both run from left to right, so a piece that starts at the end of
            // the current span closes it, and the accumulator starts afresh.
            if (!oneSpan && piece.from >= m_spans[spanIndex].to) {
                m_spanExtremes[spanIndex][static_cast<int>(q)] = span.e;
                span = {};
                ++spanIndex;
            }
            const Polynomial& p = piece.of(q);
            const double h = piece.to - piece.from;
            // A constant, the zero polynomial included, holds its value over the whole piece and
            // is entered as a stretch, not as points.
            if (p.degree() <= 0) {
                consider({ piece.from, piece.to, Side::Right, p.c[0] });
                continue;
            }
            // The start counts as the limit from the right and the end as the limit from the left,
            // so both values at a jump are considered.
            consider({ piece.from, piece.from, Side::Right, p(0) });
            const SignChanges turns = signChangesOf(p.derivative(), 0, h);
            for (int i = 0; i < turns.count; ++i) {
                // Evaluated as value() evaluates it at x.
                const double x = piece.from + turns.x[static_cast<std::size_t>(i)];
                consider({ x, x, Side::Right, p(x - piece.from) });
            }
            consider({ piece.to, piece.to, Side::Left, p(h) });
        }
        m_extremes[static_cast<int>(q)] = whole.e;
        // The loop stores a span only when the next one begins, so the last span is stored here.
        m_spanExtremes[spanIndex][static_cast<int>(q)] = oneSpan ? whole.e : span.e;
    }
}

} // namespace beam
