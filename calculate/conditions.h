#pragma once

#include "diagnostics.h"

#include <string>

namespace calculate {

// Classifies the two support choices and the three load magnitudes. The case
// code is bndry1_check() + bndry2_check() + std::to_string(load_check()).
class Conditions {
public:
    Conditions(
        std::string A, std::string B, double W, double w, double Mo, const EngineOptions& options = {});

    // Boundary letter of A or B: "n" (None), "p" (Pin), "f" (Fix); any other
    // text hands "e" to the options' sink and gives the empty text.
    std::string bndry1_check() const;
    std::string bndry2_check() const;

    // 1 if W != 0, plus 10 if w != 0, plus 100 if Mo != 0 (NaN counts as a
    // load); stored in LC and returned.
    int load_check();

    std::string A;
    std::string B;
    double W;
    double w;
    double Mo;
    int LC = 0;

private:
    DiagnosticSink sink_;
};

} // namespace calculate
