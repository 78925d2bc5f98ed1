/*
 * Turns an accepted record that has a case shape into the beam, load and section the exact
 * solution takes. Places go through fromA, which leaves x alone or, for a mirrored case, gives L -
 * x.
 */
#include "request/beamcase.h"

#include <algorithm>

namespace request {

namespace {

beam::Support supportOf(EndKind end)
{
    switch (end) {
    case EndKind::Free:
        return beam::Support::Free;
    case EndKind::Pin:
        return beam::Support::Pin;
    case EndKind::Fixed:
        break;
    }
    return beam::Support::Fixed;
}

} // namespace

std::optional<BeamCase> beamCaseOf(const CalcRecord& record)
{
    if (!record.ok() || !record.shape) {
        return std::nullopt;
    }
    const CaseShape& shape = *record.shape;
    BeamCase c;
    c.mirrored = record.mirrored;
    const double L = record.number(Labelled::L);
    const double L1 = record.number(Labelled::L1);
    const double L2 = record.number(Labelled::L2);
    c.beam = { supportOf(shape.a), supportOf(shape.b), L,
        record.number(Labelled::E) * record.number(Labelled::I) };
    const auto fromA = [&](double x) { return c.mirrored ? L - x : x; };
    switch (shape.load) {
    case LoadKind::Point:
        c.load = beam::Load::point(record.number(Labelled::W), fromA(L1));
        break;
    case LoadKind::Uniform:
        // Mirroring swaps the ends, and min and max put them back in order: with L = 6, L1 = 1 and
        // L2 = 2, fromA gives 5 and 3, and the load runs from 3 to 5.
        c.load = beam::Load::uniform(record.number(Labelled::w), std::min(fromA(L1), fromA(L1 + L2)),
            std::max(fromA(L1), fromA(L1 + L2)));
        break;
    case LoadKind::Couple:
        // Read from B, the couple that is positive for the formulas turns clockwise.
        c.load = beam::Load::couple(
            c.mirrored ? -record.number(Labelled::Mo) : record.number(Labelled::Mo), fromA(L1));
        break;
    }
    // Keeps a place that rounding has put just outside the beam on it.
    c.sectionFromA = std::clamp(fromA(record.number(Labelled::x)), 0.0, L);
    return c;
}

} // namespace request
