/*
 * Keeps the process-wide resource directory and can fill a directory with the files compiled in
 * under the embedded root. setResourcePath has to run before resourcePath is of use, as the path
 * is empty until then. Whether the build embeds its data also decides where the report goes.
 */
#include "frontend/resourcedir.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace frontend {

namespace {

QString& currentResourcePath()
{
    static QString path;
    return path;
}

constexpr const char* embeddedRoot = ":/spanlet";

} // namespace

QString resourcePath()
{
    return currentResourcePath();
}

void setResourcePath(const QString& dir)
{
    // Made absolute now, so a later change of the working directory does not move it.
    currentResourcePath() = QDir(dir).absolutePath();
}

bool isPackaged()
{
#ifdef SPANLET_EMBED_RESOURCES
    return true;
#else
    return false;
#endif
}

// Stops at the first file that cannot be written; files unpacked before it stay. error may be
// null.
bool unpackResources(const QString& dir, QString* error)
{
    const QDir root(embeddedRoot);
    QDirIterator it(QString::fromLatin1(embeddedRoot), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = QDir(dir).filePath(root.relativeFilePath(source));
        QFile embedded(source);
        if (!embedded.open(QIODevice::ReadOnly)) {
            continue;
        }
        const QByteArray data = embedded.readAll();
        QFile existing(target);
        // Comparing sizes first avoids reading a file that must differ. A missing file has size 0
        // and could match an empty embedded one, but then open fails and the file is still
        // written.
        if (existing.size() == data.size() && existing.open(QIODevice::ReadOnly)
            && existing.readAll() == data) {
            continue;
        }
        existing.close();
        if (!QDir().mkpath(QFileInfo(target).absolutePath())) {
            if (error != nullptr) {
                *error = QStringLiteral("cannot create %1").arg(QFileInfo(target).absolutePath());
            }
            return false;
        }
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
        // write leaves the old content in place.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() || !out.commit()) {
            if (error != nullptr) {
                *error = QStringLiteral("cannot write %1: %2").arg(target, out.errorString());
            }
            return false;
        }
    }
    return true;
}

QString reportBaseDir()
{
    return isPackaged() ? resourcePath() : QCoreApplication::applicationDirPath();
}

} // namespace frontend
