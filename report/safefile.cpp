/*
 * Replaces and reads files through directory descriptors, so that a link or a special file at a
 * name is not followed or mistaken for data. A write goes to a temporary file in the target's own
 * directory, which is then renamed over the target; replaceFile also syncs file and directory. A
 * read walks the path one directory at a time and accepts only a regular file within a size limit.
 * Failures travel as text taken from errno, so each must be captured before another system call
 * changes it. Fd owns a descriptor and closes it on each early return.
 */
#include "report/safefile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace safefile {

namespace {

// New files are made under this prefix and suffix, which no data file has,
// so that removeLeftovers can tell them from everything else.
const QByteArray tempPrefix = QByteArrayLiteral(".spanlet-");
const QByteArray tempSuffix = QByteArrayLiteral(".tmp");

// Puts into words why an entry of this type is refused. The mode must come from a call that does
// not follow links, or the link case cannot occur.
Failure typeFailure(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return { QString::fromLocal8Bit(std::strerror(EISDIR)) };
    }
    if (S_ISLNK(mode)) {
        return { QStringLiteral("Is a symbolic link") };
    }
    if (S_ISFIFO(mode)) {
        return { QStringLiteral("Is a named pipe") };
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return { QStringLiteral("Is a device") };
    }
    return { QStringLiteral("Is not a regular file") };
}

// Lets callers pass null when they do not need the reason.
void setFailure(Failure* failure, Failure value)
{
    if (failure != nullptr) {
        *failure = std::move(value);
    }
}


// A name for a new file in dir that no one else uses: made with O_EXCL, so
// an entry of that name (a link, a FIFO, a file of another run) is never
// opened.
std::optional<Fd> createTemporary(int dir, QByteArray* name, mode_t mode)
{
    // The counter separates names within one process and the pid separates processes, as in
    // ".spanlet-4711-1.tmp". A name left by an earlier process with the same pid gives EEXIST, and
    // the next number is tried.
    static unsigned counter = 0;
    const QByteArray pid = QByteArray::number(static_cast<qlonglong>(::getpid()));
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = tempPrefix + pid + '-' + QByteArray::number(++counter) + tempSuffix;
        const int fd =
            ::openat(dir, name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            return Fd(fd);
        }
        // Another error, such as a full disk or a missing permission, would not go away with a new
        // name. errno stays set for the caller's lastFailure.
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    errno = EEXIST;
    return std::nullopt;
}

} // namespace

// Loops because write may take fewer bytes than asked: of 10000 bytes it may take 4096, and the
// next round offers the other 5904. A signal before any byte was written only repeats the call. On
// false, errno holds the reason and part of the bytes may already be in the file.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

Fd& Fd::operator=(Fd&& other) noexcept
{
    // Without this test a self-move would close the descriptor and leave the object empty.
    if (this != &other) {
        reset();
        fd_ = other.release();
    }
    return *this;
}

// Gives up ownership: the caller must close the descriptor, and the destructor no longer has one
// to close.
int Fd::release()
{
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

void Fd::reset()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Reads errno as it stands, so call it directly after the failed call, before any cleanup.
Failure lastFailure()
{
    return { QString::fromLocal8Bit(std::strerror(errno)) };
}

// Follows a link at path, unlike openSubdirectory, which refuses one.
std::optional<Fd> openDirectory(const QString& path, Failure* failure)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        setFailure(failure, lastFailure());
        return std::nullopt;
    }
    return Fd(fd);
}

std::optional<Fd> openSubdirectory(int dir, const QByteArray& name, Failure* failure)
{
    const int fd = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // O_NOFOLLOW on a link says "too many levels of links"; name the link.
        struct stat st { };
        if ((error == ELOOP || error == ENOTDIR)
            && ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            setFailure(failure, typeFailure(st.st_mode));
        } else {
            // fstatat may have overwritten errno, so the error of the open is put back before it
            // is turned into text.
            errno = error;
            setFailure(failure, lastFailure());
        }
        return std::nullopt;
    }
    return Fd(fd);
}

// Describes the entry itself: for a link, the link and not its target.
std::optional<struct stat> entryStatus(int dir, const QByteArray& name, Failure* failure)
{
    struct stat st { };
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        setFailure(failure, lastFailure());
        return std::nullopt;
    }
    return st;
}

// Writes a temporary file in dir and renames it over name; a rename within one directory swaps the
// entry in one step. Until then the old entry is untouched, and each failure on the way removes
// the temporary file.
std::optional<Failure> replaceAt(
    int dir, const QByteArray& name, const QByteArray& bytes, bool syncFile, struct stat* status)
{
    // A regular file keeps its permission bits, as an editor's save would
    // keep them; anything else at name gives way to an ordinary file.
    std::optional<mode_t> kept;
    struct stat old { };
    // A failure here, usually because no such entry exists yet, is not an error; the new file then
    // keeps its default mode.
    if (::fstatat(dir, name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISDIR(old.st_mode)) {
            return typeFailure(old.st_mode);
        }
        if (S_ISREG(old.st_mode)) {
            // Only the nine permission bits are kept, so mode 0104755 gives 0755 and the
            // set-user-ID bit is dropped.
            kept = old.st_mode & 0777;
        }
    }

    QByteArray temp;
    std::optional<Fd> file = createTemporary(dir, &temp, 0644);
    if (!file) {
        return lastFailure();
    }
    const auto abandon = [&] {
        // The reason is taken first, since closing and unlinking may both change errno.
        const Failure failure = lastFailure();
        file->reset();
        ::unlinkat(dir, temp.constData(), 0);
        return failure;
    };
    // The mode given to openat is cut by the umask; fchmod sets the kept bits exactly.
    if (kept && ::fchmod(file->get(), *kept) != 0) {
        return abandon();
    }
    if (!writeAll(file->get(), bytes)) {
        return abandon();
    }
    // Must come before the rename: otherwise a crash could leave the new name pointing at a file
    // whose data never reached the disk.
    if (syncFile && ::fsync(file->get()) != 0) {
        return abandon();
    }
    // close reports a failed delayed write on some file systems (NFS).
    if (::close(file->release()) != 0) {
        const Failure failure = lastFailure();
        ::unlinkat(dir, temp.constData(), 0);
        return failure;
    }
    if (::renameat(dir, temp.constData(), dir, name.constData()) != 0) {
        const Failure failure = lastFailure();
        ::unlinkat(dir, temp.constData(), 0);
        return failure;
    }
    // The replacement is already done, so a failed look is no failure of the call; the caller gets
    // an all-zero status instead.
    if (status != nullptr && ::fstatat(dir, name.constData(), status, AT_SYMLINK_NOFOLLOW) != 0) {
        *status = {};
    }
    return std::nullopt;
}

// Syncing the file alone does not store its directory entry; this makes a finished rename last
// through a crash.
std::optional<Failure> syncDirectory(int dir)
{
    if (::fsync(dir) != 0) {
        return lastFailure();
    }
    return std::nullopt;
}

std::optional<Failure> replaceFile(const QString& path, const QByteArray& bytes)
{
    return replaceFileAt(QFile::encodeName(path), bytes);
}

std::optional<Failure> replaceFileAt(const QByteArray& encoded, const QByteArray& bytes)
{
    // Splits at the last slash: "a/b" gives "a" and "b", "/b" gives "/" and "b", "b" gives "." and
    // "b". A path that ends in a slash leaves no name and is refused as a directory.
    const qsizetype slash = encoded.lastIndexOf('/');
    const QByteArray dirPath =
        slash < 0 ? QByteArrayLiteral(".") : (slash == 0 ? QByteArrayLiteral("/") : encoded.left(slash));
    const QByteArray name = encoded.mid(slash + 1);
    if (name.isEmpty()) {
        return Failure { QString::fromLocal8Bit(std::strerror(EISDIR)) };
    }
    const int fd = ::open(dirPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return lastFailure();
    }
    const Fd dir(fd);
    if (auto failed = replaceAt(dir.get(), name, bytes, true)) {
        return failed;
    }
    return syncDirectory(dir.get());
}

// Reads a file below dir without following a link at any step of relativePath. Empty and "." parts
// are skipped, so a leading slash still starts at dir, and ".." is refused even where it would
// stay inside.
std::optional<QByteArray> readRegular(
    int dir, const QByteArray& relativePath, qint64 maxSize, Failure* failure)
{
    const QList<QByteArray> parts = relativePath.split('/');
    std::optional<Fd> current;
    int at = dir;
    QByteArray name;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QByteArray& part = parts[i];
        if (part.isEmpty() || part == ".") {
            continue;
        }
        if (part == "..") {
            setFailure(failure, { QString::fromLocal8Bit(std::strerror(EACCES)) });
            return std::nullopt;
        }
        // name lags one part behind: a part is opened as a directory only once another follows it.
        // For "image/pp10/01.png" the loop opens image, then pp10, and leaves 01.png in name.
        if (!name.isEmpty()) {
            std::optional<Fd> sub = openSubdirectory(at, name, failure);
            if (!sub) {
                return std::nullopt;
            }
            // Closes the parent directory, which is possible only now that the subdirectory has
            // been opened through it.
            current = std::move(sub);
            at = current->get();
        }
        name = part;
    }
    if (name.isEmpty()) {
        setFailure(failure, { QString::fromLocal8Bit(std::strerror(EISDIR)) });
        return std::nullopt;
    }

    // Examined before it is opened: opening a FIFO would wait for a writer,
    // and opening a device can act on it.
    std::optional<struct stat> before = entryStatus(at, name, failure);
    if (!before) {
        return std::nullopt;
    }
    if (!S_ISREG(before->st_mode)) {
        setFailure(failure, typeFailure(before->st_mode));
        return std::nullopt;
    }
    // If the entry is swapped after the look, O_NONBLOCK keeps a FIFO from blocking the open and
    // O_NOFOLLOW refuses a link.
    const int fd = ::openat(at, name.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        setFailure(failure, lastFailure());
        return std::nullopt;
    }
    const Fd file(fd);
    struct stat st { };
    if (::fstat(fd, &st) != 0) {
        setFailure(failure, lastFailure());
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) { // replaced between the look and the open
        setFailure(failure, typeFailure(st.st_mode));
        return std::nullopt;
    }
    if (st.st_size > maxSize) {
        setFailure(failure, { QString::fromLocal8Bit(std::strerror(EFBIG)) });
        return std::nullopt;
    }
    QByteArray bytes;
    // One byte more than the size, so that an unchanged file ends in a read of 0 without growing
    // the buffer: 10 bytes fill 10 of 11. A full buffer means that the file grew after fstat.
    bytes.resize(static_cast<qsizetype>(st.st_size) + 1);
    qsizetype done = 0;
    while (true) {
        if (done == bytes.size()) {
            if (done > maxSize) {
                setFailure(failure, { QString::fromLocal8Bit(std::strerror(EFBIG)) });
                return std::nullopt;
            }
            bytes.resize(done + 4096);
        }
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            setFailure(failure, lastFailure());
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        done += n;
    }
    bytes.truncate(done);
    return bytes;
}

// Deletes temporary files that an interrupted run left in dir. It is best effort: errors are not
// reported.
void removeLeftovers(int dir)
{
    // closedir closes the descriptor it was given, so the listing gets a copy and the caller's dir
    // stays open.
    const int copy = ::dup(dir);
    if (copy < 0) {
        return;
    }
    DIR* listing = ::fdopendir(copy);
    if (listing == nullptr) {
        ::close(copy);
        return;
    }
    // A file changed within the last 60 seconds may still be in use by another run, so it stays.
    const std::time_t cutoff = std::time(nullptr) - 60;
    QList<QByteArray> stale;
    while (const dirent* entry = ::readdir(listing)) {
        const QByteArray name(entry->d_name);
        struct stat st { };
        if (name.startsWith(tempPrefix) && name.endsWith(tempSuffix)
            && ::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode)
            && st.st_mtime < cutoff) {
            stale << name;
        }
    }
    ::closedir(listing);
    // Deleted only after the listing is closed, so that the directory does not change while it is
    // being read.
    for (const QByteArray& name : stale) {
        ::unlinkat(dir, name.constData(), 0);
    }
}

} // namespace safefile
