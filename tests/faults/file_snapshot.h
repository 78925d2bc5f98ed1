#pragma once

// Files of a fault row's world, written and compared before and after a
// run: a planted file's bytes, and a snapshot of a folder that opens nothing
// but regular files (a FIFO or a device in it is named, never opened).

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <sys/stat.h>

inline QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Every entry below dir, by relative path, but the skipped ones ("a/b" and
// all below it; "a/." the folder a but not what it holds): a file's bytes, a
// link's target, "<dir>", "<fifo>", or a device with its numbers.
inline QMap<QString, QByteArray> snapshot(const QString& dir, const QStringList& skip)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(dir).relativeFilePath(path);
        struct stat st { };
        const bool exists = ::lstat(QFile::encodeName(path).constData(), &st) == 0;
        const bool folder = exists && S_ISDIR(st.st_mode);
        if (std::any_of(skip.begin(), skip.end(), [&](const QString& s) {
                return rel == s || rel.startsWith(s + '/') || (folder && s == rel + "/.");
            })) {
            continue;
        }
        if (!exists) {
            entries.insert(rel, "<gone>");
        } else if (S_ISLNK(st.st_mode)) {
            entries.insert(rel, "<link> " + QFile::encodeName(QFileInfo(path).symLinkTarget()));
        } else if (folder) {
            entries.insert(rel, "<dir>");
        } else if (S_ISREG(st.st_mode)) {
            entries.insert(rel, readAll(path));
        } else if (S_ISFIFO(st.st_mode)) {
            entries.insert(rel, "<fifo>");
        } else {
            entries.insert(rel, "<device> " + QByteArray::number(quint64(st.st_rdev)));
        }
    }
    return entries;
}
