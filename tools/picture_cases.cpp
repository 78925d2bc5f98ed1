#include "tools/picture_cases.h"

#include "calculate/catalogue.h"

#include <utility>

namespace pictures {

using beam::LoadKind;
using beam::Support;

namespace {

beam::Support supportOf(calculate::End end)
{
    switch (end) {
    case calculate::End::Free:
        return Support::Free;
    case calculate::End::Pin:
        return Support::Pin;
    case calculate::End::Fixed:
        break;
    }
    return Support::Fixed;
}

// One geometry per load type, shared by every support pair so that the pictures of a
// row of cases can be compared with each other.
PictureCase makeCase(const calculate::CaseEntry& entry)
{
    PictureCase pc;
    pc.code = std::string(entry.code);
    pc.folder = std::string(entry.pictureFolder);
    pc.a = supportOf(entry.a);
    pc.b = supportOf(entry.b);
    pc.mirrored = entry.mirrored;
    switch (entry.load) {
    case calculate::LoadField::W:
        pc.kind = LoadKind::Point;
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    case calculate::LoadField::w:
        pc.kind = LoadKind::Uniform;
        pc.L1 = 2, pc.L2 = 5, pc.L3 = 3, pc.loadValue = 2, pc.section = 8.5;
        break;
    case calculate::LoadField::Mo:
    case calculate::LoadField::None:
        pc.kind = LoadKind::Couple;
        pc.L1 = 4, pc.L2 = 6, pc.L3 = 0, pc.loadValue = 10, pc.section = 7;
        break;
    }
    return pc;
}

// The cases of the engine's catalogue that have a picture set, in its order.
std::vector<PictureCase> buildCases()
{
    std::vector<PictureCase> cases;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (!entry.pictureFolder.empty()) {
            cases.push_back(makeCase(entry));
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
    case LoadKind::Linear: // no catalogued case has one
        break;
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

const PictureCase* findCase(std::string_view folder)
{
    for (const auto& pc : pictureCases()) {
        if (pc.folder == folder) {
            return &pc;
        }
    }
    return nullptr;
}

} // namespace pictures
