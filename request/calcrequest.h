#pragma once

#include "calculate/catalogue.h"
#include "calculate/diagnostics.h"
#include "request/precision.h"
#include "request/record.h"
#include "request/unitset.h"

#include <QString>

#include <array>
#include <cstddef>
#include <utility>

namespace request {

// How a request runs: where its diagnostic lines go (standard output unless
// a caller passes its own sink).
struct RequestOptions {
    RequestOptions() = default;
    RequestOptions(calculate::DiagnosticSink s, Units u = {})
        : sink(std::move(s))
        , units(u)
    {
    }

    calculate::DiagnosticSink sink = calculate::diagnostic;
    Units units; // consistent by default: nothing converted
    // Significant figures of the exact values (3 to 6).
    int digits = defaultDigits;
};

// The texts of the thirteen input controls, as the user left them.
struct CalcInputs {
    QString A, B; // support choices: "None", "Pin", "Fix"
    std::array<QString, 11> texts;

    QString& operator[](Field f) { return texts[static_cast<std::size_t>(f)]; }
    const QString& operator[](Field f) const { return texts[static_cast<std::size_t>(f)]; }
};

// The support picker's text of an end: "None", "Pin", "Fix".
QString supportChoice(calculate::End end);

// Parses and checks the inputs, runs the engine and collects its texts into
// one record. A refusal hands its one diagnostic line to the sink and comes
// back as the record's refusal; the caller then shows the error popup and
// publishes nothing.
CalcRecord runCalculateRequest(const CalcInputs& in, const RequestOptions& options = {});

} // namespace request
