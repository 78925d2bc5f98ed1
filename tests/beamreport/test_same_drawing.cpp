// The report's picture of any beam says what the window's Beam mode shows:
// the same labels with the same texts in the same places, the same parts of
// the model in the same words.
#include "beams.h"

#include "beamreport/picture.h"
#include "frontend/beamdiagram.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Draws each beam twice, once through the window's view and once through the report's picture, and
// requires equal labels and equal pixels. Both painters work on white images of the same size and
// format, so a difference can only come from the drawing code. The beam built here adds a
// settlement, a spring, a hinge, a point load and a couple to the plain two spans. main creates
// the application object before the tests run.
request::BeamRequest withEveryPart()
{
    request::BeamRequest b = reporttest::twoSpans();
    b.supports[0].type = request::SupportType::Fixed;
    b.supports[0].settlement = 2;
    b.supports[1] = { 5, request::SupportType::Spring, 8000.0, 900.0, {} };
    b.hinges = { 7.5 };
    // The type is left at its default here, unlike the couple below.
    request::LoadRequest p;
    p.value = 25;
    p.at = 3;
    request::LoadRequest c;
    c.type = request::LoadType::Couple;
    c.value = 6;
    c.at = 8.5;
    b.loads.push_back(p);
    b.loads.push_back(c);
    return b;
}

TEST(SameDrawing, as_the_window_for_each_beam_and_size)
{
    const struct {
        const char* name;
        request::BeamRequest beam;
    } beams[] = { { "two spans", reporttest::twoSpans() }, { "every part", withEveryPart() },
        { "ten spans, fifty loads", reporttest::tenSpansFiftyLoads() } };
    for (const auto& b : beams) {
        const request::Analysis a = reporttest::analysed(b.beam);
        frontend::BeamDiagramView view;
        view.setAnalysis(a);
        const beamreport::BeamPicture picture(a);
        // One upright and one wide area, so the layout is compared in both proportions.
        for (const QSizeF size : { QSizeF(600, 800), QSizeF(1920, 1080) }) {
            QImage windowImage(size.toSize(), QImage::Format_ARGB32_Premultiplied);
            QImage reportImage(size.toSize(), QImage::Format_ARGB32_Premultiplied);
            windowImage.fill(Qt::white);
            reportImage.fill(Qt::white);
            QPainter wp(&windowImage);
            QPainter rp(&reportImage);
            const auto inWindow = view.draw(wp, QRectF(QPointF(0, 0), size));
            const auto inReport = picture.draw(rp, QRectF(QPointF(0, 0), size));
            // Painting must be finished before the images are compared.
            wp.end();
            rp.end();
            ASSERT_FALSE(inWindow.labels.empty()) << b.name;
            // Fatal, because the loop indexes both label lists with one counter.
            ASSERT_EQ(inReport.labels.size(), inWindow.labels.size()) << b.name;
            for (std::size_t i = 0; i < inWindow.labels.size(); ++i) {
                const diagram::Label& w = inWindow.labels[i];
                const diagram::Label& r = inReport.labels[i];
                EXPECT_EQ(picture.labelText(r), view.labelText(w)) << b.name;
                EXPECT_EQ(r.text, w.text) << b.name;
                EXPECT_EQ(r.box, w.box) << b.name << ": " << w.text.toStdString();
            }
            // Covers what the labels do not tell, such as lines and colours.
            EXPECT_EQ(reportImage, windowImage) << b.name << " at " << size.width() << "x" << size.height();
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // A platform set by the caller is kept. This must come before QApplication, which loads the
    // platform plugin when constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
