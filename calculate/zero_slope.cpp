#include "zero_slope.h"

#include <algorithm>
#include <cmath>

namespace calculate {

namespace {

enum class Region { Before, Loaded, After };

double slopeTimesEI(const UniformLoadSlope& s, Region region, double x)
{
    double value = -s.R1 / 2.0 * x * x + s.k1 * x + s.k0;
    if (region != Region::Before) {
        const double t = x - s.L1;
        value += s.w / 6.0 * t * t * t;
    }
    if (region == Region::After) {
        const double t = x - s.L1 - s.L2;
        value -= s.w / 6.0 * t * t * t;
    }
    return value;
}

// Zeros of the slope's derivative (the curvature, -M/EI) inside the region:
// where the slope may turn. The curvature is at most quadratic.
std::vector<double> turningPoints(const UniformLoadSlope& s, Region region)
{
    std::vector<double> points;
    const auto linearZero = [&](double slope, double constant) {
        if (slope != 0.0) {
            points.push_back(-constant / slope);
        }
    };
    switch (region) {
    case Region::Before:
        // -R1 x + k1
        linearZero(-s.R1, s.k1);
        break;
    case Region::Loaded: {
        // w/2 t^2 - R1 t + (k1 - R1 L1), with t = x - L1
        const double a = s.w / 2.0;
        const double b = -s.R1;
        const double c = s.k1 - s.R1 * s.L1;
        const double disc = b * b - 4.0 * a * c;
        if (a == 0.0) {
            linearZero(b, c);
            for (double& p : points) {
                p += s.L1;
            }
        } else if (disc >= 0.0) {
            // The root pair without cancellation: q = -(b + sign(b) sqrt(disc)) / 2.
            const double q = -(b + std::copysign(std::sqrt(disc), b)) / 2.0;
            points.push_back(q / a + s.L1);
            if (q != 0.0) {
                points.push_back(c / q + s.L1);
            }
        }
        break;
    }
    case Region::After: {
        // w/2 {(x-L1)^2 - (x-L1-L2)^2} - R1 x + k1 = (w L2 - R1) x - w/2 (b^2 - a^2) + k1
        const double a = s.L1;
        const double b = s.L1 + s.L2;
        linearZero(s.w * s.L2 - s.R1, -s.w / 2.0 * (b * b - a * a) + s.k1);
        break;
    }
    }
    return points;
}

// The zero of a monotone f between a and b, where f(a) and f(b) differ in
// sign, halved down to two adjacent doubles; the one nearer zero is taken.
template <typename F> double bracket(F f, double a, double b)
{
    double fa = f(a);
    double fb = f(b);
    for (;;) {
        const double m = a + (b - a) / 2.0;
        if (!(m > a && m < b)) {
            break;
        }
        const double fm = f(m);
        if (fm == 0.0) {
            return m;
        }
        if ((fm < 0.0) == (fa < 0.0)) {
            a = m;
            fa = fm;
        } else {
            b = m;
            fb = fm;
        }
    }
    return std::abs(fa) <= std::abs(fb) ? a : b;
}

} // namespace

std::vector<double> zeroSlopePositions(const UniformLoadSlope& s, double L)
{
    std::vector<double> zeros;
    const struct {
        Region region;
        double from, to;
    } regions[] = {
        { Region::Before, 0.0, s.L1 },
        { Region::Loaded, s.L1, s.L1 + s.L2 },
        { Region::After, s.L1 + s.L2, L },
    };
    for (const auto& r : regions) {
        if (!(r.from < r.to)) {
            continue;
        }
        const auto f = [&](double x) { return slopeTimesEI(s, r.region, x); };
        std::vector<double> cuts { r.from };
        for (double p : turningPoints(s, r.region)) {
            if (p > r.from && p < r.to) {
                cuts.push_back(p);
            }
        }
        cuts.push_back(r.to);
        std::sort(cuts.begin(), cuts.end());
        for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
            const double a = cuts[i];
            const double b = cuts[i + 1];
            const double fa = f(a);
            const double fb = f(b);
            if (fa == 0.0) {
                zeros.push_back(a);
            } else if (fb == 0.0) {
                zeros.push_back(b);
            } else if ((fa < 0.0) != (fb < 0.0)) {
                zeros.push_back(bracket(f, a, b));
            }
        }
    }
    std::sort(zeros.begin(), zeros.end());
    return zeros;
}

} // namespace calculate
