/*
 * Steps shared by the case methods: emptying auxiliary texts, choosing the shear at a point load
 * and passing diagnostics to the sink.
 */
#include "cal.h"

#include "case_math.h"

namespace calculate {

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
    // Texts a case does not write itself would otherwise survive from an earlier run.
    c_fmla = {};
    cdash_fmla = {};
    M1_fmla = {};
    M2_fmla = {};
    M3_fmla = {};
    d1_fmla = {};
    d2_fmla = {};
    d3_fmla = {};
}

void Cal::print(const std::string& line) const
{
    sink_(line);
}

} // namespace calculate
