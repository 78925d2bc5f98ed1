/*
 * Turns a calculated record into a solved beam, and separately into a request that describes the
 * same beam. analyseRecord puts the record into the analysis and hands it to solveBeam, which
 * derives the reading from the table and then the beam from the reading. The solved model stays in
 * the engine's units and carries the record's units along for display. beamRequestOf works from
 * the record alone, without a solution, and turns positions read from B back into positions from
 * A.
 */
#include "request/formanalysis.h"

#include "request/units.h"

#include <algorithm>

namespace request {

namespace {

// The two-end beam's model as typed in the engine's own units: x from A,
// supports at the supported ends, the one load.
BeamRequest requestOf(const beam::BeamModel& model)
{
    BeamRequest r;
    r.length = model.length;
    // One EI can stand for the whole beam only when there is a single segment; otherwise r.EI
    // keeps its default.
    if (model.segments.size() == 1) {
        r.EI = model.segments.front().EI;
    }
    for (const beam::BeamSupport& s : model.supports) {
        SupportRequest support;
        support.at = s.at;
        support.type = s.kind == beam::SupportKind::Fixed ? SupportType::Fixed : SupportType::Pin;
        r.supports.push_back(support);
    }
    for (const beam::Load& l : model.loads) {
        LoadRequest load;
        switch (l.kind) {
        case beam::LoadKind::Point:
        case beam::LoadKind::Couple:
            load.type = l.kind == beam::LoadKind::Point ? LoadType::Point : LoadType::Couple;
            load.value = l.value;
            load.at = l.start;
            break;
        case beam::LoadKind::Uniform:
            load.type = LoadType::Uniform;
            load.value = l.value;
            load.from = l.start;
            load.to = l.end;
            break;
        case beam::LoadKind::Linear:
            load.type = LoadType::Linear;
            load.w1 = l.value;
            load.w2 = l.endValue;
            load.from = l.start;
            load.to = l.end;
            break;
        }
        r.loads.push_back(load);
    }
    return r;
}

DisplayUnits displayUnitsOf(const Units& units)
{
    return { unitOf(units, Quantity::R1), unitOf(units, Labelled::L), unitOf(units, Quantity::Mx),
        QStringLiteral("rad"), unitOf(units, Quantity::dx) };
}

} // namespace

void solveBeam(FormAnalysis& analysis)
{
    analysis.reading = beamCaseOf(analysis.table);
    if (!analysis.reading) {
        return;
    }
    try {
        beam::Solution solution(analysis.reading->beam, analysis.reading->load);
        Model model;
        // The model is taken from the solution before the solution is moved into the analysis
        // below; after that move it must not be read here.
        model.beam = solution.model();
        model.request = requestOf(model.beam);
        model.units = displayUnitsOf(analysis.table.units);
        analysis.beam.emplace(Analysis { std::move(model), std::move(solution) });
    } catch (const beam::BeamError&) {
        // The reading stays set, so callers can meet a reading without a beam and have to test
        // beam itself.
        analysis.beam.reset();
    }
}

std::optional<BeamRequest> beamRequestOf(const CalcRecord& record)
{
    if (!record.ok() || !record.shape) {
        return std::nullopt;
    }
    const QString system = presetOf(record.units);
    // This one flag picks both the numbers and the unit name, which have to agree: entered values
    // go with their preset, engine values with N-mm.
    const bool typed = system != QLatin1String("custom");
    // The numbers as typed in a preset, else the engine's.
    const auto number = [&](Labelled l) { return typed ? record.entered(l) : record.number(l); };
    const CaseShape& shape = *record.shape;
    BeamRequest b;
    b.units = typed ? system : QStringLiteral("N-mm");
    b.unitsGiven = true;
    const double L = number(Labelled::L);
    b.length = L;
    b.E = number(Labelled::E);
    b.I = number(Labelled::I);
    const bool fromB = record.mirrored;
    // In a mirrored case with L = 10, a load at L1 = 2 stands at 8 from A. The supports are not
    // turned: shape.a is placed at 0 in either reading.
    const auto fromA = [&](double x) { return fromB ? L - x : x; };
    const auto support = [](EndKind end, double at) -> std::optional<SupportRequest> {
        if (end == EndKind::Free) {
            return std::nullopt;
        }
        SupportRequest s;
        s.at = at;
        s.type = end == EndKind::Fixed ? SupportType::Fixed : SupportType::Pin;
        return s;
    };
    for (const auto& s : { support(shape.a, 0), support(shape.b, L) }) {
        if (s) {
            b.supports.push_back(*s);
        }
    }
    const double L1 = number(Labelled::L1);
    LoadRequest load;
    switch (shape.load) {
    case LoadKind::Point:
        load.type = LoadType::Point;
        load.value = number(Labelled::W);
        load.at = fromA(L1);
        break;
    case LoadKind::Uniform: {
        load.type = LoadType::Uniform;
        load.value = number(Labelled::w);
        // Turning the stretch round also swaps its ends, which keeps from below to: with L = 10,
        // L1 = 2 and L2 = 3 it runs from 2 to 5 read from B, and from 5 to 8 read from A.
        const double end = L1 + number(Labelled::L2);
        load.from = fromB ? L - end : L1;
        load.to = fromB ? L - L1 : end;
        break;
    }
    case LoadKind::Couple:
        // Read from B, the couple that is positive for the formulas turns
        // clockwise; the beam's couples are positive counter-clockwise.
        load.type = LoadType::Couple;
        load.value = fromB ? -number(Labelled::Mo) : number(Labelled::Mo);
        load.at = fromA(L1);
        break;
    }
    b.loads.push_back(load);
    // L - x can land a rounding step outside the span, so the point is held within 0 and L.
    b.at.push_back(std::clamp(fromA(number(Labelled::x)), 0.0, L));
    return b;
}

FormAnalysis analyseRecord(const CalcRecord& record)
{
    FormAnalysis analysis;
    analysis.table = record;
    solveBeam(analysis);
    return analysis;
}

} // namespace request
