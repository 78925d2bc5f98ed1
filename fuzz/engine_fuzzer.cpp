// Twelve arbitrary doubles (their raw bits, so NaN, infinities, negative
// zero, huge and subnormal values all come up) with a case code: one of the
// engine's codes, a code of no case, or arbitrary bytes. Every request must
// end as a complete record, an incomplete record or the value error, and a
// complete record must hand out a number text for each of its twelve values.
#include "calculate/calculate.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every code of the engine's catalogue, then codes of no case.
std::vector<std::string> buildCodes()
{
    std::vector<std::string> codes;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        codes.emplace_back(entry.code);
    }
    for (const char* odd : { "nn1", "np10", "pn100", "pp0", "ff0", "pp101", "e", "", "pp110", "pp111" }) {
        codes.emplace_back(odd);
    }
    return codes;
}

const std::vector<std::string> codes = buildCodes();

void fail(const char* what, const std::string& code)
{
    std::fprintf(stderr, "%s (case code \"%s\")\n", what, code.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Bytes 0-95: the inputs W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E; byte 96
    // picks a code from the table, or above it takes the rest as the code.
    std::array<double, 12> v {};
    const std::size_t numberBytes = std::min(size, sizeof v);
    std::memcpy(v.data(), data, numberBytes);
    const std::uint8_t pick = size > sizeof v ? data[sizeof v] : 0;
    const std::size_t rest = size > sizeof v + 1 ? size - sizeof v - 1 : 0;
    const std::string code = pick < 3 * codes.size()
        ? codes[pick % codes.size()]
        : std::string(reinterpret_cast<const char*>(data) + sizeof v + 1, rest);
    try {
        // The engine's lines go nowhere; the fuzzer's own report goes to stderr.
        const calculate::EngineOptions quiet { [](const std::string&) {} };
        calculate::Results r(
            v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11], code, quiet);
        if (!r.complete()) {
            return 0;
        }
        for (const auto& [name, t] : r.all()) {
            if (t.text.empty()) {
                fail("a complete record handed out an empty number text", code);
            }
            if (t.formula.empty()) {
                fail("a complete record handed out an empty formula text", code);
            }
        }
        (void)r.SubFmla();
    } catch (const calculate::ValueError&) {
        // The square root of a negative number: a refusal, not a fault.
    }
    return 0;
}
