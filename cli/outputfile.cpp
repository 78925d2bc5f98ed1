#include "cli/outputfile.h"

#include "report/safefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {

namespace {

QString shown(const QByteArray& path)
{
    return QString::fromLocal8Bit(path);
}

QString failure(const QByteArray& path, int error)
{
    return shown(path) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(error));
}


// Whether a link at path leads, somewhere on its way, into /proc: the names
// of open descriptors (/dev/stdout is a link to /proc/self/fd/1), which
// stand for whatever the descriptor is and are never replaced.
bool leadsIntoProc(const QByteArray& path)
{
    QByteArray at = path;
    for (int hops = 0; hops < 40; ++hops) {
        if (at.startsWith("/proc/") || at.startsWith("/dev/fd/")) {
            return true;
        }
        char target[4096];
        const ssize_t n = ::readlink(at.constData(), target, sizeof target - 1);
        if (n < 0) {
            return false;
        }
        QByteArray next(target, n);
        if (!next.startsWith('/')) {
            const qsizetype slash = at.lastIndexOf('/');
            next = (slash < 0 ? QByteArray() : at.left(slash + 1)) + next;
        }
        at = next;
    }
    return false;
}

// Writes to what is at path as it is: opened without creating, truncating
// or waiting, appended to when it is a file behind a descriptor's name.
std::optional<QString> writeInPlace(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return errno == ENXIO ? shown(path) + QStringLiteral(": the named pipe has no reader")
                              : failure(path, errno);
    }
    // A FIFO with a reader, a terminal or a device: ordinary blocking writes.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    if (!safefile::writeAll(fd, bytes)) {
        const int error = errno;
        ::close(fd);
        return failure(path, error);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        return failure(path, errno);
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> writeNamedFile(const QByteArray& path, const QByteArray& bytes)
{
    if (path == "-") {
        std::fflush(stdout);
        if (!safefile::writeAll(STDOUT_FILENO, bytes)) {
            return QStringLiteral("standard output: ") + QString::fromLocal8Bit(std::strerror(errno));
        }
        return std::nullopt;
    }
    struct stat entry { };
    if (::lstat(path.constData(), &entry) == 0) {
        const bool special = !S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode) && !S_ISLNK(entry.st_mode);
        bool inPlace = special;
        if (S_ISLNK(entry.st_mode)) {
            struct stat target { };
            const bool reached = ::stat(path.constData(), &target) == 0;
            inPlace =
                leadsIntoProc(path) || (reached && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode));
        }
        if (inPlace) {
            return writeInPlace(path, bytes);
        }
    }
    if (const auto failed = safefile::replaceFileAt(path, bytes)) {
        return shown(path) + QStringLiteral(": ") + failed->reason;
    }
    return std::nullopt;
}

QByteArray rawArgument(const std::vector<QByteArray>& raw, const QString& value)
{
    for (const QByteArray& arg : raw) {
        if (QString::fromLocal8Bit(arg) == value) {
            return arg;
        }
        const qsizetype eq = arg.indexOf('=');
        if (arg.startsWith('-') && eq > 0 && QString::fromLocal8Bit(arg.mid(eq + 1)) == value) {
            return arg.mid(eq + 1);
        }
    }
    return QFile::encodeName(value);
}

} // namespace cli
