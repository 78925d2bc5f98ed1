#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/stat.h>

// Writing and reading files that other programs (or the user) may have
// replaced by links, FIFOs, devices or directories. A file is only ever
// written as a new regular file beside its path and renamed over it, so a
// link at the path is replaced (its target untouched) and nothing but a
// regular file of our own is opened for writing; a read opens only a regular
// file, without blocking and without following a link. Linux/POSIX calls.
namespace safefile {

// An open file descriptor, closed when the object goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd)
        : fd_(fd)
    {
    }
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept
        : fd_(other.release())
    {
    }
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void reset();

private:
    int fd_ = -1;
};

// A failed step: the system's reason, as strerror gives it ("No space left
// on device", "File too large", "Is a directory").
struct Failure {
    QString reason;
};

// The reason of the last failed system call (errno).
Failure lastFailure();

// Opens a directory by path for the calls below; a link in the path is
// followed, since the caller chose the path.
// Writes all of bytes to fd, again after an interrupted write; false (errno
// set) when a write fails.
bool writeAll(int fd, const QByteArray& bytes);

std::optional<Fd> openDirectory(const QString& path, Failure* failure);

// Opens the directory name inside dir without following a link there.
std::optional<Fd> openSubdirectory(int dir, const QByteArray& name, Failure* failure);

// The entry name in dir as lstat gives it (a link is not followed); nullopt
// with the reason when there is no such entry or it cannot be examined.
std::optional<struct stat> entryStatus(int dir, const QByteArray& name, Failure* failure);

// Writes bytes as a new regular file in dir and renames it over name. Every
// write is checked and the file is closed before the rename; with syncFile
// its data reach the disk first (a caller that writes many files syncs their
// directories once instead). On any failure the new file is removed and
// whatever was at name is left as it was; a directory at name is never
// replaced. On success, status (when given) is the new file's lstat.
std::optional<Failure> replaceAt(
    int dir, const QByteArray& name, const QByteArray& bytes, bool syncFile, struct stat* status = nullptr);

// Flushes the entries of dir (names made or renamed there) to the disk.
std::optional<Failure> syncDirectory(int dir);

// replaceAt for a path: the file and its directory are synced before it
// returns, so the new content is on the disk once it reports success.
std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes);
// The same for a path given as the file system's bytes, which need not be
// UTF-8 ("bad\xff.html" stays that name).
std::optional<Failure> replaceFileAt(const QByteArray& encodedPath, const QByteArray& bytes);

// Reads the regular file at relativePath below dir ("image/pp1/01.png"):
// no component may be a link, the file is opened without blocking (a FIFO
// or device there is refused, never waited on) and must be a regular file
// of at most maxSize bytes.
std::optional<QByteArray> readRegular(
    int dir, const QByteArray& relativePath, qint64 maxSize, Failure* failure);

// Removes what a writer of this library left behind when it was stopped
// half-way: new files in dir that were never renamed and are older than a
// minute (a younger one may belong to a program writing right now).
void removeLeftovers(int dir);

} // namespace safefile
