#pragma once

#include <QIcon>
#include <QImage>
#include <QList>
#include <QString>

namespace frontend {

// The program's icon file among the data files.
QString programIconPath();

// The images of an icon file as an icon takes them: every image of the
// file, and of a Windows icon, for each size the image of the greatest
// depth the file held. Decoding needs no window and no display, so it may
// run on any thread before the application object exists.
QList<QImage> iconImages(const QString& path);

// The icon of those images, one pixmap a size: the icon Qt makes of the file
// itself. Pixmaps are made on the main thread only.
QIcon iconOf(const QList<QImage>& images);

} // namespace frontend
