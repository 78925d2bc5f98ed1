/*
 * Turns support names and loads into the parts of a case code: one letter per end, then a number
 * whose decimal digits flag the loads present.
 */
#include "conditions.h"

#include "diagnostics.h"

#include <utility>

namespace calculate {

namespace {

std::string boundaryLetter(const std::string& support, const DiagnosticSink& sink)
{
    if (support == "None") {
        return "n";
    }
    if (support == "Pin") {
        return "p";
    }
    if (support == "Fix") {
        return "f";
    }
    sink("e");
    return {};
}

} // namespace

Conditions::Conditions(
    std::string A, std::string B, double W, double w, double Mo, const EngineOptions& options)
    : A(std::move(A))
    , B(std::move(B))
    , W(W)
    , w(w)
    , Mo(Mo)
    , sink_(options.sink)
{
}

std::string Conditions::bndry1_check() const
{
    return boundaryLetter(A, sink_);
}

std::string Conditions::bndry2_check() const
{
    return boundaryLetter(B, sink_);
}

// W = 5, w = 0, Mo = 2 gives 1 + 100 = 101; sign and size do not matter.
int Conditions::load_check()
{
    // Restarting from zero keeps repeated calls from adding up.
    LC = 0;
    if (W != 0) {
        LC += 1;
    }
    if (w != 0) {
        LC += 10;
    }
    if (Mo != 0) {
        LC += 100;
    }
    return LC;
}

} // namespace calculate
