/*
 * Reads the exact beam solution at the record's section and at its extremes, and fills the
 * record's results and the places of its maxima from it. The values are first worked out as
 * locals, with those inside the rounding noise set to zero, and a small lambda then copies only
 * the ones the record itself shows. The stresses are made from the already cleaned shear and
 * moment, so both stay consistent. A BeamError thrown on the way ends in no result at all.
 */
#include "request/exactvalues.h"

#include "beam/beam.h"
#include "request/beamcase.h"
#include "request/maximumplace.h"

#include <algorithm>
#include <cmath>

namespace request {

namespace {

// The larger magnitude of the two sides of x, the value the engine reports
// where the shear or the moment jumps.
double magnitudeAt(const beam::Solution& s, beam::Quantity q, double x)
{
    return std::max(std::abs(s.value(q, x, beam::Side::Left)), std::abs(s.value(q, x, beam::Side::Right)));
}

} // namespace

std::optional<ExactResults> exactResults(
    const CalcRecord& record, const BeamCase& reading, const beam::Solution& s)
{
    const BeamCase* const c = &reading;
    try {
        using B = beam::Quantity;
        const double x = c->sectionFromA;
        // The tolerance grows with the beam: a shear scale of 5000 gives 5e-9, so a reaction of
        // 3e-10 left by rounding becomes 0.
        const double shearNoise = 1e-12 * s.scale(B::Shear);
        const double momentNoise = 1e-12 * s.scale(B::Moment);
        const double deflectionNoise = 1e-12 * s.scale(B::Deflection);
        const auto clean = [](double v, double noise) { return std::abs(v) <= noise ? 0.0 : v; };
        const double Aw = record.number(Labelled::Aw);
        const double Z = record.number(Labelled::Z);

        // The solution names its ends A and B while R1 belongs to the end the record reads from,
        // so a mirrored case swaps the two.
        const double R1 = clean(c->mirrored ? s.reactionB() : s.reactionA(), shearNoise);
        const double R2 = clean(c->mirrored ? s.reactionA() : s.reactionB(), shearNoise);
        const double Sx = clean(magnitudeAt(s, B::Shear, x), shearNoise);
        const double Mx = clean(magnitudeAt(s, B::Moment, x), momentNoise);
        const double Smax = clean(std::abs(s.extremes(B::Shear).largest().value), shearNoise);
        const double Mmax = clean(std::abs(s.extremes(B::Moment).largest().value), momentNoise);
        const double dx = clean(s.deflection(x), deflectionNoise);
        const std::optional<double> engineDmax = record.result(Quantity::dmax).value;
        const double dmax = clean(shownExtreme(s, B::Deflection, engineDmax).value, deflectionNoise);

        ExactResults out;
        const auto set = [&out, &record](Quantity q, double v) {
            // The quotients over Aw and Z are worked out regardless; where the record has no
            // value, the quotient is dropped and the entry stays empty.
            if (record.result(q).value) {
                out.values[static_cast<std::size_t>(q)] = v;
            }
        };
        set(Quantity::R1, R1);
        set(Quantity::R2, R2);
        set(Quantity::Sx, Sx);
        set(Quantity::Mx, Mx);
        set(Quantity::Taux, Sx / Aw);
        set(Quantity::Sgmx, Mx / Z);
        set(Quantity::dx, dx);
        set(Quantity::Smax, Smax);
        set(Quantity::Mmax, Mmax);
        set(Quantity::Taumax, Smax / Aw);
        set(Quantity::Sgmmax, Mmax / Z);
        set(Quantity::dmax, dmax);
        // The order must match that of out.places, which is filled by the same index.
        const B of[] = { B::Shear, B::Moment, B::Deflection };
        for (std::size_t i = 0; i < out.places.size(); ++i) {
            out.places[i] = maximumPlace(*c, s, record.units, of[i], engineDmax);
        }
        return out;
    } catch (const beam::BeamError&) {
        return std::nullopt;
    }
}

} // namespace request
