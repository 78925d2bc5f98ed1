#include "beam/polynomial.h"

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

// A root of p between a and b, where p(a) and p(b) have opposite signs; halves the interval
// until it cannot be halved in doubles.
double bisect(const Polynomial& p, double a, double b)
{
    const bool negativeAtA = p(a) < 0;
    for (;;) {
        const double m = a + (b - a) / 2;
        if (m <= a || m >= b) {
            return m;
        }
        const double value = p(m);
        if (value == 0) {
            return m;
        }
        if ((value < 0) == negativeAtA) {
            a = m;
        } else {
            b = m;
        }
    }
}

} // namespace

std::vector<double> signChanges(const Polynomial& p, double lo, double hi)
{
    std::vector<double> roots;
    const int degree = p.degree();
    if (degree <= 0 || !(lo < hi)) {
        return roots;
    }
    if (degree == 1) {
        const double root = -p.c[0] / p.c[1];
        if (lo < root && root < hi) {
            roots.push_back(root);
        }
        return roots;
    }
    // p is monotone between neighbouring sign changes of p', so it changes sign at most once
    // between them; a place where p is exactly zero between two values of opposite sign is the root.
    std::vector<double> points { lo };
    for (double turn : signChanges(p.derivative(), lo, hi)) {
        points.push_back(turn);
    }
    points.push_back(hi);
    double last = lo;
    double lastValue = p(lo);
    double zeroAt = 0;
    bool zeroSeen = false;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double x = points[i];
        const double value = p(x);
        if (value == 0) {
            if (i + 1 < points.size() && !zeroSeen) {
                zeroAt = x;
                zeroSeen = true;
            }
            continue;
        }
        if (lastValue != 0 && (value < 0) != (lastValue < 0)) {
            roots.push_back(zeroSeen ? zeroAt : bisect(p, last, x));
        }
        last = x;
        lastValue = value;
        zeroSeen = false;
    }
    return roots;
}

} // namespace beam
