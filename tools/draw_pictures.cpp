// Writes the 76 diagram pictures into the folder given as the only argument:
// <folder>/<case>/01.png .. 04.png. Run by the `pictures` build target.

#include "tools/picture_drawing.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

// Exits with 2 for a wrong argument count and 1 for a failed font, drawing or write. The first
// failure stops the run, and pictures already written stay in the folder.
int main(int argc, char** argv)
{
    // Must come before the application object, which picks its platform plugin while it is
    // constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    // Read from Qt rather than argv, since Qt has by then removed the options it handles itself,
    // such as -platform.
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: draw_pictures <output folder>\n");
        return 2;
    }
    if (!pictures::loadPictureFont()) {
        std::fprintf(stderr, "draw_pictures: cannot load the font %s\n", pictures::pictureFontFile);
        return 1;
    }
    const QDir out(args.at(1));
    int written = 0;
    for (const pictures::PictureFile& file : pictures::pictureFiles()) {
        const QByteArray png = pictures::encodePicture(pictures::renderPicture(file));
        const QString path = out.filePath(file.relativePath());
        // A picture that could not be rendered also arrives here as empty bytes. The folder is
        // created first because opening a QFile does not create directories.
        if (png.isEmpty() || !out.mkpath(file.folder)) {
            std::fprintf(stderr, "draw_pictures: cannot draw %s\n", qPrintable(path));
            return 1;
        }
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(png) != png.size()) {
            std::fprintf(stderr, "draw_pictures: cannot write %s\n", qPrintable(path));
            return 1;
        }
        ++written;
    }
    std::printf("draw_pictures: %d pictures in %s\n", written, qPrintable(out.absolutePath()));
    return 0;
}
