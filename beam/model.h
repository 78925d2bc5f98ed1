#pragma once

// A straight beam, its supports, hinges, stiffness and loads, as the exact solution takes them.
//
// Conventions, for the whole of beam/:
// - x runs from end A (x = 0) to end B (x = L).
// - Point loads and distributed loads are positive downward; a couple is positive counter-clockwise.
// - Reactions are positive upward.
// - The shear V(x) is the sum of the upward forces left of the section.
// - The moment M(x) is positive when it sags the beam (tension at the bottom): the moment of the
//   forces and couples left of the section, taken clockwise about it.
// - The deflection v(x) is positive downward, the slope is dv/dx, and EI v'' = -M.
// - A settlement is positive downward, like v. A support's couple on the beam is positive
//   counter-clockwise, like a couple load; a rotational spring's couple is kr times the slope.
// - Units are whatever the caller uses consistently; nothing is converted.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace beam {

// The end conditions of the two-end beam.
enum class Support { Free, Pin, Fixed };

enum class LoadKind { Point, Uniform, Couple, Linear };

// Which limit to take at a section where a value jumps (under a point load or a couple).
enum class Side { Left, Right };

enum class Quantity { Shear, Moment, Slope, Deflection };

struct Load {
    LoadKind kind = LoadKind::Point;
    double value = 0; // W or w downward, or the couple counter-clockwise; w1 at start for Linear
    double start = 0; // position of W or of the couple; start of w
    double end = 0; // end of w; equal to start otherwise
    double endValue = 0; // w2 at end, downward, for Linear only

    static Load point(double W, double at) { return { LoadKind::Point, W, at, at, 0 }; }
    static Load uniform(double w, double from, double to) { return { LoadKind::Uniform, w, from, to, 0 }; }
    static Load couple(double Mo, double at) { return { LoadKind::Couple, Mo, at, at, 0 }; }
    // From w1 at a to w2 at b, varying linearly: triangles and trapezoids.
    static Load linear(double w1, double a, double w2, double b)
    {
        return { LoadKind::Linear, w1, a, b, w2 };
    }

    bool isDistributed() const { return kind == LoadKind::Uniform || kind == LoadKind::Linear; }
    // The intensity at the start and at the end of a distributed load.
    double startIntensity() const { return value; }
    double endIntensity() const { return kind == LoadKind::Linear ? endValue : value; }
};

// The two-end beam: one span between ends A and B, each free, pinned or fixed.
struct Beam {
    Support a = Support::Pin;
    Support b = Support::Pin;
    double length = 1;
    double EI = 1;
};

enum class SupportKind { Pinned, Fixed, Spring };

// A support at one place: a pin or a fixed support, either of which may settle, or a vertical
// spring of stiffness k (force per length). A pin or a spring may also hold a rotational spring
// of stiffness kr (moment per radian): a semi-rigid support.
struct BeamSupport {
    double at = 0;
    SupportKind kind = SupportKind::Pinned;
    double k = 0; // the spring's stiffness; Spring only
    std::optional<double> kr; // the rotational spring; Pinned or Spring only
    double settlement = 0; // downward; Pinned or Fixed only

    static BeamSupport pinned(double at, double settlement = 0)
    {
        return { at, SupportKind::Pinned, 0, std::nullopt, settlement };
    }
    static BeamSupport fixed(double at, double settlement = 0)
    {
        return { at, SupportKind::Fixed, 0, std::nullopt, settlement };
    }
    static BeamSupport spring(double at, double k) { return { at, SupportKind::Spring, k, std::nullopt, 0 }; }
    BeamSupport withRotationalSpring(double stiffness) const
    {
        BeamSupport s = *this;
        s.kr = stiffness;
        return s;
    }
};

// A stretch of constant EI.
struct EISegment {
    double from = 0;
    double to = 0;
    double EI = 1;
};

// Any straight beam from x = 0 to x = length. Where segments is empty the beam has the one EI;
// otherwise the segments cover [0, length] without gap or overlap, in any order. An end without a
// support is free. Hinges (moment releases) lie strictly inside the beam, at most one to a place,
// and may stand on a pin or a spring without kr.
struct BeamModel {
    double length = 1;
    double EI = 1;
    std::vector<EISegment> segments;
    std::vector<BeamSupport> supports;
    std::vector<double> hinges;
    std::vector<Load> loads;

    // The two-end beam with its loads in this form.
    static BeamModel of(const Beam& beam, std::vector<Load> loads);
};

// What a refusal names: the beam as a whole or one item of the model's lists, by its index there.
enum class Item { Beam, Support, Hinge, Load, Segment };

// Why a beam cannot be solved, as one plain sentence that says where.
struct Refusal {
    std::string sentence;
    Item item = Item::Beam;
    std::size_t index = 0;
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
