#include "tools/picture_cases.h"

#include <algorithm>
#include <cmath>

namespace pictures {

using beamcurves::BeamSolution;
using beamcurves::LoadKind;
using beamcurves::Side;
using beamcurves::Support;

namespace {

// One geometry per load type, shared by every support pair so that the pictures of a
// row of cases can be compared with each other.
PictureCase makeCase(std::string code, Support a, Support b, LoadKind kind)
{
    PictureCase pc;
    pc.code = std::move(code);
    pc.a = a;
    pc.b = b;
    pc.kind = kind;
    pc.mirrored = pc.code.starts_with("fn") || pc.code.starts_with("fp");
    switch (kind) {
    case LoadKind::Point:
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    case LoadKind::Distributed:
        pc.L1 = 2, pc.L2 = 5, pc.L3 = 3, pc.loadValue = 2, pc.section = 8.5;
        break;
    case LoadKind::Couple:
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    }
    return pc;
}

std::vector<PictureCase> buildCases()
{
    const struct {
        const char* family;
        Support a, b;
    } pairs[] = {
        { "nf", Support::Free, Support::Fixed },
        { "pp", Support::Pin, Support::Pin },
        { "pf", Support::Pin, Support::Fixed },
        { "ff", Support::Fixed, Support::Fixed },
        { "fn", Support::Fixed, Support::Free },
        { "fp", Support::Fixed, Support::Pin },
    };
    const struct {
        const char* suffix;
        LoadKind kind;
    } loads[] = { { "1", LoadKind::Point }, { "10", LoadKind::Distributed }, { "100", LoadKind::Couple } };
    std::vector<PictureCase> cases;
    for (const auto& pair : pairs) {
        for (const auto& load : loads) {
            cases.push_back(makeCase(std::string(pair.family) + load.suffix, pair.a, pair.b, load.kind));
        }
    }
    return cases;
}

// The places between the ends where the slope of the deflection is zero,
// from A: sign changes of a fine sweep, each halved down to adjacent doubles.
std::vector<double> zeroSlopePlaces(const BeamSolution& s)
{
    std::vector<double> places;
    const double L = s.length();
    const int steps = 2000;
    double a = 0;
    for (int i = 1; i <= steps; ++i) {
        double b = L * i / steps;
        if (std::signbit(s.slope(a)) != std::signbit(s.slope(b))) {
            const double left = s.slope(a);
            double lo = a, hi = b;
            for (double m = lo + (hi - lo) / 2; m > lo && m < hi; m = lo + (hi - lo) / 2) {
                (std::signbit(s.slope(m)) == std::signbit(left) ? lo : hi) = m;
            }
            places.push_back(lo);
        }
        a = b;
    }
    return places;
}

// Candidate places of a maximum, in the case's own reading.
struct Candidate {
    double from;
    double to;
};

std::vector<Candidate> candidates(const PictureCase& pc, const BeamSolution& s, Diagram diagram)
{
    const double L = pc.span();
    const double L1 = pc.L1;
    const double L2 = pc.L2;
    // The formulas' R1 is the reaction at the end the case's x starts from.
    const double R1 = pc.mirrored ? s.reactionB() : s.reactionA();
    const double zeroShear = R1 / pc.loadValue + L1; // distributed load only
    const std::string family = pc.code.substr(0, 2) == "fn" ? "nf"
        : pc.code.substr(0, 2) == "fp"                      ? "pf"
                                                            : pc.code.substr(0, 2);
    const auto point = [](double x) { return Candidate { x, x }; };
    const double root3 = std::sqrt(3.0);

    if (diagram == Diagram::Shear) {
        switch (pc.kind) {
        case LoadKind::Point:
            if (family == "nf") {
                return { { L1, L } };
            }
            return { { 0, L1 }, { L1, L } };
        case LoadKind::Distributed:
            if (family == "nf") {
                return { { L1 + L2, L } };
            }
            return { { 0, L1 }, { L1 + L2, L } };
        case LoadKind::Couple:
            if (family == "nf") {
                return {};
            }
            return { { 0, L } };
        }
    }
    if (diagram == Diagram::Moment) {
        switch (pc.kind) {
        case LoadKind::Point:
            if (family == "nf") {
                return { point(L) };
            }
            if (family == "pp") {
                return { point(L1) };
            }
            if (family == "pf") {
                return { point(L1), point(L) };
            }
            return { point(0), point(L1), point(L) };
        case LoadKind::Distributed:
            if (family == "nf") {
                return { point(L) };
            }
            if (family == "pp") {
                return { point(zeroShear) };
            }
            if (family == "pf") {
                return { point(L), point(zeroShear) };
            }
            return { point(0), point(zeroShear), point(L) };
        case LoadKind::Couple:
            // Either side of the couple, and the fixed ends.
            if (family == "nf") {
                return { { L1, L } };
            }
            if (family == "pp") {
                return { point(L1) };
            }
            if (family == "pf") {
                return { point(L1), point(L) };
            }
            if (L1 == 0) {
                return {}; // a couple on the wall bends nothing
            }
            return { point(0), point(L1), point(L) };
        }
    }
    // Deflection.
    if (family == "nf") {
        return { point(0) };
    }
    switch (pc.kind) {
    case LoadKind::Point:
        if (family == "pp") {
            return { point(
                L1 >= L / 2 ? std::sqrt((L * L - L2 * L2) / 3) : L - std::sqrt((L * L - L1 * L1) / 3)) };
        }
        if (family == "pf") {
            return { point(L1 >= L * (std::sqrt(2.0) - 1) ? L * std::sqrt(L1 / (2 * L + L1))
                                                          : L * (L * L + L1 * L1) / (3 * L * L - L1 * L1)) };
        }
        return { point(L1 >= L / 2 ? 2 * L * L1 / (L + 2 * L1) : L * L / (L + 2 * L2)) };
    case LoadKind::Distributed: {
        // Where the slope is zero, in the case's own reading.
        std::vector<Candidate> places;
        for (double x : zeroSlopePlaces(s)) {
            places.push_back(point(pc.fromA(x)));
        }
        return places;
    }
    case LoadKind::Couple: {
        std::vector<Candidate> places;
        if (family == "pp" && L1 != 0) {
            if (L2 <= L / root3) {
                places.push_back(point(std::sqrt((L * L - 3 * L2 * L2) / 3)));
            }
            if (L1 <= L / root3) {
                places.push_back(point(L - std::sqrt((L * L - 3 * L1 * L1) / 3)));
            }
        }
        if (family == "pf") {
            if (L1 >= L / 3) {
                places.push_back(point(L * std::sqrt((3 * L1 - L) / (3 * (L + L1)))));
            }
            if (L1 <= L / root3 && L1 != 0) {
                places.push_back(point(L * (L * L + 3 * L1 * L1) / (3 * (L * L - L1 * L1))));
            }
        }
        if (family == "ff" && L1 != 0) {
            if (L1 >= L / 3) {
                places.push_back(point(L * (2 * L - 3 * L2) / (3 * L1)));
            }
            if (L2 >= L / 3) {
                places.push_back(point(L * L / (3 * L2)));
            }
        }
        return places;
    }
    }
    return {};
}

double magnitudeAt(const BeamSolution& s, Diagram diagram, double x)
{
    return std::max(std::abs(diagramValue(s, diagram, x, Side::Left)),
        std::abs(diagramValue(s, diagram, x, Side::Right)));
}

} // namespace

beamcurves::Beam PictureCase::beam() const
{
    return { a, b, span(), 1.0 };
}

beamcurves::Load PictureCase::load() const
{
    switch (kind) {
    case LoadKind::Point:
        return { kind, loadValue, fromA(L1), fromA(L1) };
    case LoadKind::Distributed:
        if (mirrored) {
            return { kind, loadValue, fromA(L1 + L2), fromA(L1) };
        }
        return { kind, loadValue, L1, L1 + L2 };
    case LoadKind::Couple:
        // Read from B, the couple that is positive for the formulas turns clockwise.
        return { kind, mirrored ? -loadValue : loadValue, fromA(L1), fromA(L1) };
    }
    return {};
}

const std::vector<PictureCase>& pictureCases()
{
    static const std::vector<PictureCase> cases = buildCases();
    return cases;
}

const PictureCase* findCase(std::string_view code)
{
    for (const auto& pc : pictureCases()) {
        if (pc.code == code) {
            return &pc;
        }
    }
    return nullptr;
}

double diagramValue(const BeamSolution& solution, Diagram diagram, double x, Side side)
{
    switch (diagram) {
    case Diagram::Shear:
        return solution.shear(x, side);
    case Diagram::Moment:
        return solution.moment(x, side);
    case Diagram::Deflection:
        return solution.deflection(x);
    }
    return 0;
}

std::optional<Stretch> maximumPlace(const PictureCase& pc, const BeamSolution& solution, Diagram diagram)
{
    std::optional<Stretch> best;
    double bestValue = -1;
    for (const Candidate& c : candidates(pc, solution, diagram)) {
        const double from = std::min(pc.fromA(c.from), pc.fromA(c.to));
        const double to = std::max(pc.fromA(c.from), pc.fromA(c.to));
        // On a stretch the value is the same throughout; its middle avoids the jumps at its ends.
        const double value = magnitudeAt(solution, diagram, (from + to) / 2);
        if (value > bestValue) {
            bestValue = value;
            best = Stretch { from, to };
        }
    }
    return best;
}

} // namespace pictures
