#include "cal.h"
#include "case_math.h"

#include <algorithm>

namespace calculate {

using namespace casemath;

namespace {

// The largest of the end and span moment magnitudes; on equal magnitudes the
// moment at A goes before the one at B, and B before the span.
double largestMoment(double M1, double M2, double M3)
{
    if (abs(M1) >= abs(M2)) {
        return abs(M1) >= abs(M3) ? abs(M1) : abs(M3);
    }
    return abs(M2) >= abs(M3) ? abs(M2) : abs(M3);
}

} // namespace

// Beam fixed at both ends, point load W at x = L1; L2 is the length from the
// load to B. M1 and M2 are the fixed-end moments, M3 the moment under the load.
std::string Cal::ff1()
{
    clearAuxiliary();
    const double reaction1 = r3(W * power(L2, 2.0) * (L + 2.0 * L1) / power(L, 3.0));
    R1 = reaction1;
    R1_fmla = "R1 = W * L2^2 * (L+2L1) / L^3";
    const double reaction2 = r3(W * power(L1, 2.0) * (L + 2.0 * L2) / power(L, 3.0));
    R2 = reaction2;
    R2_fmla = "R2 = W * L1^2 * (L+2L2) / L^3";

    // The moments are rounded as formed and used rounded from here on.
    const double M1 = r2(W * L1 * power(L2, 2.0) / power(L, 2.0));
    M1_fmla = "M1 = WL1*L2^2 / L^2";
    const double M2 = r2(W * power(L1, 2.0) * L2 / power(L, 2.0));
    M2_fmla = "M2 = W*L1^2*L2 / L^2";
    const double M3 = -r2(2.0 * W * power(L1, 2.0) * power(L2, 2.0) / power(L, 3.0));
    M3_fmla = "M3 = -2W*L1^2*L2^2 / L^3";

    if (x <= L1) {
        Sx = abs(-reaction1);
        Sx_fmla = "Sx = abs(-R1)";
        if (L1 != 0.0) {
            Mx = abs(r2(W * L1 * power(L2, 2.0) / power(L, 2.0) * (1.0 - (L + 2.0 * L1) * x / (L * L1))));
            Mx_fmla = "Mx = abs[WL1*L2^2 / L^2 * {1 - (L+2L1)x / (L*L1)}]";
            dx = r2(W * L1 * power(L2, 2.0) * power(x, 2.0) / (2.0 * E * I * power(L, 2.0))
                * (1.0 - (L + 2.0 * L1) * x / (3.0 * L * L1)));
            dx_fmla = "dx = WL1*L2^2*x^2/(2EI*L^2) * {1 - (L+2L1)x / (3L*L1)}";
        } else {
            Mx = intZero;
            Mx_fmla = "Mx = 0";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
        if (x == L1) {
            setShearUnderPointLoad(reaction1, reaction2);
        }
    } else if (x <= L) {
        if (L1 != 0.0) {
            Sx = abs(reaction2);
            Sx_fmla = "Sx = abs(R2)";
            Mx = abs(r2(W * L1 * power(L2, 2.0) / power(L, 2.0) * (1.0 - (L + 2.0 * L1) * x / (L * L1))
                + W * (x - L1)));
            Mx_fmla = "Mx = abs[WL1*L2^2/L^2 * {1-(L+2L1)x/(L*L1)} + W(x-L1)]";
            dx = r2(W * L1 * power(L2, 2.0) * power(x, 2.0) / (2.0 * E * I * power(L, 2.0))
                    * (1.0 - (L + 2.0 * L1) * x / (3.0 * L * L1))
                + W * power(x - L1, 3.0) / (6.0 * E * I));
            dx_fmla = "dx = WL1*L2^2*x^2/(2EI*L^2) * {1-(L+2L1)x/(3L*L1)} + W(x-L1)^3/6EI";
            if (x == L) {
                dx = intZero;
                dx_fmla = "dx = 0";
            }
        } else {
            Sx = intZero;
            Sx_fmla = "Sx = 0";
            Mx = intZero;
            Mx_fmla = "Mx = 0";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = largestEndShear(reaction1, reaction2);
    Smax_fmla = "Smax = abs(max(R1, R2)) : [x=0~L1 or L1~L]";
    Mmax = largestMoment(M1, M2, M3);
    Mmax_fmla = "Mmax = abs{max(M1, M2, M3)} : [x=0 or L1 or L]";
    if (L1 >= L / 2.0) {
        dmax = r2(2.0 * W * power(L1, 3.0) * power(L2, 2.0) / (3.0 * E * I * power(L + 2.0 * L1, 2.0)));
        dmax_fmla = "dmax = 2W*L1^3*L2^2 / {3EI*(L+2L1)^2} : [x=2L*L1/(L+2L1)]";
    } else {
        dmax = r2(2.0 * W * power(L1, 2.0) * power(L2, 3.0) / (3.0 * E * I * power(L + 2.0 * L2, 2.0)));
        dmax_fmla = "dmax = 2W*L1^2*L2^3 / {3EI*(L+2L2)^2} : [x=L^2/(L+2L2)]";
    }
    return "Cal. by case ff1";
}

// Beam fixed at both ends, uniform load w from L1 to L1 + L2; L3 is the
// unloaded length next to B. M1 and M2 are the fixed-end moments, M3 the span
// moment where the shear is zero, at x = R1 / w + L1.
std::string Cal::ff10()
{
    clearAuxiliary();
    const double reaction1 = r3(w / power(L, 2.0) * (power(L2 + L3, 3.0) - power(L3, 3.0))
        - w / (2.0 * power(L, 3.0)) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    R1 = reaction1;
    R1_fmla = "R1 = w/L^2 * {(L2+L3)^3-L3^3} - w/(2*L^3) * {(L2+L3)^4-L3^4}";
    const double reaction2 = r3(w * L2 - reaction1);
    R2 = reaction2;
    R2_fmla = "R2 = wL2 - R1";

    // The moments are rounded as formed; the reaction and M1 enter the later
    // formulas rounded, as the screen shows them.
    const double M1 = r2(w / (3.0 * L) * (power(L2 + L3, 3.0) - power(L3, 3.0))
        - w / (4.0 * power(L, 2.0)) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    M1_fmla = "M1 = w/3L * {(L2+L3)^3-L3^3} - w/4L^2 * {(L2+L3)^4-L3^4}";
    const double M2 =
        r2(w * L2 / 2.0 * (L2 + 2.0 * L3) - 2.0 * w / (3.0 * L) * (power(L2 + L3, 3.0) - power(L3, 3.0))
            + w / (4.0 * power(L, 2.0)) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    M2_fmla = "M2 = wL2/2 * (L2+2L3) - 2w/3L * {(L2+L3)^3-L3^3} + w/4L^2 * {(L2+L3)^4-L3^4}";
    const double M3 = r2(M1 - reaction1 * (reaction1 / (2.0 * w) + L1));
    M3_fmla = "M3 = M1 - R1 * (R1/2w + L1)";

    // The deflection formula of each region, shared by dx and dmax; at the
    // wall B it is the integer zero.
    const auto dxBefore = [&](double x) {
        return r2(1.0 / (E * I) * (-reaction1 / 6.0 * power(x, 3.0) + M1 / 2.0 * power(x, 2.0)));
    };
    const auto dxLoaded = [&](double x) {
        return r2(1.0 / (E * I)
            * (w / 24.0 * power(x - L1, 4.0) - reaction1 / 6.0 * power(x, 3.0) + M1 / 2.0 * power(x, 2.0)));
    };
    const auto dxAfter = [&](double x) {
        return r2(1.0 / (E * I)
            * (w / 24.0 * power(x - L1, 4.0) - w / 24.0 * power(x - L1 - L2, 4.0)
                - reaction1 / 6.0 * power(x, 3.0) + M1 / 2.0 * power(x, 2.0)));
    };
    const auto dxAt = [&](double x) {
        return partialLoadDeflection(x, L1, L2, L, true, dxBefore, dxLoaded, dxAfter);
    };

    if (x <= L1) {
        Sx = abs(-reaction1);
        Sx_fmla = "Sx = abs(-R1)";
        Mx = abs(r2(-reaction1 * x + M1));
        Mx_fmla = "Mx = abs(-R1 * x + M1)";
        dx = dxBefore(x);
        dx_fmla = "dx = 1/EI * {-R1/6 * x^3 + M1/2 * x^2}";
    } else if (x <= L1 + L2) {
        Sx = abs(r2(w * (x - L1) - reaction1));
        Sx_fmla = "Sx = abs{w * (x-L1) - R1}";
        Mx = abs(r2(w / 2.0 * power(x - L1, 2.0) - reaction1 * x + M1));
        Mx_fmla = "Mx = abs{w/2 * (x-L1)^2 - R1*x + M1}";
        dx = dxLoaded(x);
        dx_fmla = "dx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + M1x^2/2}";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else if (x <= L) {
        Sx = abs(reaction2);
        Sx_fmla = "Sx = abs(R2)";
        Mx = abs(r2(w * L2 / 2.0 * (2.0 * x - 2.0 * L1 - L2) - reaction1 * x + M1));
        Mx_fmla = "Mx = abs{wL2/2 * (2x - 2L1 - L2) - R1*x + M1}";
        dx = dxAfter(x);
        dx_fmla = "dx = 1/EI * {w(x-L1)^4/24 - w(x-L1-L2)^4/24 - R1x^3/6 + M1x^2/2}";
        if (x == L) {
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = largestEndShear(reaction1, reaction2);
    Smax_fmla = "Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]";
    Mmax = largestMoment(M1, M2, M3);
    Mmax_fmla = "Mmax = abs{max(M1, M2, M3)} : [x=0 or (R1/w)+L1 or L]";
    // EI dx' = w/6 <x-L1>^3 - w/6 <x-L1-L2>^3 - R1/2 x^2 + M1 x
    dmax = largestDeflection({ w, L1, L2, reaction1, M1, 0.0 }, L, dxAt);
    dmax_fmla = dmaxAtZeroSlope;
    return "Cal. by case ff10";
}

// Beam fixed at both ends, couple Mo at x = L1; L2 is the length from the
// couple to B. The reactions form a couple, so the shear is one value over
// the whole span.
std::string Cal::ff100()
{
    clearAuxiliary();
    const double reaction1 = r3(6.0 * Mo * L1 * L2 / power(L, 3.0));
    R1 = reaction1;
    R1_fmla = "R1 = -R2 = 6Mo * L1 * L2 / L^3";
    // The negated rounded R1, not rounded again.
    const double reaction2 = -reaction1;
    R2 = reaction2;
    R2_fmla = "R2 = -R1";
    Sx = abs(reaction2);
    Sx_fmla = "Sx = abs(R2)";

    // The moment on each side of the couple, shared by Mx and Mmax; the side
    // after it exists only when the couple is off the wall A. The moment jumps
    // by Mo at the couple, where the larger side is reported.
    const auto momentBefore = [&](double x) {
        return abs(r2(2.0 * Mo * L2 / L * (1.0 - 3.0 * L2 / (2.0 * L) - 3.0 * L1 * x / power(L, 2.0))));
    };
    const auto momentAfter = [&](double x) {
        return abs(
            r2(4.0 * Mo * L1 / L * (1.0 - 3.0 * L1 / (4.0 * L) - 3.0 * L2 * x / (2.0 * power(L, 2.0)))));
    };
    const auto momentAtCouple = [&] { return std::max(momentBefore(L1), momentAfter(L1)); };

    if (x <= L1) {
        Mx = momentBefore(x);
        Mx_fmla = "Mx = abs{2Mo * L2/L * (1 - 3L2/2L - 3L1*x/L^2)}";
        dx =
            r2(Mo * L2 / (E * I * L) * power(x, 2.0) * (1.0 - 3.0 * L2 / (2.0 * L) - L1 * x / power(L, 2.0)));
        dx_fmla = "dx = Mo * L2 * x^2/EIL * (1 - 3L2/2L - L1x/L^2)";
        if (x == L1) {
            if (L1 != 0.0) {
                Mx = momentAtCouple();
                Mx_fmla = mxAtCouple;
            } else {
                Mx = intZero;
                Mx_fmla = "Mx = 0";
                dx = intZero;
                dx_fmla = "dx = 0";
            }
        }
    } else if (x <= L) {
        if (L1 != 0.0) {
            Mx = momentAfter(x);
            Mx_fmla = "Mx = abs[4Mo*L1/L * { 1 - 3L1/4L - 3L2*x/(2*L^2) }]";
            dx = r2(Mo * power(L1, 2.0) / (2.0 * E * I)
                * (1.0 - 2.0 * x / L1 + (4.0 * L - 3.0 * L1) / (power(L, 2.0) * L1) * power(x, 2.0)
                    - 2.0 * L2 * power(x, 3.0) / (power(L, 3.0) * L1)));
            dx_fmla = "dx = Mo*L1^2/2EI * {1-2x/L1+(4L-3L1)x^2/(L^2*L1)-2*L2*x^3/(L^3*L1)}";
            if (x == L) {
                dx = intZero;
                dx_fmla = "dx = 0";
            }
        } else {
            Mx = intZero;
            Mx_fmla = "Mx = 0";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = abs(reaction2);
    Smax_fmla = "Smax = abs(R2) : [x=0~L]";
    // The largest moment is at a wall or on one side of the couple; a couple
    // on the wall A is taken by the wall and bends nothing.
    if (L1 != 0.0) {
        Mmax = std::max({ momentBefore(0.0), momentAtCouple(), momentAfter(L) });
        Mmax_fmla = "Mmax = max{abs(M(0)), abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=0 or L1 or L]";
    } else {
        Mmax = intZero;
        Mmax_fmla = "Mmax = 0";
    }

    // d1 is the extreme deflection on the A side of the couple, d2 the one on
    // the B side; where both exist the larger magnitude is the maximum, d1
    // going first on a tie.
    const char* const d1Text = "dmax = MoL2(2L-3L2)^3 / (54EI*L1^2) : [x=L(2L-3L2)/3L1]";
    const char* const d2Text = "dmax = MoL1(L-3L2)^3 / (54EI*L2^2) : [x=L^2/3L2]";
    if (L1 >= L / 3.0) {
        if (L1 != 0.0) {
            const double d1 = r2(Mo * L2 * power(2.0 * L - 3.0 * L2, 3.0) / (54.0 * E * I * power(L1, 2.0)));
            dmax = d1;
            dmax_fmla = d1Text;
            if (L2 >= L / 3.0) {
                const double d2 = r2(Mo * L1 * power(L - 3.0 * L2, 3.0) / (54.0 * E * I * power(L2, 2.0)));
                if (!(abs(d1) >= abs(d2))) {
                    dmax = d2;
                    dmax_fmla = d2Text;
                }
            }
        } else {
            dmax = intZero;
            dmax_fmla = "dmax = 0";
        }
    } else if (L2 >= L / 3.0) {
        if (L1 != 0.0) {
            dmax = r2(Mo * L1 * power(L - 3.0 * L2, 3.0) / (54.0 * E * I * power(L2, 2.0)));
            dmax_fmla = d2Text;
        } else {
            dmax = intZero;
            dmax_fmla = "dmax = 0";
        }
    } else {
        print("e");
    }
    return "Cal. by case ff100";
}

} // namespace calculate
