#include "request/maximumplace.h"

#include "request/units.h"

#include <utility>

namespace request {

std::optional<MaximumPlace> maximumPlace(
    const BeamCase& beamCase, const beam::Solution& solution, const Units& units, beam::Quantity q)
{
    const beam::Extreme& e = solution.extremes(q).largest();
    if (e.value == 0) {
        return std::nullopt;
    }
    MaximumPlace place;
    place.span = lengthEntered(units, solution.length());
    place.from = lengthEntered(units, beamCase.reading(e.x));
    place.to = lengthEntered(units, beamCase.reading(e.to));
    if (place.from > place.to) {
        std::swap(place.from, place.to);
    }
    place.stretch = e.isStretch();
    if (!place.stretch) {
        place.to = place.from;
    }
    return place;
}

std::optional<MaximumPlaces> maximumPlaces(const CalcRecord& record)
{
    if (record.places) {
        return record.places;
    }
    const std::optional<BeamCase> beamCase = beamCaseOf(record);
    if (!beamCase) {
        return std::nullopt;
    }
    try {
        const beam::Solution solution(beamCase->beam, beamCase->load);
        MaximumPlaces places;
        const beam::Quantity of[] = { beam::Quantity::Shear, beam::Quantity::Moment,
            beam::Quantity::Deflection };
        for (std::size_t i = 0; i < places.size(); ++i) {
            places[i] = maximumPlace(*beamCase, solution, record.units, of[i]);
        }
        return places;
    } catch (const beam::BeamError&) {
        return std::nullopt;
    }
}

} // namespace request
