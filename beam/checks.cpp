// The refusals of solve(): each check says where the beam goes wrong, in one plain sentence.

#include "beam/detail.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace beam {

namespace {

using detail::number;

// Zero, negative numbers, infinities and NaN all fail, so one test covers lengths, stiffnesses and
// EI alike.
bool positiveFinite(double x)
{
    return std::isfinite(x) && x > 0;
}

std::string at(double x)
{
    return "x = " + number(x);
}

std::string fromTo(double a, double b)
{
    return "from x = " + number(a) + " to " + number(b);
}

// Without an item the refusal names the beam as a whole and the index means nothing. With one, the
// index is the place in the model's own list, so a check that works through a sorted order must
// hand over the original index.
Refusal refuse(std::string sentence, Item item = Item::Beam, std::size_t index = 0)
{
    return { std::move(sentence), item, index };
}

// Reads start and end as places, so checkLoads calls it only after it has found them finite.
std::string loadName(const Load& load)
{
    switch (load.kind) {
    case LoadKind::Point:
        return "the point load at " + at(load.start);
    case LoadKind::Couple:
        return "the couple at " + at(load.start);
    case LoadKind::Uniform:
        return "the uniform load " + fromTo(load.start, load.end);
    case LoadKind::Linear:
        break;
    }
    return "the linearly varying load " + fromTo(load.start, load.end);
}

std::string supportName(const BeamSupport& s)
{
    switch (s.kind) {
    case SupportKind::Pinned:
        return "the pinned support at " + at(s.at);
    case SupportKind::Fixed:
        return "the fixed support at " + at(s.at);
    case SupportKind::Spring:
        break;
    }
    return "the spring at " + at(s.at);
}

// Works in two stages: each segment by itself in the order given, then all of them in x order to
// see that they cover the beam. The model's own EI is looked at only when there are no segments,
// so a bad value there does not matter otherwise.
std::optional<Refusal> checkSegments(const BeamModel& m)
{
    const double L = m.length;
    if (m.segments.empty()) {
        if (!positiveFinite(m.EI)) {
            return refuse("EI is not a positive finite number");
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < m.segments.size(); ++i) {
        const EISegment& s = m.segments[i];
        if (!std::isfinite(s.from) || !std::isfinite(s.to)) {
            return refuse("an EI segment has an end that is not a finite number", Item::Segment, i);
        }
        // Equal ends fail too: a stretch of no length would carry no beam. Both ends are known to
        // be finite here, so the sentence can print them.
        if (!(s.from < s.to)) {
            return refuse("the EI segment " + fromTo(s.from, s.to)
                    + " ends where it starts or before: give its start before its end",
                Item::Segment, i);
        }
        if (s.from < 0 || s.to > L) {
            return refuse("the EI segment " + fromTo(s.from, s.to) + " reaches outside the beam, which runs "
                    + fromTo(0, L),
                Item::Segment, i);
        }
        if (!positiveFinite(s.EI)) {
            return refuse("EI of the segment " + fromTo(s.from, s.to) + " is not a positive finite number",
                Item::Segment, i);
        }
    }
    // Indexes are sorted rather than the segments, so that a refusal found in x order still names
    // the segment by its place in the caller's list.
    std::vector<std::size_t> order(m.segments.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return m.segments[a].from < m.segments[b].from; });
    // Everything from 0 up to reached is covered so far. With L = 10 and segments 0 to 4 and 6 to
    // 10, the second starts at 6 while reached is 4, which gives a gap from 4 to 6. The comparison
    // is exact: neighbours must share the very same double.
    double reached = 0;
    for (std::size_t i : order) {
        const EISegment& s = m.segments[i];
        if (s.from > reached) {
            return refuse("the EI segments leave a gap " + fromTo(reached, s.from), Item::Segment, i);
        }
        if (s.from < reached) {
            // The smaller end matters when a segment lies wholly inside the one before: 0 to 10
            // followed by 2 to 5 overlap from 2 to 5, not from 2 to 10.
            return refuse(
                "the EI segments overlap " + fromTo(s.from, std::min(reached, s.to)), Item::Segment, i);
        }
        reached = s.to;
    }
    // Reached cannot pass L, since each segment's end was held to it above, so falling short is
    // the one case left. The last segment in x order is the one that stops early.
    if (reached < L) {
        return refuse("the EI segments leave a gap " + fromTo(reached, L), Item::Segment, order.back());
    }
    return std::nullopt;
}

// Compares places only, so two supports at one place count as being in order. The duplicate test
// in checkSupports counts on that.
bool byPlace(const BeamSupport& a, const BeamSupport& b)
{
    return a.at < b.at;
}

// Each support is checked by itself first, its position before anything else because the later
// sentences print it. Only then are the places compared with each other.
std::optional<Refusal> checkSupports(const BeamModel& m)
{
    const double L = m.length;
    // The code after this check, mechanismOf() included, takes the first support without asking
    // whether there is one.
    if (m.supports.empty()) {
        return refuse("the beam has no supports: add a support");
    }
    for (std::size_t i = 0; i < m.supports.size(); ++i) {
        const BeamSupport& s = m.supports[i];
        if (!std::isfinite(s.at)) {
            return refuse("a support has a position that is not a finite number", Item::Support, i);
        }
        if (s.at < 0 || s.at > L) {
            return refuse("the support at " + at(s.at) + " lies outside the beam, which runs " + fromTo(0, L),
                Item::Support, i);
        }
        if (s.kind == SupportKind::Spring && !positiveFinite(s.k)) {
            return refuse(
                "the spring at " + at(s.at) + " has a stiffness k that is not a positive finite number",
                Item::Support, i);
        }
        // This comes before the test of the value of kr, so a fixed support is told to drop its
        // rotational spring whatever stiffness was given.
        if (s.kr && s.kind == SupportKind::Fixed) {
            return refuse("the fixed support at " + at(s.at)
                    + " has a rotational spring: a fixed support does not turn, so give it no kr",
                Item::Support, i);
        }
        // An empty kr means no rotational spring; a kr of 0 is a value and is refused here.
        if (s.kr && !positiveFinite(*s.kr)) {
            return refuse("the rotational spring at " + at(s.at)
                    + " has a stiffness kr that is not a positive finite number",
                Item::Support, i);
        }
        if (!std::isfinite(s.settlement)) {
            return refuse(
                "the settlement of " + supportName(s) + " is not a finite number", Item::Support, i);
        }
        // A settlement of NaN also differs from 0, but the check just before has already refused
        // it with a sentence that fits.
        if (s.kind == SupportKind::Spring && s.settlement != 0) {
            return refuse("the spring at " + at(s.at)
                    + " has a settlement: a settlement belongs on a pinned or fixed support",
                Item::Support, i);
        }
    }
    // Names the later of the two in the caller's list. The maximum is needed because sorting may
    // put two equal places in either order.
    const auto twoAt = [&](std::size_t a, std::size_t b) {
        return refuse(
            "two supports stand at " + at(m.supports[a].at) + ": keep one", Item::Support, std::max(a, b));
    };
    // For supports already in x order equal places are neighbours, so one pass finds them without
    // building an index.
    if (std::is_sorted(m.supports.begin(), m.supports.end(), byPlace)) {
        for (std::size_t i = 1; i < m.supports.size(); ++i) {
            if (m.supports[i].at == m.supports[i - 1].at) {
                return twoAt(i - 1, i);
            }
        }
        return std::nullopt;
    }
    // Sorting brings equal places next to each other, so comparing neighbours is enough to find
    // any pair.
    std::vector<std::size_t> order(m.supports.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
        [&](std::size_t a, std::size_t b) { return m.supports[a].at < m.supports[b].at; });
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (m.supports[order[i]].at == m.supports[order[i - 1]].at) {
            return twoAt(order[i - 1], order[i]);
        }
    }
    return std::nullopt;
}

// Takes the hinges one by one: position, then earlier hinges at the same place, then what stands
// there. It reads the supports as well, which is why checkSupports runs before it.
std::optional<Refusal> checkHinges(const BeamModel& m)
{
    const double L = m.length;
    for (std::size_t i = 0; i < m.hinges.size(); ++i) {
        const double h = m.hinges[i];
        if (!std::isfinite(h)) {
            return refuse("a hinge has a position that is not a finite number", Item::Hinge, i);
        }
        // A hinge at an end would cut off a part of no length; mechanismOf() relies on every hinge
        // having beam on both sides. The negated form would also turn away NaN.
        if (!(h > 0 && h < L)) {
            return refuse("the hinge at " + at(h)
                    + " is not inside the beam: a hinge must lie strictly between x = 0 and " + number(L),
                Item::Hinge, i);
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (m.hinges[j] == h) {
                return refuse("two hinges stand at " + at(h) + ": keep one", Item::Hinge, i);
            }
        }
        // A hinge lets the beam turn, which contradicts a support that holds it against turning. A
        // pin or a plain spring passes. The places are compared exactly.
        for (const BeamSupport& s : m.supports) {
            if (s.at != h) {
                continue;
            }
            if (s.kind == SupportKind::Fixed) {
                return refuse("the hinge at " + at(h)
                        + " stands on the fixed support there: remove the hinge or make the support pinned",
                    Item::Hinge, i);
            }
            if (s.kr) {
                return refuse("the hinge at " + at(h)
                        + " stands on the support with a rotational spring there: remove the hinge or the "
                          "rotational spring",
                    Item::Hinge, i);
            }
        }
    }
    return std::nullopt;
}

std::optional<Refusal> checkLoads(const BeamModel& m)
{
    const double L = m.length;
    for (std::size_t i = 0; i < m.loads.size(); ++i) {
        const Load& load = m.loads[i];
        // The plain name, without a place, serves the first refusal below, where the position
        // itself is not a finite number and loadName() would print it.
        const char* const kind = load.kind == LoadKind::Point ? "point load"
            : load.kind == LoadKind::Couple                   ? "couple"
            : load.kind == LoadKind::Uniform                  ? "uniform load"
                                                              : "linearly varying load";
        // The end of a point load or a couple is not looked at, here or further down.
        if (!std::isfinite(load.start) || (load.isDistributed() && !std::isfinite(load.end))) {
            return refuse(
                std::string("a ") + kind + " has a position that is not a finite number", Item::Load, i);
        }
        if (!std::isfinite(load.value) || (load.kind == LoadKind::Linear && !std::isfinite(load.endValue))) {
            const std::string what = load.isDistributed() ? " has an intensity" : " has a value";
            return refuse(loadName(load) + what + " that is not a finite number", Item::Load, i);
        }
        if (load.isDistributed() && !(load.start < load.end)) {
            return refuse(loadName(load) + " ends where it starts or before: give its start before its end",
                Item::Load, i);
        }
        // The start is known to be before the end, so a load that ends left of 0 also starts there
        // and needs no test of its own. The test of start against L is what catches point loads
        // and couples beyond B.
        if (load.start < 0 || load.start > L || (load.isDistributed() && load.end > L)) {
            const std::string where =
                load.isDistributed() ? " reaches outside the beam" : " lies outside the beam";
            return refuse(loadName(load) + where + ", which runs " + fromTo(0, L), Item::Load, i);
        }
        // The moment is zero at a hinge, so a couple exactly there has no side to act on; just
        // left or just right of it are two different loadings.
        if (load.kind == LoadKind::Couple
            && std::find(m.hinges.begin(), m.hinges.end(), load.start) != m.hinges.end()) {
            return refuse(
                loadName(load) + " stands exactly on the hinge there: move it to one side of the hinge",
                Item::Load, i);
        }
    }
    return std::nullopt;
}

} // namespace

// Returns the first refusal found, or nothing for a beam that can be solved. The list checks come
// first because the search for a mechanism takes their results for granted.
std::optional<Refusal> check(const BeamModel& model)
{
    // Every later check measures against the length and prints it, so it has to be a usable number
    // first.
    if (!positiveFinite(model.length)) {
        return refuse("the length of the beam is not a positive finite number");
    }
    for (const auto& step : { checkSegments, checkSupports, checkHinges, checkLoads }) {
        if (std::optional<Refusal> r = step(model)) {
            return r;
        }
    }
    // mechanismOf() walks the supports and searches the hinges in x order. A model already in that
    // order is passed on without a copy.
    if (std::is_sorted(model.supports.begin(), model.supports.end(), byPlace)
        && std::is_sorted(model.hinges.begin(), model.hinges.end())) {
        return detail::mechanismOf(model);
    }
    // Only the length, supports and hinges are copied, as the mechanism test reads nothing else.
    BeamModel sorted;
    sorted.length = model.length;
    sorted.supports = model.supports;
    sorted.hinges = model.hinges;
    std::sort(sorted.supports.begin(), sorted.supports.end(), byPlace);
    std::sort(sorted.hinges.begin(), sorted.hinges.end());
    std::optional<Refusal> r = detail::mechanismOf(sorted);
    if (r && r->item == Item::Hinge) {
        // Named by its place in the caller's list.
        const double h = sorted.hinges[r->index];
        // Hinges given as 7 and 3 are sorted to 3 and 7, so index 0 from the test is the hinge at
        // 3 and becomes index 1 here. Searching by value finds the right one because checkHinges
        // has refused duplicates.
        r->index = static_cast<std::size_t>(
            std::find(model.hinges.begin(), model.hinges.end(), h) - model.hinges.begin());
    }
    return r;
}

namespace detail {

// Take L = 10, pins at 0 and 4 and a hinge at 6. The left part has two places and is held; the
// right part gets just the hinge at 6, one place, so the refusal says that the part from 6 to 10
// can turn about that hinge.
std::optional<Refusal> mechanismOf(const BeamModel& m)
{
    // The parts between hinges are rigid in a motion without bending: each moves as
    // v = a + b x. A part is held when its points of zero deflection (its pins, fixed supports
    // and springs, and the hinges it shares with a held part) are two distinct places, or one
    // with a fixed support or a rotational spring against turning. Every held part holds its
    // neighbours at the hinges between them; once no more parts are held, a run of parts that
    // is not held has at least as many freedoms as parts and fewer hinges between them than
    // parts, so it moves. The test is on positions and kinds alone, exactly.
    const double L = m.length;
    // check() has refused two supports at one place, so two supports mean two distinct places. A
    // beam that is not held goes on to the general code below as a single part, which words the
    // refusal.
    if (m.hinges.empty()) {
        // One rigid part: held by a fixed support or a rotational spring with any other, or by
        // supports at two places.
        const bool held =
            m.supports.size() >= 2 || m.supports.front().kind == SupportKind::Fixed || m.supports.front().kr;
        if (held) {
            return std::nullopt;
        }
    }
    const std::size_t parts = m.hinges.size() + 1;
    const auto fromOf = [&](std::size_t i) { return i == 0 ? 0.0 : m.hinges[i - 1]; };
    const auto toOf = [&](std::size_t i) { return i + 1 == parts ? L : m.hinges[i]; };
    struct Part {
        std::vector<double> points; // distinct places of zero deflection
        bool turningHeld = false;
        // The motion a + b x has two unknowns, so two independent conditions stop it; holding
        // against turning counts as one of them.
        bool held() const { return points.size() + (turningHeld ? 1 : 0) >= 2; }
        // Tells whether the place was new. The loop that spreads holding between the parts ends
        // when nothing new is added.
        bool add(double x)
        {
            if (std::find(points.begin(), points.end(), x) != points.end()) {
                return false;
            }
            points.push_back(x);
            return true;
        }
    };
    std::vector<Part> part(parts);
    std::size_t i = 0;
    for (const BeamSupport& s : m.supports) {
        // Supports come in x order, so i only moves forward. The strict comparison leaves a
        // support that stands on a hinge with the part on its left, and the step further down adds
        // it to the right one.
        while (i + 1 < parts && toOf(i) < s.at) {
            ++i;
        }
        // A support on a hinge holds the parts on both sides of it.
        part[i].add(s.at);
        // One part is enough here: checkHinges has refused a fixed support or a rotational spring
        // that stands on a hinge.
        if (s.kind == SupportKind::Fixed || s.kr) {
            part[i].turningHeld = true;
        }
        if (i + 1 < parts && toOf(i) == s.at) {
            part[i + 1].add(s.at);
        }
    }
    // Ends because each change adds a new place to a part and a part has at most two hinges.
    // Holding travels to the right within one pass but to the left by one part a pass, hence the
    // repeats.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t h = 0; h + 1 < parts; ++h) {
            Part& left = part[h];
            Part& right = part[h + 1];
            // A hinge between two parts that are both not held fixes nothing yet, so it counts
            // only where exactly one side is held.
            if (left.held() != right.held() && (left.held() ? right : left).add(m.hinges[h])) {
                changed = true;
            }
        }
    }
    std::size_t first = 0;
    while (first < parts && part[first].held()) {
        ++first;
    }
    if (first == parts) {
        return std::nullopt;
    }
    // Only the first run of parts that are not held is reported; a later one shows up once this
    // one is mended.
    std::size_t last = first;
    while (last + 1 < parts && !part[last + 1].held()) {
        ++last;
    }
    const double from = fromOf(first);
    const double to = toOf(last);
    const std::string who = from == 0 && to == L ? "the beam" : "the part " + fromTo(from, to);
    // A single place leaves the part free to turn about it. That place may be a hinge shared with
    // a held neighbour or a support, and the hinges are searched first, so a support on a hinge is
    // reported as the hinge.
    if (first == last && part[first].points.size() == 1) {
        const double p = part[first].points.front();
        if (std::binary_search(m.hinges.begin(), m.hinges.end(), p)) {
            return refuse(
                who + " can turn about the hinge at " + at(p) + ": add a support or remove the hinge",
                Item::Hinge,
                static_cast<std::size_t>(std::find(m.hinges.begin(), m.hinges.end(), p) - m.hinges.begin()));
        }
        return refuse(who + " can turn about the support at " + at(p) + ": add a support");
    }
    if (first == last) {
        return refuse(who + " can move up and down: add a support");
    }
    // Several parts move together, turning at the hinges inside the run and at its ends.
    std::vector<double> joints;
    for (double h : m.hinges) {
        if (h >= from && h <= to) {
            joints.push_back(h);
        }
    }
    // A run of two or more parts has a hinge inside it, so there is a first joint. Joints at 3, 6
    // and 9 read "x = 3, 6 and 9".
    std::string list = "x = " + number(joints.front());
    for (std::size_t j = 1; j < joints.size(); ++j) {
        list += (j + 1 == joints.size() ? " and " : ", ") + number(joints[j]);
    }
    const bool one = joints.size() == 1;
    // The index is that of the first joint in the sorted hinges; check() turns it into the
    // caller's.
    return refuse(who + " can move about the hinge" + (one ? "" : "s") + " at " + list
            + ": add a support or remove " + (one ? "the hinge" : "a hinge"),
        Item::Hinge,
        static_cast<std::size_t>(
            std::find(m.hinges.begin(), m.hinges.end(), joints.front()) - m.hinges.begin()));
}

} // namespace detail

} // namespace beam
