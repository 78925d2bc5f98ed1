/*
 * Turns a folder and file name into a finished picture. The folder selects the beam case and the
 * name selects the view; the case is solved, drawn on a blank image with the case's own names, and
 * can then be encoded as PNG. The font family is shared state: loadPictureFont sets it once, and
 * every later drawing reads it through pictureOptions, so the font has to be loaded first.
 */
#include "tools/picture_drawing.h"

#include "beam/solution.h"
#include "tools/picture_cases.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace pictures {

namespace {

using beam::LoadKind;

// Empty until loadPictureFont succeeds, which doubles as its "already loaded" mark.
QString fontFamily;

QImage blankImage()
{
    // A new QImage has undefined pixels, so it has to be filled before anything is drawn on it.
    QImage image(pictureWidth, pictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 96 dpi, written into the file, so that no screen setting leaks in.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

diagram::Options pictureOptions()
{
    diagram::Options o;
    o.style.fontFamily = fontFamily;
    return o;
}

// The case's own names for the parts of the model: the reactions as the case's numbers name
// them (R1 at the end its x starts from), the lengths in the order of its reading.
diagram::Options caseOptions(const PictureCase& pc)
{
    diagram::Options o = pictureOptions();
    // The drawing measures from A. In a mirrored case with a span of 10, a section at 7 from B is
    // passed on as 3.
    o.section = pc.fromA(pc.section);
    o.sectionFromB = pc.mirrored;
    o.names.section = "x";
    o.names.sectionNote = pc.mirrored ? " from B" : " from A";
    o.names.loads = { pc.kind == LoadKind::Point ? "W" : pc.kind == LoadKind::Uniform ? "w" : "Mo" };
    o.names.segments = pc.kind == LoadKind::Uniform ? std::vector<QString> { "L1", "L2", "L3" }
                                                    : std::vector<QString> { "L1", "L2" };
    // Segments are named from left to right, but a mirrored case counts its lengths from B. With
    // L1 = 4 and L2 = 6 the load lies 6 from A, so the left part has to be called L2.
    if (pc.mirrored) {
        std::reverse(o.names.segments.begin(), o.names.segments.end());
    }
    o.names.reactionA = pc.mirrored ? "R2" : "R1";
    o.names.reactionB = pc.mirrored ? "R1" : "R2";
    // Only the largest value of a diagram, by the name of its result.
    o.labelText = [](const diagram::Label& l) -> QString {
        if (l.kind != diagram::LabelKind::Extreme || !l.largest) {
            return {};
        }
        return l.view == diagram::View::Shear ? "Smax" : l.view == diagram::View::Moment ? "Mmax" : "dmax";
    };
    return o;
}

// Runs parallel to views: the position of a name here selects the view there, so both lists must
// keep the same order and length.
const QString fileNames[] = { "01.png", "02.png", "03.png", "04.png" };
const diagram::View views[] = { diagram::View::Model, diagram::View::Shear, diagram::View::Moment,
    diagram::View::Deflection };

} // namespace

std::vector<PictureFile> pictureFiles()
{
    std::vector<PictureFile> files;
    for (const PictureCase& pc : pictureCases()) {
        for (const QString& name : fileNames) {
            files.push_back({ QString::fromStdString(pc.folder), name });
        }
    }
    for (const QString& name : fileNames) {
        files.push_back({ "none", name });
    }
    return files;
}

bool loadPictureFont()
{
    // Repeated calls are harmless and register the font only once. After a failure the family is
    // still empty, so a later call tries again.
    if (!fontFamily.isEmpty()) {
        return true;
    }
    const int id = QFontDatabase::addApplicationFont(pictureFontFile);
    if (id < 0) {
        return false;
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) {
        return false;
    }
    fontFamily = families.front();
    return true;
}

// Returns a null image for an unknown file name or folder, which encodePicture then turns into
// empty bytes. For the "none" pictures nothing is stored in drawn.
QImage renderPicture(const PictureFile& file, diagram::Drawn* drawn)
{
    // "03.png" gives 2, the moment view; an unknown name gives 4, one past the last view, and is
    // rejected below before views is indexed.
    const auto index =
        std::find(std::begin(fileNames), std::end(fileNames), file.name) - std::begin(fileNames);
    const PictureCase* pc = findCase(file.folder.toStdString());
    if (index >= 4 || (pc == nullptr && file.folder != "none")) {
        return {};
    }
    QImage image = blankImage();
    QPainter painter(&image);
    const QRectF area(0, 0, pictureWidth, pictureHeight);
    if (pc == nullptr) {
        diagram::Options o = pictureOptions();
        diagram::drawEmpty(painter, area, views[index], "Choose the supports and enter one load", o);
        return image;
    }
    const beam::Solution solution(pc->beam(), pc->load());
    const diagram::Drawn result = diagram::draw(painter, area, solution, views[index], caseOptions(*pc));
    if (drawn != nullptr) {
        *drawn = result;
    }
    return image;
}

QByteArray encodePicture(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The format is named explicitly because a buffer has no file suffix to derive it from.
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) {
        return {};
    }
    return bytes;
}

} // namespace pictures
