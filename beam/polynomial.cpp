#include "beam/polynomial.h"

#include <cmath>

namespace beam {

double Polynomial::operator()(double u) const
{
    double value = c[maxDegree];
    for (int k = maxDegree - 1; k >= 0; --k) {
        value = value * u + c[k];
    }
    return value;
}

Polynomial Polynomial::derivative() const
{
    Polynomial d;
    for (int k = 1; k <= maxDegree; ++k) {
        d.c[k - 1] = k * c[k];
    }
    return d;
}

int Polynomial::degree() const
{
    for (int k = maxDegree; k >= 0; --k) {
        if (c[k] != 0) {
            return k;
        }
    }
    return -1;
}

namespace {

// A root of p between a and b, where p(a) and p(b) have opposite signs: Newton's steps from
// the middle while they stay inside the bracket and at least halve the step before, halving
// the bracket otherwise, until the next step no longer moves in doubles.
double refine(const Polynomial& p, const Polynomial& dp, double a, double b)
{
    const bool negativeAtA = p(a) < 0;
    double x = a + (b - a) / 2;
    double lastStep = b - a;
    // Bisection alone ends within about 1100 halvings of any interval of doubles.
    for (int i = 0; i < 1200; ++i) {
        const double value = p(x);
        if (value == 0) {
            return x;
        }
        if ((value < 0) == negativeAtA) {
            a = x;
        } else {
            b = x;
        }
        const double slope = dp(x);
        double next = slope != 0 ? x - value / slope : a;
        if (!(next > a && next < b) || !(std::abs(next - x) < lastStep / 2)) {
            next = a + (b - a) / 2;
        }
        if (next <= a || next >= b || next == x) {
            return x;
        }
        lastStep = std::abs(next - x);
        x = next;
    }
    return x;
}

} // namespace

SignChanges signChangesOf(const Polynomial& p, double lo, double hi)
{
    SignChanges roots;
    const int degree = p.degree();
    if (degree <= 0 || !(lo < hi)) {
        return roots;
    }
    const auto keep = [&](double root) {
        if (lo < root && root < hi) {
            roots.push(root);
        }
    };
    if (degree == 1) {
        keep(-p.c[0] / p.c[1]);
        return roots;
    }
    if (degree == 2) {
        // Two distinct roots where the discriminant is positive, each from the form that does
        // not cancel; none where it is not (a double root does not change sign).
        const double a = p.c[2], b = p.c[1], c = p.c[0];
        const double discriminant = b * b - 4 * a * c;
        if (!(discriminant > 0)) {
            return roots;
        }
        const double q = -(b + std::copysign(std::sqrt(discriminant), b)) / 2;
        double r1 = q / a, r2 = c / q;
        if (r2 < r1) {
            std::swap(r1, r2);
        }
        keep(r1);
        keep(r2);
        return roots;
    }
    // p is monotone between neighbouring sign changes of p', so it changes sign at most once
    // between them; a place where p is exactly zero between two values of opposite sign is the root.
    const Polynomial derivative = p.derivative();
    const SignChanges turns = signChangesOf(derivative, lo, hi);
    double last = lo;
    double lastValue = p(lo);
    double zeroAt = 0;
    bool zeroSeen = false;
    for (int i = 0; i <= turns.count; ++i) {
        const bool end = i == turns.count;
        const double x = end ? hi : turns.x[static_cast<std::size_t>(i)];
        const double value = p(x);
        if (value == 0) {
            if (!end && !zeroSeen) {
                zeroAt = x;
                zeroSeen = true;
            }
            continue;
        }
        if (lastValue != 0 && (value < 0) != (lastValue < 0)) {
            roots.push(zeroSeen ? zeroAt : refine(p, derivative, last, x));
        }
        last = x;
        lastValue = value;
        zeroSeen = false;
    }
    return roots;
}

std::vector<double> signChanges(const Polynomial& p, double lo, double hi)
{
    const SignChanges roots = signChangesOf(p, lo, hi);
    return { roots.x.begin(), roots.x.begin() + roots.count };
}

} // namespace beam
