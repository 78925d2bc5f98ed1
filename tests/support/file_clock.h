#pragma once

// The program trusts a data file whose identity, size and times are those it
// recorded. A test that changes a file in place, keeping its size, right
// after the program wrote it may do so within one tick of the clock that
// stamps files (a few milliseconds on many kernels, more on some file
// systems): the change would then keep every recorded time. Waiting for the
// tick first makes such a change show as it would for a user.

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fileclock {

inline bool later(const timespec& a, const timespec& b)
{
    return a.tv_sec > b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec > b.tv_nsec);
}

// Returns once a change made now to a file beside path would carry a later
// change (and modification) time than path has; false if the clock does not move within a
// generous guard or no scratch file can be made.
inline bool tickedPast(const QString& path)
{
    struct stat target { };
    if (::lstat(QFile::encodeName(path).constData(), &target) != 0) {
        return false;
    }
    const QByteArray scratch = QFile::encodeName(QFileInfo(path).absolutePath() + "/.clock-tick");
    const int fd = ::open(scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        return false;
    }
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool ticked = false;
    struct stat now { };
    while (!ticked && std::chrono::steady_clock::now() < guard) {
        ticked = ::futimens(fd, nullptr) == 0 && ::fstat(fd, &now) == 0 && later(now.st_ctim, target.st_ctim);
        if (!ticked) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ::close(fd);
    ::unlink(scratch.constData());
    return ticked;
}

} // namespace fileclock
