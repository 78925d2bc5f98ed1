#pragma once

#include "cal.h"

#include <array>
#include <string>
#include <string_view>

namespace calculate {

// One result as the engine hands it out.
struct ValueText {
    std::string text; // the number text: "6.0", "0", "---"
    std::string formula; // the formula text that produced it
    bool operator==(const ValueText&) const = default;
};

// The result record of one calculation. The constructor stores the inputs,
// runs the case method that the case code selects and prints its completion
// message. It throws ValueError when a case formula takes the square root of
// a negative number; no record exists then.
class Results : public Cal {
public:
    Results(double W, double x, double w, double Mo, double L1, double L2, double L3, double L, double Aw,
        double Z, double I, double E, std::string CND, const EngineOptions& options = {});

    // True when all eight values were set by a case method. A code without a
    // case method, a combined-load code or a position in no region leaves the
    // record incomplete, and nothing of it may be published.
    bool complete() const;

    ValueText Reaction1() const;
    ValueText Reaction2() const;
    ValueText ShearX() const;
    ValueText MomentX() const;
    ValueText TauX(); // Taux = r2(Sx / Aw), computed afresh on each call
    ValueText SgmX(); // Sgmx = r2(Mx / Z)
    ValueText DeflectionX() const;
    ValueText ShearMax() const;
    ValueText MomentMax() const;
    ValueText TauMax(); // Taumax = r2(Smax / Aw)
    ValueText SgmMax(); // Sgmmax = r2(Mmax / Z)
    ValueText DeflectionMax() const;

    // The twelve results by name ("R1" ... "dmax"), in the order they are
    // published: every accessor above, called once each.
    struct Named {
        std::string_view name;
        ValueText value;
    };
    std::array<Named, 12> all();

    // c, cdash, M1, M2, M3, d1, d2, d3 formula texts, in that order.
    std::array<std::string, 8> SubFmla() const;
};

} // namespace calculate
