#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The texts of the thirteen input controls, as the user left them.
struct CalcTexts {
    QString A, B;
    QString W, x, w, Mo, L1, L2, L3, Aw, Z, I, E;
};

inline constexpr int resultCount = 12;
inline constexpr int auxiliaryCount = 8;

// The result fields in publishing order, and the formula members in theirs:
// the twelve formula texts of the results, then the auxiliary ones.
extern const std::array<const char*, resultCount> resultNames;
extern const std::array<const char*, resultCount + auxiliaryCount> formulaNames;

struct CalcOutcome {
    // The span text, once every number has parsed; shown even when a check
    // then refuses the request.
    std::optional<QString> span;
    bool ok = false;
    std::array<QString, resultCount> values;
    std::array<QString, resultCount + auxiliaryCount> formulas;
    QStringList labelledInputs; // "W = 10.0" ... "E = 1.0"
};

// Parses and checks the inputs, runs the engine and collects its texts. A
// refusal prints its one diagnostic line on standard output and leaves ok
// false; the caller then shows the error popup and publishes nothing.
CalcOutcome runCalculateRequest(const CalcTexts& in);
