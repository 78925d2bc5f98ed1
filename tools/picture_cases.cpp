#include "tools/picture_cases.h"

#include <utility>

namespace pictures {

using beam::LoadKind;
using beam::Support;

namespace {

// One geometry per load type, shared by every support pair so that the pictures of a
// row of cases can be compared with each other.
PictureCase makeCase(std::string code, Support a, Support b, LoadKind kind)
{
    PictureCase pc;
    pc.code = std::move(code);
    pc.a = a;
    pc.b = b;
    pc.kind = kind;
    pc.mirrored = pc.code.starts_with("fn") || pc.code.starts_with("fp");
    switch (kind) {
    case LoadKind::Point:
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    case LoadKind::Uniform:
        pc.L1 = 2, pc.L2 = 5, pc.L3 = 3, pc.loadValue = 2, pc.section = 8.5;
        break;
    case LoadKind::Couple:
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    }
    return pc;
}

std::vector<PictureCase> buildCases()
{
    const struct {
        const char* family;
        Support a, b;
    } pairs[] = {
        { "nf", Support::Free, Support::Fixed },
        { "pp", Support::Pin, Support::Pin },
        { "pf", Support::Pin, Support::Fixed },
        { "ff", Support::Fixed, Support::Fixed },
        { "fn", Support::Fixed, Support::Free },
        { "fp", Support::Fixed, Support::Pin },
    };
    const struct {
        const char* suffix;
        LoadKind kind;
    } loads[] = { { "1", LoadKind::Point }, { "10", LoadKind::Uniform }, { "100", LoadKind::Couple } };
    std::vector<PictureCase> cases;
    for (const auto& pair : pairs) {
        for (const auto& load : loads) {
            cases.push_back(makeCase(std::string(pair.family) + load.suffix, pair.a, pair.b, load.kind));
        }
    }
    return cases;
}

} // namespace

beam::Beam PictureCase::beam() const
{
    return { a, b, span(), 1.0 };
}

beam::Load PictureCase::load() const
{
    switch (kind) {
    case LoadKind::Point:
        return { kind, loadValue, fromA(L1), fromA(L1) };
    case LoadKind::Uniform:
        if (mirrored) {
            return { kind, loadValue, fromA(L1 + L2), fromA(L1) };
        }
        return { kind, loadValue, L1, L1 + L2 };
    case LoadKind::Couple:
        // Read from B, the couple that is positive for the formulas turns clockwise.
        return { kind, mirrored ? -loadValue : loadValue, fromA(L1), fromA(L1) };
    }
    return {};
}

const std::vector<PictureCase>& pictureCases()
{
    static const std::vector<PictureCase> cases = buildCases();
    return cases;
}

const PictureCase* findCase(std::string_view code)
{
    for (const auto& pc : pictureCases()) {
        if (pc.code == code) {
            return &pc;
        }
    }
    return nullptr;
}

} // namespace pictures
