#pragma once

// Shear force, bending moment and deflection of one straight prismatic beam under
// one load, from the Euler-Bernoulli equations integrated in closed form.
//
// Signs: x runs from end A (x = 0) to end B (x = L). Forces are positive downward
// for the loads (W, w) and upward for the reactions; an applied couple is positive
// counter-clockwise. V(x) is the sum of the upward forces left of the section,
// M(x) is positive when sagging, v(x) is positive downward. Plain C++, no Qt.

#include <stdexcept>

namespace beamcurves {

enum class Support { Free, Pin, Fixed };
enum class LoadKind { Point, Distributed, Couple };

// Which limit to take at a section where V or M jumps (under a point load or a couple).
enum class Side { Left, Right };

struct Load {
    LoadKind kind = LoadKind::Point;
    double value = 0; // W or w downward, or the couple counter-clockwise
    double start = 0; // position of W or of the couple; start of w
    double end = 0; // end of w; unused otherwise
};

struct Beam {
    Support a = Support::Pin;
    Support b = Support::Pin;
    double length = 1;
    double EI = 1;
};

// Thrown when the supports cannot carry the load (a mechanism, such as free-free).
class UnstableBeam : public std::runtime_error {
public:
    UnstableBeam()
        : std::runtime_error("the supports do not hold the beam")
    {
    }
};

class BeamSolution {
public:
    // Solves the four boundary conditions of the two ends for the unknown end values.
    BeamSolution(const Beam& beam, const Load& load);

    double shear(double x, Side side = Side::Right) const;
    double moment(double x, Side side = Side::Right) const;
    double deflection(double x) const;
    double slope(double x) const; // dv/dx, the rotation with v downward

    double reactionA() const { return m_shearAtA; } // upward
    double reactionB() const; // upward
    double length() const { return m_beam.length; }
    const Load& load() const { return m_load; }

private:
    // Contributions of the load alone, with every end value at A set to zero.
    double loadShear(double x, Side side) const;
    double loadMoment(double x, Side side) const;
    double loadMomentIntegral(double x) const; // integral of loadMoment from 0
    double loadMomentIntegral2(double x) const; // second integral of loadMoment from 0

    Beam m_beam;
    Load m_load;
    double m_shearAtA = 0; // V(0+) without a point load sitting at x = 0
    double m_momentAtA = 0; // M(0)
    double m_deflectionAtA = 0; // v(0)
    double m_slopeAtA = 0; // v'(0)
};

} // namespace beamcurves
