#pragma once

#include "beam/model.h"
#include "beam/polynomial.h"

#include <array>
#include <optional>
#include <span>
#include <vector>

namespace beam {

namespace detail {
struct Solver;
}

// One stretch of the beam between neighbouring load positions, supports, hinges and changes of
// EI, where every quantity is one polynomial in u = x - from (conventions in beam/model.h).
struct Piece {
    double from = 0;
    double to = 0;
    Polynomial shear; // degree 2 at most
    Polynomial moment; // degree 3 at most
    Polynomial slope; // degree 4 at most
    Polynomial deflection; // degree 5 at most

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

// A span between neighbouring supports, or an overhang between a free end and the support
// nearest to it (a cantilever is one overhang).
struct Span {
    double from = 0;
    double to = 0;
    bool overhang = false;
};

// What one support does to the beam, and how the beam stands on it.
struct SupportResult {
    double at = 0;
    SupportKind kind = SupportKind::Pinned;
    double force = 0; // upward, including any point load standing on the support
    double couple = 0; // counter-clockwise on the beam, including any couple standing on it
    double slope = 0; // just right of the support (just left at x = L)
    double slopeLeft = 0; // just left of it (just right at x = 0); other than slope only at a hinge
    double deflection = 0; // the settlement, or the spring's compression
};

// The exact shear, moment, slope and deflection of one straight beam under its loads, as
// piecewise polynomials with a piece boundary at every load position, support, hinge and change
// of EI. A beam with supports only at its ends, pinned or fixed, one EI and no hinge is solved in
// closed form from end to end; any other by a banded stiffness (slope-deflection) system in the
// beam's own scale, each piece then recovered exactly from the values at its ends. Either way the
// same numbers, to rounding, for any units. Supports and hinges a short gap h apart cost digits
// of the stiffness solve, up to a factor (L / h)^3 of long double's rounding; a change of EI
// costs none.
class Solution {
public:
    // The two-end beam. Throws BeamError when the supports form a mechanism (free-free,
    // free-pinned, pinned-free), when the length or EI is not a positive finite number, or when
    // a load is not finite or lies outside [0, L]. A uniform load over [a, b] is taken between
    // min(a, b) and max(a, b).
    Solution(const Beam& beam, std::span<const Load> loads);
    Solution(const Beam& beam, const Load& load);
    // Any beam; throws BeamError with the refusal's sentence where solve() refuses it.
    explicit Solution(const BeamModel& model);

    // The model as solved: supports and hinges in x order, EI segments in x order (one segment
    // over the beam where the model gave one EI), loads as given (a uniform load of the
    // two-end beam given end first is turned round).
    const BeamModel& model() const { return m_model; }
    // The two ends as the two-end beam sees them: the support at A and at B (Free where there is
    // none there, Pin for a pin or a spring, Fixed), the length and EI at A.
    const Beam& beam() const { return m_beam; }
    double length() const { return m_beam.length; }
    const std::vector<Load>& loads() const { return m_model.loads; }
    const std::vector<Piece>& pieces() const { return m_pieces; }

    // The value at x from A. At a piece boundary side chooses the piece; at A and B both sides
    // give the beam's own end value, which a load standing on a support does not enter (the
    // support takes it, see the reactions). NaN for x outside [0, L].
    double value(Quantity q, double x, Side side = Side::Right) const;
    double shear(double x, Side side = Side::Right) const { return value(Quantity::Shear, x, side); }
    double moment(double x, Side side = Side::Right) const { return value(Quantity::Moment, x, side); }
    double slope(double x, Side side = Side::Right) const { return value(Quantity::Slope, x, side); }
    double deflection(double x) const { return value(Quantity::Deflection, x); }

    // Every support in x order: its force and couple on the beam, the slope and deflection there.
    const std::vector<SupportResult>& supports() const { return m_supports; }

    // The supports at the ends, in the two-end beam's terms: forces positive upward and moments
    // sagging positive (the couple at B, minus the couple at A); zero where the end has no
    // support, the moments zero at a pin or spring without kr. They include any load standing on
    // the support.
    double reactionA() const { return m_reactionA; }
    double reactionB() const { return m_reactionB; }
    double endMomentA() const { return m_endMomentA; }
    double endMomentB() const { return m_endMomentB; }

    // The largest and smallest value along the beam, looked for on both sides of every piece
    // boundary and where the derivative changes sign inside a piece: the shear at the jumps and
    // ends, the moment also where the shear is zero, the deflection where the slope is zero.
    const Extremes& extremes(Quantity q) const { return m_extremes[static_cast<int>(q)]; }

    // The spans and overhangs in x order, and the extremes along each.
    const std::vector<Span>& spans() const { return m_spans; }
    const Extremes& extremes(Quantity q, std::size_t span) const
    {
        return m_spanExtremes[span][static_cast<int>(q)];
    }

    // The size of each quantity that the loads, settlements and springs make on this beam (the
    // reference force F, F L, F L^2 / EI, F L^3 / EI, with the smallest EI, at least the largest
    // settlement and F over the softest spring in the deflection): values far below it are the
    // rounding of the solve.
    double scale(Quantity q) const { return m_scale[static_cast<int>(q)]; }

private:
    friend struct detail::Solver;
    Solution() = default;
    void findExtremes();

    Beam m_beam;
    BeamModel m_model;
    std::vector<Piece> m_pieces;
    std::vector<SupportResult> m_supports;
    std::vector<Span> m_spans;
    double m_reactionA = 0;
    double m_reactionB = 0;
    double m_endMomentA = 0;
    double m_endMomentB = 0;
    std::array<Extremes, 4> m_extremes {};
    std::vector<std::array<Extremes, 4>> m_spanExtremes;
    std::array<double, 4> m_scale {};
};

// The outcome of solve(): a solution, or the refusal that says why there is none.
struct Solved {
    std::optional<Solution> solution;
    Refusal refusal; // empty where there is a solution

    explicit operator bool() const { return solution.has_value(); }
};

// Checks the model and solves it. The refusals: a length, EI, k or kr that is not a positive
// finite number; no supports; a support, hinge or load outside the beam or not finite; a
// distributed load whose start is not before its end; two supports or two hinges at one place; a
// couple exactly on a hinge; a hinge at an end, on a fixed support or on one with kr; a rotational
// spring on a fixed support or a settlement on a spring; EI segments with a gap or an overlap;
// and a mechanism, found from the kinematics of the parts between hinges, not from the matrix.
Solved solve(const BeamModel& model);

// The refusal of solve() for this model, if any, without solving it.
std::optional<Refusal> check(const BeamModel& model);

} // namespace beam
