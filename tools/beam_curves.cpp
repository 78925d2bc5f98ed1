/*
 * Solves a beam by the initial-parameter method: V, M, v and v' at end A are the unknowns, and the
 * load adds its own Macaulay-bracket terms to them. The constructor turns the two end supports
 * into four linear equations, solves them and stores the four end values. After that the public
 * curves are plain evaluations of one closed formula at x, with no state that changes between
 * calls. The four load functions must stay successive integrals of each other, because the
 * boundary conditions and the curves use the same ones.
 */
#include "tools/beam_curves.h"

#include <array>
#include <cmath>
#include <utility>

namespace beamcurves {

namespace {

// Macaulay bracket <x - a>^n for n >= 1.
double bracket(double x, double a, int n)
{
    // At x == a the bracket is 0 from both sides for n >= 1, so unlike step it needs no side
    // argument.
    return x > a ? std::pow(x - a, n) : 0.0;
}

// Unit step at a, with the limit chosen by side where x == a.
double step(double x, double a, Side side)
{
    // The comparison is exact: side matters only when x equals a to the last bit, and any other x
    // falls plainly before or after the jump.
    if (x == a) {
        return side == Side::Right ? 1.0 : 0.0;
    }
    return x > a ? 1.0 : 0.0;
}

// One boundary condition: coefficients of (V(0), M(0), v(0), v'(0)) and the right-hand side.
struct Condition {
    std::array<double, 4> a {};
    double rhs = 0;
};

// Gauss-Jordan elimination with partial pivoting. Each column is cleared above and below its
// pivot, so the rows end up diagonal and no back substitution is needed. The rows are taken by
// value because they are reordered and overwritten.
std::array<double, 4> solve(std::array<Condition, 4> rows)
{
    for (int col = 0; col < 4; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 4; ++r) {
            if (std::abs(rows[r].a[col]) > std::abs(rows[pivot].a[col])) {
                pivot = r;
            }
        }
        // No usable pivot means an end value is left undetermined, so the beam can move as a
        // mechanism. With a pin at A and B free, no row contains v'(0), so column 3 is all zero
        // and the beam could rotate about A.
        if (std::abs(rows[pivot].a[col]) < 1e-12) {
            throw UnstableBeam();
        }
        std::swap(rows[col], rows[pivot]);
        for (int r = 0; r < 4; ++r) {
            if (r == col) {
                continue;
            }
            // The factor is taken before the inner loop, whose first pass overwrites
            // rows[r].a[col].
            const double f = rows[r].a[col] / rows[col].a[col];
            for (int c = col; c < 4; ++c) {
                rows[r].a[c] -= f * rows[col].a[c];
            }
            rows[r].rhs -= f * rows[col].rhs;
        }
    }
    std::array<double, 4> u {};
    for (int i = 0; i < 4; ++i) {
        u[i] = rows[i].rhs / rows[i].a[i];
    }
    return u;
}

} // namespace

// Each end supplies two equations, rows 0 and 1 for A and rows 2 and 3 for B. EI is a divisor here
// and in the curves, so it must not be zero. An UnstableBeam from solve leaves the constructor, so
// no half-solved object exists.
BeamSolution::BeamSolution(const Beam& beam, const Load& load)
    : m_beam(beam)
    , m_load(load)
{
    const double L = beam.length;
    const double EI = beam.EI;
    std::array<Condition, 4> rows;
    // End A: conditions on the unknowns directly.
    switch (beam.a) {
    case Support::Free:
        rows[0] = { { 1, 0, 0, 0 }, 0 };
        rows[1] = { { 0, 1, 0, 0 }, 0 };
        break;
    case Support::Pin:
        rows[0] = { { 0, 0, 1, 0 }, 0 };
        rows[1] = { { 0, 1, 0, 0 }, 0 };
        break;
    case Support::Fixed:
        rows[0] = { { 0, 0, 1, 0 }, 0 };
        rows[1] = { { 0, 0, 0, 1 }, 0 };
        break;
    }
    // End B: V, M, v and v' at x = L written in the unknowns of end A.
    const Condition shearB { { 1, 0, 0, 0 }, -loadShear(L, Side::Left) };
    const Condition momentB { { L, 1, 0, 0 }, -loadMoment(L, Side::Left) };
    // This is the formula of deflection() at x = L set to zero, with the load term moved to the
    // right-hand side. A change of sign or factor there has to be repeated here, and likewise
    // between slope() and slopeB.
    const Condition deflectionB { { -L * L * L / (6 * EI), -L * L / (2 * EI), 1, L },
        loadMomentIntegral2(L) / EI };
    const Condition slopeB { { -L * L / (2 * EI), -L / EI, 0, 1 }, loadMomentIntegral(L) / EI };
    switch (beam.b) {
    case Support::Free:
        rows[2] = shearB;
        rows[3] = momentB;
        break;
    case Support::Pin:
        rows[2] = deflectionB;
        rows[3] = momentB;
        break;
    case Support::Fixed:
        rows[2] = deflectionB;
        rows[3] = slopeB;
        break;
    }
    const auto u = solve(rows);
    m_shearAtA = u[0];
    m_momentAtA = u[1];
    m_deflectionAtA = u[2];
    m_slopeAtA = u[3];
}

double BeamSolution::loadShear(double x, Side side) const
{
    const Load& p = m_load;
    switch (p.kind) {
    case LoadKind::Point:
        return -p.value * step(x, p.start, side);
    case LoadKind::Distributed:
        // A ramp from the start minus a ramp from the end, so the total stays constant past the
        // end. For w = 2 from 2 to 7, at x = 8.5 this is -2 * (6.5 - 1.5) = -10.
        return -p.value * (bracket(x, p.start, 1) - bracket(x, p.end, 1));
    case LoadKind::Couple:
        return 0;
    }
    return 0;
}

double BeamSolution::loadMoment(double x, Side side) const
{
    const Load& p = m_load;
    switch (p.kind) {
    case LoadKind::Point:
        return -p.value * bracket(x, p.start, 1);
    case LoadKind::Distributed:
        return -p.value / 2 * (bracket(x, p.start, 2) - bracket(x, p.end, 2));
    case LoadKind::Couple:
        // A counter-clockwise couple on the part left of the section makes it hog.
        return -p.value * step(x, p.start, side);
    }
    return 0;
}

double BeamSolution::loadMomentIntegral(double x) const
{
    const Load& p = m_load;
    switch (p.kind) {
    case LoadKind::Point:
        return -p.value / 2 * bracket(x, p.start, 2);
    case LoadKind::Distributed:
        return -p.value / 6 * (bracket(x, p.start, 3) - bracket(x, p.end, 3));
    case LoadKind::Couple:
        return -p.value * bracket(x, p.start, 1);
    }
    return 0;
}

double BeamSolution::loadMomentIntegral2(double x) const
{
    const Load& p = m_load;
    switch (p.kind) {
    case LoadKind::Point:
        return -p.value / 6 * bracket(x, p.start, 3);
    case LoadKind::Distributed:
        return -p.value / 24 * (bracket(x, p.start, 4) - bracket(x, p.end, 4));
    case LoadKind::Couple:
        return -p.value / 2 * bracket(x, p.start, 2);
    }
    return 0;
}

double BeamSolution::shear(double x, Side side) const
{
    return m_shearAtA + loadShear(x, side);
}

// For pins at both ends, L = 10 and W = 10 at 4, the solved end values are V(0) = 6 and M(0) = 0.
// That gives M(4) = 6 * 4 = 24 and M(10) = 60 - 10 * 6 = 0, as the pin at B demands.
double BeamSolution::moment(double x, Side side) const
{
    return m_momentAtA + m_shearAtA * x + loadMoment(x, side);
}

// With v downward, EI v'' = -M.
double BeamSolution::slope(double x) const
{
    return m_slopeAtA - (m_momentAtA * x + m_shearAtA * x * x / 2 + loadMomentIntegral(x)) / m_beam.EI;
}

double BeamSolution::deflection(double x) const
{
    return m_deflectionAtA + m_slopeAtA * x
        - (m_momentAtA * x * x / 2 + m_shearAtA * x * x * x / 6 + loadMomentIntegral2(x)) / m_beam.EI;
}

double BeamSolution::reactionB() const
{
    return -shear(m_beam.length, Side::Left);
}

} // namespace beamcurves
