// The stiffness (slope-deflection) solve of any beam that is not a two-end beam: nodes at the
// ends, supports, hinges and changes of EI; a deflection and a slope at each node (a slope on
// each side of a hinge); the loads between nodes through their exact fixed-end forces; one
// banded symmetric system in the beam's own scale; the pieces recovered from the node values.

#include "beam/detail.h"

#include <algorithm>
#include <cmath>

namespace beam::detail {

namespace {

// The solve and the recovery of the element forces carry the extra digits of long double.
using Wide = long double;

// The widest coupling of two unknowns in the node order v, slope (left), slope right of a hinge.
constexpr std::size_t band = 4;

// A symmetric banded matrix, its lower band by rows.
class BandMatrix {
public:
    explicit BandMatrix(std::size_t n)
        : m_n(n)
        , m_a(n * (band + 1), 0.0)
    {
    }
    std::size_t size() const { return m_n; }
    Wide& at(std::size_t i, std::size_t j)
    {
        if (i < j) {
            std::swap(i, j);
        }
        return m_a[i * (band + 1) + (i - j)];
    }
    bool inBand(std::size_t i, std::size_t j) const { return (i > j ? i - j : j - i) <= band; }

    // Solves A x = b in place by Cholesky's factors, A equilibrated to a unit diagonal. False
    // when a pivot is not positive: in exact arithmetic the matrix of a beam that is held is
    // positive definite, so this happens only where rounding makes a nearly free beam (springs
    // far softer than the beam) singular. False too when the condition of A passes
    // largestCondition: a beam, or a part of it, held by springs so much softer than itself
    // that the rounding of the system's terms (its loads' clamp forces are doubles), magnified by
    // the condition, reaches the results' seventh figure (a spring's deflection then no longer
    // matches its force over its stiffness). No refinement of the solve mends that: the terms
    // are rounded before it. The beams of the test suites stay under 1e6.
    static constexpr Wide largestCondition = 1e8;
    bool solve(std::vector<Wide>& b)
    {
        const Wide norm = oneNorm();
        if (!factor()) {
            return false;
        }
        if (norm * inverseOneNorm() > largestCondition) {
            return false;
        }
        substitute(b);
        return true;
    }

private:
    // The largest column sum of |A|.
    Wide oneNorm()
    {
        Wide largest = 0;
        for (std::size_t j = 0; j < m_n; ++j) {
            Wide sum = 0;
            for (std::size_t i = j > band ? j - band : 0; i < m_n && i <= j + band; ++i) {
                sum += std::abs(at(i, j));
            }
            largest = std::max(largest, sum);
        }
        return largest;
    }

    // Cholesky's factors in place of the lower band.
    bool factor()
    {
        const std::size_t n = m_n;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t lo = i > band ? i - band : 0;
            for (std::size_t j = lo; j <= i; ++j) {
                Wide sum = at(i, j);
                for (std::size_t k = std::max(lo, j > band ? j - band : 0); k < j; ++k) {
                    sum -= at(i, k) * at(j, k);
                }
                if (i == j) {
                    if (!(sum > 0) || !std::isfinite(sum)) {
                        return false;
                    }
                    at(i, i) = std::sqrt(sum);
                } else {
                    at(i, j) = sum / at(j, j);
                }
            }
        }
        return true;
    }

    // Solves with the factors, in place.
    void substitute(std::vector<Wide>& b)
    {
        const std::size_t n = m_n;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t lo = i > band ? i - band : 0;
            Wide sum = b[i];
            for (std::size_t k = lo; k < i; ++k) {
                sum -= at(i, k) * b[k];
            }
            b[i] = sum / at(i, i);
        }
        for (std::size_t i = n; i-- > 0;) {
            Wide sum = b[i];
            for (std::size_t k = i + 1; k < n && k <= i + band; ++k) {
                sum -= at(k, i) * b[k];
            }
            b[i] = sum / at(i, i);
        }
    }

    // An estimate of the one-norm of the inverse from the factors, by Hager's method (as
    // LAPACK's condition estimators): a few solves, a lower bound that is as a rule within a
    // small factor of the norm.
    Wide inverseOneNorm()
    {
        const std::size_t n = m_n;
        std::vector<Wide> x(n, 1 / static_cast<Wide>(n));
        Wide estimate = 0;
        for (int step = 0; step < 5; ++step) {
            std::vector<Wide> y = x;
            substitute(y);
            estimate = 0;
            for (Wide v : y) {
                estimate += std::abs(v);
            }
            std::vector<Wide> z(n);
            for (std::size_t i = 0; i < n; ++i) {
                z[i] = y[i] >= 0 ? 1 : -1;
            }
            substitute(z); // A is symmetric: its inverse is its own transpose
            std::size_t j = 0;
            Wide zx = 0;
            for (std::size_t i = 0; i < n; ++i) {
                zx += z[i] * x[i];
                if (std::abs(z[i]) > std::abs(z[j])) {
                    j = i;
                }
            }
            if (std::abs(z[j]) <= zx) {
                break;
            }
            std::fill(x.begin(), x.end(), 0);
            x[j] = 1;
        }
        return estimate;
    }

    std::size_t m_n;
    std::vector<Wide> m_a;
};

struct Node {
    double x = 0;
    const BeamSupport* support = nullptr;
    bool hinge = false;
    std::size_t station = 0;
    std::size_t v = 0, left = 0, right = 0; // unknowns: deflection, slope left and right of it
};

// One stretch between neighbouring nodes.
struct Element {
    double h = 0;
    State load {}; // the end values of its own loads alone, from a zero start
    // The start moment and shear from the misfits A and B (see the flexibility in stiffness()).
    std::array<Wide, 4> g {};
    std::pair<Wide, Wide> start(Wide A, Wide B) const { return { g[2] * A + g[3] * B, g[0] * A + g[1] * B }; }
    // The forces of clamps that hold both ends still, on the element: downward force and
    // clockwise couple at each end, the directions of v and of the slope.
    std::array<double, 4> clamp {};
};

// One element's equations in the beam's scale, k d = f for its unknowns v0, slope0, v1,
// slope1, with the slopes beside hinges (its inner unknowns, at most two) condensed out.
struct Local {
    Wide k[4][4] {};
    Wide f[4] {};
    std::array<int, 2> inner { -1, -1 };

    bool isInner(int r) const { return r == inner[0] || r == inner[1]; }

    // The inverse of the inner block, over the inner unknowns in order.
    int innerInverse(int idx[2], Wide inv[2][2]) const
    {
        int n = 0;
        for (int r : inner) {
            if (r >= 0) {
                idx[n++] = r;
            }
        }
        if (n == 1) {
            inv[0][0] = 1 / k[idx[0]][idx[0]];
        } else if (n == 2) {
            const Wide a = k[idx[0]][idx[0]], b = k[idx[0]][idx[1]], c = k[idx[1]][idx[0]],
                       d = k[idx[1]][idx[1]];
            const Wide det = a * d - b * c;
            inv[0][0] = d / det;
            inv[0][1] = -b / det;
            inv[1][0] = -c / det;
            inv[1][1] = a / det;
        }
        return n;
    }

    void condense(Wide kc[4][4], Wide fc[4]) const
    {
        int idx[2];
        Wide inv[2][2];
        const int n = innerInverse(idx, inv);
        for (int r = 0; r < 4; ++r) {
            fc[r] = f[r];
            for (int q = 0; q < 4; ++q) {
                kc[r][q] = k[r][q];
            }
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    fc[r] -= k[r][idx[i]] * inv[i][j] * f[idx[j]];
                    for (int q = 0; q < 4; ++q) {
                        kc[r][q] -= k[r][idx[i]] * inv[i][j] * k[idx[j]][q];
                    }
                }
            }
        }
    }

    // The inner unknowns of values from the others: k_II d_I = f_I - k_IB d_B.
    void recover(Wide values[4]) const
    {
        int idx[2];
        Wide inv[2][2];
        const int n = innerInverse(idx, inv);
        Wide rhs[2] {};
        for (int i = 0; i < n; ++i) {
            rhs[i] = f[idx[i]];
            for (int q = 0; q < 4; ++q) {
                if (!isInner(q)) {
                    rhs[i] -= k[idx[i]][q] * values[q];
                }
            }
        }
        for (int i = 0; i < n; ++i) {
            values[idx[i]] = 0;
            for (int j = 0; j < n; ++j) {
                values[idx[i]] += inv[i][j] * rhs[j];
            }
        }
    }
};

double powerOfTwoNear(double x)
{
    return x > 0 && std::isfinite(x) ? std::ldexp(1.0, std::ilogb(x)) : 1.0;
}

} // namespace

void Solver::stiffness(Solution& sol)
{
    const BeamModel& m = sol.m_model;
    const double L = m.length;

    std::vector<double> places { 0.0, L };
    for (const BeamSupport& s : m.supports) {
        places.push_back(s.at);
    }
    places.insert(places.end(), m.hinges.begin(), m.hinges.end());
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());
    // A change of EI is a station inside an element, whose flexibility takes it in exactly: as a
    // node it would make a short element beside a support or hinge, and with it digits lost.
    std::vector<double> stationPlaces = places;
    for (const EISegment& seg : m.segments) {
        stationPlaces.push_back(seg.from);
    }

    const std::vector<Station> st = stationsOf(L, m.loads, stationPlaces);
    std::vector<double> EIof(st.size());
    double EImax = 0, EImin = std::numeric_limits<double>::infinity();
    {
        std::size_t seg = 0;
        for (std::size_t i = 0; i < st.size(); ++i) {
            while (seg + 1 < m.segments.size() && m.segments[seg].to <= st[i].x) {
                ++seg;
            }
            EIof[i] = m.segments[seg].EI;
        }
        for (const EISegment& segment : m.segments) {
            EImax = std::max(EImax, segment.EI);
            EImin = std::min(EImin, segment.EI);
        }
    }
    std::vector<Node> nodes(places.size());
    {
        std::size_t si = 0, sup = 0, hi = 0, unknown = 0;
        for (std::size_t j = 0; j < nodes.size(); ++j) {
            Node& n = nodes[j];
            n.x = places[j];
            while (st[si].x < n.x) {
                ++si;
            }
            n.station = si;
            if (sup < m.supports.size() && m.supports[sup].at == n.x) {
                n.support = &m.supports[sup++];
            }
            if (hi < m.hinges.size() && m.hinges[hi] == n.x) {
                n.hinge = true;
                ++hi;
            }
            n.v = unknown++;
            n.left = unknown++;
            n.right = n.hinge ? unknown++ : n.left;
        }
    }
    const std::size_t unknowns = nodes.back().right + 1;

    // The elements: their flexibility, and the end values of their own loads.
    std::vector<Element> elements(nodes.size() - 1);
    for (std::size_t e = 0; e < elements.size(); ++e) {
        Element& el = elements[e];
        const Node& a = nodes[e];
        const Node& b = nodes[e + 1];
        el.h = b.x - a.x;
        State s {}, byM { 0, 1, 0, 0 }, byV { 1, 0, 0, 0 };
        for (std::size_t i = a.station; i < b.station; ++i) {
            if (i > a.station) {
                s = across(s, st[i]);
            }
            s = carry(s, st[i].q0, st[i].q1, st[i].next, EIof[i]);
            byM = carry(byM, 0, 0, st[i].next, EIof[i]);
            byV = carry(byV, 0, 0, st[i].next, EIof[i]);
        }
        el.load = s;
        // The slope and deflection that a unit start moment and a unit start shear take off at the
        // far end, and the inverse: the start moment and shear from the two misfits
        // A = slope0 + loads' slope - slope1 and B = v0 + slope0 h + loads' v - v1.
        const Wide fTM = -byM[T], fTV = -byV[T], fDM = -byM[D], fDV = -byV[D];
        const Wide det = fTM * fDV - fTV * fDM;
        el.g = { fDV / det, -fTV / det, -fDM / det, fTM / det };
        // Clamped at both ends: the start shear and moment that bring the slope and the
        // deflection back to zero at the far end.
        const auto [V0, M0] = el.start(s[T], s[D]);
        const double Vh = static_cast<double>(V0) + s[V];
        const double Mh = static_cast<double>(M0 + V0 * el.h) + s[M];
        el.clamp = { static_cast<double>(-V0), static_cast<double>(M0), Vh, -Mh };
    }

    // The beam's own scale: lengths over L, EI over a power of two near the largest, forces over
    // a power of two near the loads (or the forces a settlement makes); deflections then over
    // F L^3 / EI and slopes over F L^2 / EI.
    double settlement = 0, kmin = std::numeric_limits<double>::infinity(), krmin = kmin;
    for (const BeamSupport& s : m.supports) {
        settlement = std::max(settlement, std::abs(s.settlement));
        if (s.kind == SupportKind::Spring) {
            kmin = std::min(kmin, s.k);
        }
        if (s.kr) {
            krmin = std::min(krmin, *s.kr);
        }
    }
    const double reference = std::max(referenceForce(L, m.loads), EImax * settlement / (L * L * L));
    sol.m_scale = { reference, reference * L,
        std::max(
            { reference * L * L / EImin, settlement / L, reference / (kmin * L), reference * L / krmin }),
        std::max(
            { reference * L * L * L / EImin, settlement, reference / kmin, reference * L * L / krmin }) };
    const double EIr = powerOfTwoNear(EImax);
    const double F = powerOfTwoNear(reference);
    const double unitV = F * L * L * L / EIr;
    const double unitT = F * L * L / EIr;

    BandMatrix K(unknowns);
    std::vector<Wide> f(unknowns, 0.0);
    std::vector<Local> locals(elements.size());
    // To the beam's scale: a force over F, a couple over F L; a deflection over unitV, a slope
    // over unitT.
    const Wide unknownUnit[4] = { unitV, unitT, unitV, unitT };
    const Wide forceUnit[4] = { F, F * L, F, F * L };
    Wide toScale[4][4];
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            toScale[r][c] = unknownUnit[c] / forceUnit[r];
        }
    }
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const Element& el = elements[e];
        const std::size_t dof[4] = { nodes[e].v, nodes[e].right, nodes[e + 1].v, nodes[e + 1].left };
        // The forces on the element, in the directions of v and of the slope, for a unit value of
        // each unknown: (A, B) is (0, 1), (1, h), (0, -1), (-1, 0).
        const Wide h = el.h;
        const Wide AB[4][2] = { { 0, 1 }, { 1, h }, { 0, -1 }, { -1, 0 } };
        Wide k[4][4];
        for (int c = 0; c < 4; ++c) {
            const auto [V0, M0] = el.start(AB[c][0], AB[c][1]);
            const Wide column[4] = { -V0, M0, V0, -M0 - V0 * h };
            for (int r = 0; r < 4; ++r) {
                k[r][c] = column[r] * toScale[r][c];
            }
        }
        Local& local = locals[e];
        for (int r = 0; r < 4; ++r) {
            for (int q = 0; q < 4; ++q) {
                // The mean of the two, which agree in exact arithmetic.
                local.k[r][q] = (k[r][q] + k[q][r]) / 2;
            }
            local.f[r] = -el.clamp[r] / forceUnit[r];
        }
        // A slope beside a hinge belongs to this element alone: condensed out here, so that a
        // short element at a hinge adds no stiffness of the order of EI / h^3 to the system where
        // it has none (a link between two hinges has none at all).
        local.inner = { nodes[e].hinge ? 1 : -1, nodes[e + 1].hinge ? 3 : -1 };
        Wide kc[4][4], fc[4];
        local.condense(kc, fc);
        for (int r = 0; r < 4; ++r) {
            if (local.isInner(r)) {
                continue;
            }
            f[dof[r]] += fc[r];
            for (int q = 0; q <= r; ++q) {
                if (!local.isInner(q)) {
                    K.at(dof[r], dof[q]) += kc[r][q];
                }
            }
        }
    }
    for (const Node& n : nodes) {
        if (n.hinge) {
            K.at(n.left, n.left) = 1;
            K.at(n.right, n.right) = 1;
        }
    }
    // Loads on the nodes (a couple is never on a hinge, so a node's couple has one slope), the
    // springs, and the values that supports set.
    std::vector<std::pair<std::size_t, Wide>> setValues;
    for (const Node& n : nodes) {
        const Station& s = st[n.station];
        f[n.v] += s.force / F;
        if (!n.hinge) {
            f[n.left] -= s.couple / (F * L);
        }
        if (!n.support) {
            continue;
        }
        const BeamSupport& sup = *n.support;
        if (sup.kind == SupportKind::Spring) {
            K.at(n.v, n.v) += static_cast<Wide>(sup.k) * L * L * L / EIr;
        } else {
            setValues.emplace_back(n.v, static_cast<Wide>(sup.settlement) / unitV);
        }
        if (sup.kind == SupportKind::Fixed) {
            setValues.emplace_back(n.left, 0.0);
        }
        if (sup.kr) {
            K.at(n.left, n.left) += static_cast<Wide>(*sup.kr) * L / EIr;
        }
    }
    for (const auto& [p, value] : setValues) {
        for (std::size_t r = p > band ? p - band : 0; r < unknowns && r <= p + band; ++r) {
            if (r != p) {
                f[r] -= K.at(r, p) * value;
                K.at(r, p) = 0;
            }
        }
        K.at(p, p) = 1;
        f[p] = value;
    }
    // Equilibrated to a unit diagonal, so that the spread of the element lengths does not enter
    // the conditioning.
    std::vector<Wide> scaleOf(unknowns);
    for (std::size_t i = 0; i < unknowns; ++i) {
        scaleOf[i] = 1 / std::sqrt(K.at(i, i));
    }
    for (std::size_t i = 0; i < unknowns; ++i) {
        for (std::size_t j = i > band ? i - band : 0; j <= i; ++j) {
            K.at(i, j) *= scaleOf[i] * scaleOf[j];
        }
        f[i] *= scaleOf[i];
    }
    if (!K.solve(f)) {
        throw BeamError("the beam is too near a mechanism to solve in double precision: stiffen its springs");
    }
    // The slopes beside the hinges, from each element's own equations, in the beam's scale.
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const std::size_t dof[4] = { nodes[e].v, nodes[e].right, nodes[e + 1].v, nodes[e + 1].left };
        Wide values[4];
        for (int r = 0; r < 4; ++r) {
            values[r] = f[dof[r]] * scaleOf[dof[r]];
        }
        locals[e].recover(values);
        for (int r : locals[e].inner) {
            if (r >= 0) {
                f[dof[r]] = values[r] / scaleOf[dof[r]];
            }
        }
    }
    std::vector<Wide> d(unknowns);
    for (const Node& n : nodes) {
        d[n.v] = f[n.v] * scaleOf[n.v] * unitV;
        d[n.left] = f[n.left] * scaleOf[n.left] * unitT;
        d[n.right] = f[n.right] * scaleOf[n.right] * unitT;
        if (n.support && n.support->kind != SupportKind::Spring) {
            d[n.v] = n.support->settlement;
        }
        if (n.support && n.support->kind == SupportKind::Fixed) {
            d[n.left] = 0;
        }
    }
    for (Wide x : d) {
        if (!std::isfinite(x)) {
            throw BeamError(
                "the beam is too near a mechanism to solve in double precision: stiffen its springs");
        }
    }

    // The shear and moment at the start of each element. The stiffness relation gives them from
    // differences of node values, whose rounding grows as 1 / h^3 for a short element; so along a
    // run of elements between neighbouring supports they are taken from its longest element and
    // carried to the others by statics, which is exact across nodes without a support; a moment
    // known at a hinge or at a pinned end of the beam then fixes the moment, and a second one the
    // shear, by statics as well. On an overhang the shear and moment follow from the loads on it
    // alone, from the free end, so that an unloaded overhang carries exactly none.
    std::vector<std::size_t> supportNodes;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        if (nodes[j].support) {
            supportNodes.push_back(j);
        }
    }
    const std::size_t firstSupport = supportNodes.front(), lastSupport = supportNodes.back();
    std::vector<std::array<Wide, 2>> startVM(elements.size());
    const auto fromSolve = [&](std::size_t e) -> std::array<Wide, 2> {
        const Element& el = elements[e];
        const Node& a = nodes[e];
        const Node& b = nodes[e + 1];
        const Wide A = d[a.right] + el.load[T] - d[b.left];
        const Wide B = d[a.v] + d[a.right] * static_cast<Wide>(el.h) + el.load[D] - d[b.v];
        const auto [V0, M0] = el.start(A, B);
        return { V0, M0 };
    };
    // Over element e from its start, then across the node at its end.
    const auto over = [&](std::array<Wide, 2> vm, std::size_t e) -> std::array<Wide, 2> {
        const Element& el = elements[e];
        return { vm[0] + el.load[V], vm[1] + vm[0] * el.h + el.load[M] };
    };
    const auto acrossNode = [&](std::array<Wide, 2> vm, std::size_t j) -> std::array<Wide, 2> {
        return { vm[0] - st[nodes[j].station].force, vm[1] - st[nodes[j].station].couple };
    };
    {
        std::array<Wide, 2> vm { 0, 0 };
        for (std::size_t e = 0; e < firstSupport; ++e) {
            vm = acrossNode(vm, e);
            startVM[e] = vm;
            vm = over(vm, e);
        }
    }
    const auto pinnedEnd = [&](const Node& n) {
        return n.support && n.support->kind != SupportKind::Fixed && !n.support->kr && (n.x == 0 || n.x == L);
    };
    for (std::size_t k = 0; k + 1 < supportNodes.size(); ++k) {
        const std::size_t first = supportNodes[k], last = supportNodes[k + 1] - 1;
        std::size_t best = first;
        for (std::size_t e = first; e <= last; ++e) {
            if (elements[e].h > elements[best].h) {
                best = e;
            }
        }
        // Back from the longest element to the start of the run.
        std::array<Wide, 2> vm = fromSolve(best);
        for (std::size_t e = best; e-- > first;) {
            vm = { vm[0] + st[nodes[e + 1].station].force, vm[1] + st[nodes[e + 1].station].couple };
            const Wide V0 = vm[0] - elements[e].load[V];
            vm = { V0, vm[1] - V0 * elements[e].h - elements[e].load[M] };
        }
        // The moments known along the run, at their places; the first and the last of them count.
        struct Known {
            Wide x = 0, trial = 0, value = 0;
        };
        std::vector<Known> known;
        const auto runAlong = [&](std::array<Wide, 2> start, bool store) {
            known.clear();
            std::array<Wide, 2> at = start;
            for (std::size_t e = first; e <= last; ++e) {
                const Node& a = nodes[e];
                if (e > first) {
                    at = acrossNode(at, e);
                }
                if (a.hinge) {
                    known.push_back({ a.x, at[1], 0 });
                } else if (e == first && pinnedEnd(a) && a.x == 0) {
                    known.push_back({ a.x, at[1], -st[a.station].couple });
                }
                if (store) {
                    startVM[e] = at;
                }
                at = over(at, e);
            }
            const Node& b = nodes[last + 1];
            if (b.hinge) {
                known.push_back({ b.x, at[1], 0 });
            } else if (pinnedEnd(b) && b.x == L) {
                known.push_back({ b.x, at[1], st[b.station].couple });
            }
        };
        runAlong(vm, false);
        const Wide x0 = nodes[first].x;
        if (known.size() >= 2) {
            const Known& p = known.front();
            const Known& q = known.back();
            const Wide dV = ((q.value - q.trial) - (p.value - p.trial)) / (q.x - p.x);
            vm[0] += dV;
            vm[1] += (p.value - p.trial) - dV * (p.x - x0);
        } else if (known.size() == 1) {
            vm[1] += known.front().value - known.front().trial;
        }
        runAlong(vm, true);
        // Where the moment is known at an element's start it is taken as it is.
        for (std::size_t e = first; e <= last; ++e) {
            if (nodes[e].hinge) {
                startVM[e][1] = 0;
            } else if (e == first && pinnedEnd(nodes[e]) && nodes[e].x == 0) {
                startVM[e][1] = -st[nodes[e].station].couple;
            }
        }
    }
    // From the free end at B back to the last support: the shear and moment at each stretch's start.
    const std::size_t lastStation = st.size() - 1;
    std::vector<std::array<double, 2>> backward(st.size());
    {
        double Ve = st[lastStation].force, Me = st[lastStation].couple;
        for (std::size_t i = lastStation; i-- > nodes[lastSupport].station;) {
            const double h = st[i].next, q0 = st[i].q0, q1 = st[i].q1;
            const double Vs = Ve + q0 * h + q1 * h * h / 2;
            const double Ms = Me - (Vs * h - q0 * h * h / 2 - q1 * h * h * h / 6);
            backward[i] = { Vs, Ms };
            Ve = Vs + st[i].force;
            Me = Ms + st[i].couple;
        }
    }

    sol.m_pieces.reserve(st.size() - 1);
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const Node& a = nodes[e];
        const Node& b = nodes[e + 1];
        State s { static_cast<double>(startVM[e][0]), static_cast<double>(startVM[e][1]),
            static_cast<double>(d[a.right]), static_cast<double>(d[a.v]) };
        for (std::size_t i = a.station; i < b.station; ++i) {
            if (i > a.station) {
                s = across(s, st[i]);
            }
            if (e >= lastSupport) {
                s[V] = backward[i][0];
                s[M] = backward[i][1];
            }
            const Piece& piece =
                sol.m_pieces.emplace_back(pieceOf(st[i].x, st[i + 1].x, s, st[i].q0, st[i].q1, EIof[i]));
            s = endOf(piece);
        }
    }
}

} // namespace beam::detail
