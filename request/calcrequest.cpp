#include "request/calcrequest.h"

#include "calculate/calculate.h"
#include "request/numberparse.h"

#include <charconv>
#include <string>

namespace request {

namespace {

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

// The double behind an engine number text (shortest round-trip digits, "0",
// "nan", "inf"); none for "---".
std::optional<double> valueOf(const std::string& numberText)
{
    double v = 0.0;
    const char* end = numberText.data() + numberText.size();
    const auto [ptr, ec] = std::from_chars(numberText.data(), end, v);
    if (ec != std::errc {} || ptr != end) {
        return std::nullopt;
    }
    return v;
}

Result resultOf(const calculate::ValueText& vt)
{
    return { text(vt.text), text(vt.formula), valueOf(vt.text) };
}

CalcRecord refuse(CalcRecord out, const RequestOptions& options, const char* line)
{
    options.sink(line);
    out.refusal = Refusal { QString::fromLatin1(line), {} };
    return out;
}

} // namespace

QString supportChoice(calculate::End end)
{
    switch (end) {
    case calculate::End::Free:
        return QStringLiteral("None");
    case calculate::End::Pin:
        return QStringLiteral("Pin");
    case calculate::End::Fixed:
        return QStringLiteral("Fix");
    }
    return {};
}

CalcRecord runCalculateRequest(const CalcInputs& in, const RequestOptions& options)
{
    CalcRecord out;
    constexpr const char* formatError = "CalBtnClicked_ValueError";

    // Every number is parsed before any check, in the order of the form.
    std::array<double, 11> v {};
    for (Field f : fields) {
        const auto parsed = parseNumber(in[f]);
        if (!parsed) {
            return refuse(out, options, formatError);
        }
        v[static_cast<std::size_t>(f)] = *parsed;
    }
    const auto at = [&v](Field f) { return v[static_cast<std::size_t>(f)]; };
    const double W = at(Field::W), x = at(Field::x), w = at(Field::w), Mo = at(Field::Mo);
    const double L1 = at(Field::L1), L2 = at(Field::L2), L3 = at(Field::L3);
    const double Aw = at(Field::Aw), Z = at(Field::Z), I = at(Field::I), E = at(Field::E);
    const double L = (L1 + L2) + L3;
    out.span = text(calculate::numberText(L));

    const calculate::EngineOptions engine { options.sink };
    calculate::Conditions cnd(in.A.toStdString(), in.B.toStdString(), W, w, Mo, engine);
    const std::string a = cnd.bndry1_check();
    const std::string b = cnd.bndry2_check();
    const int loadCode = cnd.load_check();

    const std::string pair = a + b;
    if (pair == "nn" || pair == "np" || pair == "pn") {
        return refuse(out, options, "Nothing condition");
    }
    if (W == 0 && w == 0 && Mo == 0) {
        return refuse(out, options, "There is no load.");
    }
    if (L2 == 0) {
        // The diagnostic lines keep their established wording.
        return refuse(out, options, "L2 must to be greater than 0.");
    }
    if (x > L) {
        return refuse(out, options, "x must to be smaller than L.");
    }
    if (Aw <= 0 || Z <= 0 || I <= 0 || E <= 0) {
        return refuse(out, options, "There is No Parameter.");
    }

    const std::string code = pair + std::to_string(loadCode);
    try {
        calculate::Results r(W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E, code, engine);
        if (!r.complete()) {
            // A combined load, an unknown support or a position outside every
            // region: the engine has nothing to hand out.
            return refuse(out, options, "There is no result for this case.");
        }
        for (const auto& [resultName, vt] : r.all()) {
            out.setResult(quantityNamed(resultName), resultOf(vt));
        }
        const struct {
            Auxiliary a;
            std::string_view formula;
        } sub[] = { { Auxiliary::c, r.c_fmla }, { Auxiliary::cdash, r.cdash_fmla },
            { Auxiliary::M1, r.M1_fmla }, { Auxiliary::M2, r.M2_fmla }, { Auxiliary::M3, r.M3_fmla },
            { Auxiliary::d1, r.d1_fmla }, { Auxiliary::d2, r.d2_fmla }, { Auxiliary::d3, r.d3_fmla } };
        for (const auto& [a, formula] : sub) {
            out.setAuxiliary(a, QString::fromUtf8(formula.data(), static_cast<qsizetype>(formula.size())));
        }
    } catch (const calculate::ValueError&) {
        return refuse(out, options, formatError);
    }

    out.caseCode = text(code);
    if (const calculate::CaseEntry* entry = calculate::findCase(code)) {
        out.pictureFolder = text(std::string(entry->pictureFolder));
    }
    const struct {
        Labelled l;
        double value;
    } labelled[] = { { Labelled::W, W }, { Labelled::x, x }, { Labelled::w, w }, { Labelled::Mo, Mo },
        { Labelled::L1, L1 }, { Labelled::L2, L2 }, { Labelled::L3, L3 }, { Labelled::L, L },
        { Labelled::Aw, Aw }, { Labelled::Z, Z }, { Labelled::I, I }, { Labelled::E, E } };
    for (const auto& [l, value] : labelled) {
        out.setLabelled(
            l, QString::fromLatin1(name(l)) + QStringLiteral(" = ") + text(calculate::numberText(value)));
    }
    return out;
}

} // namespace request
