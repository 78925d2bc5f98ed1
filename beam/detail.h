#pragma once

// Shared by the two solves of beam/: not part of the library's interface.

#include "beam/solution.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace beam::detail {

// The state of the beam at one section, indexed by Quantity.
using State = std::array<double, 4>;

constexpr int V = static_cast<int>(Quantity::Shear);
constexpr int M = static_cast<int>(Quantity::Moment);
constexpr int T = static_cast<int>(Quantity::Slope);
constexpr int D = static_cast<int>(Quantity::Deflection);

// A place where the load or the beam changes: the point forces and couples there, and the
// distributed load q0 + q1 u on the stretch up to the next station.
struct Station {
    double x = 0; // from A, as given
    double force = 0; // downward
    double couple = 0; // counter-clockwise
    double q0 = 0; // downward intensity at x, on [x, next x]
    double q1 = 0; // its rate of change along the stretch
    double next = 0; // length of the stretch to the next station
};

// The stations of the loads on a beam of length L, with one at 0, at L and at every place of
// extra (which lie in [0, L]). A distributed load whose start is not before its end adds
// nothing. Cost: the sort of the places and, for each distributed load, the stretches it covers.
std::vector<Station> stationsOf(double L, const std::vector<Load>& loads, std::span<const double> extra = {});

// Carries the state over a stretch of length h under the load q0 + q1 u and stiffness EI:
// V' = -q, M' = V, EI v'' = -M.
State carry(const State& s, double q0, double q1, double h, double EI);

// Just right of a station: a downward force lowers the shear, a counter-clockwise couple
// lowers the moment of the part on the left.
inline State across(State s, const Station& st)
{
    s[V] -= st.force;
    s[M] -= st.couple;
    return s;
}

// The polynomials of one stretch in u = x - from, from the state at its start.
Piece pieceOf(double from, double to, const State& s, double q0, double q1, double EI);

// The values at the end of a piece, as value() evaluates them there.
inline State endOf(const Piece& p)
{
    const double h = p.to - p.from;
    return { p.shear(h), p.moment(h), p.slope(h), p.deflection(h) };
}

// The shortest text that reads back as x, for the sentences of the refusals.
std::string number(double x);

// The size of the loads as one force: the point loads, the total of each distributed load at
// its larger intensity, and each couple over the length L.
double referenceForce(double L, std::span<const Load> loads);

// The refusal for a parts-between-hinges structure that can move with no bending: the model's
// supports and hinges are in x order and every other check has passed.
std::optional<Refusal> mechanismOf(const BeamModel& sorted);

struct Solver {
    // The solution of a model that check() passes.
    static Solution make(const BeamModel& checked);
    // The closed-form end-to-end solve of a two-end beam; the stiffness solve of any other.
    static void twoEnd(Solution& s);
    static void stiffness(Solution& s);
    // The supports' results from the pieces, the spans and the extremes, once the pieces are in.
    static void finish(Solution& s, bool supportsDone);
    // Whether the model is a two-end beam for twoEnd(), and the Beam that says so.
    static bool isTwoEnd(const BeamModel& m, Beam& beam);
};

} // namespace beam::detail
