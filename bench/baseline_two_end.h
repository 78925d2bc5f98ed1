#pragma once

// The two-end solve as it stood before beam/ solved any beam: the baseline of beam_bench,
// kept as it was (its Polynomial of degree four, its root finding by bisection).

#include "beam/model.h"

#include <array>
#include <span>
#include <vector>

namespace baseline {

using beam::Beam;
using beam::BeamError;
using beam::Load;
using beam::LoadKind;
using beam::Quantity;
using beam::Side;
using beam::Support;

// A polynomial of degree at most four, c[0] + c[1] u + ... + c[4] u^4, in a local coordinate u.
struct Polynomial {
    std::array<double, 5> c {};

    double operator()(double u) const;
    Polynomial derivative() const;
    // The highest power with a coefficient other than zero; -1 for the zero polynomial.
    int degree() const;
};

// The places in the open interval (lo, hi) where p changes sign, in increasing order: the
// simple roots and those of odd multiplicity. Each is found by bisection between the places
// where p' changes sign, so it is as exact as the evaluation of p allows.
std::vector<double> signChanges(const Polynomial& p, double lo, double hi);

// One stretch of the beam between neighbouring load positions, where every quantity is one
// polynomial in u = x - from (conventions in beam/model.h).
struct Piece {
    double from = 0;
    double to = 0;
    Polynomial shear; // degree 1 at most
    Polynomial moment; // degree 2 at most
    Polynomial slope; // degree 3 at most
    Polynomial deflection; // degree 4 at most

    const Polynomial& of(Quantity q) const;
};

// A largest or smallest value of a quantity. Where the quantity is constant over a stretch
// [x, to] the extreme holds all along it; otherwise to == x. side is the limit the value is
// taken from at x.
struct Extreme {
    double x = 0;
    double to = 0;
    Side side = Side::Right;
    double value = 0;

    bool isStretch() const { return to > x; }
};

struct Extremes {
    Extreme max; // the largest signed value
    Extreme min; // the smallest signed value
    // The one of larger magnitude; max on a tie.
    const Extreme& largest() const;
};

// The exact shear, moment, slope and deflection of one beam under a list of loads, as
// piecewise polynomials with a piece boundary at every load position. Solved in the beam's
// own scale (positions over L, loads over a reference force), with the two end conditions
// of each support pair solved in closed form: the same numbers, to rounding, for any units.
class Solution {
public:
    // Throws BeamError when the supports form a mechanism (free-free, free-pinned,
    // pinned-free), when the length or EI is not a positive finite number, or when a load is
    // not finite or lies outside [0, L]. A uniform load over [a, b] is taken between
    // min(a, b) and max(a, b).
    Solution(const Beam& beam, std::span<const Load> loads);
    Solution(const Beam& beam, const Load& load);

    const Beam& beam() const { return m_beam; }
    double length() const { return m_beam.length; }
    const std::vector<Load>& loads() const { return m_loads; }
    const std::vector<Piece>& pieces() const { return m_pieces; }

    // The value at x from A. At a piece boundary side chooses the piece; at A and B both sides
    // give the beam's own end value, which a load standing on a support does not enter (the
    // support takes it, see the reactions). NaN for x outside [0, L].
    double value(Quantity q, double x, Side side = Side::Right) const;
    double shear(double x, Side side = Side::Right) const { return value(Quantity::Shear, x, side); }
    double moment(double x, Side side = Side::Right) const { return value(Quantity::Moment, x, side); }
    double slope(double x) const { return value(Quantity::Slope, x); }
    double deflection(double x) const { return value(Quantity::Deflection, x); }

    // Support forces, positive upward, and support moments, sagging positive: zero at a free end,
    // and the moments zero at a pin. They include any load standing on the support.
    double reactionA() const { return m_reactionA; }
    double reactionB() const { return m_reactionB; }
    double endMomentA() const { return m_endMomentA; }
    double endMomentB() const { return m_endMomentB; }

    // The largest and smallest value along the beam, looked for on both sides of every piece
    // boundary and where the derivative changes sign inside a piece: the shear at the jumps and
    // ends, the moment also where the shear is zero, the deflection where the slope is zero.
    const Extremes& extremes(Quantity q) const { return m_extremes[static_cast<int>(q)]; }

    // The size of each quantity that the loads make on this beam (the reference force F, F L,
    // F L^2 / EI, F L^3 / EI): values far below it are the rounding of the solve.
    double scale(Quantity q) const { return m_scale[static_cast<int>(q)]; }

private:
    void findExtremes();

    Beam m_beam;
    std::vector<Load> m_loads;
    std::vector<Piece> m_pieces;
    double m_reactionA = 0;
    double m_reactionB = 0;
    double m_endMomentA = 0;
    double m_endMomentB = 0;
    std::array<Extremes, 4> m_extremes {};
    std::array<double, 4> m_scale {};
};

} // namespace baseline
