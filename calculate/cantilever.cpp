#include "cal.h"
#include "case_math.h"

namespace calculate {

using namespace casemath;

// Cantilever, free at A and fixed at B, point load W at x = L1; L2 is the
// length from the load to the wall.
std::string Cal::nf1()
{
    clearAuxiliary();
    R1 = Value::dashes();
    R1_fmla = "R1 = ---";
    R2 = W;
    R2_fmla = "R2 = W";

    if (x <= L1) {
        Sx = intZero;
        Sx_fmla = "Sx = 0";
        Mx = intZero;
        Mx_fmla = "Mx = 0";
        dx = r2(W * power(L2, 3.0) / (3.0 * E * I) * (1.0 + 3.0 * L1 / (2.0 * L2) - 3.0 * x / (2.0 * L2)));
        dx_fmla = "dx = W * L2^3 / 3EI * (1 + 3*L1 / (2*L2) - 3x / (2*L2))";
        // The shear jumps from nothing to W under the load: the loaded side
        // is reported there.
        if (x == L1) {
            Sx = abs(W);
            Sx_fmla = "Sx = abs(W) : [x=L1, loaded side]";
        }
    } else if (x <= L) {
        Sx = abs(W);
        Sx_fmla = "Sx = abs(W)";
        Mx = abs(r2(W * (x - L1)));
        Mx_fmla = "Mx = abs{W * (x - L1)}";
        dx = r2(W * power(L2, 3.0) / (3.0 * E * I) * (1.0 + 3.0 * L1 / (2.0 * L2) - 3.0 * x / (2.0 * L2))
            + W * power(x - L1, 3.0) / (6.0 * E * I));
        dx_fmla = "dx = WL2^3/3EI * {1 + 3*L1/(2*L2) - 3x/(2*L2)} + W(x-L1)^3/6EI";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = abs(W);
    Smax_fmla = "Smax = abs(R2) : [x=L1~L]";
    Mmax = abs(r2(W * L2));
    Mmax_fmla = "Mmax = abs(W * L2) : [x=L]";
    dmax = r2(W * power(L2, 2.0) * (2.0 * L + L1) / (6.0 * E * I));
    dmax_fmla = "dmax = W * L2^2 * (2*L + L1) / 6EI : [x=0]";
    return "Cal. by case nf1";
}

// Cantilever, free at A and fixed at B, uniform load w from L1 to L1 + L2;
// L3 is the unloaded length next to the wall.
std::string Cal::nf10()
{
    clearAuxiliary();
    R1 = Value::dashes();
    R1_fmla = "R1 = ---";
    const double reaction2 = r3(w * L2);
    R2 = reaction2;
    R2_fmla = "R2 = w * L2";

    // Integration constants of the deflection, measured from the free end.
    const double c = -w / 6.0 * (power(L2 + L3, 3.0) - power(L3, 3.0));
    c_fmla = "c = -w/6 * {(L2+L3)^3 - L3^3}";
    const double cdash = w * L / 6.0 * (power(L2 + L3, 3.0) - power(L3, 3.0))
        - w / 24.0 * (power(L2 + L3, 4.0) - power(L3, 4.0));
    cdash_fmla = "cdash = wL/6 * {(L2+L3)^3-L3^3} - w/24 * {(L2+L3)^4-L3^4}";

    if (x <= L1) {
        Sx = intZero;
        Sx_fmla = "Sx = 0";
        Mx = intZero;
        Mx_fmla = "Mx = 0";
        dx = r2(1.0 / (E * I) * (c * x + cdash));
        dx_fmla = "dx = 1/EI * (cx + cdash)";
    } else if (x <= L1 + L2) {
        Sx = abs(r2(w * (x - L1)));
        Sx_fmla = "Sx = abs{w * (x - L1)}";
        Mx = abs(r2(w / 2.0 * power(x - L1, 2.0)));
        Mx_fmla = "Mx = abs{w/2 * (x - L1)^2}";
        dx = r2(1.0 / (E * I) * (w / 24.0 * power(x - L1, 4.0) + c * x + cdash));
        dx_fmla = "dx = 1/EI * { w/24 * (x-L1)^4 + cx + cdash }";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else if (x <= L) {
        Sx = abs(r2(w * L2));
        Sx_fmla = "Sx = abs(w * L2)";
        Mx = abs(r2(w * L2 / 2.0 * (2.0 * x - 2.0 * L1 - L2)));
        Mx_fmla = "Mx = abs{w * L2 / 2 * (2x - 2L1 - L2)}";
        dx = r2(1.0 / (E * I)
            * (w / 24.0 * power(x - L1, 4.0) - w / 24.0 * power(x - L1 - L2, 4.0) + c * x + cdash));
        dx_fmla = "dx = 1/EI * { w/24 * (x-L1)^4 - w/24 * (x-l1-L2)^4 + cx + cdash }";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = abs(reaction2);
    Smax_fmla = "Smax = abs(R2) : [x=L1+L2~L]";
    Mmax = abs(r2(w * L2 / 2.0 * (L2 + 2.0 * L3)));
    Mmax_fmla = "Mmax = abs{w * L2 / 2 * (L2 + 2L3)} : [x=L]";
    dmax = r2(1.0 / (E * I) * cdash);
    dmax_fmla = "dmax = 1/EI * cdash : [x=0]";
    return "Cal. by case nf10";
}

// Point load and distributed load together on a cantilever: no formulas, the
// record stays empty.
std::string Cal::nf11()
{
    return "Cal. by case nf11";
}

// Cantilever, free at A and fixed at B, couple Mo at x = L1.
std::string Cal::nf100()
{
    clearAuxiliary();
    R1 = Value::dashes();
    R1_fmla = "R1 = ---";
    R2 = intZero;
    R2_fmla = "R2 = 0";
    Sx = intZero;
    Sx_fmla = "Sx = 0";
    Smax = intZero;
    Smax_fmla = "Smax = 0";

    if (x < L1) {
        Mx = intZero;
        Mx_fmla = "Mx = 0";
        dx = r2(Mo * L * L2 / (2.0 * E * I) * (1.0 + L1 / L - 2.0 * x / L));
        dx_fmla = "dx = Mo * L * L2 / 2EI * (1 + L1/L - 2x/L)";
    } else if (x <= L) {
        Mx = abs(Mo);
        Mx_fmla = "Mx = abs(Mo)";
        dx = r2(Mo * power(L, 2.0) / (2.0 * E * I) * power(1.0 - x / L, 2.0));
        dx_fmla = "dx = Mo * L^2 / 2EI * (1-x/L)^2";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Mmax = abs(Mo);
    Mmax_fmla = "Mmax = abs(Mo) : [x=L1~L]";
    dmax = r2(Mo * L2 * (L + L1) / (2.0 * E * I));
    dmax_fmla = "dmax = Mo * L2 * (L + L1) / 2EI : [x=0]";
    return "Cal. by case nf100";
}

} // namespace calculate
