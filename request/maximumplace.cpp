/*
 * Finds where along a beam the largest shear, moment and deflection lie, in the length unit and
 * reading of the record. Places already stored in a record are handed back; otherwise its beam is
 * solved again and each quantity goes from the choice of extreme to a converted place. The
 * engine's deflection settles which sense counts when two are nearly equal.
 */
#include "request/maximumplace.h"

#include "request/units.h"

#include <cmath>
#include <utility>

namespace request {

const beam::Extreme& shownExtreme(
    const beam::Solution& solution, beam::Quantity q, std::optional<double> engineDeflection)
{
    const beam::Extremes& e = solution.extremes(q);
    const beam::Extreme& largest = e.largest();
    if (q != beam::Quantity::Deflection || !engineDeflection || *engineDeflection == 0) {
        return largest;
    }
    // Only where the engine gave the other sense, and that sense has a
    // deflection as large (a zero at a support is no sense of its own).
    const beam::Extreme& other = &largest == &e.max ? e.min : e.max;
    if (std::signbit(largest.value) == std::signbit(*engineDeflection) || other.value == 0
        || std::signbit(other.value) != std::signbit(*engineDeflection)) {
        return largest;
    }
    // The tolerance is in engine units. With a largest of 5.00 it is 0.025, so an opposite sense
    // of -4.98 is taken when the engine's value is negative.
    const double rounding = 0.01 + 3e-3 * std::abs(largest.value);
    const bool eitherSense = std::abs(std::abs(largest.value) - std::abs(other.value)) <= rounding;
    return eitherSense ? other : largest;
}

std::optional<MaximumPlace> maximumPlace(const BeamCase& beamCase, const beam::Solution& solution,
    const Units& units, beam::Quantity q, std::optional<double> engineDeflection)
{
    const beam::Extreme& e = shownExtreme(solution, q, engineDeflection);
    if (e.value == 0) {
        return std::nullopt;
    }
    MaximumPlace place;
    place.span = lengthEntered(units, solution.length());
    place.from = lengthEntered(units, beamCase.reading(e.x));
    place.to = lengthEntered(units, beamCase.reading(e.to));
    // A reading from B runs against the solution's own direction, so the ends of a stretch can
    // arrive reversed.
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
            // The engine's dmax goes along for shear and moment too, where shownExtreme ignores
            // it. Its sign and whether it is zero are all that count, so its unit does not matter.
            places[i] =
                maximumPlace(*beamCase, solution, record.units, of[i], record.result(Quantity::dmax).value);
        }
        return places;
    } catch (const beam::BeamError&) {
        return std::nullopt;
    }
}

} // namespace request
