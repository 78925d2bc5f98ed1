#pragma once

// One straight prismatic beam and its loads, as the exact solution takes them.
//
// Conventions, for the whole of beam/:
// - x runs from end A (x = 0) to end B (x = L).
// - Point loads and distributed loads are positive downward; a couple is positive counter-clockwise.
// - Reactions are positive upward.
// - The shear V(x) is the sum of the upward forces left of the section.
// - The moment M(x) is positive when it sags the beam (tension at the bottom): the moment of the
//   forces and couples left of the section, taken clockwise about it.
// - The deflection v(x) is positive downward, the slope is dv/dx, and EI v'' = -M.
// - Units are whatever the caller uses consistently; nothing is converted.

#include <stdexcept>
#include <string>

namespace beam {

enum class Support { Free, Pin, Fixed };

enum class LoadKind { Point, Uniform, Couple };

// Which limit to take at a section where a value jumps (under a point load or a couple).
enum class Side { Left, Right };

enum class Quantity { Shear, Moment, Slope, Deflection };

struct Load {
    LoadKind kind = LoadKind::Point;
    double value = 0; // W or w downward, or the couple counter-clockwise
    double start = 0; // position of W or of the couple; start of w
    double end = 0; // end of w; equal to start otherwise

    static Load point(double W, double at) { return { LoadKind::Point, W, at, at }; }
    static Load uniform(double w, double from, double to) { return { LoadKind::Uniform, w, from, to }; }
    static Load couple(double Mo, double at) { return { LoadKind::Couple, Mo, at, at }; }
};

struct Beam {
    Support a = Support::Pin;
    Support b = Support::Pin;
    double length = 1;
    double EI = 1;
};

// Thrown for a beam that cannot be solved; the message says why.
class BeamError : public std::runtime_error {
public:
    explicit BeamError(const std::string& what)
        : std::runtime_error(what)
    {
    }
};

} // namespace beam
