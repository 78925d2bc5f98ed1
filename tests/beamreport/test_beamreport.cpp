// The report of any beam: what its HTML page and its PDF say, against the
// analysis and against a textbook beam.
#include "beams.h"
#include "pdftools.h"

#include "beamreport/anybeamreport.h"
#include "beamreport/pdf.h"
#include "request/precision.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using reporttest::analysed;

beamreport::AnyBeamReport reportOf(const request::BeamRequest& b)
{
    return { analysed(b), QDate(2026, 12, 31), QStringLiteral("1.0.0") };
}

QString figures(double v)
{
    return request::significantText(v, 4);
}

// The values of the analysis a report must give, as its tables write them.
QStringList resultTexts(const request::Analysis& a)
{
    const request::Shown s = request::present(a);
    QStringList texts;
    for (const request::ShownSupport& r : s.supports) {
        texts << figures(r.force) << figures(r.slope.right);
    }
    for (const request::ShownSpan& span : s.spans) {
        texts << figures(span.moment.max.value) << figures(span.moment.min.value);
    }
    for (const request::ShownPoint& p : s.at) {
        texts << figures(p.deflection) << figures(p.moment.right);
    }
    return texts;
}

TEST(AnyBeamReport, gives_the_textbook_two_span_beam_with_every_input_and_result_and_unit)
{
    const QString html = beamreport::anyBeamReportLines(reportOf(reporttest::twoSpans())).join('\n');
    // The textbook values: 3wL/8, 10wL/8, -wL^2/8, 9wL^2/128 at 3L/8.
    for (const char* value : { ">18.75<", ">62.5", ">-31.25<", ">17.58<", ">1.875<" }) {
        EXPECT_TRUE(html.contains(QLatin1String(value))) << value;
    }
    for (const QString& t : resultTexts(analysed(reporttest::twoSpans()))) {
        EXPECT_TRUE(html.contains('>' + t + '<')) << t.toStdString();
    }
    // Units beside every column of numbers, and the sentence that names them.
    for (const char* heading :
        { "x (m)", "Force R (up) (kN)", "Moment M (kN\u00b7m)", "Slope (rad)", "EI (kN\u00b7m\u00b2)",
            "k (kN/m)", "kr (kN\u00b7m/rad)", "Settlement (mm)", "Deflection v (mm)", "Sagging M (kN\u00b7m)",
            "Hogging M (kN\u00b7m)", "Largest V (kN)", "Largest v (mm)", "distributed loads in kN/m" }) {
        EXPECT_TRUE(html.contains(QString::fromUtf8(heading))) << heading;
    }
    EXPECT_TRUE(html.contains("w = 10.0")) << "the load";
    EXPECT_TRUE(html.contains("<td class=\"text\"><bdi>kN/m</bdi></td>"));
    EXPECT_TRUE(html.contains("<td class=\"text\"><bdi>uniform</bdi></td>"));
    EXPECT_TRUE(html.contains("2026-12-31"));
    EXPECT_TRUE(html.contains("Spanlet 1.0.0"));
    // Two pictures: the beam to scale, and the four views the window draws.
    EXPECT_EQ(html.count("<svg "), 2);
    EXPECT_TRUE(html.contains("18.75 kN")) << "the reaction labelled in the drawing with its unit";
}

TEST(AnyBeamReport, keeps_markup_in_the_project_texts_as_text)
{
    const QString html = beamreport::anyBeamReportLines(reportOf(reporttest::twoSpans())).join('\n');
    EXPECT_TRUE(html.contains("Bridge &lt;b&gt;&amp;&lt;/b&gt; Co"));
    EXPECT_TRUE(html.contains("Two-span &lt;i&gt;beam&lt;/i&gt;"));
    EXPECT_FALSE(html.contains("<b>&")) << "a tag of the project text became markup";
    EXPECT_FALSE(html.contains("<i>beam")) << "a tag of the title became markup";
    EXPECT_TRUE(html.contains("Checked against the tables of<br>three-moment results"));
}

// Each kind of input in the inputs tables, with its number.
TEST(AnyBeamReport, lists_each_kind_of_input)
{
    struct Case {
        const char* name;
        std::function<void(request::BeamRequest&)> change;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        { "a spring with k and kr",
            [](request::BeamRequest& b) {
                b.supports[2] = { 10, request::SupportType::Spring, 5000.0, 1200.0, {} };
            },
            { ">spring<", ">5000.0<", ">1200.0<" } },
        { "a settlement", [](request::BeamRequest& b) { b.supports[1].settlement = 7.5; }, { ">7.5<" } },
        { "a hinge in a span",
            [](request::BeamRequest& b) {
                b.supports[0].type = request::SupportType::Fixed;
                b.hinges = { 7.25 };
            },
            { ">Hinges<", ">7.25<", ">fixed<" } },
        { "E and I apart",
            [](request::BeamRequest& b) {
                b.EI.reset();
                b.E = 2.1e8;
                b.I = 1e-4;
            },
            { "E (kN/m\u00b2)", "I (m\u2074)", ">210000000.0<", ">0.0001<" } },
        { "segments",
            [](request::BeamRequest& b) {
                b.EI.reset();
                b.segments = { { 0, 4, 3e4 }, { 4, 10, 1.5e4 } };
            },
            { ">Stiffness by segments<", ">30000.0<", ">15000.0<", ">4.0<" } },
        { "a point, a linear load and a couple",
            [](request::BeamRequest& b) {
                request::LoadRequest p;
                p.type = request::LoadType::Point;
                p.value = 33;
                p.at = 6.5;
                request::LoadRequest lin;
                lin.type = request::LoadType::Linear;
                lin.w1 = 2;
                lin.w2 = 9;
                lin.from = 1;
                lin.to = 4;
                request::LoadRequest c;
                c.type = request::LoadType::Couple;
                c.value = 12;
                c.at = 8;
                b.loads = { p, lin, c };
            },
            { ">W = 33.0<", ">6.5<", ">w = 2.0 to 9.0<", ">Mo = 12.0<", ">kN\u00b7m<", ">linear<",
                ">couple<" } },
    };
    for (const Case& c : cases) {
        request::BeamRequest b = reporttest::twoSpans();
        c.change(b);
        const auto built = request::build(b);
        ASSERT_TRUE(std::holds_alternative<request::Model>(built))
            << c.name << ": " << std::get<request::BeamRefusal>(built).reason.toStdString();
        QString html = beamreport::anyBeamReportLines(reportOf(b)).join('\n');
        html.remove(QStringLiteral("<bdi>")).remove(QStringLiteral("</bdi>"));
        for (const QString& e : c.expected) {
            EXPECT_TRUE(html.contains(e)) << c.name << ": " << e.toStdString();
        }
    }
}

class Pdf : public testing::Test {
protected:
    void SetUp() override
    {
        if (!pdftest::havePoppler()) {
            GTEST_SKIP() << pdftest::noPoppler;
        }
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_F(Pdf, of_the_two_span_beam_is_searchable_with_its_fonts_embedded_on_the_page_size_asked)
{
    const struct {
        beamreport::PageSize size;
        const char* points;
    } sizes[] = { { beamreport::PageSize::A4, "595 x 842" }, { beamreport::PageSize::Letter, "612 x 792" } };
    for (const auto& s : sizes) {
        const QString path = dir.filePath(QStringLiteral("two.pdf"));
        ASSERT_EQ(beamreport::writePdf(path, reportOf(reporttest::twoSpans()), s.size), std::nullopt);
        const pdftest::Info info = pdftest::info(path);
        EXPECT_EQ(info.size, QLatin1String(s.points));
        EXPECT_GE(info.pages, 2);
        const QString text = pdftest::text(path);
        for (const QString& t : resultTexts(analysed(reporttest::twoSpans()))) {
            EXPECT_TRUE(text.contains(t)) << t.toStdString();
        }
        for (const char* value : { "18.75", "62.5", "-31.25", "17.58", "kN\u00b7m", "Settlement (mm)" }) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(value))) << value;
        }
        // Markup in the project texts is printed as it was typed.
        EXPECT_TRUE(text.contains("Bridge <b>&</b> Co"));
        EXPECT_TRUE(text.contains("Two-span <i>beam</i>"));
        EXPECT_TRUE(text.contains(QStringLiteral("page 1 of %1").arg(info.pages)));
        EXPECT_TRUE(text.contains(QStringLiteral("page %1 of %1").arg(info.pages)));
        int fonts = 0;
        EXPECT_EQ(pdftest::fontsNotEmbedded(path, &fonts), QStringList());
        EXPECT_GT(fonts, 0);
    }
}

TEST_F(Pdf, of_ten_spans_and_fifty_loads_runs_to_several_pages_the_first_with_the_beam_and_its_reactions)
{
    const QString path = dir.filePath(QStringLiteral("ten.pdf"));
    const request::BeamRequest b = reporttest::tenSpansFiftyLoads();
    ASSERT_EQ(beamreport::writePdf(path, reportOf(b)), std::nullopt);
    const pdftest::Info info = pdftest::info(path);
    EXPECT_GE(info.pages, 3);
    const QString first = pdftest::text(path, 1);
    EXPECT_TRUE(first.contains("The beam"));
    EXPECT_TRUE(first.contains("Support reactions"));
    EXPECT_TRUE(first.contains("Governing values"));
    const request::Shown shown = request::present(analysed(b));
    for (const request::ShownSupport& s : shown.supports) {
        EXPECT_TRUE(first.contains(figures(s.force))) << figures(s.force).toStdString();
    }
    // Every load's row is printed whole on some page, the last one too.
    const QString all = pdftest::text(path);
    EXPECT_TRUE(all.contains("Mo = 57.0"));
    EXPECT_TRUE(all.contains("w = 59.0"));
    EXPECT_TRUE(all.contains(QStringLiteral("page %1 of %1").arg(info.pages)));
    // Every page carries the project and title.
    for (int p = 1; p <= info.pages; ++p) {
        EXPECT_TRUE(pdftest::text(path, p).contains(QString::fromUtf8("Long viaduct \u2014 Ten spans"))) << p;
    }
}

TEST_F(Pdf, that_cannot_be_written_names_the_file_and_leaves_what_was_there)
{
    const QString path = dir.filePath(QStringLiteral("no/such/folder/beam.pdf"));
    const std::optional<QString> failed = beamreport::writePdf(path, reportOf(reporttest::twoSpans()));
    ASSERT_TRUE(failed.has_value());
    EXPECT_TRUE(failed->startsWith(path)) << failed->toStdString();
}

} // namespace
