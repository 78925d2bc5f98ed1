// Beams entered in the units engineers use: every result agrees with the
// same beam in newtons and millimetres, exactly where the factors are
// decimal; "Consistent units" is exactly the calculation as entered.
#include "request/calcrequest.h"
#include "request/units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using request::Field;
using request::Quantity;
using request::Units;

// Calculates a beam given as typed texts, with a zero in every field not listed. The options name
// no number of digits, so the default applies.
request::CalcRecord run(const Units& units, const QString& A, const QString& B,
    const std::vector<std::pair<Field, QString>>& texts)
{
    request::CalcInputs in;
    in.A = A;
    in.B = B;
    for (Field f : request::fields) {
        in[f] = "0";
    }
    for (const auto& [f, t] : texts) {
        in[f] = t;
    }
    return request::runCalculateRequest(in, { [](const std::string&) {}, units });
}

// Returns a copy that the caller may change, as mixed() does. The name must be that of a preset.
Units named(const char* preset)
{
    return *request::preset(preset);
}

// The 6 m steel beam under 10 kN at mid-span.
TEST(Units, a_beam_in_kilonewtons_and_metres_shows_its_deflection_in_millimetres)
{
    const request::CalcRecord r = run(named("kN-m"), "Pin", "Pin",
        { { Field::W, "10" }, { Field::L1, "3" }, { Field::L2, "3" }, { Field::x, "3" },
            { Field::Aw, "2.4e-3" }, { Field::Z, "5.0e-4" }, { Field::I, "8.0e-5" }, { Field::E, "2.1e8" } });
    ASSERT_TRUE(r.ok()) << r.refusal->reason.toStdString();
    EXPECT_EQ(r.result(Quantity::R1).text, "5.0");
    EXPECT_EQ(r.result(Quantity::Mmax).text, "15.0");
    // The exact deflection to four significant figures, not the engine's
    // 0.01 mm.
    EXPECT_EQ(r.result(Quantity::dmax).text, "2.679");
    EXPECT_EQ(r.result(Quantity::dx).text, "2.679");
    // The reaction of 5 kN over 2.4e-3 m^2 is 2083.33 kN/m^2, shown as 2.083 MPa.
    EXPECT_EQ(r.result(Quantity::Taux).text, "2.083");
    EXPECT_EQ(r.result(Quantity::Sgmmax).text, "30.0"); // 15 kN m / 5e-4 m^3 = 30 MPa
    // The labels repeat the inputs in the units they were typed in, so E keeps its kN/m^2 figure
    // although stresses are shown in MPa.
    EXPECT_EQ(r.labelled(request::Labelled::W), "W = 10.0");
    EXPECT_EQ(r.labelled(request::Labelled::E), "E = 210000000.0");
    // The span is L1 + L2, 3 + 3, in the typed unit of length.
    EXPECT_EQ(r.span, QString("6.0"));
}

// One way of typing the common beam. Either preset names its units or, when that is null, adjust
// holds them. The exact flag decides whether results are compared as texts or as numbers within a
// tolerance.
struct SameBeam {
    std::string tag;
    const char* preset;
    Units adjust; // used when preset is null
    std::vector<std::pair<Field, QString>> texts;
    bool exact; // every factor decimal
};

// One propped cantilever under a partial uniform load, entered in N and mm.
const std::vector<std::pair<Field, QString>> inNewtonMillimetres = { { Field::w, "12.5" },
    { Field::L1, "1500" }, { Field::L2, "3000" }, { Field::L3, "1500" }, { Field::x, "2675" },
    { Field::Aw, "3200" }, { Field::Z, "450000" }, { Field::I, "8.5e7" }, { Field::E, "205000" } };

// Loads and lengths stay in kN and m, while the section is in powers of a centimetre and E in GPa.
// It matches no preset, which names_round_trip relies on as well.
Units mixed()
{
    Units u = named("kN-m");
    u.area = request::LengthUnit::cm;
    u.modulus = request::LengthUnit::cm;
    u.inertia = request::LengthUnit::cm;
    u.elasticity = request::StressUnit::GPa;
    return u;
}

class SameBeamInOtherUnits : public testing::TestWithParam<SameBeam> { };

// Calculates the beam once from N and mm and once from the row's units, then compares every
// quantity. Both records must show their results in the same units, or equal beams would give
// different texts.
TEST_P(SameBeamInOtherUnits, gives_the_results_of_the_beam_in_newtons_and_millimetres)
{
    const SameBeam& row = GetParam();
    const Units units = row.preset != nullptr ? named(row.preset) : row.adjust;
    Units newtonMillimetres = named("N-mm");
    // Only the shown units change here; the inputs are still read as newtons and millimetres.
    newtonMillimetres.shownForce = request::ForceUnit::kN;
    newtonMillimetres.shownMoment = request::MomentUnit::kN_m;
    const request::CalcRecord reference = run(newtonMillimetres, "Pin", "Fix", inNewtonMillimetres);
    ASSERT_TRUE(reference.ok());
    request::CalcInputs in;
    in.A = "Pin";
    in.B = "Fix";
    for (Field f : request::fields) {
        in[f] = "0";
    }
    for (const auto& [f, t] : row.texts) {
        in[f] = t;
    }
    // The row's typed units stay as they are and all four shown units are set to those of the
    // reference. Without this the kip-in row would show kips and inches.
    Units shownLikeReference = units;
    shownLikeReference.shownForce = request::ForceUnit::kN;
    shownLikeReference.shownMoment = request::MomentUnit::kN_m;
    shownLikeReference.shownStress = request::StressUnit::MPa;
    shownLikeReference.shownDeflection = request::LengthUnit::mm;
    const request::CalcRecord r =
        request::runCalculateRequest(in, { [](const std::string&) {}, shownLikeReference });
    ASSERT_TRUE(r.ok()) << r.refusal->reason.toStdString();
    for (Quantity q : request::quantities) {
        if (row.exact) {
            EXPECT_EQ(r.result(q).text, reference.result(q).text) << request::name(q);
        } else {
            // The values are dereferenced directly, so every quantity must have a number for this
            // beam.
            const double a = *r.result(q).value;
            const double b = *reference.result(q).value;
            // The inputs differ from the reference by the last bit of a factor;
            // the engine's rounding may then flip its last place.
            EXPECT_NEAR(a, b, 0.011 + 1e-9 * std::abs(b)) << request::name(q);
        }
    }
}

// In the first two rows each conversion only moves the decimal point: 450 cm^3 is 450000 mm^3 and
// 8500 cm^4 is 8.5e7 mm^4, so the texts must be equal. In the third, 1500 / 25.4 = 59.055... has
// no finite decimal, so the typed text is already rounded and a tolerance is needed.
INSTANTIATE_TEST_SUITE_P(Systems, SameBeamInOtherUnits,
    testing::Values(SameBeam { "kN_m", "kN-m", {},
                        { { Field::w, "12.5" }, { Field::L1, "1.5" }, { Field::L2, "3" },
                            { Field::L3, "1.5" }, { Field::x, "2.675" }, { Field::Aw, "3.2e-3" },
                            { Field::Z, "4.5e-4" }, { Field::I, "8.5e-5" }, { Field::E, "2.05e8" } },
                        true },
        SameBeam { "span_in_m_sections_in_cm", nullptr, mixed(),
            { { Field::w, "12.5" }, { Field::L1, "1.5" }, { Field::L2, "3" }, { Field::L3, "1.5" },
                { Field::x, "2.675" }, { Field::Aw, "32" }, { Field::Z, "450" }, { Field::I, "8500" },
                { Field::E, "205" } },
            true },
        SameBeam { "kip_in", "kip-in", {},
            { { Field::w, "0.0713765" }, { Field::L1, "59.05511811023622" },
                { Field::L2, "118.11023622047244" }, { Field::L3, "59.05511811023622" },
                { Field::x, "105.31496062992126" }, { Field::Aw, "4.960009920019841" },
                { Field::Z, "27.460952011906" }, { Field::I, "204.2128648236" }, { Field::E, "29732.7" } },
            false }),
    [](const testing::TestParamInfo<SameBeam>& info) { return info.param.tag; });

// A default Units is the consistent system, with no unit label and the name "User Defined". R1 is
// 10 * 3 / 5 = 6. With E I = 100 the largest deflection is about 0.2469, which is kept to two
// decimals as 0.25.
TEST(Units, consistent_units_give_the_texts_as_entered)
{
    const std::vector<std::pair<Field, QString>> texts = { std::pair { Field::W, QString("10") },
        std::pair { Field::L1, QString("2") }, std::pair { Field::L2, QString("3") },
        std::pair { Field::x, QString("1") }, std::pair { Field::Aw, QString("1") },
        std::pair { Field::Z, QString("1") }, std::pair { Field::I, QString("1") },
        std::pair { Field::E, QString("100") } };
    const request::CalcRecord plain = run(Units {}, "Pin", "Pin", texts);
    ASSERT_TRUE(plain.ok());
    EXPECT_EQ(plain.result(Quantity::R1).text, "6.0");
    EXPECT_EQ(plain.result(Quantity::dmax).text, "0.25");
    EXPECT_EQ(request::unitOf(Units {}, Quantity::R1), "");
    EXPECT_EQ(request::systemName(Units {}), "User Defined");
}

TEST(Units, shown_texts_move_the_engines_digits_or_round_once)
{
    Units u = named("kN-m");
    // The text and value passed in are in N and mm, and the preset shows kN and kN m. So 5000.0
    // becomes 5.0 by moving the point three places, and 1.5e7 becomes 15.0 by moving it six.
    EXPECT_EQ(request::shownText(u, Quantity::R1, "5000.0", 5000.0), "5.0");
    EXPECT_EQ(request::shownText(u, Quantity::Mx, "1.5e7", 1.5e7), "15.0");
    // Zeros keep the text they came with, including the sign and a missing decimal, unlike
    // significantText, which writes both zeros as 0.
    EXPECT_EQ(request::shownText(u, Quantity::R1, "-0.0", -0.0), "-0.0");
    EXPECT_EQ(request::shownText(u, Quantity::Sx, "0", 0.0), "0");
    // Without a value there is nothing to convert, so the placeholder text passes through.
    EXPECT_EQ(request::shownText(u, Quantity::R1, "---", std::nullopt), "---");
    // A shown unit with a factor that is not a power of ten forces a real rounding: 2.68 / 25.4 =
    // 0.10551.
    u.shownDeflection = request::LengthUnit::in;
    // 0.01 mm in inches is 0.0003937: four places.
    EXPECT_EQ(request::shownText(u, Quantity::dmax, "2.68", 2.68), "0.1055");
    EXPECT_EQ(request::unitOf(u, Quantity::dmax), "in");
    // For an input field unitOf gives the typed unit, for a quantity the shown one, so changing
    // the shown deflection leaves these two alone.
    EXPECT_EQ(request::unitOf(u, Field::w), "kN/m");
    EXPECT_EQ(request::unitOf(u, Field::I), QString::fromUtf8("m\u2074"));
}

// Writing a preset's units as names and reading them back must lose nothing, and presetOf must
// find the same preset from the units alone, so no two presets may have equal units.
TEST(Units, names_round_trip)
{
    for (const QString& name : request::presetNames()) {
        const Units u = *request::preset(name);
        EXPECT_EQ(request::fromNames(request::toNames(u)), u) << name.toStdString();
        EXPECT_EQ(request::presetOf(u), name);
    }
    EXPECT_EQ(request::presetOf(mixed()), "custom");
    // One unknown name makes the whole list fail, although N is a valid unit.
    EXPECT_FALSE(request::fromNames({ "N", "parsec" }).has_value());
}

} // namespace
