#include "diagram/labels.h"

#include "diagram/number_text.h"

#include <algorithm>
#include <cmath>

namespace diagram {

namespace {

using beam::Side;

struct Collector {
    const beam::Solution& s;
    View view;
    beam::Quantity q;
    double size; // the diagram's largest magnitude
    std::vector<Label> labels;

    QString number(double value) const { return numberText(value, size); }

    void add(LabelKind kind, double x, double to, Side side, double value, bool largest = false)
    {
        Label l;
        l.view = view;
        l.kind = kind;
        l.x = x;
        l.to = to;
        l.side = side;
        l.value = value;
        l.largest = largest;
        labels.push_back(l);
    }

    // Both sides where the value jumps at x, one label otherwise.
    void addAt(LabelKind kind, double x)
    {
        const double left = s.value(q, x, Side::Left);
        const double right = s.value(q, x, Side::Right);
        if (number(left) != number(right)) {
            add(kind, x, x, Side::Left, left);
            add(kind, x, x, Side::Right, right);
        } else if (kind == LabelKind::ValueAtX || number(right) != "0") {
            add(kind, x, x, Side::Right, right);
        }
    }
};

// The extremes of each span: the larger of each span first, the larger before the smaller
// across the spans, then the other extreme of the spans where it says something of its own (the
// hogging moment beside the sagging one). The shear and the deflection take the larger only.
void addSpanExtremes(Collector& c)
{
    std::vector<Label> larger;
    std::vector<Label> other;
    const auto label = [&](const beam::Extreme& x, std::size_t span, bool largest) {
        Label l;
        l.view = c.view;
        l.kind = LabelKind::Extreme;
        l.span = span;
        l.x = x.x;
        l.to = x.to;
        l.side = x.side;
        l.value = x.value;
        l.largest = largest;
        return l;
    };
    for (std::size_t i = 0; i < c.s.spans().size(); ++i) {
        const beam::Extremes& e = c.s.extremes(c.q, i);
        const beam::Extreme& first = e.largest();
        const beam::Extreme& second = &first == &e.max ? e.min : e.max;
        if (c.number(first.value) != "0") {
            larger.push_back(label(first, i, true));
        }
        // Sagging beside hogging: the other sign only.
        if (c.q == beam::Quantity::Moment && c.number(second.value) != "0"
            && (second.value > 0) != (first.value > 0)) {
            other.push_back(label(second, i, false));
        }
    }
    const auto byMagnitude = [](const Label& a, const Label& b) {
        return std::abs(a.value) > std::abs(b.value);
    };
    std::stable_sort(larger.begin(), larger.end(), byMagnitude);
    std::stable_sort(other.begin(), other.end(), byMagnitude);
    c.labels.insert(c.labels.end(), larger.begin(), larger.end());
    c.labels.insert(c.labels.end(), other.begin(), other.end());
}

} // namespace

std::vector<Label> diagramLabels(const beam::Solution& s, View view, const Options& options)
{
    const beam::Quantity q = quantityOf(view);
    const beam::Extremes& e = s.extremes(q);
    Collector c { s, view, q, std::abs(e.largest().value), {} };

    // The larger magnitude first, so that it wins a collision with the other extreme.
    const beam::Extreme& first = e.largest();
    const beam::Extreme& second = &first == &e.max ? e.min : e.max;
    for (const beam::Extreme* x : { &first, &second }) {
        if (c.number(x->value) != "0" && (x == &first || x->value != first.value)) {
            c.add(LabelKind::Extreme, x->x, x->to, x->side, x->value, x == &first);
        }
    }
    if (options.spanLabels) {
        addSpanExtremes(c);
    }
    if (options.section && *options.section >= 0 && *options.section <= s.length()) {
        c.addAt(LabelKind::ValueAtX, *options.section);
    }
    const auto addJumps = [&] {
        const auto& pieces = s.pieces();
        for (std::size_t i = 1; i < pieces.size(); ++i) {
            const double x = pieces[i].from;
            if (c.number(s.value(q, x, Side::Left)) != c.number(s.value(q, x, Side::Right))) {
                c.addAt(LabelKind::Jump, x);
            }
        }
    };
    if (options.spanLabels) {
        // The values at every support come before the jumps under the loads.
        c.addAt(LabelKind::Support, 0);
        for (const beam::BeamSupport& b : s.model().supports) {
            if (b.at > 0 && b.at < s.length()) {
                c.addAt(LabelKind::Support, b.at);
            }
        }
        c.addAt(LabelKind::Support, s.length());
        addJumps();
    } else {
        addJumps();
        c.addAt(LabelKind::Support, 0);
        c.addAt(LabelKind::Support, s.length());
    }
    const auto& pieces = s.pieces();

    // A label that says what a more important one already says at the same place (on either side
    // of it, on the stretch the other holds over, or on a piece where the value is constant)
    // goes.
    const auto onePlace = [&](const Label& k, const Label& l) {
        if (l.x >= k.x && l.x <= k.to) {
            return true;
        }
        const double from = std::min(k.x, l.x);
        const double to = std::max(k.to, l.x);
        return std::all_of(pieces.begin(), pieces.end(), [&](const beam::Piece& p) {
            const bool between = p.to > from && p.from < to;
            return !between || (p.of(q).degree() <= 0 && c.number(p.of(q).c[0]) == l.text);
        });
    };
    std::vector<Label> kept;
    for (Label& l : c.labels) {
        l.text = options.labelText ? options.labelText(l) : c.number(l.value);
        if (l.text.isEmpty()) {
            continue;
        }
        const bool said = std::any_of(
            kept.begin(), kept.end(), [&](const Label& k) { return k.text == l.text && onePlace(k, l); });
        if (!said) {
            kept.push_back(l);
        }
    }
    return kept;
}

} // namespace diagram
