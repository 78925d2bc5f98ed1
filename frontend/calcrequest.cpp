/*
 * Turns the form's texts into numbers, checks them, runs the calculation engine and collects its
 * texts. Control runs straight down one function: the numbers are parsed first, then the supports
 * and the load are classified, then the checks run in a fixed order, so only the first one that
 * fails prints its line. The two name tables share their index order with the values and formulas
 * filled in at the end, so a change to one order must be made in the other.
 */
#include "calcrequest.h"

#include "calculate/calculate.h"
#include "numberparse.h"

#include <string>

const std::array<const char*, resultCount> resultNames = { "R1", "R2", "Sx", "Mx", "Taux", "Sgmx", "dx",
    "Smax", "Mmax", "Taumax", "Sgmmax", "dmax" };

// Entries 0 to 11 line up with resultNames; the auxiliary ones start at 12, so c_fmla names
// formulas[12], which is filled from sub[0].
const std::array<const char*, resultCount + auxiliaryCount> formulaNames = { "R1_fmla", "R2_fmla", "Sx_fmla",
    "Mx_fmla", "Taux_fmla", "Sgmx_fmla", "dx_fmla", "Smax_fmla", "Mmax_fmla", "Taumax_fmla", "Sgmmax_fmla",
    "dmax_fmla", "c_fmla", "cdash_fmla", "M1_fmla", "M2_fmla", "M3_fmla", "d1_fmla", "d2_fmla", "d3_fmla" };

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// Takes the outcome by value and hands it back, so what was filled before the refusal, such as the
// span, stays in it.
CalcOutcome refuse(CalcOutcome out, const char* line)
{
    calculate::diagnostic(line);
    out.ok = false;
    return out;
}

} // namespace

CalcOutcome runCalculateRequest(const CalcTexts& in)
{
    CalcOutcome out;
    constexpr const char* formatError = "CalBtnClicked_ValueError";

    // Every number is parsed before any check, in the order of the form.
    double v[11];
    const QString* fields[7] = { &in.W, &in.x, &in.w, &in.Mo, &in.L1, &in.L2, &in.L3 };
    for (int i = 0; i < 7; ++i) {
        const auto parsed = parseNumber(*fields[i]);
        if (!parsed) {
            return refuse(out, formatError);
        }
        v[i] = *parsed;
    }
    const double W = v[0], x = v[1], w = v[2], Mo = v[3], L1 = v[4], L2 = v[5], L3 = v[6];
    // Floating-point addition depends on the grouping: for 0.1, 0.2 and 0.3 this one gives
    // 0.6000000000000001, the other 0.6. The same L serves the span text, the check of x and the
    // engine.
    const double L = (L1 + L2) + L3;
    const QString* section[4] = { &in.Aw, &in.Z, &in.I, &in.E };
    for (int i = 0; i < 4; ++i) {
        const auto parsed = parseNumber(*section[i]);
        if (!parsed) {
            return refuse(out, formatError);
        }
        v[7 + i] = *parsed;
    }
    const double Aw = v[7], Z = v[8], I = v[9], E = v[10];
    out.span = text(calculate::numberText(L));

    calculate::Conditions cnd(in.A.toStdString(), in.B.toStdString(), W, w, Mo);
    const std::string a = cnd.bndry1_check();
    const std::string b = cnd.bndry2_check();
    const int loadCode = cnd.load_check();

    const std::string pair = a + b;
    if (pair == "nn" || pair == "np" || pair == "pn") {
        return refuse(out, "Nothing condition");
    }
    if (W == 0 && w == 0 && Mo == 0) {
        return refuse(out, "There is no load.");
    }
    if (L2 == 0) {
        return refuse(out, "L2 must to be greater than 0.");
    }
    if (x > L) {
        return refuse(out, "x must to be smaller than L.");
    }
    if (Aw <= 0 || Z <= 0 || I <= 0 || E <= 0) {
        return refuse(out, "There is No Parameter.");
    }

    // The support pair and the load code joined: "pp" and 1 give "pp1".
    const std::string code = pair + std::to_string(loadCode);
    try {
        calculate::Results r(W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E, code);
        if (!r.complete()) {
            // A combined load, an unknown support or a position outside every
            // region: the engine has nothing to hand out.
            return refuse(out, "There is no result for this case.");
        }
        // All twelve are fetched before the first is copied, so a ValueError from one of them
        // leaves out.values empty.
        const calculate::ValueText pairs[resultCount] = { r.Reaction1(), r.Reaction2(), r.ShearX(),
            r.MomentX(), r.TauX(), r.SgmX(), r.DeflectionX(), r.ShearMax(), r.MomentMax(), r.TauMax(),
            r.SgmMax(), r.DeflectionMax() };
        for (int i = 0; i < resultCount; ++i) {
            out.values[i] = text(pairs[i].first);
            out.formulas[i] = text(pairs[i].second);
        }
        const auto sub = r.SubFmla();
        for (int i = 0; i < auxiliaryCount; ++i) {
            out.formulas[resultCount + i] = text(sub[i]);
        }
    } catch (const calculate::ValueError&) {
        return refuse(out, formatError);
    }

    const char* labels[12] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "L", "Aw", "Z", "I", "E" };
    const double numbers[12] = { W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E };
    for (int i = 0; i < 12; ++i) {
        out.labelledInputs << QString::fromLatin1(labels[i]) + " = "
                + text(calculate::numberText(numbers[i]));
    }
    out.ok = true;
    return out;
}
