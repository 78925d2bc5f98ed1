// The stiffness (slope-deflection) solve of any beam that is not a two-end beam: nodes at the
// ends, supports, hinges and changes of EI; a deflection and a slope at each node (a slope on
// each side of a hinge); the loads between nodes through their exact fixed-end forces; one
// banded symmetric system in the beam's own scale; the pieces recovered from the node values.

#include "beam/detail.h"

#include <algorithm>
#include <cmath>

namespace beam::detail {

namespace {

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
    double& at(std::size_t i, std::size_t j)
    {
        if (i < j) {
            std::swap(i, j);
        }
        return m_a[i * (band + 1) + (i - j)];
    }
    bool inBand(std::size_t i, std::size_t j) const { return (i > j ? i - j : j - i) <= band; }

    // Solves A x = b in place by Cholesky's factors. False when a pivot is not positive: in
    // exact arithmetic the matrix of a beam that is held is positive definite, so this happens
    // only where rounding makes a nearly free beam (springs far softer than the beam) singular.
    bool solve(std::vector<double>& b)
    {
        const std::size_t n = m_n;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t lo = i > band ? i - band : 0;
            for (std::size_t j = lo; j <= i; ++j) {
                double sum = at(i, j);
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
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t lo = i > band ? i - band : 0;
            double sum = b[i];
            for (std::size_t k = lo; k < i; ++k) {
                sum -= at(i, k) * b[k];
            }
            b[i] = sum / at(i, i);
        }
        for (std::size_t i = n; i-- > 0;) {
            double sum = b[i];
            for (std::size_t k = i + 1; k < n && k <= i + band; ++k) {
                sum -= at(k, i) * b[k];
            }
            b[i] = sum / at(i, i);
        }
        return true;
    }

private:
    std::size_t m_n;
    std::vector<double> m_a;
};

struct Node {
    double x = 0;
    const BeamSupport* support = nullptr;
    bool hinge = false;
    std::size_t station = 0;
    std::size_t v = 0, left = 0, right = 0; // unknowns: deflection, slope left and right of it
};

// One stretch between neighbouring nodes, of one EI.
struct Element {
    double h = 0;
    double EI = 0;
    State load {}; // the end values of its own loads alone, from a zero start
    // The forces of clamps that hold both ends still, on the element: downward force and
    // clockwise couple at each end, the directions of v and of the slope.
    std::array<double, 4> clamp {};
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
    for (const EISegment& seg : m.segments) {
        places.push_back(seg.from);
    }
    std::sort(places.begin(), places.end());
    places.erase(std::unique(places.begin(), places.end()), places.end());

    const std::vector<Station> st = stationsOf(L, m.loads, places);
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

    // The elements, their EI and the end values of their own loads.
    std::vector<Element> elements(nodes.size() - 1);
    double EImax = 0, EImin = std::numeric_limits<double>::infinity();
    {
        std::size_t seg = 0;
        for (std::size_t e = 0; e < elements.size(); ++e) {
            Element& el = elements[e];
            const Node& a = nodes[e];
            const Node& b = nodes[e + 1];
            while (m.segments[seg].to <= a.x) {
                ++seg;
            }
            el.EI = m.segments[seg].EI;
            el.h = b.x - a.x;
            EImax = std::max(EImax, el.EI);
            EImin = std::min(EImin, el.EI);
            State s {};
            for (std::size_t i = a.station; i < b.station; ++i) {
                if (i > a.station) {
                    s = across(s, st[i]);
                }
                s = carry(s, st[i].q0, st[i].q1, st[i].next, el.EI);
            }
            el.load = s;
            // Clamped at both ends: the start shear and moment that bring the slope and the
            // deflection back to zero at the far end.
            const double h = el.h, EI = el.EI;
            const double A = s[T], B = s[D];
            const double M0 = EI * (-2 * A / h + 6 * B / (h * h));
            const double V0 = EI * (6 * A / (h * h) - 12 * B / (h * h * h));
            const double Vh = V0 + s[V];
            const double Mh = M0 + V0 * h + s[M];
            el.clamp = { -V0, M0, Vh, -Mh };
        }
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
    std::vector<double> f(unknowns, 0.0);
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const Element& el = elements[e];
        const double h = el.h / L;
        const double c = el.EI / EIr / (h * h * h);
        const std::size_t dof[4] = { nodes[e].v, nodes[e].right, nodes[e + 1].v, nodes[e + 1].left };
        const double k[4][4] = {
            { 12, 6 * h, -12, 6 * h },
            { 6 * h, 4 * h * h, -6 * h, 2 * h * h },
            { -12, -6 * h, 12, -6 * h },
            { 6 * h, 2 * h * h, -6 * h, 4 * h * h },
        };
        for (int r = 0; r < 4; ++r) {
            for (int q = 0; q <= r; ++q) {
                K.at(dof[r], dof[q]) += c * k[r][q];
            }
        }
        f[dof[0]] -= el.clamp[0] / F;
        f[dof[1]] -= el.clamp[1] / (F * L);
        f[dof[2]] -= el.clamp[2] / F;
        f[dof[3]] -= el.clamp[3] / (F * L);
    }
    // Loads on the nodes (a couple is never on a hinge, so a node's couple has one slope), the
    // springs, and the values that supports set.
    std::vector<std::pair<std::size_t, double>> setValues;
    for (const Node& n : nodes) {
        const Station& s = st[n.station];
        f[n.v] += s.force / F;
        f[n.left] -= s.couple / (F * L);
        if (!n.support) {
            continue;
        }
        const BeamSupport& sup = *n.support;
        if (sup.kind == SupportKind::Spring) {
            K.at(n.v, n.v) += sup.k * (L * L * L) / EIr;
        } else {
            setValues.emplace_back(n.v, sup.settlement / unitV);
        }
        if (sup.kind == SupportKind::Fixed) {
            setValues.emplace_back(n.left, 0.0);
        }
        if (sup.kr) {
            K.at(n.left, n.left) += *sup.kr * L / EIr;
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
    std::vector<double> scaleOf(unknowns);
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
    std::vector<double> d(unknowns);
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
    for (double x : d) {
        if (!std::isfinite(x)) {
            throw BeamError(
                "the beam is too near a mechanism to solve in double precision: stiffen its springs");
        }
    }

    // The pieces. Between the outer supports each element starts from the shear and moment its
    // end values give, with a moment known at a hinge or at a pinned end taken as it is. On an
    // overhang the shear and moment follow from the loads on it alone, from the free end, so that
    // an unloaded overhang carries exactly none.
    std::size_t firstSupport = nodes.size(), lastSupport = 0;
    for (std::size_t j = 0; j < nodes.size(); ++j) {
        if (nodes[j].support) {
            firstSupport = std::min(firstSupport, j);
            lastSupport = j;
        }
    }
    const std::size_t lastStation = st.size() - 1;
    // From the free end at B back to the last support: the shear and moment at each stretch's start.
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
    const auto knownMoment = [&](const Node& n, bool atStart) -> std::optional<double> {
        if (n.hinge) {
            return 0.0;
        }
        if (n.support && n.support->kind != SupportKind::Fixed && !n.support->kr) {
            if (n.x == 0 && atStart) {
                return -st[n.station].couple;
            }
            if (n.x == L && !atStart) {
                return st[n.station].couple;
            }
        }
        return std::nullopt;
    };
    sol.m_pieces.reserve(st.size() - 1);
    State running {};
    for (std::size_t e = 0; e < elements.size(); ++e) {
        const Element& el = elements[e];
        const Node& a = nodes[e];
        const Node& b = nodes[e + 1];
        const double h = el.h, EI = el.EI;
        State s {};
        s[T] = d[a.right];
        s[D] = d[a.v];
        if (e < firstSupport) {
            running = across(running, st[a.station]);
            s[V] = running[V];
            s[M] = running[M];
        } else if (e < lastSupport) {
            const double A = d[a.right] + el.load[T] - d[b.left];
            const double B = d[a.v] + d[a.right] * h + el.load[D] - d[b.v];
            s[M] = EI * (-2 * A / h + 6 * B / (h * h));
            s[V] = EI * (6 * A / (h * h) - 12 * B / (h * h * h));
            const std::optional<double> start = knownMoment(a, true);
            const std::optional<double> end = knownMoment(b, false);
            if (start) {
                s[M] = *start;
            }
            if (start && end) {
                s[V] = (*end - s[M] - el.load[M]) / h;
            } else if (end) {
                s[M] = *end - el.load[M] - s[V] * h;
            }
        }
        for (std::size_t i = a.station; i < b.station; ++i) {
            if (i > a.station) {
                s = across(s, st[i]);
            }
            if (e >= lastSupport) {
                s[V] = backward[i][0];
                s[M] = backward[i][1];
            }
            const Piece& piece =
                sol.m_pieces.emplace_back(pieceOf(st[i].x, st[i + 1].x, s, st[i].q0, st[i].q1, EI));
            s = endOf(piece);
        }
        running = s;
    }
}

} // namespace beam::detail
