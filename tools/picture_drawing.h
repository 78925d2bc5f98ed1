#pragma once

// Draws the diagram pictures of the window: for every case the model (01.png), the shear force
// diagram (02.png), the bending moment diagram (03.png) and the deflection curve (04.png), and
// four quiet pictures for the state without a case ("none"). The pictures name the parts of the
// case (W, L1, R1, x from A) and mark the largest value of each diagram by its name (Smax, Mmax,
// dmax). Needs a QGuiApplication and loadPictureFont() before the first picture.

#include "diagram/diagram.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace pictures {

inline constexpr int pictureWidth = 600;
inline constexpr int pictureHeight = 300;

// The one font of every picture, loaded from its file so that the output does not
// depend on the fonts a machine has configured.
inline constexpr const char* pictureFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct PictureFile {
    QString folder; // case code, or "none"
    QString name; // "01.png" to "04.png"
    QString relativePath() const { return folder + '/' + name; }
};

// The 76 pictures, case by case in the order of the form state table, then "none".
std::vector<PictureFile> pictureFiles();

// Registers the picture font; false when the file is missing or unreadable.
bool loadPictureFont();

// The picture; what the drawing put where goes to drawn when it is given.
QImage renderPicture(const PictureFile& file, diagram::Drawn* drawn = nullptr);

// The PNG bytes of a picture: fixed resolution, no text chunks, no time stamp.
QByteArray encodePicture(const QImage& image);

} // namespace pictures
