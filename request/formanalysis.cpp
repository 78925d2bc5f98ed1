#include "request/formanalysis.h"

#include "request/units.h"

namespace request {

namespace {

// The two-end beam's model as typed in the engine's own units: x from A,
// supports at the supported ends, the one load.
BeamRequest requestOf(const beam::BeamModel& model)
{
    BeamRequest r;
    r.length = model.length;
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
        model.beam = solution.model();
        model.request = requestOf(model.beam);
        model.units = displayUnitsOf(analysis.table.units);
        analysis.beam.emplace(Analysis { std::move(model), std::move(solution) });
    } catch (const beam::BeamError&) {
        analysis.beam.reset();
    }
}

FormAnalysis analyseRecord(const CalcRecord& record)
{
    FormAnalysis analysis;
    analysis.table = record;
    solveBeam(analysis);
    return analysis;
}

} // namespace request
