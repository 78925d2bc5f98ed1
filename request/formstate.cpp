/*
 * Derives the form's settings and the span text from raw input texts. Both public functions parse
 * their three texts first and, when one fails, hand a line to the sink and return nothing.
 * formStateFor then classifies supports and loads, joins the results into a key and looks up the
 * catalogue entry that gives the picture folder, the zeroed fields and the mirroring.
 */
#include "request/formstate.h"

#include "calculate/calculate.h"
#include "request/numberparse.h"

#include <string>

namespace request {

namespace {

// Parses the texts in order into out; false at the first format error.
template <std::size_t N> bool parseAll(const std::array<const QString*, N>& texts, std::array<double, N>& out)
{
    for (std::size_t i = 0; i < N; ++i) {
        const auto parsed = parseNumber(*texts[i]);
        if (!parsed) {
            return false;
        }
        out[i] = *parsed;
    }
    return true;
}

} // namespace

std::optional<FormState> formStateFor(const QString& A, const QString& B, const QString& W, const QString& w,
    const QString& Mo, const RequestOptions& options)
{
    std::array<double, 3> loads {};
    if (!parseAll<3>({ &W, &w, &Mo }, loads)) {
        options.sink("on_bound_ValueError");
        return std::nullopt;
    }
    calculate::Conditions cnd(
        A.toStdString(), B.toStdString(), loads[0], loads[1], loads[2], { options.sink });
    const std::string letterA = cnd.bndry1_check();
    const std::string letterB = cnd.bndry2_check();
    const int loadCode = cnd.load_check();

    // Without a case everything but the three loads is disabled.
    const FormState caseless { QStringLiteral("none"), false,
        { Field::x, Field::L1, Field::L2, Field::L3, Field::Aw, Field::Z, Field::I, Field::E }, {} };
    // Code 0 skips the lookup, so the "Case Nothing" line below is not given for it.
    if (loadCode == 0) {
        return caseless;
    }
    // Letters "f" and "p" with load code 10 make the key "fp10".
    const calculate::CaseEntry* entry = calculate::findCase(letterA + letterB + std::to_string(loadCode));
    if (entry == nullptr || entry->pictureFolder.empty()) {
        options.sink("Case Nothing");
        return caseless;
    }
    FormState state;
    state.pictureFolder =
        QString::fromLatin1(entry->pictureFolder.data(), qsizetype(entry->pictureFolder.size()));
    for (std::string_view zeroed : entry->zeroed) {
        state.zeroed << *fieldNamed(zeroed); // the catalogue names fields only
    }
    state.disabled = state.zeroed;
    state.mirrored = entry->mirrored;
    return state;
}

std::optional<QString> spanText(
    const QString& L1, const QString& L2, const QString& L3, const RequestOptions& options)
{
    std::array<double, 3> lengths {};
    if (!parseAll<3>({ &L1, &L2, &L3 }, lengths)) {
        options.sink("on_text_ValueError");
        return std::nullopt;
    }
    // The grouping matters in doubles: 0.1, 0.2 and 0.3 sum to 0.6000000000000001 this way, but to
    // 0.6 if L2 and L3 are added first.
    return QString::fromStdString(calculate::numberText((lengths[0] + lengths[1]) + lengths[2]));
}

} // namespace request
