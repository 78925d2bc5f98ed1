// Numbers shown to the precision they hold: named units show the exact value
// of the beam in the shown unit to the chosen significant figures; consistent
// units keep the engine's texts and set the exact value beside one that keeps
// fewer than three of its figures.
#include "request/calcrequest.h"
#include "request/precision.h"
#include "request/units.h"

#include <gtest/gtest.h>

#include "calculate/number.h"

#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using request::Field;
using request::Quantity;
using request::Units;

// One beam as typed into the form. Only the fields that matter are listed, and run() fills the
// rest with zeros.
struct Beam {
    QString A, B;
    std::vector<std::pair<Field, QString>> texts;
};

// Runs the form's calculation on a beam. The listed texts are written over the zeros, so the order
// of the two loops matters, and the chosen digits replace the default in the options.
request::CalcRecord run(const Beam& beam, const Units& units, int digits = request::defaultDigits)
{
    request::CalcInputs in;
    in.A = beam.A;
    in.B = beam.B;
    for (Field f : request::fields) {
        in[f] = "0";
    }
    for (const auto& [f, t] : beam.texts) {
        in[f] = t;
    }
    request::RequestOptions options { [](const std::string&) {}, units };
    options.digits = digits;
    return request::runCalculateRequest(in, options);
}

// The name must be that of a preset, because the result is dereferenced without a test.
Units named(const char* preset)
{
    return *request::preset(preset);
}

// Pin-pin, 6 m, 10 kN at mid-span, I 8.0e-5 m^4, E 2.1e8 kN/m^2: 2.679 mm.
const Beam referenceBeam { "Pin", "Pin",
    { { Field::W, "10" }, { Field::L1, "3" }, { Field::L2, "3" }, { Field::x, "3" }, { Field::Aw, "2.4e-3" },
        { Field::Z, "5.0e-4" }, { Field::I, "8.0e-5" }, { Field::E, "2.1e8" } } };
// 10 kip at mid-span of 100 in, I 200 in^4, E 29000 ksi.
const Beam kipInchBeam { "Pin", "Pin",
    { { Field::W, "10" }, { Field::L1, "50" }, { Field::L2, "50" }, { Field::x, "50" }, { Field::Aw, "2" },
        { Field::Z, "20" }, { Field::I, "200" }, { Field::E, "29000" } } };
// 20 kip at mid-span of 20 ft.
const Beam kipFootBeam { "Pin", "Pin",
    { { Field::W, "20" }, { Field::L1, "10" }, { Field::L2, "10" }, { Field::x, "10" }, { Field::Aw, "2" },
        { Field::Z, "20" }, { Field::I, "200" }, { Field::E, "29000" } } };

// One expectation: which beam, read in which preset, and the text its quantity must show. The tag
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct Shown {
    std::string tag;
    const Beam* beam;
    const char* preset;
    int digits;
    Quantity q;
    QString text;
    QString exactText; // beside the text, consistent units only
};

class ShownResults : public testing::TestWithParam<Shown> { };

// Both texts are checked in every row, so an empty exactText is an expectation too: it demands
// that nothing stands beside the result.
TEST_P(ShownResults, read_to_the_precision_they_hold)
{
    const Shown& row = GetParam();
    const request::CalcRecord r = run(*row.beam, named(row.preset), row.digits);
    ASSERT_TRUE(r.ok()) << r.refusal->reason.toStdString();
    EXPECT_EQ(r.result(row.q).text, row.text);
    EXPECT_EQ(r.result(row.q).exactText, row.exactText);
}

// The reference beam gives 10 * 6^3 / (48 * 2.1e8 * 8.0e-5) = 0.00267857 m, which is 2.679 once
// shown in millimetres. Its shear stress is 5 / 2.4e-3 = 2083.33 kN/m^2, or 2.083 MPa. The kip-in
// beam's moment is 10 * 100 / 4 = 250, and the kip-ft beam's is 20 * 20 / 4 = 100. The N-mm row
// reads the same typed numbers as newtons and millimetres, so its reaction is still half of 10.
INSTANTIATE_TEST_SUITE_P(Beams, ShownResults,
    testing::Values(
        // Consistent units: the engine's 0.0, the exact value beside it.
        Shown { "consistent_deflection_beside_its_exact_value", &referenceBeam, "consistent", 4,
            Quantity::dmax, "0.0", "0.002679" },
        Shown { "consistent_dx_beside_its_exact_value", &referenceBeam, "consistent", 4, Quantity::dx, "0.0",
            "0.002679" },
        Shown { "consistent_six_figures_beside", &referenceBeam, "consistent", 6, Quantity::dmax, "0.0",
            "0.00267857" },
        // A text that keeps its figures has nothing beside it.
        Shown { "consistent_reaction_alone", &referenceBeam, "consistent", 4, Quantity::R1, "5.0", "" },
        Shown { "consistent_stress_alone", &referenceBeam, "consistent", 4, Quantity::Sgmx, "30000.0", "" },
        Shown { "consistent_two_figures_of_a_shear_stress", &referenceBeam, "consistent", 4, Quantity::Taux,
            "2083.33", "" },
        Shown { "kN_m_deflection", &referenceBeam, "kN-m", 4, Quantity::dmax, "2.679", "" },
        Shown { "kN_m_shear_stress", &referenceBeam, "kN-m", 4, Quantity::Taux, "2.083", "" },
        Shown { "kN_m_three_figures", &referenceBeam, "kN-m", 3, Quantity::dx, "2.68", "" },
        Shown { "kN_m_reaction", &referenceBeam, "kN-m", 4, Quantity::R1, "5.0", "" },
        Shown { "kN_m_moment", &referenceBeam, "kN-m", 4, Quantity::Mx, "15.0", "" },
        Shown { "N_mm_reaction_in_newtons", &referenceBeam, "N-mm", 4, Quantity::R1, "5.0", "" },
        Shown { "kip_in_deflection", &kipInchBeam, "kip-in", 4, Quantity::dx, "0.03592", "" },
        Shown { "kip_in_moment_in_kip_inches", &kipInchBeam, "kip-in", 4, Quantity::Mx, "250.0", "" },
        Shown { "kip_ft_moment", &kipFootBeam, "kip-ft", 4, Quantity::Mx, "100.0", "" },
        Shown { "kip_ft_reaction", &kipFootBeam, "kip-ft", 6, Quantity::R1, "10.0", "" }),
    [](const testing::TestParamInfo<Shown>& info) { return info.param.tag; });

// The N-mm reference beam typed in newtons and millimetres.
TEST(ShownResults, newton_millimetres_show_newtons_and_newton_millimetres)
{
    // The reference beam again with every input converted, so the deflection is the same 2.679 mm.
    // The moment is 10000 * 6000 / 4 = 15000000 N mm, which must be written out in full, without
    // an exponent.
    const Beam beam { "Pin", "Pin",
        { { Field::W, "10000" }, { Field::L1, "3000" }, { Field::L2, "3000" }, { Field::x, "3000" },
            { Field::Aw, "2400" }, { Field::Z, "500000" }, { Field::I, "8.0e7" }, { Field::E, "210000" } } };
    const request::CalcRecord r = run(beam, named("N-mm"));
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.result(Quantity::R1).text, "5000.0");
    EXPECT_EQ(r.result(Quantity::Mx).text, "15000000.0");
    EXPECT_EQ(r.result(Quantity::dmax).text, "2.679");
    EXPECT_EQ(r.unit(Quantity::Mx), QString::fromUtf8("N\u00b7mm"));
}

// The figures are of the exact value, never of an engine value rounded on
// the way: six figures of a value that only the exact solution holds.
TEST(ShownResults, six_figures_are_the_exact_values_figures)
{
    const request::CalcRecord r = run(kipInchBeam, named("kip-in"), 6);
    ASSERT_TRUE(r.ok());
    // v = P L^3 / (48 E I) = 10 * 100^3 / (48 * 29000 * 200)
    const double exact = 10.0 * 1e6 / (48.0 * 29000.0 * 200.0);
    // The expected text comes from the same significantText, so this line checks which value is
    // rounded, not how the rounding works. Here that is 0.0359195.
    EXPECT_EQ(r.result(Quantity::dx).text, request::significantText(exact, 6));
    // On a value near 0.036 this allows a relative error of about 3e-14, close to the limit of a
    // double.
    EXPECT_NEAR(*r.result(Quantity::dx).exact, exact, 1e-15);
}

struct PresetUnits {
    const char* preset;
    const char* force;
    const char* moment;
    const char* stress;
    const char* deflection;
};

// One quantity stands for each kind of unit: R1 for force, Mmax for moment, Sgmx for stress and
// dmax for deflection. Shown units need not be the typed ones: kN-m takes lengths in metres but
// shows deflection in millimetres.
TEST(ShownResults, every_preset_shows_the_units_it_names)
{
    const PresetUnits rows[] = {
        { "N-mm", "N", "N\u00b7mm", "MPa", "mm" },
        { "kip-in", "kip", "kip\u00b7in", "ksi", "in" },
        { "kN-m", "kN", "kN\u00b7m", "MPa", "mm" },
        { "kip-ft", "kip", "kip\u00b7ft", "ksi", "in" },
    };
    for (const PresetUnits& row : rows) {
        SCOPED_TRACE(row.preset);
        const Units u = named(row.preset);
        EXPECT_EQ(request::unitOf(u, Quantity::R1), QString::fromUtf8(row.force));
        EXPECT_EQ(request::unitOf(u, Quantity::Mmax), QString::fromUtf8(row.moment));
        EXPECT_EQ(request::unitOf(u, Quantity::Sgmx), QString::fromUtf8(row.stress));
        EXPECT_EQ(request::unitOf(u, Quantity::dmax), QString::fromUtf8(row.deflection));
    }
}

TEST(SignificantText, rounds_the_exact_decimal_and_keeps_one_decimal)
{
    // Rounding may carry into a new figure, as 4999.9999999 becomes 5000.0, and places beyond the
    // fourth figure are filled with zeros, as in 123500.0. Both zeros give a plain 0 without a
    // sign. The double written 1.0005 lies just below that decimal, so it rounds down to 1.0.
    const std::pair<double, const char*> rows[] = { { 5.0, "5.0" }, { 15.0, "15.0" },
        { 2.67857142857, "2.679" }, { 0.035919540229885, "0.03592" }, { 4999.9999999, "5000.0" },
        { 99.999999998, "100.0" }, { -2.67857, "-2.679" }, { 0.0, "0" }, { -0.0, "0" },
        { 123456.0, "123500.0" }, { 1.0005, "1.0" }, { 2.5e-7, "2.5e-07" } };
    for (const auto& [v, text] : rows) {
        EXPECT_EQ(request::significantText(v, 4), text) << v;
    }
    // The count is of figures, not of decimal places: the two before the point leave four after it
    // here, and six in the next line.
    EXPECT_EQ(request::significantText(10.2821181, 6), "10.2821");
    EXPECT_EQ(request::significantText(10.2821181, 8), "10.282118");
}

// The text is the shortest text of the double nearest the rounded decimal,
// for every number of figures, over magnitudes from subnormal to the largest.
TEST(SignificantText, is_the_shortest_text_of_the_rounded_decimal_read_back)
{
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> exponent(-320, 308);
    std::uniform_real_distribution<double> unit(1, 10);
    // Values picked for their edges: carries such as 9.9995, the largest double, the smallest
    // subnormal, the smallest normal number and an integer of more than 17 digits.
    std::vector<double> values { 9.9995, 0.00099995, 999999.5, 1.7976931348623157e308, 4.9e-324,
        2.2250738585072014e-308, 1e-300, 9.99999e300, 123456789012345678.0 };
    for (int i = 0; i < 20000; ++i) {
        // The floored exponent is at most 307 and the factor is below 10, so the product stays
        // finite. Signs alternate.
        values.push_back(unit(random) * std::pow(10.0, std::floor(exponent(random))) * (i % 2 == 0 ? 1 : -1));
    }
    for (double v : values) {
        // Zero has no leading figure to count from, and its text is checked in the test above.
        if (!std::isfinite(v) || v == 0) {
            continue;
        }
        // Seventeen figures identify any double, so the last pass must give back the value's own
        // text.
        for (int digits = 1; digits <= 17; ++digits) {
            char buf[64];
            // Scientific form puts one figure before the point, so four figures need a precision
            // of three.
            const auto written =
                std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
            // from_chars leaves its target alone when the number is out of range. The largest
            // double to one figure is written 2e+308, which cannot be read back, so the expected
            // text is then that of the value itself.
            double rounded = v;
            std::from_chars(buf, written.ptr, rounded);
            ASSERT_EQ(request::significantText(v, digits).toStdString(), calculate::numberText(rounded))
                << v << " to " << digits;
        }
    }
}

// For 0.2207 the third figure counts thousandths, so the text may be off by 0.0005, and 0.22 is
// off by 0.0007. For 2.679 the limit is 0.005, and 2.68 is off by 0.001. A text that is no number
// has no figures to lose and passes, while a wrong sign fails.
TEST(KeepsThreeFigures, within_half_a_unit_of_the_third_figure)
{
    EXPECT_FALSE(request::keepsThreeFigures("0.0", 0.002679));
    EXPECT_FALSE(request::keepsThreeFigures("0.02", 0.0178));
    EXPECT_FALSE(request::keepsThreeFigures("0.22", 0.2207));
    EXPECT_TRUE(request::keepsThreeFigures("2.68", 2.679));
    EXPECT_TRUE(request::keepsThreeFigures("5.0", 4.9999999));
    EXPECT_TRUE(request::keepsThreeFigures("0", 0.0));
    EXPECT_TRUE(request::keepsThreeFigures("---", 1.0));
    EXPECT_TRUE(request::keepsThreeFigures("-2.68", -2.6789));
    EXPECT_FALSE(request::keepsThreeFigures("2.68", -2.6789));
}

} // namespace
