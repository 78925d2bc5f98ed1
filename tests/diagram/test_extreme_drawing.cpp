// The drawing of the beam at extreme ratios of its lengths: published
// results drawn without any label covering another.
#include "calculate/catalogue.h"
#include "request/calcrequest.h"
#include "request/units.h"
#include "userbeam/drawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace {

// One line of the table below: the texts a user would type, kept as strings so each value goes
// through the program's own parsing. The initialisers are positional, so their order has to match
// A, B, W, w, Mo, L1, L2, L3, x; w and W are different fields.
struct Row {
    const char* tag;
    const char *A, *B, *W, *w, *Mo, *L1, *L2, *L3, *x;
};

TEST(ExtremeDrawing, no_label_covers_another)
{
    // Lengths of 1e-150 and 1e150 are 300 decades apart. A double still holds the square of 1e150
    // (1e300) but not its cube, so these rows reach the edge of the arithmetic as well as of the
    // layout.
    const Row rows[] = {
        { "L1 1e-150, L2 1e150, point load", "Pin", "Pin", "10", "0", "0", "1e-150", "1e150", "0", "1" },
        { "L1 1e-150, L2 1e150, couple", "Pin", "Fix", "0", "0", "5", "1e-150", "1e150", "0", "1" },
        { "L1 1e150, L2 1e-150, point load", "Fix", "Fix", "10", "0", "0", "1e150", "1e-150", "0", "1" },
        { "L1 1e20, L2 1, point load", "Pin", "Pin", "10", "0", "0", "1e20", "1", "0", "1" },
        { "L1 1e-150, L2 1e150, uniform load", "Fix", "None", "0", "2", "0", "1e-150", "1e150", "1e-150",
            "1" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        request::CalcInputs in;
        in.A = row.A;
        in.B = row.B;
        const std::pair<request::Field, const char*> texts[] = { { request::Field::W, row.W },
            { request::Field::w, row.w }, { request::Field::Mo, row.Mo }, { request::Field::L1, row.L1 },
            { request::Field::L2, row.L2 }, { request::Field::L3, row.L3 }, { request::Field::x, row.x },
            { request::Field::Aw, "1" }, { request::Field::Z, "1" }, { request::Field::I, "1" },
            { request::Field::E, "1" } };
        for (const auto& [f, t] : texts) {
            in[f] = QString::fromLatin1(t);
        }
        // The callback discards its text, and the second member keeps its default; the other test
        // passes a unit preset there.
        const request::CalcRecord record = request::runCalculateRequest(in, { [](const std::string&) {} });
        // A refusal is an accepted outcome at these ratios, so a row reaches the label checks only
        // when the request succeeds and a drawing can be made from it.
        if (!record.ok()) {
            continue; // refused: nothing is drawn
        }
        const std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(record);
        if (!drawing) {
            continue;
        }
        for (const QSize size : { QSize(600, 800), QSize(300, 400) }) {
            // The pixels are never read, so the image needs no fill; it only gives the painter a
            // device. It is declared before the painter because it must outlive it.
            QImage image(size, QImage::Format_RGB32);
            QPainter painter(&image);
            const userbeam::Drawing::Drawn drawn = drawing->draw(painter, QRectF(QPointF(0, 0), size));
            std::vector<diagram::Label> shown;
            for (const diagram::Label& l : drawn.labels) {
                // Checked for hidden labels too: an overflow in the layout would show up here as
                // an infinity or NaN.
                EXPECT_TRUE(std::isfinite(l.anchor.x()) && std::isfinite(l.anchor.y()))
                    << l.text.toStdString();
                if (l.shown()) {
                    EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(l.box)) << l.text.toStdString();
                    shown.push_back(l);
                }
            }
            // Starting j at i + 1 takes each pair once and never a label with itself: four labels
            // give six pairs, none or one gives no pass.
            for (std::size_t i = 0; i < shown.size(); ++i) {
                for (std::size_t j = i + 1; j < shown.size(); ++j) {
                    // Boxes that merely share an edge do not intersect, so 0 to 10 beside 10 to 20
                    // passes.
                    EXPECT_FALSE(shown[i].box.intersects(shown[j].box))
                        << shown[i].text.toStdString() << " and " << shown[j].text.toStdString();
                }
            }
        }
    }
}

// Every single-load case, drawn at the sizes "Your beam" takes in windows of
// 1024x640, 1280x720 and 1920x1080, and at a device pixel ratio of 2: every
// shown label inside the drawing, none over another, one label for a value
// at a place.
TEST(CaseDrawing, every_case_at_the_windows_sizes_has_clear_labels)
{
    for (const calculate::CaseEntry& entry : calculate::caseCatalogue()) {
        if (entry.pictureFolder.empty() || entry.load == calculate::LoadField::None) {
            continue;
        }
        SCOPED_TRACE(std::string(entry.code));
        request::CalcInputs in;
        in.A = request::supportChoice(entry.a);
        in.B = request::supportChoice(entry.b);
        // Zero everything first, then overwrite: the loads that are not this case's stay at 0. Run
        // after the lines below, this loop would wipe the lengths.
        for (request::Field f : request::fields) {
            in[f] = QStringLiteral("0");
        }
        const std::pair<request::Field, const char*> texts[] = { { request::Field::L1, "2" },
            { request::Field::L2, "3" }, { request::Field::x, "1.5" }, { request::Field::Aw, "2.4e-3" },
            { request::Field::Z, "5.0e-4" }, { request::Field::I, "8.0e-5" },
            { request::Field::E, "2.1e8" } };
        for (const auto& [f, t] : texts) {
            in[f] = QString::fromLatin1(t);
        }
        // None was skipped above, so whatever is neither W nor w falls through to Mo.
        const request::Field load = entry.load == calculate::LoadField::W ? request::Field::W
            : entry.load == calculate::LoadField::w                       ? request::Field::w
                                                                          : request::Field::Mo;
        in[load] = QStringLiteral("10");
        if (load == request::Field::w) {
            in[request::Field::L3] = QStringLiteral("1");
        }
        const request::CalcRecord record = request::runCalculateRequest(
            in, { [](const std::string&) {}, *request::preset(QStringLiteral("kN-m")) });
        // Unlike the extreme rows, an ordinary case must succeed. The refusal is read only when
        // the assertion fails, and that failure ends the whole test, leaving later cases undrawn.
        ASSERT_TRUE(record.ok()) << record.refusal->reason.toStdString();
        const std::optional<userbeam::Drawing> drawing = userbeam::Drawing::of(record);
        ASSERT_TRUE(drawing);
        for (const QSize size : { QSize(370, 520), QSize(630, 610), QSize(1000, 960) }) {
            for (const double ratio : { 1.0, 2.0 }) {
                SCOPED_TRACE(QStringLiteral("%1x%2 at %3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(ratio)
                                 .toStdString());
                // The image has size times ratio pixels, 740x1040 for 370x520 at 2. Setting the
                // ratio before the painter starts keeps its coordinates logical, so the same
                // 370x520 rectangle serves both ratios.
                QImage image(size * ratio, QImage::Format_RGB32);
                image.setDevicePixelRatio(ratio);
                QPainter painter(&image);
                const userbeam::Drawing::Drawn drawn = drawing->draw(painter, QRectF(QPointF(0, 0), size));
                std::vector<diagram::Label> shown;
                for (const diagram::Label& l : drawn.labels) {
                    if (l.shown()) {
                        EXPECT_TRUE(QRectF(QPointF(0, 0), size).contains(l.box)) << l.text.toStdString();
                        shown.push_back(l);
                    }
                }
                for (std::size_t i = 0; i < shown.size(); ++i) {
                    for (std::size_t j = i + 1; j < shown.size(); ++j) {
                        EXPECT_FALSE(shown[i].box.intersects(shown[j].box))
                            << shown[i].text.toStdString() << " and " << shown[j].text.toStdString();
                        // Two equal labels can sit apart and pass the overlap check, so repeats
                        // are sought separately. The same text at another x, or in another view,
                        // is allowed.
                        EXPECT_FALSE(shown[i].view == shown[j].view && shown[i].x == shown[j].x
                            && shown[i].text == shown[j].text)
                            << "twice: " << shown[i].text.toStdString();
                    }
                }
            }
        }
    }
}

} // namespace
