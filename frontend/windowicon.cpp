/*
 * Finds the program's icon file, decodes its images and builds the icon from them, with decoding
 * kept apart from the making of pixmaps.
 */
#include "frontend/windowicon.h"

#include "frontend/resourcedir.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>

namespace frontend {

namespace {

// The depth of an image in a Windows icon file before it was read into 32
// bits, as the icon reader records it.
int originalIcoDepth(const QImage& image)
{
    // An image without this record counts as 32 bits deep.
    const QString depth = image.text(QStringLiteral("_q_icoOrigDepth"));
    return depth.isEmpty() ? 32 : depth.toInt();
}

} // namespace

QString programIconPath()
{
    return QDir(resourcePath()).filePath(QStringLiteral("spanlet.ico"));
}

QList<QImage> iconImages(const QString& path)
{
    QImageReader reader(path);
    const bool ico = reader.format() == "ico";
    QList<QImage> images;
    for (;;) {
        const QImage image = reader.read();
        if (!image.size().isValid()) {
            break;
        }
        const auto same = std::find_if(images.begin(), images.end(),
            [&image](const QImage& kept) { return kept.size() == image.size(); });
        // Other formats keep every image, even of equal size. In a Windows icon a later image
        // replaces one of its size only if strictly deeper: of 4, 8 and 8 bits at one size, the
        // second stays, in the first one's place in the list.
        if (!ico || same == images.end()) {
            images << image;
        } else if (originalIcoDepth(image) > originalIcoDepth(*same)) {
            *same = image;
        }
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return images;
}

QIcon iconOf(const QList<QImage>& images)
{
    QIcon icon;
    for (const QImage& image : images) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace frontend
