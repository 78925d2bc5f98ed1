#pragma once

// The units of one beam, as plain data (see request/units.h for what they
// mean and do).

namespace request {

enum class ForceUnit { N, kN, kip, lbf };
enum class LengthUnit { mm, cm, m, in, ft };
enum class StressUnit { N_mm2, MPa, GPa, kN_m2, ksi };
enum class MomentUnit { N_mm, kN_m, kip_ft, kip_in };

struct Units {
    bool consistent = true; // nothing is converted
    ForceUnit force = ForceUnit::N;
    LengthUnit length = LengthUnit::mm; // L1, L2, L3 and x together
    LengthUnit area = LengthUnit::mm; // Aw, in the unit squared
    LengthUnit modulus = LengthUnit::mm; // Z, cubed
    LengthUnit inertia = LengthUnit::mm; // I, to the fourth
    StressUnit elasticity = StressUnit::N_mm2; // E
    // How the results are shown.
    ForceUnit shownForce = ForceUnit::kN;
    MomentUnit shownMoment = MomentUnit::kN_m;
    StressUnit shownStress = StressUnit::MPa;
    LengthUnit shownDeflection = LengthUnit::mm;

    bool operator==(const Units&) const = default;
};

} // namespace request
