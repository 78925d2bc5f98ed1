// The 76 committed pictures: present, PNGs of the one picture size, and exactly what the
// generator draws today; and the maximum marker of every diagram picture.

#include "beam/solution.h"
#include "tools/picture_cases.h"
#include "tools/picture_drawing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace pictures {
// Compares the committed pictures with what the generator draws now, and the maximum marker of
// each diagram picture with the beam solution. CommittedPicture covers the whole of
// pictureFiles(): format and size, then pixels and bytes, then repeatability. MaximumMarker covers
// the subset from diagramPictures() and renders with a diagram::Drawn that receives the labels and
// the frame. main has to create the QGuiApplication and load the picture font before the tests
// run. PrintTo stands in namespace pictures so that GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const PictureFile& file, std::ostream* os)
{
    *os << file.relativePath().toStdString();
}
} // namespace pictures

namespace {

using pictures::PictureFile;

QString committedPath(const PictureFile& file)
{
    return QString(PICTURE_DIR) + '/' + file.relativePath();
}

class CommittedPicture : public testing::TestWithParam<PictureFile> { };

TEST_P(CommittedPicture, is_a_png_of_the_picture_size)
{
    const QString path = committedPath(GetParam());
    ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
    // The reader gives format and size without decoding the whole image.
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("png"));
    EXPECT_EQ(reader.size(), QSize(pictures::pictureWidth, pictures::pictureHeight));
}

TEST_P(CommittedPicture, is_the_generator_output_pixel_for_pixel_and_byte_for_byte)
{
    const QString path = committedPath(GetParam());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(path);
    const QByteArray committed = file.readAll();

    const QImage drawn = pictures::renderPicture(GetParam());
    ASSERT_FALSE(drawn.isNull());
    // QImage's comparison also fails when the formats differ, and a decoded PNG may have another
    // format than the drawn image. Converting first leaves only the pixels to decide.
    const QImage stored = QImage::fromData(committed).convertToFormat(drawn.format());
    EXPECT_TRUE(stored == drawn) << "the drawing changed: run `make pictures` and review the result";
    // Checked apart from the pixels, so a failure here alone points to the encoding and not to the
    // drawing.
    EXPECT_TRUE(pictures::encodePicture(drawn) == committed) << "the PNG bytes differ";
}

TEST_P(CommittedPicture, is_drawn_the_same_every_time)
{
    const QByteArray first = pictures::encodePicture(pictures::renderPicture(GetParam()));
    const QByteArray second = pictures::encodePicture(pictures::renderPicture(GetParam()));
    // Two failed encodings would both be empty and compare equal.
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == second);
}

// GoogleTest does not accept dots in test names, so only the first two characters of the file name
// are used: "pp10" and "02.png" give "pp10_02".
INSTANTIATE_TEST_SUITE_P(All76, CommittedPicture, testing::ValuesIn(pictures::pictureFiles()),
    [](const auto& info) { return (info.param.folder + "_" + info.param.name.left(2)).toStdString(); });

std::vector<PictureFile> diagramPictures()
{
    std::vector<PictureFile> files;
    for (const PictureFile& f : pictures::pictureFiles()) {
        // Of the 76 files this drops the four of "none" and the first picture of the 18 other
        // folders, which leaves 54.
        if (f.folder != "none" && f.name != "01.png") {
            files.push_back(f);
        }
    }
    return files;
}

class MaximumMarker : public testing::TestWithParam<PictureFile> { };

// The marker is the one label of a diagram picture; it names the result and sits on the curve
// where the magnitude is largest, all along when it marks a stretch.
TEST_P(MaximumMarker, names_the_largest_value_where_the_curve_has_it)
{
    const PictureFile& file = GetParam();
    const pictures::PictureCase* pc = pictures::findCase(file.folder.toStdString());
    ASSERT_NE(pc, nullptr);
    diagram::Drawn drawn;
    // The second argument is filled during rendering, so the labels and the frame belong to this
    // very picture.
    ASSERT_FALSE(pictures::renderPicture(file, &drawn).isNull());
    const diagram::View view = file.name == "02.png" ? diagram::View::Shear
        : file.name == "03.png"                      ? diagram::View::Moment
                                                     : diagram::View::Deflection;
    const QString name = view == diagram::View::Shear ? "Smax"
        : view == diagram::View::Moment               ? "Mmax"
                                                      : "dmax";
    // Turning the view into a quantity lets one magnitude function serve shear, moment and
    // deflection.
    const beam::Quantity q = diagram::quantityOf(view);
    const beam::Solution s(pc->beam(), pc->load());
    const auto magnitude = [&](double x) {
        // At a jump the two sides differ, and the larger magnitude is the one a marker has to
        // match.
        return std::max(
            std::abs(s.value(q, x, beam::Side::Left)), std::abs(s.value(q, x, beam::Side::Right)));
    };
    double largest = 0;
    for (int i = 0; i <= 4000; ++i) {
        largest = std::max(largest, magnitude(pc->span() * i / 4000));
    }
    // The drawing can list labels that are not shown; just the visible ones count here.
    std::vector<diagram::Label> shown;
    std::copy_if(drawn.labels.begin(), drawn.labels.end(), std::back_inserter(shown),
        [](const diagram::Label& l) { return l.shown(); });
    // The limit is relative to the solution's own scale for this quantity, because shear, moment
    // and deflection can differ by orders of magnitude.
    if (largest < 1e-9 * s.scale(q)) {
        EXPECT_TRUE(shown.empty()) << "a marker on a diagram that is zero throughout";
        return;
    }
    // This must stop the test on a mismatch, since front() on an empty vector is undefined.
    ASSERT_EQ(shown.size(), 1u);
    const diagram::Label& marker = shown.front();
    EXPECT_EQ(marker.kind, diagram::LabelKind::Extreme);
    EXPECT_TRUE(marker.largest);
    EXPECT_EQ(marker.text, name);
    ASSERT_LE(0.0, marker.x);
    ASSERT_LE(marker.x, marker.to);
    ASSERT_LE(marker.to, pc->span());
    for (double t : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
        const double x = marker.x + (marker.to - marker.x) * t;
        EXPECT_GE(magnitude(x), largest * (1 - 1e-9)) << "at x = " << x;
    }
    // A marker on a stretch is anchored at its middle: from x = 2 to 6 it sits at x = 4. The frame
    // maps that x and the marker's value to picture coordinates.
    const QPointF where = drawn.frame.at((marker.x + marker.to) / 2, marker.value);
    EXPECT_NEAR(marker.anchor.x(), where.x(), 1e-9);
    EXPECT_NEAR(marker.anchor.y(), where.y(), 1e-9);
    // The whole text box must fit, or the label would be cut off at the picture's edge.
    EXPECT_TRUE(QRectF(0, 0, pictures::pictureWidth, pictures::pictureHeight).contains(marker.box));
}

INSTANTIATE_TEST_SUITE_P(EveryDiagram, MaximumMarker, testing::ValuesIn(diagramPictures()),
    [](const auto& info) { return (info.param.folder + "_" + info.param.name.left(2)).toStdString(); });

TEST(PictureSet, holds_the_eighteen_cases_and_none_with_four_pictures_each)
{
    const auto files = pictures::pictureFiles();
    EXPECT_EQ(files.size(), 76u);
    // Folders are collected in order of first appearance, so the comparison below also fixes their
    // order. The 19 folders with four pictures each make up the 76 files.
    QStringList folders;
    for (const PictureFile& f : files) {
        if (!folders.contains(f.folder)) {
            folders << f.folder;
        }
    }
    EXPECT_EQ(folders,
        QStringList({ "nf1", "nf10", "nf100", "pp1", "pp10", "pp100", "pf1", "pf10", "pf100", "ff1", "ff10",
            "ff100", "fn1", "fn10", "fn100", "fp1", "fp10", "fp100", "none" }));
}

} // namespace

int main(int argc, char** argv)
{
    // This has to precede the QGuiApplication, which picks its platform plugin when constructed. A
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // Stopping here gives one clear message instead of a pixel mismatch for picture after picture
    // drawn with another font.
    if (!pictures::loadPictureFont()) {
        ADD_FAILURE() << "cannot load " << pictures::pictureFontFile;
        return 1;
    }
    return RUN_ALL_TESTS();
}
