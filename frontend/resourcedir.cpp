/*
 * Decides where data files are read from and where reports go, and reads the files. One shared
 * DataPlace holds both paths, which are empty until setResourcePath or setUnpackedData fills them,
 * so one of these has to run before any read. readDataFile, and dataPicture through it, then
 * choose between the compiled-in copies and the disk by comparing the read root with builtInRoot.
 */
#include "frontend/resourcedir.h"

#include "frontend/dataunpack.h"
#include "report/safefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace frontend {

namespace {

constexpr const char* builtInRoot = ":/spanlet";
// Larger than any shipped data file by far; a bigger file is not ours.
constexpr qint64 largestDataFile = 16 << 20;

// Where this run's data files are: read from readRoot, report beside them
// in dataDir.
struct DataPlace {
    QString readRoot;
    QString dataDir;
    bool unpacked = false;
};

DataPlace& place()
{
    static DataPlace p;
    return p;
}

} // namespace

QString resourcePath()
{
    return place().readRoot;
}

void setResourcePath(const QString& dir)
{
    const QString path = QDir(dir).absolutePath();
    place() = { path, path, false };
}

void setUnpackedData(const QString& dir, bool sound)
{
    const QString path = QDir(dir).absolutePath();
    // After an unsound unpack the files are read from the compiled-in copies, while dataDir still
    // names the directory on disk.
    place() = { sound ? path : QString::fromLatin1(builtInRoot), path, true };
}

bool isPackaged()
{
#ifdef SPANLET_EMBED_RESOURCES
    return true;
#else
    return false;
#endif
}

QString perUserDataDirectory()
{
    QString base = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    // A relative path counts as unset: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/spanlet. An empty result means there is no usable place.
    if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
        // Without HOME, Qt's home is the root: no folder is made there.
        const QString home = QFile::decodeName(qgetenv("HOME"));
        if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
            return {};
        }
        base = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(base + QStringLiteral("/spanlet"));
}

bool unpackResources(const QString& dir, QString* error)
{
    // Only fills the directory; reads do not move there until setUnpackedData is called.
    const UnpackOutcome outcome = unpackData(dir);
    if (error != nullptr) {
        *error = outcome.report();
    }
    return outcome.sound();
}

QString reportBaseDir()
{
    return isPackaged() ? place().dataDir : QCoreApplication::applicationDirPath();
}

std::optional<QByteArray> builtInDataFile(const QString& relativePath)
{
    const QResource resource(QString::fromLatin1(builtInRoot) + QLatin1Char('/') + relativePath);
    // A resource folder is valid too, so without the isFile test a name such as "image" would pass
    // as a file.
    if (!resource.isValid() || !QFileInfo(resource.fileName()).isFile()) {
        return std::nullopt;
    }
    return resource.uncompressedData();
}

QPixmap dataPicture(const QString& relativePath)
{
    QString path = relativePath;
    // Turns "./image/pp1/01.png", the form picturePath gives, into "image/pp1/01.png". A picture
    // that cannot be read or decoded comes back as a null pixmap.
    while (path.startsWith(QLatin1String("./"))) {
        path.remove(0, 2);
    }
    QImage image;
    if (const std::optional<QByteArray> bytes = readDataFile(path, nullptr)) {
        image.loadFromData(*bytes);
    }
    return QPixmap::fromImage(image);
}

std::optional<QByteArray> readDataFile(const QString& relativePath, QString* reason)
{
    const QString root = resourcePath();
    if (root == QLatin1String(builtInRoot)) {
        std::optional<QByteArray> bytes = builtInDataFile(relativePath);
        if (!bytes && reason != nullptr) {
            *reason = QStringLiteral("%1 is not among the built-in data files").arg(relativePath);
        }
        return bytes;
    }
    // Shared by both steps, so the message below also covers a directory that does not open. A
    // failed disk read does not fall back to the compiled-in copy.
    safefile::Failure failure;
    std::optional<QByteArray> bytes;
    if (std::optional<safefile::Fd> dir = safefile::openDirectory(root, &failure)) {
        bytes = safefile::readRegular(dir->get(), QFile::encodeName(relativePath), largestDataFile, &failure);
    }
    if (!bytes && reason != nullptr) {
        *reason = QStringLiteral("cannot open %1: %2")
                      .arg(QDir::toNativeSeparators(QDir(root).filePath(relativePath)), failure.reason);
    }
    return bytes;
}

bool hasBuiltInCopies()
{
    return place().unpacked;
}

} // namespace frontend
