#pragma once

// A full disk for the fault tests: a tiny tmpfs of its own where mounting is
// allowed (root), which gives a real "no space left" even to root, and the
// filler that takes up its last free block.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

// Mounted on dir (made when missing) for the life of the object.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const QString& dir, const char* size = "64k")
        : dir_(QFile::encodeName(dir))
    {
        QDir().mkpath(dir);
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        mounted_ = geteuid() == 0
            && mount("spanlet-test", dir_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData())
                == 0;
        reason_ = mounted_   ? QString()
            : geteuid() != 0 ? QStringLiteral("not root")
                             : QString::fromLocal8Bit(std::strerror(errno));
    }
    ~TinyFileSystem()
    {
        if (mounted_) {
            umount2(dir_.constData(), MNT_DETACH);
        }
    }
    TinyFileSystem(const TinyFileSystem&) = delete;
    TinyFileSystem& operator=(const TinyFileSystem&) = delete;
    bool mounted() const { return mounted_; }
    QString reason() const { return reason_; }

private:
    QByteArray dir_;
    bool mounted_ = false;
    QString reason_;
};

// Takes up every free block of the file system that holds dir, in the file
// "filler" there.
inline bool fillUp(const QString& dir)
{
    QFile filler(QDir(dir).filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size() && filler.flush()) { }
    // A partial last block may still fit byte by byte.
    while (filler.write("f", 1) == 1 && filler.flush()) { }
    return true;
}
