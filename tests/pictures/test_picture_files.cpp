// The 76 committed pictures: present, PNGs of the one picture size, and exactly what the
// generator draws today.

#include "tools/picture_drawing.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace pictures {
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
    const QImage stored = QImage::fromData(committed).convertToFormat(drawn.format());
    EXPECT_TRUE(stored == drawn) << "the drawing changed: run `make pictures` and review the result";
    EXPECT_TRUE(pictures::encodePicture(drawn) == committed) << "the PNG bytes differ";
}

TEST_P(CommittedPicture, is_drawn_the_same_every_time)
{
    const QByteArray first = pictures::encodePicture(pictures::renderPicture(GetParam()));
    const QByteArray second = pictures::encodePicture(pictures::renderPicture(GetParam()));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_TRUE(first == second);
}

INSTANTIATE_TEST_SUITE_P(All76, CommittedPicture, testing::ValuesIn(pictures::pictureFiles()),
    [](const auto& info) { return (info.param.folder + "_" + info.param.name.left(2)).toStdString(); });

TEST(PictureSet, holds_the_eighteen_cases_and_none_with_four_pictures_each)
{
    const auto files = pictures::pictureFiles();
    EXPECT_EQ(files.size(), 76u);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    if (!pictures::loadPictureFont()) {
        ADD_FAILURE() << "cannot load " << pictures::pictureFontFile;
        return 1;
    }
    return RUN_ALL_TESTS();
}
