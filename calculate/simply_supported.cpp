#include "cal.h"
#include "case_math.h"

#include <algorithm>

namespace calculate {

using namespace casemath;

// Simply supported beam, pinned at A and B, point load W at x = L1; L2 is
// the length from the load to B.
std::string Cal::pp1()
{
    clearAuxiliary();
    // Stored rounded to 3 places; the shears and Smax below reuse the rounded values.
    const double reaction1 = r3(W * L2 / L);
    const double reaction2 = r3(W * L1 / L);
    R1 = reaction1;
    R1_fmla = "R1 = W * L2 / L";
    R2 = reaction2;
    R2_fmla = "R2 = W * L1 / L";

    if (x <= L1) {
        Sx = abs(-reaction1);
        Sx_fmla = "Sx = abs(-W * L2 / L)";
        Mx = abs(-r2(W * L2 * x / L));
        Mx_fmla = "Mx = abs(-W * L2 * x / L)";
        dx = r2(W * L * L2 * x / (6.0 * E * I)
            * (1.0 - power(L2, 2.0) / power(L, 2.0) - power(x, 2.0) / power(L, 2.0)));
        dx_fmla = "dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)";
        if (x == L1) {
            setShearUnderPointLoad(reaction1, reaction2);
        }
    } else if (x <= L) {
        Sx = abs(reaction2);
        Sx_fmla = "Sx = abs(W * L1 / L)";
        Mx = abs(-r2(W * L1 * (L - x) / L));
        Mx_fmla = "Mx = abs{-W * L1 * (L-x) / L}";
        dx = r2(W * L * L2 * x / (6.0 * E * I)
                * (1.0 - power(L2, 2.0) / power(L, 2.0) - power(x, 2.0) / power(L, 2.0))
            + W * power(x - L1, 3.0) / (6.0 * E * I));
        dx_fmla = "dx = WL*L2*x/6EI * (1-L2^2/L^2-x^2/L^2) + W(x-L1)^3/6EI";
    } else {
        print("e");
    }

    Smax = largestEndShear(reaction1, reaction2);
    Smax_fmla = "Smax = abs{max(R1, R2)}";
    Mmax = abs(-r2(W * L1 * L2 / L));
    Mmax_fmla = "Mmax = abs(-W * L1 * L2 / L) : [x=L1]";
    // The largest deflection lies in the longer segment.
    if (L1 >= L / 2.0) {
        dmax = r2(W * L2 * (power(L, 2.0) - power(L2, 2.0)) / (9.0 * E * I * L)
            * root((power(L, 2.0) - power(L2, 2.0)) / 3.0));
        dmax_fmla = "dmax = WL2*(L^2-L2^2)/9EIL * SQRT{(L^2-L2^2)/3} : [x=SQRT{(L^2-L2^2)/3}]";
    } else if (L1 <= L / 2.0) {
        dmax = r2(W * L1 * (power(L, 2.0) - power(L1, 2.0)) / (9.0 * E * I * L)
            * root((power(L, 2.0) - power(L1, 2.0)) / 3.0));
        dmax_fmla = "dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}]";
    } else {
        print("e");
    }
    return "Cal. by case pp1";
}

// Simply supported beam, pinned at A and B, uniform load w from L1 to
// L1 + L2; L3 is the unloaded length next to B.
std::string Cal::pp10()
{
    clearAuxiliary();
    const double reaction1 = r3(w * L2 / (2.0 * L) * (L2 + 2.0 * L3));
    const double reaction2 = r3(w * L2 / (2.0 * L) * (2.0 * L1 + L2));
    R1 = reaction1;
    R1_fmla = "R1 = w * L2 / 2L * (L2 + 2L3)";
    R2 = reaction2;
    R2_fmla = "R2 = w * L2 / 2L * (2L1 + L2)";

    // Integration constant of the deflection (slope term), from dx = 0 at B.
    const double c = r3(w * L / 12.0 * (power(L2 + L3, 2.0) - power(L3, 2.0))
        - w / (24.0 * L) * (power(L2 + L3, 4.0) - power(L3, 4.0)));
    c_fmla = "c = wL/12 * {(L2+L3)^2-L3^2} - w/24L * {(L2+L3)^4-L3^4}";

    // The deflection formula of each region, shared by dx and dmax.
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
        return partialLoadDeflection(x, L1, L2, L, false, dxBefore, dxLoaded, dxAfter);
    };

    // The shear is continuous where the load starts, so x == L1 needs no
    // special value: the unloaded stretch's shear holds up to it.
    if (x <= L1) {
        Sx = abs(-reaction1);
        Sx_fmla = "Sx = abs(-R1)";
        Mx = abs(-r2(reaction1 * x));
        Mx_fmla = "Mx = abs(-R1 * x)";
        dx = dxBefore(x);
        dx_fmla = "dx = 1/EI * {-R1/6*x^3 + cx}";
    } else if (x <= L1 + L2) {
        Sx = abs(r2(w * (x - L1) - reaction1));
        Sx_fmla = "Sx = abs{w(x-L1)-R1}";
        Mx = abs(r2(w / 2.0 * power(x - L1, 2.0) - reaction1 * x));
        Mx_fmla = "Mx = abs{w/2 * (x-L1)^2 - R1 * x}";
        dx = dxLoaded(x);
        dx_fmla = "dx = 1/EI * {w/24*(x-L1)^4 - R1/6*x^3 + cx}";
    } else if (x <= L) {
        Sx = abs(reaction2);
        Sx_fmla = "Sx = abs(R2)";
        Mx = abs(r2(w * L2 / 2.0 * (2.0 * x - 2.0 * L1 - L2) - reaction1 * x));
        Mx_fmla = "Mx = abs{w * L2/2 * (2x - 2L1 - L2) - R1*x}";
        dx = dxAfter(x);
        dx_fmla = "dx = 1/EI * {w/24*(x-L1)^4 - w/24*(x-L1-L2)^4 - R1/6*x^3 + cx}";
    } else {
        print("e");
    }

    Smax = largestEndShear(reaction1, reaction2);
    Smax_fmla = "Smax = abs(max(R1, R2))";
    // The largest moment is at the point of zero shear.
    Mmax = abs(r2(-reaction1 * (reaction1 / (2.0 * w) + L1)));
    Mmax_fmla = "Mmax = abs{-R1 * (R1/2w + L1)} : [x=R1/w+L1]";
    // EI dx' = w/6 <x-L1>^3 - w/6 <x-L1-L2>^3 - R1/2 x^2 + c
    dmax = largestDeflection({ w, L1, L2, reaction1, 0.0, c }, L, dxAt);
    dmax_fmla = dmaxAtZeroSlope;
    return "Cal. by case pp10";
}

// Simply supported beam, pinned at A and B, couple Mo at x = L1; L2 is the
// length from the couple to B.
std::string Cal::pp100()
{
    clearAuxiliary();
    // The reactions form a couple against Mo; the shear is the same everywhere.
    const double reaction1 = r3(Mo / L);
    const double reaction2 = -reaction1;
    R1 = reaction1;
    R1_fmla = "R1 = -R2 = Mo/L";
    R2 = reaction2;
    R2_fmla = "R2 = -R1";
    Sx = abs(reaction2);
    Sx_fmla = "Sx = abs(R2)";

    // The moment of each side of the couple, shared by Mx and Mmax.
    const auto momentBefore = [&](double x) { return abs(-r2(Mo * x / L)); };
    const auto momentAfter = [&](double x) { return abs(r2(Mo * (1.0 - x / L))); };
    // The moment jumps by Mo at the couple: the larger side is reported there.
    // With the couple on the pin at A only the side after it exists, and the
    // couple itself is reported.
    const auto setMomentAtCouple = [&](Value& value, std::string_view& text, std::string_view onPin,
                                       std::string_view twoSides) {
        if (L1 == 0.0) {
            value = abs(Mo);
            text = onPin;
        } else {
            value = std::max(momentBefore(L1), momentAfter(L1));
            text = twoSides;
        }
    };

    if (x <= L1) {
        Mx = momentBefore(x);
        Mx_fmla = "Mx = abs(-Mo * x/L)";
        dx = r2(Mo * L * x / (6.0 * E * I)
            * (1.0 - 3.0 * power(L2, 2.0) / power(L, 2.0) - power(x, 2.0) / power(L, 2.0)));
        dx_fmla = "dx = Mo*L*x/6EI * (1 - 3*L2^2/L^2 - x^2/L^2)";
        if (x == L1) {
            // "M0" with the digit zero is the text shown for the couple on the pin.
            setMomentAtCouple(Mx, Mx_fmla, "Mx = abs(M0)", mxAtCouple);
            if (L1 == 0.0) {
                dx = intZero;
                dx_fmla = "dx = 0";
            }
        }
    } else if (x <= L) {
        Mx = momentAfter(x);
        Mx_fmla = "Mx = abs{Mo * (1 - x/L)}";
        if (L1 != 0.0) {
            dx = r2(Mo * power(L1, 2.0) / (2.0 * E * I)
                * (1.0 - (2.0 * power(L, 2.0) + 3.0 * power(L1, 2.0)) / (3.0 * power(L1, 2.0)) * x / L
                    + power(x, 2.0) / power(L1, 2.0) - power(x, 3.0) / (3.0 * L * power(L1, 2.0))));
            dx_fmla = "dx = MoL1^2/2EI * {1 - (2L^2+3L1^2)/3L1^2 * x/L + x^2/L1^2 - x^3/(3L*L1^2)}";
        } else {
            dx = r2(-Mo * L * x / (3.0 * E * I)
                * (1.0 - 3.0 * x / (2.0 * L) + power(x, 2.0) / (2.0 * power(L, 2.0))));
            dx_fmla = "dx = -Mo*L*x/3EI * (1 - 3x/2L + x^2/2L^2)";
        }
    } else {
        print("e");
    }

    Smax = abs(reaction2);
    Smax_fmla = "Smax = abs(R2) : [x=0~L]";
    setMomentAtCouple(
        Mmax, Mmax_fmla, "Mmax = abs(Mo) : [x=L1]", "Mmax = max{abs(M(L1-)), abs(M(L1+))} : [x=L1]");

    // Candidates for the largest deflection: d1 in the stretch from A to the
    // couple and d2 beyond it, each existing only where its stationary point
    // lies inside the beam; with the couple on an end the end formula holds.
    const double sqrt3 = root(3.0);
    const auto d1Value = [&] {
        return r2(Mo * (power(L, 2.0) - 3.0 * power(L2, 2.0)) / (9.0 * E * I * L)
            * root((power(L, 2.0) - 3.0 * power(L2, 2.0)) / 3.0));
    };
    const auto d2Value = [&] {
        return -r2(Mo * (power(L, 2.0) - 3.0 * power(L1, 2.0)) / (9.0 * E * I * L)
            * root((power(L, 2.0) - 3.0 * power(L1, 2.0)) / 3.0));
    };
    const char* const d1Text = "dmax = Mo(L^2-3*L2^2)/9EIL * SQRT{(L^2-3*L2^2)/3} : [x=SQRT{(L^2-3L2^2)/3}]";
    const char* const d2Text =
        "dmax = -Mo(L^2-3*L1^2)/9EIL * SQRT{(L^2-3*L1^2)/3} : [x=L-SQRT{(L^2-3L1^2)/3}]";
    const auto setEndMoment = [&] {
        dmax = r2(-sqrt3 * Mo * power(L, 2.0) / (27.0 * E * I));
        dmax_fmla = "dmax = -sqrt(3)*Mo*L^2/27EI";
    };

    if (L2 <= L / sqrt3) {
        if (L1 != 0.0) {
            const double d1 = d1Value();
            dmax = d1;
            dmax_fmla = d1Text;
            if (L1 <= L / sqrt3) {
                const double d2 = d2Value();
                // A tie of the magnitudes keeps d1.
                if (!(abs(d1) >= abs(-d2))) {
                    dmax = d2;
                    dmax_fmla = d2Text;
                }
            }
        } else {
            setEndMoment();
        }
    } else if (L1 <= L / sqrt3) {
        if (L1 != 0.0) {
            dmax = d2Value();
            dmax_fmla = d2Text;
        } else {
            setEndMoment();
        }
    } else {
        print("e");
    }
    return "Cal. by case pp100";
}

} // namespace calculate
