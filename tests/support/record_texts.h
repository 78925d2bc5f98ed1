#pragma once

// Builds a calculate record from texts listed in the record's own orders:
// the labelled inputs (W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E), the result
// texts and formula texts (R1 ... dmax) and the auxiliary texts (c ... d3).
// Shorter lists leave the rest empty. For tests and benchmarks that feed the
// report a record of their own.

#include "request/record.h"

#include <QStringList>

namespace testsupport {

inline request::CalcRecord recordOf(const QStringList& labelled, const QStringList& results,
    const QStringList& formulas, const QStringList& auxiliary = {})
{
    const auto at = [](const QStringList& list, std::size_t i) {
        return i < static_cast<std::size_t>(list.size()) ? list.at(static_cast<qsizetype>(i)) : QString();
    };
    request::CalcRecord r;
    for (std::size_t i = 0; i < request::labelledInputs.size(); ++i) {
        r.setLabelled(request::labelledInputs[i], at(labelled, i));
    }
    for (std::size_t i = 0; i < request::quantities.size(); ++i) {
        r.setResult(request::quantities[i], { at(results, i), at(formulas, i), {}, {}, {} });
    }
    for (std::size_t i = 0; i < request::auxiliaries.size(); ++i) {
        r.setAuxiliary(request::auxiliaries[i], at(auxiliary, i));
    }
    return r;
}

} // namespace testsupport
