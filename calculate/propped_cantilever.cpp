#include "cal.h"
#include "case_math.h"

#include <algorithm>

namespace calculate {

using namespace casemath;

// Propped cantilever, pinned at A and fixed at B, point load W at x = L1; L2
// is the length from the load to the wall.
std::string Cal::pf1()
{
    clearAuxiliary();
    const double reaction1 = r3(W * power(L2, 2.0) * (2.0 * L + L1) / (2.0 * power(L, 3.0)));
    R1 = reaction1;
    R1_fmla = "R1 = W * L2^2 * (2L + L1) / (2*L^3)";
    const double reaction2 = r3(W * L1 * (3.0 * power(L, 2.0) - power(L1, 2.0)) / (2.0 * power(L, 3.0)));
    R2 = reaction2;
    R2_fmla = "R2 = W * L1 * (3L^2 - L1^2) / (2*L^3)";

    // Signed moments under the load and at the wall.
    const double M3 = r2(-W * L1 * power(L2, 2.0) * (2.0 * L + L1) / (2.0 * power(L, 3.0)));
    M3_fmla = "M3 = -W*L1*L2^2 * (2L+L1) / (2*L^3)";
    const double M2 = r2(W * L1 * L2 * (L + L1) / (2.0 * power(L, 2.0)));
    M2_fmla = "M2 = W*L1*L2 * (L+L1) / (2*L^2)";

    if (x <= L1) {
        if (L1 != 0.0) {
            Sx = abs(-reaction1);
            Sx_fmla = "Sx = abs(-R1)";
            Mx = abs(r2(-W * power(L2, 2.0) * (2.0 * L + L1) * x / (2.0 * power(L, 3.0))));
            Mx_fmla = "Mx = abs{-WL2^2 * (2L+L1) * x / (2*L^3)}";
            dx = r2(W * L1 * power(L2, 2.0) * x / (4.0 * E * I * L)
                * (1.0 - (2.0 * L + L1) * power(x, 2.0) / (3.0 * power(L, 2.0) * L1)));
            dx_fmla = "dx = WL1*L2^2*x / 4EIL * {1 - (2L+L1)*x^2 / (3*L^2*L1)}";
            if (x == L1) {
                setShearUnderPointLoad(reaction1, reaction2);
                Mx = abs(M3);
                Mx_fmla = "Mx = abs(M3)";
            }
        } else {
            // The load stands on the support: the beam carries nothing.
            Sx = intZero;
            Sx_fmla = "Sx = 0";
            Mx = intZero;
            Mx_fmla = "Mx = 0";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else if (x <= L) {
        if (L1 != 0.0) {
            Sx = abs(reaction2);
            Sx_fmla = "Sx = abs(R2)";
            Mx = abs(r2(-W * power(L2, 2.0) * (2.0 * L + L1) * x / (2.0 * power(L, 3.0)) + W * (x - L1)));
            Mx_fmla = "Mx = abs{-W*L2^2 * (2L+L1) * x / (2*L^3) + W(x-L1)}";
            dx = r2(W * L1 * power(L2, 2.0) * x / (4.0 * E * I * L)
                    * (1.0 - (2.0 * L + L1) * power(x, 2.0) / (3.0 * power(L, 2.0) * L1))
                + W * power(x - L1, 3.0) / (6.0 * E * I));
            // The lower-case "l1" is the established text; keep it.
            dx_fmla = "dx = WL1*L2^2*x / 4EIL * {1 - (2L+L1)*x^2 / (3*L^2*L1)} + W(x-l1)^3/6EI";
            if (x == L) {
                Mx = abs(M2);
                Mx_fmla = "Mx = abs(M2)";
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
    Smax_fmla = "Smax = abs{max(R1, R2)} : [x=0~L1 or L1~L]";
    if (abs(-M3) >= abs(M2)) {
        Mmax = abs(M3);
    } else {
        Mmax = abs(M2);
    }
    Mmax_fmla = "Mmax = abs{max(M2, M3)} : [x=L1 or L]";

    // The largest deflection lies between the pin and the load when the load
    // is at least L * (sqrt(2) - 1) from the pin, between load and wall otherwise.
    if (L1 >= L * (root(2.0) - 1.0)) {
        dmax = r2(W * L1 * power(L2, 2.0) / (6.0 * E * I) * root(L1 / (2.0 * L + L1)));
        dmax_fmla = "dmax = WL1*L2^2/6EI * SQRT{L1/(2L+L1)} : [x=L*SQRT{L1/(2L+L1)}]";
    } else if (L1 <= L * (root(2.0) - 1.0)) {
        dmax = r2(W * L1 * power(L2, 3.0) * power(L + L1, 3.0)
            / (3.0 * E * I * power(3.0 * power(L, 2.0) - power(L1, 2.0), 2.0)));
        // The stray "}" before the closing bracket is the established text; keep it.
        dmax_fmla = "dmax = WL1*L2^3*(L+L1)^3/{3EI*(3*L^2-L1^2)^2} : [x=L(L^2+L1^2)/(3L^2-L1^2)}]";
    } else {
        print("e");
    }
    return "Cal. by case pf1";
}

// Propped cantilever, pinned at A and fixed at B, uniform load w from L1 to
// L1 + L2; L3 is the unloaded length next to the wall.
std::string Cal::pf10()
{
    clearAuxiliary();
    const double reaction1 = r3(w / (2.0 * power(L, 2.0)) * (power(L2 + L3, 3.0) - power(L3, 3.0))
        - w / (8.0 * power(L, 3.0)) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    R1 = reaction1;
    R1_fmla = "R1 = w/(2*L^2)*{(L2+L3)^3-L3^3} - w/(8*L^3)*{(L2+L3)^4-L3^4}";
    // R2 and the moments are built on the rounded R1 the screen shows.
    const double reaction2 = r3(w * L2 - reaction1);
    R2 = reaction2;
    R2_fmla = "R2 = wL2 - R1";

    // Slope constant of the deflection, the signed moment at the wall and the
    // signed moment at the point of zero shear.
    const double c = r2(w / 12.0 * (power(L2 + L3, 3.0) - power(L3, 3.0))
        - w / (16.0 * L) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    c_fmla = "c = w/12 * {(L2+L3)^3-L3^3} - w/16L*{(L2+L3)^4 - L3^4}";
    const double M2 = r2(w * L2 / 2.0 * (L2 + 2.0 * L3) - reaction1 * L);
    M2_fmla = "M2 = wL2/2 * (L2+2L3) - R1 * L";
    const double M3 = r2(-reaction1 * (reaction1 / (2.0 * w) + L1));
    M3_fmla = "M3 = -R1 * (R1/2w + L1)";

    // The deflection formula of each region, shared by dx and dmax; at the
    // wall it is the integer zero.
    const auto dxBefore = [&](double x) {
        return r2(1.0 / (E * I) * (-reaction1 / 6.0 * power(x, 3.0) + c * x));
    };
    const auto dxLoaded = [&](double x) {
        return r2(1.0 / (E * I) * (w / 24.0 * power(x - L1, 4.0) - reaction1 / 6.0 * power(x, 3.0) + c * x));
    };
    const auto dxAfter = [&](double x) {
        return r2(1.0 / (E * I)
            * (w / 24.0 * power(x - L1, 4.0) - w / 24.0 * power(x - L1 - L2, 4.0)
                - reaction1 / 6.0 * power(x, 3.0) + c * x));
    };
    const auto dxAt = [&](double x) {
        return partialLoadDeflection(x, L1, L2, L, true, dxBefore, dxLoaded, dxAfter);
    };

    if (x <= L1) {
        Sx = abs(-reaction1);
        Sx_fmla = "Sx = abs(-R1)";
        Mx = abs(r2(-reaction1 * x));
        Mx_fmla = "Mx = abs(-R1 * x)";
        dx = dxBefore(x);
        dx_fmla = "dx = 1/EI * {-R1/6 * x^3 + cx}";
    } else if (x <= L1 + L2) {
        Sx = abs(r2(w * (x - L1) - reaction1));
        Sx_fmla = "Sx = abs{w(x-L1) - R1}";
        Mx = abs(r2(w / 2.0 * power(x - L1, 2.0) - reaction1 * x));
        Mx_fmla = "Mx = abs{w/2 * (x-L1)^2 - R1*x}";
        dx = dxLoaded(x);
        dx_fmla = "dx = 1/EI * {w(x-L1)^4/24 - R1x^3/6 + cx}";
        // An exact comparison with the point where the rounded R1 is used up.
        if (x == reaction1 / w + L1) {
            Sx = intZero;
            Sx_fmla = "Sx = 0";
            Mx = abs(M3);
            Mx_fmla = "Mx = abs(M3)";
        }
        if (x == L) {
            Mx = abs(M2);
            Mx_fmla = "Mx = abs(M2)";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else if (x <= L) {
        Sx = abs(reaction2);
        Sx_fmla = "Sx = abs(R2)";
        Mx = abs(r2(w * L2 / 2.0 * (2.0 * x - 2.0 * L1 - L2) - reaction1 * x));
        Mx_fmla = "Mx = abs{wL2/2 * (2x-2L1-L2) - R1*x}";
        dx = dxAfter(x);
        dx_fmla = "dx = 1/EI * {w(x-L1)^4/24 - w(x-L1-L2)^4/24 - R1x^3/6 + cx}";
        if (x == L) {
            Mx = abs(M2);
            Mx_fmla = "Mx = abs(M2)";
            dx = intZero;
            dx_fmla = "dx = 0";
        }
    } else {
        print("e");
    }

    Smax = largestEndShear(reaction1, reaction2);
    Smax_fmla = "Smax = abs{max(R1, R2)} : [x=0~L1 or L1+L2~L]";
    if (abs(M2) >= abs(-M3)) {
        Mmax = abs(M2);
    } else {
        Mmax = abs(M3);
    }
    Mmax_fmla = "Mmax = abs{max(M2, M3)} : [x=L or (R1/w)+L1]";
    // EI dx' = w/6 <x-L1>^3 - w/6 <x-L1-L2>^3 - R1/2 x^2 + c
    dmax = largestDeflection({ w, L1, L2, reaction1, 0.0, c }, L, dxAt);
    dmax_fmla = dmaxAtZeroSlope;
    return "Cal. by case pf10";
}

// Propped cantilever, pinned at A and fixed at B, couple Mo at x = L1; L2 is
// the length from the couple to the wall.
std::string Cal::pf100()
{
    clearAuxiliary();
    const double reaction1 = r3(3.0 * Mo * L2 * (L + L1) / (2.0 * power(L, 3.0)));
    R1 = reaction1;
    R1_fmla = "R1 = -R2 = 3Mo * L2 * (L+L1) / (2*L^3)";
    const double reaction2 = -reaction1;
    R2 = reaction2;
    R2_fmla = "R2 = -R1";
    // The reactions form a couple, so the shear is the same along the span.
    const double shear = abs(reaction2);
    Sx = shear;
    Sx_fmla = "Sx = abs(R2)";

    // The moment on each side of the couple, shared by Mx and Mmax. It jumps
    // by Mo at the couple, where the larger side is reported.
    const auto momentBefore = [&](double x) { return abs(r2(shear * x)); };
    const auto momentAfter = [&](double x) {
        return abs(r2(Mo * (1.0 - 3.0 * L2 * (L + L1) * x / (2.0 * power(L, 3.0)))));
    };
    const auto momentAtCouple = [&] { return std::max(momentBefore(L1), momentAfter(L1)); };

    if (x <= L1) {
        Mx = momentBefore(x);
        Mx_fmla = "Mx = abs(Sx * x)";
        dx = r2(-Mo * L2 * x / (4.0 * E * I)
            * (1.0 - 3.0 * L1 / L + (L + L1) / L * power(x, 2.0) / power(L, 2.0)));
        dx_fmla = "dx = -Mo*L2*x/4EI * {1 - 3L1/L + (L+L1)/L * x^2/L^2}";
        if (x == L1) {
            Mx = momentAtCouple();
            Mx_fmla = mxAtCouple;
            if (L1 == 0.0) {
                dx = intZero;
                dx_fmla = "dx = 0";
            }
        }
    } else if (x <= L) {
        Mx = momentAfter(x);
        Mx_fmla = "Mx = abs(Mo * {1 - 3L2*(L+L1)*x / (2*L^3)})";
        if (L1 != 0.0) {
            dx = r2(Mo * power(L1, 2.0) / (2.0 * E * I)
                * (1.0 - (power(L, 2.0) + 3.0 * power(L1, 2.0)) * x / (2.0 * L * power(L1, 2.0))
                    + power(x, 2.0) / power(L1, 2.0)
                    - L2 * (L + L1) * power(x, 3.0) / (2.0 * power(L, 3.0) * power(L1, 2.0))));
            dx_fmla = "dx = Mo*L1^2/2EI * {1-(L^2+3*L1^2)x/(2L*L1^2) + x^2/L1^2 - L2(L+L1)x^3/(2*L^3*L1^2)}";
        } else {
            dx = r2(-Mo * L * x / (4.0 * E * I) * (1.0 - 2.0 * x / L + power(x, 2.0) / power(L, 2.0)));
            dx_fmla = "dx = -Mo*L*x/4EI * (1 - 2x/L + x^2/L^2)";
        }
    } else {
        print("e");
    }

    Smax = shear;
    Smax_fmla = "Smax = abs(R2) : [x=0~L]";
    // The largest moment is on one side of the couple or at the wall.
    Mmax = std::max(momentAtCouple(), momentAfter(L));
    Mmax_fmla = "Mmax = max{abs(M(L1-)), abs(M(L1+)), abs(M(L))} : [x=L1 or L]";

    // d1 is the extreme deflection between the pin and the couple, d2 the one
    // between the couple and the wall; where both exist the larger magnitude
    // is the maximum. A couple on the pin itself leaves d2 alone, a real
    // deflection of -Mo L^2 / 27EI.
    const char* const d2Text = "dmax = -Mo(L^2-3*L1^2)^3 / 27EI(L^2-L1^2)^2 : [x=L(L^2+3L1^2)/3(L^2-L1^2)]";
    if (L1 >= L / 3.0) {
        const double d1 =
            r2(Mo * L2 * (3.0 * L1 - L) / (6.0 * E * I) * root((3.0 * L1 - L) / (3.0 * (L + L1))));
        dmax = d1;
        dmax_fmla = "dmax = MoL2(3L1-L)/6EI * SQRT{(3L1-L)/3(L+L1)} : [x=L*SQRT{(3L1-L)/3(L+L1)}]";
        if (L1 <= L / root(3.0)) {
            const double d2 = r2(-Mo * power(power(L, 2.0) - 3.0 * power(L1, 2.0), 3.0)
                / (27.0 * E * I * power(power(L, 2.0) - power(L1, 2.0), 2.0)));
            if (abs(d1) >= abs(d2)) {
                // d1 stays, also on a tie.
            } else {
                dmax = d2;
                dmax_fmla = d2Text;
            }
        }
    } else if (L1 <= L / root(3.0)) {
        const double d2 = r2(-Mo * power(power(L, 2.0) - 3.0 * power(L1, 2.0), 3.0)
            / (27.0 * E * I * power(power(L, 2.0) - power(L1, 2.0), 2.0)));
        dmax = d2;
        // Without its closing "]" where d2 alone is formed: the established
        // text, kept as it is; d2Text above is the one of the comparison.
        dmax_fmla = "dmax = -Mo(L^2-3*L1^2)^3 / 27EI(L^2-L1^2)^2 : [x=L(L^2+3L1^2)/3(L^2-L1^2)";
    } else {
        print("e");
    }
    return "Cal. by case pf100";
}

} // namespace calculate
