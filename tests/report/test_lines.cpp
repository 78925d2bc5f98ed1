/*
 * Pins the HTML report down by fixed positions in the list that reportLines returns. A shared
 * fixture record is printed in full once; further tests change a text, a flag or the picture and
 * look at the index where the effect must show: 12 for the picture, 34 onward for formulas, 48
 * onward for results, 65 onward for auxiliary texts. A line added to or dropped from the report
 * shifts these indexes, so the full listing and the numbers in the other tests have to move
 * together. The picture reference and the report path are also checked directly.
 */
#include "report/report.h"
#include "support/record_texts.h"

#include <gtest/gtest.h>

#include <QDir>

#include <array>
#include <string>
#include <vector>

namespace {

// A simply supported beam under a point load, W = 10 at L1 = 2, L2 = 3,
// results at x = 1: a case without auxiliary formula texts.
report::ReportData pointLoadOnSimpleBeam()
{
    report::ReportData d;
    // The second and third lists pair up by position: value text, then formula text, for the same
    // quantity. The values follow from the inputs, for example R1 = 10 * 3 / 5 = 6, Mmax = 10 * 2
    // * 3 / 5 = 12 and dx = 10 * 5 * 3 * 1 / 6 * (1 - 9/25 - 1/25) = 15, but they are plain texts
    // here, so changing an input does not change a result.
    d.record = testsupport::recordOf({ "W = 10.0", "x = 1.0", "w = 0.0", "Mo = 0.0", "L1 = 2.0", "L2 = 3.0",
                                         "L3 = 0.0", "L = 5.0", "Aw = 1.0", "Z = 1.0", "I = 1.0", "E = 1.0" },
        { "6.0", "4.0", "6.0", "6.0", "6.0", "6.0", "15.0", "6.0", "12.0", "6.0", "12.0", "24.69" },
        { "R1 = W * L2 / L", "R2 = W * L1 / L", "Sx = abs(-W * L2 / L)", "Mx = abs(-W * L2 * x / L)",
            "Taux = Sx / Aw", "Sgmx = Mx / Z", "dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)",
            "Smax = abs{max(R1, R2)}", "Mmax = abs(-W * L1 * L2 / L) : [x=L1]", "Taumax = Smax / Aw",
            "Sgmmax = Mmax / Z",
            "dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}]" });
    d.modelPicture = "./image/pp1/01.png";
    d.baseDir = "/opt/spanlet";
    return d;
}

// Reports the first line that differs, with its 1-based number.
void expectLines(const QStringList& actual, const std::vector<std::string>& expected)
{
    // Comparing only the common prefix keeps both index accesses in range when the lengths differ.
    // The explicit std::size_t is needed because QStringList counts in a signed type and
    // std::vector in an unsigned one.
    const auto common = std::min<std::size_t>(actual.size(), expected.size());
    for (std::size_t i = 0; i < common; ++i) {
        // ASSERT leaves this helper at the first mismatch, since one extra line would make each
        // later line differ too. It does not end the calling test.
        ASSERT_EQ(actual[static_cast<qsizetype>(i)].toStdString(), expected[i]) << "line " << i + 1;
    }
    // Reached only when the common prefix agrees, so a failure here means lines missing or added
    // at the end.
    EXPECT_EQ(static_cast<std::size_t>(actual.size()), expected.size());
}

TEST(ReportLines, case_without_auxiliary_texts_gives_the_72_line_document)
{
    // The twelve inputs are dealt across four sections in turn, so each section holds every fourth
    // one: W, L1 and Aw are entries 0, 4 and 8 of the fixture's list. Formulas and results keep
    // the list order instead.
    const std::vector<std::string> expected = {
        R"(<!DOCTYPE html>)",
        R"(<html lang="en">)",
        R"(<head>)",
        R"(<meta charset="utf-8">)",
        R"(<link rel="stylesheet" href="print.css">)",
        R"(<title>Cal.Report (Ver.0.1) </title>)",
        R"(</head>)",
        R"(<body>)",
        R"(<main>)",
        R"(<h1></h1>)",
        R"(<div class="container">)",
        R"(<article class="model">)",
        R"(<img src="/opt/spanlet/image/pp1/01.png" />)",
        R"(</article>)",
        R"(<h2></h2>)",
        R"(<article class="input">)",
        R"(<section>)",
        R"(<p>W = 10.0<br>L1 = 2.0<br>Aw = 1.0<br></p>)",
        R"(</section>)",
        R"(<section>)",
        R"(<p>x = 1.0<br>L2 = 3.0<br>Z = 1.0<br></p>)",
        R"(</section>)",
        R"(<section>)",
        R"(<p>w = 0.0<br>L3 = 0.0<br>I = 1.0<br></p>)",
        R"(</section>)",
        R"(<section>)",
        R"(<p>Mo = 0.0<br>L = 5.0<br>E = 1.0<br></p>)",
        R"(</section>)",
        R"(<section>)",
        R"(<p><br>---Unit---<br><span>&nbsp;User Defined&nbsp;</span><br></p>)",
        R"(</section>)",
        R"(</article>)",
        R"(<h2></h2>)",
        R"(<article class = "formula">)",
        R"(<p>R1 = W * L2 / L</p>)",
        R"(<p>R2 = W * L1 / L</p>)",
        R"(<p>Sx = abs(-W * L2 / L)</p>)",
        R"(<p>Mx = abs(-W * L2 * x / L)</p>)",
        R"(<p>Taux = Sx / Aw</p>)",
        R"(<p>Sgmx = Mx / Z</p>)",
        R"(<p>dx = W*L*L2*x/6EI * (1-L2^2/L^2-x^2/L^2)</p>)",
        R"(<p>Smax = abs{max(R1, R2)}</p>)",
        R"(<p>Mmax = abs(-W * L1 * L2 / L) : [x=L1]</p>)",
        R"(<p>Taumax = Smax / Aw</p>)",
        R"(<p>Sgmmax = Mmax / Z</p>)",
        R"(<p>dmax = WL1*(L^2-L1^2)/9EIL * SQRT{(L^2-L1^2)/3} : [x=L-SQRT{(L^2-L1^2)/3}]</p>)",
        R"(</article>)",
        R"(<aside>)",
        R"(<p> R1 = 6.0</p>)",
        R"(<p> R2 = 4.0</p>)",
        R"(<p> Sx = 6.0</p>)",
        R"(<p> Mx = 6.0</p>)",
        R"(<p> Taux = 6.0</p>)",
        R"(<p> Sgmx = 6.0</p>)",
        R"(<p> dx = 15.0</p>)",
        R"(<p> Smax = 6.0</p>)",
        R"(<p> Mmax = 12.0</p>)",
        R"(<p> Taumax = 6.0</p>)",
        R"(<p> Sgmmax = 12.0</p>)",
        R"(<p> dmax = 24.69</p>)",
        R"(</aside>)",
        R"(</div>)",
        R"(</main>)",
        R"(<h1></h1>)",
        R"(<p class="short_txt1"><span>&nbsp;Note&nbsp;</span></p>)",
        R"(<div class="no_print">)",
        R"(<form>)",
        R"(<input type="button" value="Print" onclick="window.print();">)",
        R"(</form>)",
        R"(</div>)",
        R"(</body>)",
        R"(</html>)",
    };
    // Checks the table itself first, so a line lost while editing it is not mistaken for a change
    // in the report.
    ASSERT_EQ(expected.size(), 72u);
    expectLines(report::reportLines(pointLoadOnSimpleBeam()), expected);
}

TEST(ReportLines, texts_are_inserted_as_they_stand)
{
    report::ReportData d = pointLoadOnSimpleBeam();
    // The first text is the printed value and the second the formula line. Markup, quotes and the
    // trailing space must come through unescaped in the formula.
    d.record.setResult(request::Quantity::R1, { "4.0", "R1 = w<b> & \"L2\" ", 4.0, {}, {} });
    d.record.setResult(request::Quantity::dmax, { "-0.0", "dmax = 0", -0.0, {}, {} });
    const QStringList lines = report::reportLines(d);
    EXPECT_EQ(lines[34], "<p>R1 = w<b> & \"L2\" </p>");
    // dmax is the twelfth result, hence index 48 + 11 = 59. The minus sign of the text survives,
    // so the value is not formatted anew from the number.
    EXPECT_EQ(lines[59], "<p> dmax = -0.0</p>");
}

TEST(ReportLines, missing_texts_read_as_empty_and_keep_the_shape)
{
    // The record stays default constructed: labels and line breaks are still printed with nothing
    // after them, which keeps the later indexes valid.
    report::ReportData d;
    d.baseDir = "/opt/spanlet";
    d.modelPicture = "./image/pp1/01.png";
    const QStringList lines = report::reportLines(d);
    ASSERT_EQ(lines.size(), 72);
    EXPECT_EQ(lines[17], "<p><br><br><br></p>");
    EXPECT_EQ(lines[48], "<p> R1 = </p>");
    EXPECT_EQ(lines[65], "<div class=\"no_print\">");
}

// One case for the auxiliary paragraphs. Trailing entries left out of aux are null strings, while
// the ones written as "" are empty but not null; both must be skipped.
struct AuxRow {
    std::string tag;
    std::array<QString, 8> aux; // c, cdash, M1, M2, M3, d1, d2, d3
    QStringList expected; // the auxiliary paragraphs' texts, in document order
};

class AuxiliaryLines : public testing::TestWithParam<AuxRow> { };

TEST_P(AuxiliaryLines, follow_the_note_in_order_and_skip_only_empty_texts)
{
    const AuxRow& row = GetParam();
    report::ReportData d = pointLoadOnSimpleBeam();
    // Entry i of the row goes to entry i of request::auxiliaries, so the order noted at the aux
    // field has to match that list, and the list must not grow beyond the eight entries.
    for (std::size_t i = 0; i < request::auxiliaries.size(); ++i) {
        d.record.setAuxiliary(request::auxiliaries[i], row.aux[i]);
    }
    const QStringList lines = report::reportLines(d);
    const qsizetype n = row.expected.size();
    // Each non-empty text adds exactly one line. With two constants the report has 74 lines, the
    // texts stand at 65 and 66, and the no_print block moves to 67. The assertion also guards the
    // indexing below.
    ASSERT_EQ(lines.size(), 72 + n);
    EXPECT_EQ(lines[64], "<p class=\"short_txt1\"><span>&nbsp;Note&nbsp;</span></p>");
    for (qsizetype i = 0; i < n; ++i) {
        EXPECT_EQ(lines[65 + i], "<p class=\"short_txt2\">" + row.expected[i] + "</p>") << "aux " << i;
    }
    EXPECT_EQ(lines[65 + n], "<div class=\"no_print\">");
    EXPECT_EQ(lines.last(), "</html>");
}

// GoogleTest uses the tag as part of the test name, so tags must be unique and hold only letters,
// digits and underscores.
std::string rowName(const testing::TestParamInfo<AuxRow>& info)
{
    return info.param.tag;
}

INSTANTIATE_TEST_SUITE_P(Cases, AuxiliaryLines,
    testing::Values(AuxRow { "none", {}, {} },
        AuxRow { "integration_constant_only", { "c = 29.333" }, { "c = 29.333" } },
        AuxRow { "two_constants", { "c = a", "cdash = b" }, { "c = a", "cdash = b" } },
        AuxRow { "gaps_keep_the_order", { "", "", "M1 = m1", "", "M3 = m3", "", "d2 = d2", "" },
            { "M1 = m1", "M3 = m3", "d2 = d2" } },
        AuxRow { "last_only", { "", "", "", "", "", "", "", "d3 = x" }, { "d3 = x" } },
        AuxRow { "blank_text_is_not_empty", { "", " " }, { " " } },
        AuxRow { "all_eight_give_80_lines", { "c", "cdash", "M1", "M2", "M3", "d1", "d2", "d3" },
            { "c", "cdash", "M1", "M2", "M3", "d1", "d2", "d3" } }),
    rowName);

// One base folder and model path with the reference they must give. The quotes belong to the
// expected text because pictureReference returns them too.
struct PictureRow {
    std::string tag;
    QString base;
    QString model;
    QString expected; // the src attribute with its quotes
};

class PictureReference : public testing::TestWithParam<PictureRow> { };

TEST_P(PictureReference, is_absolute_and_url_encoded)
{
    const PictureRow& row = GetParam();
    EXPECT_EQ(report::pictureReference(row.base, row.model).toStdString(), row.expected.toStdString());

    report::ReportData d = pointLoadOnSimpleBeam();
    d.baseDir = row.base;
    d.modelPicture = row.model;
    // The document must carry the same reference unchanged, without a second round of escaping or
    // quoting.
    EXPECT_EQ(report::reportLines(d)[12], "<img src=" + row.expected + " />");
}

std::string pictureRowName(const testing::TestParamInfo<PictureRow>& info)
{
    return info.param.tag;
}

// Leading dots are stripped, not resolved: "../image" under /opt/spanlet stays inside that folder
// instead of climbing to /opt. URL encoding turns quotes and angle brackets into percent codes but
// leaves "&", which becomes "&amp;" for the attribute. These rows run under the prefix
// Cases/PictureReference, so a filter on PictureReference.* selects only the plain tests below.
INSTANTIATE_TEST_SUITE_P(Cases, PictureReference,
    testing::Values(PictureRow { "screen_path", "/opt/spanlet", "./image/pp10/01.png",
                        R"("/opt/spanlet/image/pp10/01.png")" },
        PictureRow { "every_leading_dot_goes", "/opt/spanlet", "../image/pp10/01.png",
            R"("/opt/spanlet/image/pp10/01.png")" },
        PictureRow {
            "path_without_dot", "/opt/spanlet", "image/none/01.png", R"("/opt/spanlet/image/none/01.png")" },
        PictureRow { "base_with_trailing_slash", "/opt/spanlet/", "./image/ff1/01.png",
            R"("/opt/spanlet/image/ff1/01.png")" },
        PictureRow { "base_is_cleaned", "/opt/x/../spanlet//", "./image/ff1/01.png",
            R"("/opt/spanlet/image/ff1/01.png")" },
        PictureRow { "html_specials_escaped", R"(/home/a&b/"q"/<d>)", "./image/nf1/01.png",
            R"("/home/a&amp;b/%22q%22/%3Cd%3E/image/nf1/01.png")" },
        PictureRow { "url_specials_percent_encoded", "/home/u/100% #2?", "./image/nf1/01.png",
            R"("/home/u/100%25%20%232%3F/image/nf1/01.png")" },
        // A browser drops tabs and line breaks from a URL and turns a
        // backslash into a slash.
        PictureRow { "dropped_or_rewritten_characters_percent_encoded", "/home/u/a\tb\nc\\d",
            "./image/nf1/01.png", R"("/home/u/a%09b%0Ac%5Cd/image/nf1/01.png")" },
        PictureRow { "markup_in_a_folder_name_encoded", "/home/u/<img src=/dev/zero>", "./image/nf1/01.png",
            R"("/home/u/%3Cimg%20src=/dev/zero%3E/image/nf1/01.png")" },
        PictureRow { "non_ascii_as_utf8_bytes", "/home/jürgen", "./image/nf1/01.png",
            R"("/home/j%C3%BCrgen/image/nf1/01.png")" }),
    pictureRowName);

TEST(PictureReference, relative_base_becomes_absolute)
{
    // The working folder may hold characters the reference encodes.
    const QString ref = report::pictureReference("data", "./image/pp1/01.png");
    // The expected value comes from the function itself with an absolute base, because a literal
    // built from the working folder would miss its encoding.
    EXPECT_EQ(ref, report::pictureReference(QDir::currentPath() + "/data", "./image/pp1/01.png"));
    EXPECT_TRUE(ref.endsWith("/data/image/pp1/01.png\"")) << ref.toStdString();
    EXPECT_TRUE(ref.startsWith("\"/")) << ref.toStdString();
}

TEST(PictureReference, no_diagram_set_gives_a_valid_line_without_an_image)
{
    // A null and an empty QString compare equal but differ in isNull, so both are tried.
    for (const QString& model : { QString(), QString("") }) {
        report::ReportData d = pointLoadOnSimpleBeam();
        d.modelPicture = model;
        EXPECT_TRUE(report::pictureReference(d.baseDir, model).isNull());
        const QStringList lines = report::reportLines(d);
        ASSERT_EQ(lines.size(), 72);
        // The message takes the place of the image at index 12, so the count stays at 72 and later
        // positions hold.
        EXPECT_EQ(lines[12], "<p class=\"no_model\">No beam model chosen</p>");
        EXPECT_FALSE(lines.join('\n').contains("<img")) << "an img without a source is not valid HTML";
    }
}

TEST(ReportPath, is_report_html_directly_in_the_base_directory)
{
    EXPECT_EQ(report::reportPath("/opt/spanlet"), "/opt/spanlet/report.html");
    EXPECT_EQ(report::reportPath("/opt/spanlet/"), "/opt/spanlet/report.html");
    // The root already ends in a slash and must not yield a doubled one.
    EXPECT_EQ(report::reportPath("/"), "/report.html");
    EXPECT_EQ(report::reportPath("data"), QDir::currentPath() + "/data/report.html");
}

} // namespace

namespace {

// A fixed-pinned beam is computed in the reading from B: its labels say so.
TEST(ReportLines, mirrored_case_labels_read_from_B)
{
    report::ReportData d = pointLoadOnSimpleBeam();
    // Only the flag and the L1 text change. The result texts stay as the fixture set them, so "at
    // B" and "at A" below come from the flag, while the L1 label is part of the stored text.
    d.record.mirrored = true;
    d.record.setLabelled(request::Labelled::L1, "L1 from B = 2.0");
    const QStringList lines = report::reportLines(d);
    EXPECT_TRUE(lines.join('\n').contains("L1 from B = 2.0"));
    EXPECT_EQ(lines[48], "<p> R1 at B = 6.0</p>");
    EXPECT_EQ(lines[49], "<p> R2 at A = 4.0</p>");
    // Sx belongs to no support, so its label stays plain.
    EXPECT_EQ(lines[50], "<p> Sx = 6.0</p>");
}

} // namespace
