// The exact solution against the engine's closed forms, both as the form's analysis holds
// them: for every case code, random beams with both signs of the load, typed into the form,
// the values at x and the maxima of its record against its beam's solution. The engine reports shear and
// moment as magnitudes, rounds its values to two or three places and builds later values on
// rounded ones, so each comparison allows 0.01 plus 3e-3 of the largest magnitude of the
// quantity along the beam.

#include "beam/beam.h"
#include "calculate/calculate.h"
#include "request/calcrequest.h"
#include "request/formanalysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using beam::Quantity;
using beam::Side;
using beam::Support;

beam::Support supportOf(calculate::End end)
{
    return end == calculate::End::Free ? Support::Free
        : end == calculate::End::Pin   ? Support::Pin
                                       : Support::Fixed;
}

// One engine request, and the same beam as the solution reads it.
struct Request {
    const calculate::CaseEntry* entry = nullptr;
    double W = 0, w = 0, Mo = 0, x = 0, L1 = 0, L2 = 0, L3 = 0, E = 1, I = 1;

    std::string_view code() const { return entry->code; }
    double span() const { return (L1 + L2) + L3; }
    // Codes with A fixed and B free or pinned hold their numbers in the mirrored reading: L1 and
    // x from B, R1 at B and the couple clockwise.
    bool mirrored() const { return entry->mirrored; }
    double fromA(double caseX) const { return mirrored() ? span() - caseX : caseX; }

    beam::Beam beam() const { return { supportOf(entry->a), supportOf(entry->b), span(), E * I }; }

    beam::Load load() const
    {
        if (W != 0) {
            return beam::Load::point(W, fromA(L1));
        }
        if (w != 0) {
            return beam::Load::uniform(w, fromA(L1), fromA(L1 + L2));
        }
        return beam::Load::couple(mirrored() ? -Mo : Mo, fromA(L1));
    }

    std::string describe() const
    {
        std::ostringstream os;
        os.precision(17);
        os << code() << " W=" << W << " w=" << w << " Mo=" << Mo << " L1=" << L1 << " L2=" << L2
           << " L3=" << L3 << " EI=" << E * I << " x=" << x;
        return os.str();
    }
};

QString typed(double v)
{
    std::ostringstream os;
    os.precision(17);
    os << v;
    return QString::fromStdString(os.str());
}

// The request typed into the form and analysed; its diagnostic lines go nowhere. The beam the
// analysis solved must be the request's own beam, to the last bit.
request::FormAnalysis analyse(const Request& rq)
{
    request::CalcInputs in;
    in.A = request::supportChoice(rq.entry->a);
    in.B = request::supportChoice(rq.entry->b);
    using request::Field;
    const std::pair<Field, double> values[] = { { Field::W, rq.W }, { Field::x, rq.x }, { Field::w, rq.w },
        { Field::Mo, rq.Mo }, { Field::L1, rq.L1 }, { Field::L2, rq.L2 }, { Field::L3, rq.L3 },
        { Field::Aw, 1 }, { Field::Z, 1 }, { Field::I, rq.I }, { Field::E, rq.E } };
    for (const auto& [field, value] : values) {
        in[field] = typed(value);
    }
    request::FormAnalysis analysis =
        request::analyseForm(in, request::RequestOptions([](const std::string&) {}));
    if (analysis.beam) {
        const beam::Solution own(rq.beam(), rq.load());
        const beam::Solution& solved = analysis.beam->solution;
        EXPECT_EQ(solved.reactionA(), own.reactionA());
        EXPECT_EQ(solved.reactionB(), own.reactionB());
        EXPECT_EQ(solved.deflection(rq.fromA(rq.x)), own.deflection(rq.fromA(rq.x)));
    }
    return analysis;
}

double engineValue(const request::FormAnalysis& analysis, request::Quantity q)
{
    return analysis.table.result(q).value.value_or(std::nan(""));
}

double largestMagnitude(const beam::Solution& s, Quantity q)
{
    return std::abs(s.extremes(q).largest().value);
}

double tolerance(const beam::Solution& s, Quantity q)
{
    return 0.01 + 3e-3 * largestMagnitude(s, q);
}

// The engine gives one magnitude where the value jumps: the larger of the two sides.
double magnitudeAt(const beam::Solution& s, Quantity q, double x)
{
    return std::max(std::abs(s.value(q, x, Side::Left)), std::abs(s.value(q, x, Side::Right)));
}

void expectValuesAtX(const Request& rq)
{
    SCOPED_TRACE(rq.describe());
    const request::FormAnalysis analysis = analyse(rq);
    ASSERT_TRUE(analysis.table.ok()) << analysis.table.refusal->reason.toStdString();
    ASSERT_TRUE(analysis.beam);
    const beam::Solution& s = analysis.beam->solution;
    const double x = rq.fromA(rq.x);
    using R = request::Quantity;

    EXPECT_NEAR(
        engineValue(analysis, R::Sx), magnitudeAt(s, Quantity::Shear, x), tolerance(s, Quantity::Shear));
    EXPECT_NEAR(
        engineValue(analysis, R::Mx), magnitudeAt(s, Quantity::Moment, x), tolerance(s, Quantity::Moment));
    EXPECT_NEAR(engineValue(analysis, R::dx), s.deflection(x), tolerance(s, Quantity::Deflection));

    const double reactionTolerance = 0.01 + 3e-3 * std::max(std::abs(s.reactionA()), std::abs(s.reactionB()));
    const double reaction1 = rq.mirrored() ? s.reactionB() : s.reactionA();
    const double reaction2 = rq.mirrored() ? s.reactionA() : s.reactionB();
    if (!analysis.table.result(R::R1).value) {
        EXPECT_EQ(analysis.table.result(R::R1).text, QStringLiteral("---"));
        EXPECT_EQ(reaction1, 0.0) << "R1 is not reported at a free end";
    } else {
        EXPECT_NEAR(engineValue(analysis, R::R1), reaction1, reactionTolerance);
    }
    EXPECT_NEAR(engineValue(analysis, R::R2), reaction2, reactionTolerance);
}

void expectMaxima(const Request& rq)
{
    SCOPED_TRACE(rq.describe());
    const request::FormAnalysis analysis = analyse(rq);
    ASSERT_TRUE(analysis.table.ok()) << analysis.table.refusal->reason.toStdString();
    ASSERT_TRUE(analysis.beam);
    const beam::Solution& s = analysis.beam->solution;
    using R = request::Quantity;

    EXPECT_NEAR(
        engineValue(analysis, R::Smax), largestMagnitude(s, Quantity::Shear), tolerance(s, Quantity::Shear));
    EXPECT_NEAR(engineValue(analysis, R::Mmax), largestMagnitude(s, Quantity::Moment),
        tolerance(s, Quantity::Moment));
    // dmax keeps its sign. Where the largest deflections of the two senses are as large as each
    // other within the engine's rounding, it may report either.
    const beam::Extremes& d = s.extremes(Quantity::Deflection);
    const double dTolerance = tolerance(s, Quantity::Deflection);
    const bool eitherSense = std::abs(std::abs(d.max.value) - std::abs(d.min.value)) <= dTolerance;
    const double dmax = engineValue(analysis, R::dmax);
    if (eitherSense) {
        EXPECT_LE(std::min(std::abs(dmax - d.max.value), std::abs(dmax - d.min.value)), dTolerance);
    } else {
        EXPECT_NEAR(dmax, d.largest().value, dTolerance);
    }
}

class EngineAgreement : public testing::TestWithParam<const calculate::CaseEntry*> { };

// Random beams: spans of a few units to about twenty, loads of either sign, EI from 1 to 10^4,
// the section at a random place, at the load and at both ends.
TEST_P(EngineAgreement, values_at_x_and_maxima_agree_for_random_beams)
{
    const calculate::CaseEntry* entry = GetParam();
    const std::string_view code = entry->code;
    std::seed_seq seed(code.begin(), code.end());
    std::mt19937_64 rng(seed);
    const auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(rng);
    };
    const calculate::LoadField load = entry->load;

    for (int i = 0; i < 100; ++i) {
        Request rq;
        rq.entry = entry;
        rq.E = uniform(1, 100);
        rq.I = uniform(1, 100);
        rq.L2 = uniform(0.05, 10);
        if (load == calculate::LoadField::w) {
            // A quarter of the loads reach an end of the span.
            rq.L1 = uniform(0, 1) < 0.25 ? 0.0 : uniform(0.05, 10);
            rq.L3 = uniform(0, 1) < 0.25 ? 0.0 : uniform(0.05, 10);
        } else {
            rq.L1 = uniform(0.05, 10);
        }
        for (double sign : { 1.0, -1.0 }) {
            rq.W = load == calculate::LoadField::W ? sign * uniform(1, 100) : 0;
            rq.w = load == calculate::LoadField::w ? sign * uniform(0.5, 20) : 0;
            rq.Mo = load == calculate::LoadField::Mo ? sign * uniform(1, 100) : 0;
            for (double x : { uniform(0, rq.span()), rq.L1, 0.0, rq.span() }) {
                rq.x = x;
                expectValuesAtX(rq);
            }
            expectMaxima(rq);
        }
    }
}

// Every case of the catalogue with formulas and one load, the mirrored ones among them.
std::vector<const calculate::CaseEntry*> singleLoadCases()
{
    std::vector<const calculate::CaseEntry*> cases;
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (entry.method != nullptr && entry.load != calculate::LoadField::None) {
            cases.push_back(&entry);
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryCode, EngineAgreement, testing::ValuesIn(singleLoadCases()),
    [](const auto& info) { return std::string(info.param->code); });

} // namespace
