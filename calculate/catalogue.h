#pragma once

#include "cal.h"

#include <span>
#include <string>
#include <string_view>

namespace calculate {

using CaseMethod = std::string (Cal::*)();

// The support at one end, as its boundary letter names it.
enum class End { Free, Pin, Fixed };

// The input field that carries a case's load; None for a combined load.
enum class LoadField { None, W, w, Mo };

// One case code the engine knows. Everything that needs the list of cases
// (the dispatch, the form rules, the pictures, the fuzzer, the benchmark)
// reads it from here.
struct CaseEntry {
    std::string_view code; // "fp10"
    CaseMethod method; // the case method that runs it; nullptr: a combined load with no formulas
    End a, b; // the supports at A and B
    LoadField load;
    // The fields the form sets to "0" and disables: a point load or a couple
    // acts at L1 with L2 to the far end, so the third segment is held at zero.
    std::span<const std::string_view> zeroed;
    // A fixed and B free or pinned: the nf and pf methods run on the inputs
    // unchanged, so the numbers hold with L1 and x read from B.
    bool mirrored;
    // The folder of the case's pictures under ./image/; empty where the form
    // has no picture set for the code ("Case Nothing").
    std::string_view pictureFolder;
};

// Every code with a row in the dispatch: the eighteen cases with formulas and
// pictures first, then the combined-load codes.
std::span<const CaseEntry> caseCatalogue();

// The entry of a case code, or nullptr for a code the engine does not know.
const CaseEntry* findCase(std::string_view code);

} // namespace calculate
