/*
 * Builds the beam and its one load from a successful record, taking the supports, the kind of load
 * and the mirroring from the catalogue entry of the case code and the numbers from the record.
 */
#include "request/beamcase.h"

#include "calculate/catalogue.h"

#include <algorithm>

namespace request {

namespace {

beam::Support supportOf(calculate::End end)
{
    switch (end) {
    case calculate::End::Free:
        return beam::Support::Free;
    case calculate::End::Pin:
        return beam::Support::Pin;
    case calculate::End::Fixed:
        break;
    }
    return beam::Support::Fixed;
}

} // namespace

std::optional<BeamCase> beamCaseOf(const CalcRecord& record)
{
    if (!record.ok()) {
        return std::nullopt;
    }
    const calculate::CaseEntry* entry = calculate::findCase(record.caseCode.toStdString());
    if (entry == nullptr || entry->load == calculate::LoadField::None) {
        return std::nullopt;
    }
    BeamCase c;
    c.mirrored = entry->mirrored;
    const double L = record.number(Labelled::L);
    const double L1 = record.number(Labelled::L1);
    const double L2 = record.number(Labelled::L2);
    c.beam = { supportOf(entry->a), supportOf(entry->b), L,
        record.number(Labelled::E) * record.number(Labelled::I) };
    const auto fromA = [&](double x) { return c.mirrored ? L - x : x; };
    switch (entry->load) {
    case calculate::LoadField::W:
        c.load = beam::Load::point(record.number(Labelled::W), fromA(L1));
        break;
    case calculate::LoadField::w:
        // Mirroring swaps the two ends, so they are sorted again: with L = 10, L1 = 4 and L2 = 3
        // they come out as 6 and 3, and the load runs from 3 to 6.
        c.load = beam::Load::uniform(record.number(Labelled::w), std::min(fromA(L1), fromA(L1 + L2)),
            std::max(fromA(L1), fromA(L1 + L2)));
        break;
    case calculate::LoadField::Mo:
        // Read from B, the couple that is positive for the formulas turns clockwise.
        c.load = beam::Load::couple(
            c.mirrored ? -record.number(Labelled::Mo) : record.number(Labelled::Mo), fromA(L1));
        break;
    case calculate::LoadField::None:
        return std::nullopt;
    }
    // std::clamp needs an upper bound that is not below 0; runCalculateRequest refuses negative
    // lengths and L2 = 0, so L is above 0.
    c.sectionFromA = std::clamp(fromA(record.number(Labelled::x)), 0.0, L);
    return c;
}

} // namespace request
