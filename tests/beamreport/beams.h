#pragma once

// Beams for the report's tests: the textbook two-span beam and a long beam
// of ten spans and fifty loads.

#include "request/beamrequest.h"

#include <algorithm>
#include <variant>

namespace reporttest {

// Two equal spans of 5 m under 10 kN/m, in kN and m: the end reactions are
// 3wL/8 = 18.75 kN, the middle one 10wL/8 = 62.5 kN, the moment over the
// middle support -wL^2/8 = -31.25 kN·m and the largest sagging moment
// 9wL^2/128 = 17.58 kN·m at 3L/8 = 1.875 m from each end.
inline request::BeamRequest twoSpans()
{
    request::BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    b.length = 10;
    b.EI = 2e4;
    for (double x : { 0.0, 5.0, 10.0 }) {
        b.supports.push_back({ x, request::SupportType::Pin, {}, {}, {} });
    }
    request::LoadRequest w;
    w.type = request::LoadType::Uniform;
    w.value = 10;
    w.from = 0;
    w.to = 10;
    b.loads.push_back(w);
    b.at = { 2.5 };
    b.project = QStringLiteral("Bridge <b>&</b> Co");
    b.title = QStringLiteral("Two-span <i>beam</i>");
    b.engineer = QStringLiteral("A. Engineer");
    b.note = QStringLiteral("Checked against the tables of\nthree-moment results");
    return b;
}

inline request::BeamRequest tenSpansFiftyLoads()
{
    request::BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.unitsGiven = true;
    for (int i = 0; i <= 10; ++i) {
        request::SupportRequest s;
        s.at = 2.5 * i + (i > 0 ? 0.35 : 0);
        s.type = i % 3 == 2 ? request::SupportType::Spring : request::SupportType::Pin;
        if (s.type == request::SupportType::Spring) {
            s.k = 2e4;
        }
        b.supports.push_back(s);
    }
    b.length = b.supports.back().at;
    b.EI = 4.2e4;
    for (int i = 0; i < 50; ++i) {
        request::LoadRequest l;
        l.type = static_cast<request::LoadType>(i % 4);
        const double x = 0.5 * i + 0.1;
        l.value = 10 + i;
        l.at = x;
        l.from = x;
        l.to = std::min(x + 1.2, b.length);
        l.w1 = 1;
        l.w2 = 4;
        b.loads.push_back(l);
    }
    b.at = { 1, 12.5 };
    b.project = QStringLiteral("Long viaduct");
    b.title = QStringLiteral("Ten spans");
    return b;
}

inline request::Analysis analysed(const request::BeamRequest& b)
{
    return std::get<request::Analysis>(request::analyse(std::get<request::Model>(request::build(b))));
}

} // namespace reporttest
