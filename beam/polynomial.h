#pragma once

#include <array>
#include <vector>

namespace beam {

// A polynomial of degree at most five, c[0] + c[1] u + ... + c[5] u^5, in a local coordinate u.
struct Polynomial {
    static constexpr int maxDegree = 5;
    std::array<double, maxDegree + 1> c {};

    double operator()(double u) const;
    Polynomial derivative() const;
    // The highest power with a coefficient other than zero; -1 for the zero polynomial.
    int degree() const;
};

// The places in the open interval (lo, hi) where p changes sign, in increasing order: the
// simple roots and those of odd multiplicity. A quadratic's come from the formula that does not
// cancel; above that each is found between the places where p' changes sign, by Newton's steps
// kept inside the bracket, so it is as exact as the evaluation of p allows.
std::vector<double> signChanges(const Polynomial& p, double lo, double hi);

// The same without allocating: at most maxDegree of them.
struct SignChanges {
    std::array<double, Polynomial::maxDegree> x {};
    int count = 0;
    void push(double at) { x[static_cast<std::size_t>(count++)] = at; }
};
SignChanges signChangesOf(const Polynomial& p, double lo, double hi);

} // namespace beam
