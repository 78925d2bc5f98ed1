#include "results.h"
#include "case_math.h"

#include <string_view>
#include <utility>

namespace calculate {

namespace {

using CaseMethod = std::string (Cal::*)();

struct DispatchRow {
    std::string_view code;
    CaseMethod method; // nullptr: a combined-load code with no formulas
};

// Codes with A fixed and B free or pinned run the nf and pf methods with the
// inputs unchanged; their numbers hold in the mirrored reading, with L1 and x
// taken from B.
constexpr DispatchRow dispatchTable[] = {
    { "nf1", &Cal::nf1 },
    { "fn1", &Cal::nf1 },
    { "nf10", &Cal::nf10 },
    { "fn10", &Cal::nf10 },
    { "nf11", &Cal::nf11 },
    { "fn11", &Cal::nf11 },
    { "nf100", &Cal::nf100 },
    { "fn100", &Cal::nf100 },
    { "nf110", nullptr },
    { "fn110", nullptr },
    { "nf111", nullptr },
    { "fn111", nullptr },
    { "pp1", &Cal::pp1 },
    { "pp10", &Cal::pp10 },
    { "pp11", nullptr },
    { "pp100", &Cal::pp100 },
    { "pf1", &Cal::pf1 },
    { "fp1", &Cal::pf1 },
    { "pf10", &Cal::pf10 },
    { "fp10", &Cal::pf10 },
    { "pf11", nullptr },
    { "fp11", nullptr },
    { "pf100", &Cal::pf100 },
    { "fp100", &Cal::pf100 },
    { "pf110", nullptr },
    { "fp110", nullptr },
    { "pf111", nullptr },
    { "fp111", nullptr },
    { "ff1", &Cal::ff1 },
    { "ff10", &Cal::ff10 },
    { "ff11", nullptr },
    { "ff100", &Cal::ff100 },
    { "ff110", nullptr },
    { "ff111", nullptr },
};

ValueText pairOf(const Value& v, std::string_view fmla)
{
    return { v.text(), std::string(fmla) };
}

ValueText pairOf(double v, std::string_view fmla)
{
    return { numberText(v), std::string(fmla) };
}

} // namespace

Results::Results(double W_, double x_, double w_, double Mo_, double L1_, double L2_, double L3_, double L_,
    double Aw_, double Z_, double I_, double E_, std::string CND_)
{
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

    for (const DispatchRow& row : dispatchTable) {
        if (row.code == CND) {
            if (row.method != nullptr) {
                diagnostic((this->*row.method)());
            }
            return;
        }
    }
    diagnostic("e");
}

bool Results::complete() const
{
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

std::array<std::string, 8> Results::SubFmla() const
{
    return { std::string(c_fmla), std::string(cdash_fmla), std::string(M1_fmla), std::string(M2_fmla),
        std::string(M3_fmla), std::string(d1_fmla), std::string(d2_fmla), std::string(d3_fmla) };
}

void Cal::setShearUnderPointLoad(double reaction1, double reaction2)
{
    if (L1 != 0.0) {
        Sx = casemath::largestEndShear(reaction1, reaction2);
        Sx_fmla = casemath::sxAtPointLoad;
    } else {
        Sx = casemath::intZero;
        Sx_fmla = "Sx = 0";
    }
}

void Cal::clearAuxiliary()
{
    c_fmla = {};
    cdash_fmla = {};
    M1_fmla = {};
    M2_fmla = {};
    M3_fmla = {};
    d1_fmla = {};
    d2_fmla = {};
    d3_fmla = {};
}

} // namespace calculate
