/*
 * Builds the result record of one beam calculation and hands out each result as a number text
 * paired with its formula text. The constructor copies the inputs into the inherited fields, looks
 * up the case code and runs the matching method, which fills the values that the accessors read
 * later. The four stresses are not filled there but derived from the stored shears and moments on
 * request. A record can exist with values still unset, so complete() has to be asked before
 * results are used.
 */
#include "results.h"

#include "case_math.h"
#include "catalogue.h"

#include <string_view>
#include <utility>

namespace calculate {

namespace {

ValueText pairOf(const Value& v, std::string_view fmla)
{
    return { v.text(), std::string(fmla) };
}

ValueText pairOf(double v, std::string_view fmla)
{
    // A plain double goes through numberText, so it cannot take the "0", "---" or empty forms that
    // a Value may give.
    return { numberText(v), std::string(fmla) };
}

} // namespace

Results::Results(double W_, double x_, double w_, double Mo_, double L1_, double L2_, double L3_, double L_,
    double Aw_, double Z_, double I_, double E_, std::string CND_, const EngineOptions& options)
{
    sink_ = options.sink;
    W = W_;
    x = x_;
    w = w_;
    Mo = Mo_;
    L1 = L1_;
    L2 = L2_;
    L3 = L3_;
    L = L_;
    Aw = Aw_;
    Z = Z_;
    I = I_;
    E = E_;
    CND = std::move(CND_);

    // Codes with A fixed and B free or pinned run the nf and pf methods with
    // the inputs unchanged.
    if (const CaseEntry* entry = findCase(CND)) {
        // A known code without a method returns silently with its results unset, while an unknown
        // code falls through to the "e" message.
        if (entry->method != nullptr) {
            print((this->*entry->method)());
        }
        return;
    }
    print("e");
}

bool Results::complete() const
{
    // The stresses are left out because they follow from Sx, Mx, Smax and Mmax. Dashes and the
    // integer zero count as set.
    for (const Value* v : { &R1, &R2, &Sx, &Mx, &dx, &Smax, &Mmax, &dmax }) {
        if (!v->isSet()) {
            return false;
        }
    }
    return true;
}

ValueText Results::Reaction1() const
{
    return pairOf(R1, R1_fmla);
}
ValueText Results::Reaction2() const
{
    return pairOf(R2, R2_fmla);
}
ValueText Results::ShearX() const
{
    return pairOf(Sx, Sx_fmla);
}
ValueText Results::MomentX() const
{
    return pairOf(Mx, Mx_fmla);
}
ValueText Results::DeflectionX() const
{
    return pairOf(dx, dx_fmla);
}
ValueText Results::ShearMax() const
{
    return pairOf(Smax, Smax_fmla);
}
ValueText Results::MomentMax() const
{
    return pairOf(Mmax, Mmax_fmla);
}
ValueText Results::DeflectionMax() const
{
    return pairOf(dmax, dmax_fmla);
}

// The stored shear and moment are magnitudes, and an integer zero divides as
// the double 0.0, so every stress is a computed double.
ValueText Results::TauX()
{
    Taux = r2(Sx.number() / Aw);
    Taux_fmla = "Taux = Sx / Aw";
    return pairOf(Taux, Taux_fmla);
}

ValueText Results::SgmX()
{
    Sgmx = r2(Mx.number() / Z);
    Sgmx_fmla = "Sgmx = Mx / Z";
    return pairOf(Sgmx, Sgmx_fmla);
}

ValueText Results::TauMax()
{
    Taumax = r2(Smax.number() / Aw);
    Taumax_fmla = "Taumax = Smax / Aw";
    return pairOf(Taumax, Taumax_fmla);
}

ValueText Results::SgmMax()
{
    Sgmmax = r2(Mmax.number() / Z);
    Sgmmax_fmla = "Sgmmax = Mmax / Z";
    return pairOf(Sgmmax, Sgmmax_fmla);
}

std::array<Results::Named, 12> Results::all()
{
    // Not const, because the four stress calls store their value and formula in the record.
    return { { { "R1", Reaction1() }, { "R2", Reaction2() }, { "Sx", ShearX() }, { "Mx", MomentX() },
        { "Taux", TauX() }, { "Sgmx", SgmX() }, { "dx", DeflectionX() }, { "Smax", ShearMax() },
        { "Mmax", MomentMax() }, { "Taumax", TauMax() }, { "Sgmmax", SgmMax() }, { "dmax", DeflectionMax() } } };
}

std::array<std::string, 8> Results::SubFmla() const
{
    return { std::string(c_fmla), std::string(cdash_fmla), std::string(M1_fmla), std::string(M2_fmla),
        std::string(M3_fmla), std::string(d1_fmla), std::string(d2_fmla), std::string(d3_fmla) };
}

} // namespace calculate
