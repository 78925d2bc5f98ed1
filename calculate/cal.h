#pragma once

#include "diagnostics.h"
#include "value.h"

#include <string>
#include <string_view>

namespace calculate {

// The case methods of the beam engine and the fields they work on. Each case
// method reads the inputs, writes the eight values with their formula texts
// (and the auxiliary texts of its case) and returns its completion message,
// "Cal. by case " followed by its own name. Lengths, loads and section values
// are in whatever consistent units the user applies.
class Cal {
public:
    // Cantilever: A free, B fixed (also run for A fixed, B free).
    std::string nf1();
    std::string nf10();
    std::string nf11();
    std::string nf100();
    // Simply supported: both ends pinned.
    std::string pp1();
    std::string pp10();
    std::string pp100();
    // Propped cantilever: A pinned, B fixed (also run for A fixed, B pinned).
    std::string pf1();
    std::string pf10();
    std::string pf100();
    // Both ends fixed.
    std::string ff1();
    std::string ff10();
    std::string ff100();

    // Inputs, set once by the Results constructor.
    double W = 0.0; // point load at L1 from A, positive downward
    double x = 0.0; // position of the results, from A
    double w = 0.0; // distributed load on L1 <= x <= L1 + L2, positive downward
    double Mo = 0.0; // applied moment at L1 from A, positive counter-clockwise
    double L1 = 0.0;
    double L2 = 0.0;
    double L3 = 0.0;
    double L = 0.0; // span as handed in, (L1 + L2) + L3
    double Aw = 0.0; // shear area
    double Z = 0.0; // section modulus
    double I = 0.0; // second moment of area
    double E = 0.0; // modulus of elasticity
    std::string CND; // case code

    // Reactions (positive upward), shear, moment (magnitudes) and deflection
    // (positive downward) at x, and their maxima along the beam.
    // Formula texts are fixed per case, region and branch: views of literals.
    Value R1, R2, Sx, Mx, dx, Smax, Mmax, dmax;
    std::string_view R1_fmla, R2_fmla, Sx_fmla, Mx_fmla, dx_fmla, Smax_fmla, Mmax_fmla, dmax_fmla;

    // Integration constants and end or span moments of the case.
    std::string_view c_fmla, cdash_fmla, M1_fmla, M2_fmla, M3_fmla, d1_fmla, d2_fmla, d3_fmla;

    // Stresses, written by the stress accessors of Results.
    double Taux = 0.0, Sgmx = 0.0, Taumax = 0.0, Sgmmax = 0.0;
    std::string_view Taux_fmla, Sgmx_fmla, Taumax_fmla, Sgmmax_fmla;

protected:
    void clearAuxiliary();
    // Hands one diagnostic line ("e") to the request's sink.
    void print(const std::string& line) const;
    DiagnosticSink sink_ = diagnostic;
    // Sx at x == L1 under a point load between two supports: the shear jumps
    // by W there, so the larger magnitude of its two sides is reported, and
    // the integer zero where the load stands on the support at A itself.
    void setShearUnderPointLoad(double reaction1, double reaction2);
};

} // namespace calculate
