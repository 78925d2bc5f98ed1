// Any beam through the request layer: its JSON read with every key checked,
// built, analysed and shown in display units. Textbook beams against their
// closed forms, refusals with their sentences and items, the case file's
// round trip, and the one-load form's view of a beam of version 2.
#include "request/beamrequest.h"
#include "request/casefile.h"
#include "request/units.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <variant>
#include <vector>

namespace {

using request::BeamRefusal;
using request::BeamRequest;
using request::Shown;

// A parse failure is recorded by EXPECT_TRUE, which does not stop the test, and then comes back as
// an empty BeamRefusal so that no absent value is dereferenced. With caseFile set the text is read
// under the rules for a stored case file, which the last-but-one test uses for its second reading.
std::variant<BeamRequest, BeamRefusal> readJson(const std::string& json, bool caseFile = false)
{
    const request::json::Parsed parsed = request::json::parse(json);
    EXPECT_TRUE(parsed.value && parsed.value->isObject()) << json << ": " << parsed.error;
    return parsed.value ? request::beamRequestFromJson(*parsed.value, caseFile)
                        : std::variant<BeamRequest, BeamRefusal> { BeamRefusal {} };
}

// A case file's object as its text.
std::string textOf(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

// The beam of a JSON text shown, or its refusal.
std::variant<Shown, BeamRefusal> shownOf(const std::string& json)
{
    // The four stages run in order, read, build, analyse, present, and the first refusal ends the
    // chain. A caller therefore gets a refusal in one form whichever stage made it, and cannot
    // tell the stages apart except by the sentence and the item.
    auto read = readJson(json);
    if (auto* refused = std::get_if<BeamRefusal>(&read)) {
        return *refused;
    }
    auto built = request::build(std::get<BeamRequest>(read));
    if (auto* refused = std::get_if<BeamRefusal>(&built)) {
        return *refused;
    }
    auto analysed = request::analyse(std::get<request::Model>(built));
    if (auto* refused = std::get_if<BeamRefusal>(&analysed)) {
        return *refused;
    }
    return request::present(std::get<request::Analysis>(analysed));
}

// For beams that must work: a refusal becomes a test failure carrying its sentence and item.
// ADD_FAILURE does not end the test, so the caller goes on with an empty Shown and has to check a
// list's size before it relies on its elements.
Shown solved(const std::string& json)
{
    auto shown = shownOf(json);
    if (auto* refused = std::get_if<BeamRefusal>(&shown)) {
        ADD_FAILURE() << refused->reason.toStdString() << " (" << refused->item.toStdString() << ")";
        return {};
    }
    return std::get<Shown>(shown);
}

// Within 1e-12 of the beam's scale.
void expectNear(double actual, double expected, double scale, const char* what)
{
    // The tolerance is absolute, so scale has to be positive and in the unit of the compared
    // value. It is the size of the whole problem rather than the expected value, which may be
    // small or near zero: a scale of 10 allows a difference of 1e-11.
    EXPECT_NEAR(actual, expected, 1e-12 * scale) << what;
}

// With w l = 10 the reactions are 3.75, 12.5 and 3.75, which add up to the whole load of 20. The
// moment is -6.25 over the middle support and at most 3.515625 in a span. The signs used
// throughout follow from such values: reactions are positive upwards, sagging moments and downward
// deflections are positive.
TEST(BeamRequest, two_equal_spans_under_a_uniform_load)
{
    // These repeat the numbers typed into the JSON below, here and in the other tests. A change to
    // one has to be made in the other, or the closed form describes another beam.
    const double l = 5, w = 2, EI = 3;
    const Shown s =
        solved(R"({"beam":{"length":10,"EI":3,"supports":[{"at":0,"type":"pin"},{"at":5,"type":"pin"},
        {"at":10,"type":"pin"}]},"loads":[{"type":"uniform","value":2,"from":0,"to":10}],"at":[1.875]})");
    // After a refusal the lists are empty, so the count is asserted, not just expected, before the
    // elements are read.
    ASSERT_EQ(s.supports.size(), 3u);
    const double F = w * l, M = w * l * l;
    expectNear(s.supports[0].force, 3 * w * l / 8, F, "R end");
    expectNear(s.supports[1].force, 5 * w * l / 4, F, "R mid");
    expectNear(s.supports[2].force, 3 * w * l / 8, F, "R end");
    EXPECT_EQ(s.supports[1].moment, 0) << "a pin makes no jump in the moment";
    expectNear(s.moment.min.value, -w * l * l / 8, M, "M mid");
    // Compared without a tolerance: the least moment lies at the support itself, so its place has
    // to be the typed 5 and not a neighbouring double.
    EXPECT_EQ(s.moment.min.x, l);
    ASSERT_EQ(s.spans.size(), 2u);
    expectNear(s.spans[0].moment.max.value, 9 * w * l * l / 128, M, "span max");
    expectNear(s.spans[0].moment.max.x, 3 * l / 8, l, "span max at 3l/8");
    // This gives x = 2.108. The beam is symmetric, so the second span has an equally large
    // deflection at 7.892, and the test expects the one further left to be reported.
    expectNear(s.deflection.max.x, (1 + std::sqrt(33.0)) * l / 16, l, "largest v at (1 + sqrt 33) l / 16");
    // The coefficient is rounded to seven decimals, so this check allows 1e-7 of w l^4 / EI in
    // place of the 1e-12 used elsewhere. A tighter bound would fail on the rounding of the
    // constant alone.
    EXPECT_NEAR(s.deflection.max.value, 0.0054161 * w * l * l * l * l / EI, 1e-7 * w * l * l * l * l / EI);
    ASSERT_EQ(s.at.size(), 1u);
    expectNear(s.at[0].moment.left, 9 * w * l * l / 128, M, "M at 3l/8");
}

TEST(BeamRequest, three_equal_spans_under_a_uniform_load)
{
    const double l = 4, w = 1.5;
    const Shown s =
        solved(R"({"beam":{"length":12,"EI":7,"supports":[{"at":0,"type":"pin"},{"at":4,"type":"pin"},
        {"at":8,"type":"pin"},{"at":12,"type":"pin"}]},"loads":[{"type":"uniform","value":1.5,"from":0,"to":12}],
        "at":[4]})");
    ASSERT_EQ(s.supports.size(), 4u);
    const double F = w * l, M = w * l * l;
    // Each pair holds a support's index and its share of w l = 6. The reactions are thus 2.4, 6.6,
    // 6.6 and 2.4, together the load of 1.5 over 12, which is 18.
    for (const auto& [i, R] :
        { std::pair { 0, 0.4 }, std::pair { 1, 1.1 }, std::pair { 2, 1.1 }, std::pair { 3, 0.4 } }) {
        expectNear(s.supports[static_cast<std::size_t>(i)].force, R * w * l, F, "R");
    }
    // With w l^2 = 24 the moments are -2.4 over the support, 1.92 at x = 1.6 in the end span and
    // 0.6 in the middle span.
    expectNear(s.at[0].moment.left, -0.1 * w * l * l, M, "M support");
    ASSERT_EQ(s.spans.size(), 3u);
    expectNear(s.spans[0].moment.max.value, 0.08 * w * l * l, M, "end span max");
    expectNear(s.spans[0].moment.max.x, 0.4 * l, l, "at 0.4 l");
    expectNear(s.spans[1].moment.max.value, 0.025 * w * l * l, M, "middle span");
}

// The tip load puts -10 on the pin, and half of it with the opposite sign, 5, reaches the fixed
// end. The reactions are -2.5 and 7.5: the fixed end holds the beam down, and the two still add up
// to the load of 5. The results in "at" keep the order asked for, the pin first and the tip
// second.
TEST(BeamRequest, fixed_end_and_an_overhang_with_a_tip_load)
{
    const double l = 6, a = 2, P = 5, EI = 11;
    const Shown s =
        solved(R"({"beam":{"length":8,"EI":11,"supports":[{"at":0,"type":"fixed"},{"at":6,"type":"pin"}]},
        "loads":[{"type":"point","value":5,"at":8}],"at":[6,8]})");
    const double F = P, M = P * (l + a);
    expectNear(s.at[0].moment.left, -P * a, M, "M at the pin");
    expectNear(s.supports[0].moment, P * a / 2, M, "M at A, the beam's moment there");
    expectNear(s.supports[0].force, -3 * P * a / (2 * l), F, "R A");
    expectNear(s.supports[1].force, P + 3 * P * a / (2 * l), F, "R pin");
    const double scale = P * (l + a) * (l + a) * (l + a) / EI;
    expectNear(s.at[1].deflection, P * a * a * (3 * l + 4 * a) / (12 * EI), scale, "tip v");
    // The overhang is a span of its own.
    ASSERT_EQ(s.spans.size(), 2u);
    EXPECT_TRUE(s.spans[1].overhang);
}

TEST(BeamRequest, triangular_and_cantilever_loads)
{
    const double l = 6, w0 = 3;
    const Shown simple =
        solved(R"({"beam":{"length":6,"EI":1,"supports":[{"at":0,"type":"pin"},{"at":6,"type":"pin"}]},
        "loads":[{"type":"linear","w1":0,"w2":3,"from":0,"to":6}]})");
    // The load grows from 0 at A to 3 at B, 9 in all. A third of it, 3, goes to A and two thirds,
    // 6, to B. The largest moment is 6.928 at x = 3.464, right of mid-span, towards the heavier
    // end.
    expectNear(simple.supports[0].force, w0 * l / 6, w0 * l, "R A");
    expectNear(simple.supports[1].force, w0 * l / 3, w0 * l, "R B");
    expectNear(simple.moment.max.value, w0 * l * l / (9 * std::sqrt(3.0)), w0 * l * l, "M max");
    expectNear(simple.moment.max.x, l / std::sqrt(3.0), l, "at l / sqrt 3");

    const double EI = 2;
    // The same triangle is laid on a cantilever both ways round, which would show w1 and w2 being
    // swapped. With the heavy end at the wall the root moment is -18 and the tip moves 64.8; with
    // the heavy end at the tip they are -36 and 178.2.
    const Shown root = solved(R"({"beam":{"length":6,"EI":2,"supports":[{"at":0,"type":"fixed"}]},
        "loads":[{"type":"linear","w1":3,"w2":0,"from":0,"to":6}],"at":[6]})");
    const double v = w0 * l * l * l * l / EI;
    expectNear(root.supports[0].moment, -w0 * l * l / 6, w0 * l * l, "M root");
    expectNear(root.at[0].deflection, w0 * l * l * l * l / (30 * EI), v, "tip v");
    const Shown tip = solved(R"({"beam":{"length":6,"EI":2,"supports":[{"at":0,"type":"fixed"}]},
        "loads":[{"type":"linear","w1":0,"w2":3,"from":0,"to":6}],"at":[6]})");
    expectNear(tip.supports[0].moment, -w0 * l * l / 3, w0 * l * l, "M root");
    expectNear(tip.at[0].deflection, 11 * w0 * l * l * l * l / (120 * EI), v, "tip v");
}

TEST(BeamRequest, a_spring_and_a_settlement)
{
    const double l = 8, P = 10, EI = 1000, k = 50;
    const Shown spring = solved(R"({"beam":{"length":8,"EI":1000,"supports":[{"at":0,"type":"pin"},
        {"at":4,"type":"spring","k":50},{"at":8,"type":"pin"}]},"loads":[{"type":"point","value":10,"at":4}]})");
    // Beam and spring share the load so that both move by the same amount: (P - R) l^3 / (48 EI) =
    // R / k. Here 48 EI / (k l^3) = 48000 / 25600 = 1.875, so the spring carries 10 / 2.875 =
    // 3.478. A stiffer spring would bring R closer to P.
    expectNear(spring.supports[1].force, P / (1 + 48 * EI / (k * l * l * l)), P, "R spring");

    // Two spans of 5, the middle support settled by 0.01, no load.
    const double s = 5, D = 0.01, EI2 = 200;
    const Shown settled = solved(R"({"beam":{"length":10,"EI":200,"supports":[{"at":0,"type":"pin"},
        {"at":5,"type":"pin","settlement":0.01},{"at":10,"type":"pin"}]},"loads":[],"at":[5]})");
    // Without a load there is no P or w to scale by, so the force unit comes from the settlement:
    // 200 * 0.01 / 125 = 0.016. The middle support pulls the beam down with 0.096, each end pushes
    // up with 0.048, and the reactions sum to zero. The moment in the middle is 0.048 * 5 = 0.24.
    const double F = EI2 * D / (s * s * s);
    expectNear(settled.supports[1].force, -6 * F, F, "R mid");
    expectNear(settled.supports[0].force, 3 * F, F, "R end");
    expectNear(settled.at[0].moment.left, 3 * EI2 * D / (s * s), F * s, "M mid");
    expectNear(settled.at[0].deflection, D, D, "the settlement");
}

TEST(BeamRequest, units_of_a_preset_read_inputs_and_show_deflections_in_their_unit)
{
    // 10 kN at mid-span of 6 m, EI = 2.1e8 kN/m^2 * 8e-5 m^4: 2.679 mm.
    const Shown kNm = solved(R"({"units":"kN-m","beam":{"length":6,"E":2.1e8,"I":8e-5,
        "supports":[{"at":0,"type":"pin"},{"at":6,"type":"pin"}]},"loads":[{"type":"point","value":10,"at":3}]})");
    EXPECT_EQ(kNm.units.force, "kN");
    EXPECT_EQ(kNm.units.moment, QString::fromUtf8("kN\u00b7m"));
    EXPECT_EQ(kNm.units.deflection, "mm");
    EXPECT_NEAR(kNm.deflection.max.value, 10.0 * 216 / (48 * 2.1e8 * 8e-5) * 1000, 1e-12);
    // The same beam in N and mm.
    const Shown Nmm = solved(R"({"units":"N-mm","beam":{"length":6000,"E":210000,"I":8e7,
        "supports":[{"at":0,"type":"pin"},{"at":6000,"type":"pin"}]},"loads":[{"type":"point","value":10000,"at":3000}]})");
    EXPECT_NEAR(Nmm.deflection.max.value, kNm.deflection.max.value, 1e-12 * kNm.deflection.max.value);
    // One kN m is 1e6 N mm, so the 15 of the first beam must appear as 1.5e7. The deflections
    // compare without a factor because both presets show them in mm.
    EXPECT_NEAR(Nmm.moment.max.value, kNm.moment.max.value * 1e6, 1e-12 * Nmm.moment.max.value);
    // kip-ft: E in ksi, I in in^4; a settlement typed in inches.
    const Shown kipft = solved(R"({"units":"kip-ft","beam":{"length":20,"E":29000,"I":200,
        "supports":[{"at":0,"type":"pin","settlement":0.5},{"at":20,"type":"pin"}]},"loads":[],"at":[0]})");
    EXPECT_EQ(kipft.units.deflection, "in");
    // A beam on two pins follows a settlement without bending, so the deflection at the settled
    // support is the settlement itself. The typed 0.5 has to survive the way from inches into the
    // preset's units and back.
    EXPECT_NEAR(kipft.at[0].deflection, 0.5, 1e-12);
}

// One refused beam: the sentence and the item are compared whole, so a changed wording in the
// request layer has to be changed here too.
struct Refused {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and has
    // to be unique among the rows.
    std::string tag;
    std::string json;
    QString reason;
    // The path of the offending entry in the JSON, counted from 0. A sentence may count from 1:
    // "load 3" goes with loads[2].to.
    QString item;
};

class Refusals : public testing::TestWithParam<Refused> { };

TEST_P(Refusals, say_why_and_name_the_item)
{
    const Refused& row = GetParam();
    auto shown = shownOf(row.json);
    // Fatal on purpose: std::get on the other alternative would throw, and the row's tag says
    // more.
    ASSERT_TRUE(std::holds_alternative<BeamRefusal>(shown)) << row.tag;
    const BeamRefusal& r = std::get<BeamRefusal>(shown);
    EXPECT_EQ(r.reason, row.reason);
    EXPECT_EQ(r.item, row.item);
}

// A fragment without the beam's braces, spliced into the rows that need a sound pair of supports.
// The second pin stands at 10, so the beam around it has to be at least that long.
const std::string supports2 = R"("supports":[{"at":0,"type":"pin"},{"at":10,"type":"pin"}])";

// The rows also fix which complaint wins. The misspelt 'setlement' is reported although one pin
// alone could not hold that beam, and 'beem' is reported rather than the absent beam. In the first
// row two sound loads precede the bad one, so a wrong index would show. A gap is put down to the
// segment after it: 0 to 4 and 5 to 10 name segments[1].
INSTANTIATE_TEST_SUITE_P(Beams, Refusals,
    testing::Values(
        Refused { "load_beyond_the_end",
            R"({"beam":{"length":10,"EI":1,)" + supports2 + R"(},"loads":[{"type":"point","value":1,"at":3},
            {"type":"point","value":1,"at":4},{"type":"uniform","value":2,"from":3,"to":12}]})",
            "load 3: its end x = 12 lies beyond the beam's end L = 10", "loads[2].to" },
        Refused { "start_not_before_end",
            R"({"beam":{"length":10,"EI":1,)" + supports2
                + R"(},"loads":[{"type":"uniform","value":2,"from":6,"to":6}]})",
            "load 1: its start x = 6 is not before its end x = 6", "loads[0].from" },
        Refused { "a_spring_without_stiffness",
            R"({"beam":{"length":10,"EI":1,"supports":[{"at":0,"type":"pin"},{"at":10,"type":"spring","k":0}]}})",
            "support 2: k must be a positive finite number", "supports[1].k" },
        Refused { "EI_not_positive", R"({"beam":{"length":10,"EI":-1,)" + supports2 + "}}",
            "EI must be a positive finite number", "beam.EI" },
        Refused { "EI_and_segments",
            R"({"beam":{"length":10,"EI":1,"segments":[{"from":0,"to":10,"EI":1}],)" + supports2 + "}}",
            "give EI or segments, not both", "beam.segments" },
        Refused { "segments_with_a_gap",
            R"({"beam":{"length":10,"segments":[{"from":0,"to":4,"EI":1},{"from":5,"to":10,"EI":1}],)"
                + supports2 + "}}",
            "the EI segments leave a gap from x = 4 to 5", "beam.segments[1]" },
        Refused { "no_supports", R"({"beam":{"length":10,"EI":1}})",
            "the beam has no supports: add a support", "beam.supports" },
        Refused { "a_mechanism_about_a_hinge",
            R"({"beam":{"length":10,"EI":1,"supports":[{"at":0,"type":"pin"},{"at":4,"type":"pin"}],"hinges":[4.5]}})",
            "the part from x = 4.5 to 10 can turn about the hinge at x = 4.5: add a support or remove the "
            "hinge",
            "beam.hinges[0]" },
        Refused { "unknown_key_of_a_support",
            R"({"beam":{"length":10,"EI":1,"supports":[{"at":0,"type":"pin","setlement":5}]}})",
            "supports[0] has a key that is not known: 'setlement'", "supports[0].setlement" },
        Refused { "unknown_key_of_the_beam", R"({"beam":{"length":10,"EI":1,"lenght":3,)" + supports2 + "}}",
            "beam has a key that is not known: 'lenght'", "beam.lenght" },
        Refused { "unknown_key_of_a_load",
            R"({"beam":{"length":10,"EI":1,)" + supports2
                + R"(},"loads":[{"type":"point","value":1,"at":3,"to":4}]})",
            "loads[0] (point) has a key that is not known: 'to'", "loads[0].to" },
        Refused { "unknown_key_at_the_top", R"({"beem":{}})",
            "the beam file has a key that is not known: 'beem'", "beem" },
        Refused { "a_number_as_a_text", R"({"beam":{"length":"10","EI":1,)" + supports2 + "}}",
            "beam.length must be a number", "beam.length" },
        Refused { "unknown_units", R"({"units":"kN-cm","beam":{"length":10,"EI":1,)" + supports2 + "}}",
            "the units 'kN-cm' are not known: consistent, kN-m, N-mm, kip-in, kip-ft", "units" },
        Refused { "a_couple_on_a_hinge",
            R"({"beam":{"length":10,"EI":1,"supports":[{"at":0,"type":"fixed"},{"at":10,"type":"pin"}],
            "hinges":[5]},"loads":[{"type":"couple","value":1,"at":5}]})",
            "the couple at x = 5 stands exactly on the hinge there: move it to one side of the hinge",
            "loads[0]" }),
    [](const testing::TestParamInfo<Refused>& info) { return info.param.tag; });

TEST(BeamRequest, a_case_file_keeps_the_beam_as_given)
{
    // The beam mixes pins, a settlement, a spring with k and kr, a fixed end, a hinge and the four
    // load types, so that a field lost in writing makes the comparison fail. In the raw string \n
    // stays two characters, and it is the JSON reader that makes a line feed of it.
    const std::string json =
        R"({"format":"spanlet-case","version":2,"project":"Hall 3","title":"Roof beam B2",
        "engineer":"","note":"two lines\nof note","units":"kN-m","beam":{"length":10,"EI":20000,
        "supports":[{"at":0,"type":"pin"},{"at":6,"type":"pin","settlement":5},{"at":8,"type":"spring","k":5000,"kr":300},
        {"at":10,"type":"fixed"}],"hinges":[4.5]},"loads":[{"type":"point","value":10,"at":3},
        {"type":"uniform","value":2,"from":0,"to":6},{"type":"linear","w1":0,"w2":12,"from":0,"to":6},
        {"type":"couple","value":5,"at":2}],"at":[1.5,3]})";
    const auto first = readJson(json);
    ASSERT_TRUE(std::holds_alternative<BeamRequest>(first));
    const BeamRequest& b = std::get<BeamRequest>(first);
    const QJsonObject written = request::toJson(b);
    const auto again = readJson(textOf(written), true);
    ASSERT_TRUE(std::holds_alternative<BeamRequest>(again));
    BeamRequest expected = b;
    // Set by hand, so the first reading's value of this one field does not count: the reading of
    // the written file must have it true.
    expected.unitsGiven = true;
    EXPECT_EQ(std::get<BeamRequest>(again), expected);
    // A case file names its format and version.
    QJsonObject unnamed = written;
    unnamed.remove(QStringLiteral("format"));
    // Only the format key was taken out of the copy, so the refusal can come from nothing else.
    EXPECT_TRUE(std::holds_alternative<BeamRefusal>(readJson(textOf(unnamed), true)));
}

TEST(BeamRequest, a_one_load_beam_of_version_2_opens_in_the_form)
{
    // A fixed and B pinned: the form reads L1 and x from B, the couple clockwise.
    const QByteArray file = R"({"format":"spanlet-case","version":2,"units":"kN-m","beam":{"length":6,
        "E":2.1e8,"I":8e-5,"supports":[{"at":0,"type":"fixed"},{"at":6,"type":"pin"}]},
        "loads":[{"type":"couple","value":5,"at":2}],"at":[1.5]})";
    const request::CaseFileRead read = request::readCaseFile(file);
    ASSERT_TRUE(read.beam.has_value()) << read.error.toStdString();
    ASSERT_TRUE(read.file.has_value()) << read.error.toStdString();
    const request::CalcInputs& in = read.file->inputs;
    EXPECT_EQ(in.A, "Fix");
    EXPECT_EQ(in.B, "Pin");
    // The form measures from B, at the other end of the beam. The couple at 2 from A is at 6 - 2 =
    // 4 from B, which is L1, and leaves 2 for L2; the asked point 1.5 becomes 6 - 1.5 = 4.5. The
    // couple of 5 changes its sign.
    EXPECT_EQ(in[request::Field::Mo], "-5");
    EXPECT_EQ(in[request::Field::L1], "4");
    EXPECT_EQ(in[request::Field::L2], "2");
    EXPECT_EQ(in[request::Field::x], "4.5");
    // The inputs are texts made from the numbers read, so the 2.1e8 of the file comes back in
    // another spelling of the same value.
    EXPECT_EQ(in[request::Field::E], "2.1e+08");
    EXPECT_EQ(in[request::Field::Aw], "");
    EXPECT_EQ(read.file->units, *request::preset("kN-m"));

    // A beam the form cannot hold is the Beam mode's.
    const QByteArray spans = R"({"format":"spanlet-case","version":2,"beam":{"length":10,"EI":1,
        "supports":[{"at":0,"type":"pin"},{"at":5,"type":"pin"},{"at":10,"type":"pin"}]},
        "loads":[{"type":"uniform","value":1,"from":0,"to":10}]})";
    const request::CaseFileRead other = request::readCaseFile(spans);
    // The file itself is sound, so beam is filled even though error is set. A caller has to look
    // at beam and file, not at error, to learn what was read.
    EXPECT_TRUE(other.beam.has_value());
    EXPECT_FALSE(other.file.has_value());
    EXPECT_TRUE(other.error.contains("the Beam mode will take it")) << other.error.toStdString();
}

} // namespace
