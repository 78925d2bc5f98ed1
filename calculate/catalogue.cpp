/*
 * Holds the one constant table that ties a case code to its method, supports, load field, zeroed
 * inputs and picture folder. Callers walk the whole table through a span or look up one row by its
 * code. Both routes give views into the same static array, so nothing is copied and the pointers
 * stay valid for the whole run. A row may carry a null method, so finding a code does not mean it
 * can be run.
 */
#include "catalogue.h"

#include <array>

namespace calculate {

namespace {

// The rows keep spans over these arrays, which therefore need static storage. Each list omits the
// load field its cases use; the uniform list also omits L3, because that load may end before B.
constexpr std::string_view pointZeroed[] = { "w", "Mo", "L3" };
constexpr std::string_view uniformZeroed[] = { "W", "Mo" };
constexpr std::string_view coupleZeroed[] = { "W", "w", "L3" };

// One-letter names keep the support columns narrow and equal to the first two letters of the code,
// so "pf10" reads p, f.
constexpr End n = End::Free;
constexpr End p = End::Pin;
constexpr End f = End::Fixed;

// clang-format off
constexpr CaseEntry catalogue[] = {
    { "nf1",   &Cal::nf1,   n, f, LoadField::W,  pointZeroed,   false, "nf1" },
    { "nf10",  &Cal::nf10,  n, f, LoadField::w,  uniformZeroed, false, "nf10" },
    { "nf100", &Cal::nf100, n, f, LoadField::Mo, coupleZeroed,  false, "nf100" },
    { "pp1",   &Cal::pp1,   p, p, LoadField::W,  pointZeroed,   false, "pp1" },
    { "pp10",  &Cal::pp10,  p, p, LoadField::w,  uniformZeroed, false, "pp10" },
    { "pp100", &Cal::pp100, p, p, LoadField::Mo, coupleZeroed,  false, "pp100" },
    { "pf1",   &Cal::pf1,   p, f, LoadField::W,  pointZeroed,   false, "pf1" },
    { "pf10",  &Cal::pf10,  p, f, LoadField::w,  uniformZeroed, false, "pf10" },
    { "pf100", &Cal::pf100, p, f, LoadField::Mo, coupleZeroed,  false, "pf100" },
    { "ff1",   &Cal::ff1,   f, f, LoadField::W,  pointZeroed,   false, "ff1" },
    { "ff10",  &Cal::ff10,  f, f, LoadField::w,  uniformZeroed, false, "ff10" },
    { "ff100", &Cal::ff100, f, f, LoadField::Mo, coupleZeroed,  false, "ff100" },
    { "fn1",   &Cal::nf1,   f, n, LoadField::W,  pointZeroed,   true,  "fn1" },
    { "fn10",  &Cal::nf10,  f, n, LoadField::w,  uniformZeroed, true,  "fn10" },
    { "fn100", &Cal::nf100, f, n, LoadField::Mo, coupleZeroed,  true,  "fn100" },
    { "fp1",   &Cal::pf1,   f, p, LoadField::W,  pointZeroed,   true,  "fp1" },
    { "fp10",  &Cal::pf10,  f, p, LoadField::w,  uniformZeroed, true,  "fp10" },
    { "fp100", &Cal::pf100, f, p, LoadField::Mo, coupleZeroed,  true,  "fp100" },
    // Combined loads: the cantilever's point and distributed load has a
    // method that leaves the record incomplete; the others have none.
    { "nf11",  &Cal::nf11,  n, f, LoadField::None, {}, false, {} },
    { "fn11",  &Cal::nf11,  f, n, LoadField::None, {}, true,  {} },
    { "nf110", nullptr,     n, f, LoadField::None, {}, false, {} },
    { "fn110", nullptr,     f, n, LoadField::None, {}, true,  {} },
    { "nf111", nullptr,     n, f, LoadField::None, {}, false, {} },
    { "fn111", nullptr,     f, n, LoadField::None, {}, true,  {} },
    { "pp11",  nullptr,     p, p, LoadField::None, {}, false, {} },
    { "pf11",  nullptr,     p, f, LoadField::None, {}, false, {} },
    { "fp11",  nullptr,     f, p, LoadField::None, {}, true,  {} },
    { "pf110", nullptr,     p, f, LoadField::None, {}, false, {} },
    { "fp110", nullptr,     f, p, LoadField::None, {}, true,  {} },
    { "pf111", nullptr,     p, f, LoadField::None, {}, false, {} },
    { "fp111", nullptr,     f, p, LoadField::None, {}, true,  {} },
    { "ff11",  nullptr,     f, f, LoadField::None, {}, false, {} },
    { "ff110", nullptr,     f, f, LoadField::None, {}, false, {} },
    { "ff111", nullptr,     f, f, LoadField::None, {}, false, {} },
};
// clang-format on

} // namespace

std::span<const CaseEntry> caseCatalogue()
{
    return catalogue;
}

// The match is exact and case-sensitive. "pp11" returns a row whose method is null, so callers
// must test the method as well as the pointer.
const CaseEntry* findCase(std::string_view code)
{
    for (const CaseEntry& entry : catalogue) {
        if (entry.code == code) {
            return &entry;
        }
    }
    // A request without loads yields a code such as "pp0", which has no row and ends here.
    return nullptr;
}

} // namespace calculate
