// "Open as beam": every single-load case of the form, in each kind of units,
// turned into the same beam of the beam contract gives the form's exact
// results: the reactions at their ends, the largest shear, moment and
// deflection, and the deflection at x, whatever the case's reading.

#include "calculate/catalogue.h"
#include "request/beamrequest.h"
#include "request/calcrequest.h"
#include "request/formanalysis.h"
#include "request/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using request::Field;
using request::Quantity;

// The units text names a preset that request::preset must know. The other four are typed into the
// form unchanged, so each must already be in the units that preset reads for it.
struct Typed {
    const char* units;
    const char *Aw, *Z, *I, *E;
};

// A section of about the same beam in each system.
constexpr Typed systems[] = {
    { "consistent", "2400", "500000", "8.0e7", "210000" },
    { "kN-m", "2.4e-3", "5.0e-4", "8.0e-5", "2.1e8" },
    { "kip-ft", "3.7", "30", "190", "29000" },
};

// Fills the form for one catalogue case: zeros first, then lengths, the case's one load and the
// section. x = 1.5 lies short of L1 = 2, so the deflection at x is not simply the one at L1.
request::CalcInputs inputsFor(const calculate::CaseEntry& entry, const Typed& typed)
{
    request::CalcInputs in;
    in.A = request::supportChoice(entry.a);
    in.B = request::supportChoice(entry.b);
    for (Field f : request::fields) {
        in[f] = QStringLiteral("0");
    }
    in[Field::L1] = QStringLiteral("2");
    in[Field::L2] = QStringLiteral("3");
    in[Field::x] = QStringLiteral("1.5");
    // At most one load is made non-zero, which keeps the record a single-load case. L3 is set for
    // w alone and stays 0 for the others.
    switch (entry.load) {
    case calculate::LoadField::W:
        in[Field::W] = QStringLiteral("10");
        break;
    case calculate::LoadField::w:
        in[Field::w] = QStringLiteral("2.5");
        in[Field::L3] = QStringLiteral("1");
        break;
    case calculate::LoadField::Mo:
        in[Field::Mo] = QStringLiteral("5");
        break;
    case calculate::LoadField::None:
        break;
    }
    in[Field::Aw] = QString::fromLatin1(typed.Aw);
    in[Field::Z] = QString::fromLatin1(typed.Z);
    in[Field::I] = QString::fromLatin1(typed.I);
    in[Field::E] = QString::fromLatin1(typed.E);
    return in;
}

// Extremes are signed, so the greatest size may be at either end: a max of 3 with a min of -7
// gives 7.
double largest(const request::ShownExtremes& e)
{
    return std::max(std::abs(e.max.value), std::abs(e.min.value));
}

TEST(OpenAsBeam, every_single_load_case_gives_the_forms_exact_results)
{
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (entry.pictureFolder.empty() || entry.load == calculate::LoadField::None) {
            continue;
        }
        for (const Typed& typed : systems) {
            SCOPED_TRACE(std::string(entry.code) + " in " + typed.units);
            const request::RequestOptions options(
                [](const std::string&) {}, *request::preset(QString::fromLatin1(typed.units)));
            const request::CalcRecord record = request::runCalculateRequest(inputsFor(entry, typed), options);
            // The streamed text is evaluated only when the assertion fails, so the refusal is read
            // only where there is one. The same holds for the BeamRefusal below.
            ASSERT_TRUE(record.ok()) << record.refusal->reason.toStdString();
            const std::optional<request::BeamRequest> beam = request::beamRequestOf(record);
            ASSERT_TRUE(beam);
            EXPECT_EQ(beam->units, QString::fromLatin1(typed.units));
            auto built = request::build(*beam);
            ASSERT_TRUE(std::holds_alternative<request::Model>(built))
                << std::get<request::BeamRefusal>(built).reason.toStdString();
            auto analysed = request::analyse(std::get<request::Model>(built));
            ASSERT_TRUE(std::holds_alternative<request::Analysis>(analysed));
            const request::Shown shown = request::present(std::get<request::Analysis>(analysed));

            // A missing exact result becomes NaN, and near() is false for NaN, so a result that
            // was not worked out fails the test instead of passing unnoticed.
            const auto exact = [&](Quantity q) { return record.result(q).exact.value_or(std::nan("")); };
            // The tolerance is relative to scale, with 1e-12 left over for a scale of zero: a
            // scale of 10 allows about 1e-8.
            const auto near = [](double a, double b, double scale) {
                return std::abs(a - b) <= 1e-9 * std::abs(scale) + 1e-12;
            };
            // R1 stands at A, or at B where the case reads from B.
            const double L = beam->length;
            for (const request::ShownSupport& s : shown.supports) {
                // Unmirrored, the support at 0 gives true != false and takes R1. Mirrored, it
                // gives true != true and takes R2, while the support at L takes R1.
                const bool atR1 = (s.at == 0) != record.mirrored;
                ASSERT_TRUE(s.at == 0 || s.at == L);
                const double reaction = exact(atR1 ? Quantity::R1 : Quantity::R2);
                // A reaction may be zero or tiny beside the load, so the largest shear also sets
                // the scale, and rounding left over from the larger forces is not taken for a
                // difference.
                EXPECT_TRUE(near(s.force, reaction, std::max(std::abs(reaction), exact(Quantity::Smax))))
                    << "support at " << s.at << ": " << s.force << " against " << reaction;
            }
            EXPECT_TRUE(near(largest(shown.shear), exact(Quantity::Smax), exact(Quantity::Smax)))
                << largest(shown.shear) << " against " << exact(Quantity::Smax);
            EXPECT_TRUE(near(largest(shown.moment), exact(Quantity::Mmax), exact(Quantity::Mmax)))
                << largest(shown.moment) << " against " << exact(Quantity::Mmax);
            const double dmax = exact(Quantity::dmax);
            // Only dmax has its sign dropped here, because largest() gives a size without
            // direction.
            EXPECT_TRUE(near(std::abs(dmax), largest(shown.deflection), dmax))
                << largest(shown.deflection) << " against " << dmax;
            ASSERT_EQ(shown.at.size(), 1u);
            // This comparison keeps the sign, so both sides must count deflection in the same
            // direction. The scale is dmax because dx can be close to zero.
            EXPECT_TRUE(near(shown.at[0].deflection, exact(Quantity::dx), dmax))
                << shown.at[0].deflection << " against " << exact(Quantity::dx);
        }
    }
}

} // namespace
