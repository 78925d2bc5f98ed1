/*
 * Runs whole requests and checks both what they return and the lines they hand to their sink. Each
 * sink appends its line and a newline to one string, so a single comparison covers the text,
 * number and order of the lines. Successful calculations start from zero loads and lengths,
 * refused ones from a form full of ones, and each test overrides only the fields it cares about.
 * The last test asks for the form state alone, without a calculation.
 */
#include "request/calcrequest.h"
#include "request/formstate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using request::Field;
using request::Quantity;

// A request and the lines it gave its sink.
struct Outcome {
    request::CalcRecord record;
    std::string lines;
};

Outcome run(const QString& A, const QString& B, std::initializer_list<std::pair<Field, QString>> texts)
{
    request::CalcInputs in;
    in.A = A;
    in.B = B;
    for (Field f : request::fields) {
        in[f] = QStringLiteral("0");
    }
    for (Field f : { Field::Aw, Field::Z, Field::I, Field::E }) {
        in[f] = QStringLiteral("1");
    }
    for (const auto& [f, text] : texts) {
        in[f] = text;
    }
    Outcome out;
    // The sink fills out.lines while the request runs, and the record is stored once it returns.
    // The lambda refers to a local, so it must not be called after this function ends.
    out.record =
        request::runCalculateRequest(in, { [&out](const std::string& l) { out.lines += l + "\n"; } });
    return out;
}

TEST(CalcRecord, a_successful_request_holds_every_result_by_name_with_its_double)
{
    const Outcome out =
        run("Pin", "Fix", { { Field::W, "10" }, { Field::L1, "2" }, { Field::L2, "3" }, { Field::x, "1" } });
    ASSERT_TRUE(out.record.ok());
    EXPECT_EQ(out.lines, "Cal. by case pf1\n");
    EXPECT_EQ(out.record.caseCode, "pf1");
    EXPECT_EQ(out.record.pictureFolder, "pf1");
    EXPECT_EQ(out.record.picture(request::Picture::Deflection), "./image/pf1/04.png");
    EXPECT_EQ(out.record.span, QString("5.0"));
    const request::Result& r1 = out.record.result(Quantity::R1);
    // With L = 2 + 3 = 5, the formula gives 10 * 3^2 * (2*5 + 2) / (2 * 5^3) = 1080 / 250 = 4.32.
    EXPECT_EQ(r1.text, "4.32");
    EXPECT_EQ(r1.formula, "R1 = W * L2^2 * (2L + L1) / (2*L^3)");
    EXPECT_EQ(r1.value, 4.32);
    EXPECT_EQ(out.record.auxiliary(request::Auxiliary::M2), "M2 = W*L1*L2 * (L+L1) / (2*L^2)");
    EXPECT_EQ(out.record.auxiliary(request::Auxiliary::c), "");
    EXPECT_EQ(out.record.labelled(request::Labelled::L), "L = 5.0");
    EXPECT_EQ(out.record.labelled(request::Labelled::E), "E = 1.0");
}

TEST(CalcRecord, the_dashes_of_a_cantilever_reaction_have_no_double_and_an_integer_zero_has_zero)
{
    const Outcome out = run("None", "Fix", { { Field::W, "10" }, { Field::L1, "2" }, { Field::L2, "4" } });
    ASSERT_TRUE(out.record.ok());
    EXPECT_EQ(out.record.result(Quantity::R1).text, "---");
    // Dashes give an empty optional while the text 0 gives 0.0, so a caller can tell a result that
    // does not apply from one that is zero.
    EXPECT_FALSE(out.record.result(Quantity::R1).value.has_value());
    EXPECT_EQ(out.record.result(Quantity::Mx).text, "0");
    EXPECT_EQ(out.record.result(Quantity::Mx).value, 0.0);
}

TEST(CalcRecord, a_mirrored_code_keeps_its_own_pictures)
{
    const Outcome out =
        run("Fix", "Pin", { { Field::w, "2" }, { Field::L1, "2" }, { Field::L2, "4" }, { Field::L3, "2" } });
    ASSERT_TRUE(out.record.ok());
    // The line names the case pf10, while the record keeps fp10 for both its code and its
    // pictures, matching the supports as entered.
    EXPECT_EQ(out.lines, "Cal. by case pf10\n");
    EXPECT_EQ(out.record.caseCode, "fp10");
    EXPECT_EQ(out.record.pictureFolder, "fp10");
}

struct RefusalRow {
    // Becomes the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* tag;
    QString A, B;
    std::vector<std::pair<Field, QString>> texts;
    // Each line here carries its own newline, unlike the refusal's line, to which the test adds
    // one.
    std::string before; // lines of the classification before the refusal
    std::string line; // the refusal's own line
    // Whether the refused record still has a span.
    bool span;
};

class Refused : public testing::TestWithParam<RefusalRow> { };

TEST_P(Refused, the_record_holds_the_line_and_no_results)
{
    const RefusalRow& row = GetParam();
    request::CalcInputs in;
    in.A = row.A;
    in.B = row.B;
    for (Field f : request::fields) {
        // All three loads start at 1, so a row must zero those it does not want; L3 is then
        // cleared, which leaves a span of 1 + 1.
        in[f] = "1";
    }
    in[Field::L3] = "0";
    for (const auto& [f, text] : row.texts) {
        in[f] = text;
    }
    std::string lines;
    const request::CalcRecord record =
        request::runCalculateRequest(in, { [&lines](const std::string& l) { lines += l + "\n"; } });
    // Stops the test on an accepted request, since the refusal is dereferenced below.
    ASSERT_FALSE(record.ok());
    EXPECT_EQ(lines, row.before + row.line + "\n");
    EXPECT_EQ(record.refusal->line.toStdString(), row.line);
    EXPECT_EQ(record.span.has_value(), row.span);
    EXPECT_EQ(record.result(Quantity::R1).text, "");
    EXPECT_EQ(record.caseCode, "");
}

// Only the format row ends without a span. The second row keeps W at 1, so its refusal is about
// the supports and not a lack of load; the last also keeps W and gets two lines from the unknown
// support before its refusal.
INSTANTIATE_TEST_SUITE_P(Checks, Refused,
    testing::Values(
        RefusalRow { "format", "Pin", "Pin", { { Field::Z, "abc" } }, "", "CalBtnClicked_ValueError", false },
        RefusalRow { "nothing_holds_the_beam", "None", "Pin", { { Field::w, "0" }, { Field::Mo, "0" } }, "",
            "Nothing condition", true },
        RefusalRow { "no_load", "Pin", "Pin", { { Field::W, "0" }, { Field::w, "0" }, { Field::Mo, "0" } },
            "", "There is no load.", true },
        RefusalRow { "unknown_support_then_no_result", "Hinge", "Pin",
            { { Field::w, "0" }, { Field::Mo, "0" } }, "e\ne\n", "There is no result for this case.", true }),
    [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.tag); });

TEST(FormState, a_case_zeroes_the_fields_it_does_not_use_and_names_its_pictures)
{
    std::string lines;
    const request::RequestOptions options { [&lines](const std::string& l) { lines += l + "\n"; } };
    const auto state = request::formStateFor("Fix", "Pin", "0", "2", "0", options);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->pictureFolder, "fp10");
    EXPECT_EQ(state->zeroed, (QList<Field> { Field::W, Field::Mo }));
    EXPECT_EQ(lines, "");

    // Two loads at once still give a state, but with the folder none, no field zeroed and one line
    // to the sink.
    const auto combined = request::formStateFor("Pin", "Pin", "1", "2", "0", options);
    ASSERT_TRUE(combined.has_value());
    EXPECT_EQ(combined->pictureFolder, "none");
    EXPECT_TRUE(combined->zeroed.isEmpty());
    EXPECT_EQ(lines, "Case Nothing\n");

    EXPECT_FALSE(request::formStateFor("Pin", "Pin", "1,5", "0", "0", options).has_value());
    // The string is not cleared between the calls, so the line of the second call is expected
    // again here.
    EXPECT_EQ(lines, "Case Nothing\non_bound_ValueError\n");
}

} // namespace
