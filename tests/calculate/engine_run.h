#pragma once

// Runs one engine request the way the calculate request does and keeps every
// text it hands out, with the diagnostic lines it gave its sink.

#include "calculate/calculate.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace enginetest {

struct Inputs {
    double W = 0, w = 0, Mo = 0, x = 0, L1 = 0, L2 = 0, L3 = 0;
    double Aw = 1, Z = 1, I = 1, E = 1;
};

// The same inputs at another position.
inline Inputs at(Inputs in, double x)
{
    in.x = x;
    return in;
}

inline constexpr std::array<const char*, 12> quantityNames = { "R1", "R2", "Sx", "Mx", "Taux", "Sgmx", "dx",
    "Smax", "Mmax", "Taumax", "Sgmmax", "dmax" };

struct Record {
    bool complete = false;
    bool valueError = false;
    std::array<calculate::ValueText, 12> values; // in the order of quantityNames
    std::array<std::string, 8> sub;
    std::string printed; // the diagnostic lines, each ended by "\n"

    const calculate::ValueText& operator[](const std::string& quantity) const
    {
        for (std::size_t i = 0; i < quantityNames.size(); ++i) {
            if (quantity == quantityNames[i]) {
                return values[i];
            }
        }
        ADD_FAILURE() << "no quantity " << quantity;
        static const calculate::ValueText none;
        return none;
    }
};

inline Record run(const std::string& code, const Inputs& in)
{
    Record rec;
    calculate::EngineOptions options;
    options.sink = [&rec](const std::string& line) { rec.printed += line + "\n"; };
    try {
        const double L = (in.L1 + in.L2) + in.L3;
        calculate::Results r(
            in.W, in.x, in.w, in.Mo, in.L1, in.L2, in.L3, L, in.Aw, in.Z, in.I, in.E, code, options);
        rec.complete = r.complete();
        if (rec.complete) {
            rec.values = { r.Reaction1(), r.Reaction2(), r.ShearX(), r.MomentX(), r.TauX(), r.SgmX(),
                r.DeflectionX(), r.ShearMax(), r.MomentMax(), r.TauMax(), r.SgmMax(), r.DeflectionMax() };
            rec.sub = r.SubFmla();
        }
    } catch (const calculate::ValueError&) {
        rec.valueError = true;
    }
    return rec;
}

// One expected value of a worked example: its number text and, where the
// example fixes it, its formula text.
struct Expect {
    std::string quantity;
    std::string text;
    std::string fmla = {};
};

struct CaseRow {
    std::string tag;
    std::string code;
    Inputs in;
    std::vector<Expect> expect;
    std::array<std::string, 8> sub = {}; // checked when checkSub is set
    bool checkSub = false;
};

inline std::ostream& operator<<(std::ostream& os, const CaseRow& row)
{
    return os << row.tag;
}

inline std::string tagName(const testing::TestParamInfo<CaseRow>& info)
{
    std::string name;
    for (char ch : info.param.tag) {
        name += (std::isalnum(static_cast<unsigned char>(ch)) != 0) ? ch : '_';
    }
    return name;
}

// Checks one row: the record is complete, names the method that ran, and
// every listed value has its text (and formula text where given).
inline void checkRow(const CaseRow& row)
{
    const Record rec = run(row.code, row.in);
    ASSERT_FALSE(rec.valueError) << row.tag;
    ASSERT_TRUE(rec.complete) << row.tag << "\nprinted: " << rec.printed;
    for (const Expect& e : row.expect) {
        EXPECT_EQ(rec[e.quantity].text, e.text) << row.tag << ": " << e.quantity;
        if (!e.fmla.empty()) {
            EXPECT_EQ(rec[e.quantity].formula, e.fmla) << row.tag << ": " << e.quantity;
        }
    }
    if (row.checkSub) {
        EXPECT_EQ(rec.sub, row.sub) << row.tag;
    }
}

// A mirrored code (A fixed) runs its counterpart's method on the same inputs:
// the same values and texts, and the completion line of that method.
inline void expectMirrorGivesSameRecord(const std::string& code, const std::string& mirror, const Inputs& in)
{
    const Record a = run(code, in);
    const Record b = run(mirror, in);
    ASSERT_TRUE(b.complete) << mirror;
    EXPECT_EQ(a.values, b.values) << mirror;
    EXPECT_EQ(a.sub, b.sub) << mirror;
    EXPECT_EQ(b.printed, "Cal. by case " + code + "\n") << mirror;
}

} // namespace enginetest
