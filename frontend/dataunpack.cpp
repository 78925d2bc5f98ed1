#include "frontend/dataunpack.h"

#include "frontend/data_identity.h"
#include "report/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QResource>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frontend {

const char* const unpackRecordName = ".data-record";

namespace {

using safefile::Failure;

constexpr const char* builtInRoot = ":/spanlet";

// What lstat says of a file, as far as a change of its content shows: a
// rewrite gives a new inode or new times, a change in place new times.
struct FileStatus {
    qint64 device = 0;
    qint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    qint64 changed = 0;
    bool operator==(const FileStatus&) const = default;
};

FileStatus statusOf(const struct stat& st)
{
    constexpr qint64 ns = 1'000'000'000;
    return { static_cast<qint64>(st.st_dev), static_cast<qint64>(st.st_ino), static_cast<qint64>(st.st_size),
        static_cast<qint64>(st.st_mtim.tv_sec) * ns + st.st_mtim.tv_nsec,
        static_cast<qint64>(st.st_ctim.tv_sec) * ns + st.st_ctim.tv_nsec };
}

struct DataFile {
    QByteArray path; // "image/pp1/01.png"
    QByteArray folder; // "image/pp1", "" for the top
    QByteArray name; // "01.png"
    QString resource; // ":/spanlet/image/pp1/01.png"
};

// The compiled-in files, sorted by path, and their folders, parents first.
// From the build's list: walking the compiled-in tree would read a little of
// every file's data, which alone brings most of it into memory.
struct DataTree {
    QList<DataFile> files;
    QList<QByteArray> folders;
    qsizetype longestPath = 0;
};

const DataTree& dataTree()
{
    static const DataTree tree = [] {
        DataTree t;
        QSet<QByteArray> folders;
        for (const char* file : dataFiles) {
            const QByteArray path(file);
            const qsizetype slash = path.lastIndexOf('/');
            DataFile f { path, slash < 0 ? QByteArray() : path.left(slash), path.mid(slash + 1),
                QString::fromLatin1(builtInRoot) + QLatin1Char('/') + QFile::decodeName(path) };
            for (QByteArray folder = f.folder; !folder.isEmpty();
                 folder = folder.left(std::max<qsizetype>(folder.lastIndexOf('/'), 0))) {
                folders.insert(folder);
            }
            t.longestPath = std::max(t.longestPath, path.size());
            t.files << f;
        }
        t.folders = QList<QByteArray>(folders.begin(), folders.end());
        // A parent sorts before its children.
        std::sort(t.folders.begin(), t.folders.end());
        return t;
    }();
    return tree;
}

QByteArray recordHeader()
{
    return QByteArrayLiteral("spanlet data record 1 ") + QByteArray(dataIdentity);
}

// The record of the last start, when it belongs to this build's data; a
// record in any doubt counts as none, which only costs a read-back.
QHash<QByteArray, FileStatus> readRecord(int root)
{
    QHash<QByteArray, FileStatus> record;
    const std::optional<QByteArray> text = safefile::readRegular(root, unpackRecordName, 1 << 20, nullptr);
    if (!text) {
        return record;
    }
    const QList<QByteArray> lines = text->split('\n');
    if (lines.isEmpty() || lines.first() != recordHeader()) {
        return record;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty()) {
            continue;
        }
        const QList<QByteArray> fields = lines[i].split(' ');
        if (fields.size() != 6) {
            return {};
        }
        FileStatus s;
        qint64* values[] = { &s.device, &s.inode, &s.size, &s.modified, &s.changed };
        for (int k = 0; k < 5; ++k) {
            bool ok = false;
            *values[k] = fields[k].toLongLong(&ok);
            if (!ok) {
                return {};
            }
        }
        record.insert(fields[5], s);
    }
    return record;
}

QByteArray recordText(const QMap<QByteArray, FileStatus>& verified)
{
    QByteArray text = recordHeader() + '\n';
    for (auto it = verified.cbegin(); it != verified.cend(); ++it) {
        const FileStatus& s = it.value();
        for (qint64 v : { s.device, s.inode, s.size, s.modified, s.changed }) {
            text += QByteArray::number(v) + ' ';
        }
        text += it.key() + '\n';
    }
    return text;
}

// Makes the folders of an absolute path that are missing, private to the
// user as the XDG rules ask for a data directory they create.
std::optional<Failure> makePath(const QString& dir)
{
    const QByteArray path = QFile::encodeName(QDir(dir).absolutePath());
    for (qsizetype i = 1; i <= path.size(); ++i) {
        if (i == path.size() || path.at(i) == '/') {
            if (::mkdir(path.left(i).constData(), 0700) != 0 && errno != EEXIST) {
                return safefile::lastFailure();
            }
        }
    }
    return std::nullopt;
}

// Opens the folder name in parent, making it when missing. Anything else
// at its place (a link, a file, a FIFO) is removed, never followed.
std::optional<safefile::Fd> ensureFolder(int parent, const QByteArray& name, bool* made, Failure* failure)
{
    struct stat st { };
    const bool exists = ::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) {
        *failure = safefile::lastFailure();
        return std::nullopt;
    }
    if (!exists || !S_ISDIR(st.st_mode)) {
        if ((exists && ::unlinkat(parent, name.constData(), 0) != 0)
            || ::mkdirat(parent, name.constData(), 0755) != 0) {
            *failure = safefile::lastFailure();
            return std::nullopt;
        }
        *made = true;
    }
    return safefile::openSubdirectory(parent, name, failure);
}

// The compiled-in copy of a file is read once, at a first start or a
// repair; its memory pages are given back afterwards, so that all the data
// does not stay resident for the rest of the run (read again, the pages come
// back from the executable). Only whole pages inside the file's data, which
// is read-only, are given back.
void giveBack(const QResource& resource)
{
    if (resource.compressionAlgorithm() != QResource::NoCompression || resource.data() == nullptr) {
        return;
    }
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(resource.data());
    const std::uintptr_t first = (begin + page - 1) & ~(page - 1);
    const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(resource.size())) & ~(page - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
}

// The data directory, made when missing; none, with the reason, when it
// can be neither opened nor made.
std::optional<safefile::Fd> openRoot(const QString& dir, bool* made, QString* failureReason)
{
    Failure failure;
    std::optional<safefile::Fd> root = safefile::openDirectory(dir, &failure);
    if (root) {
        return root;
    }
    if (const auto failed = makePath(dir)) {
        *failureReason = failed->reason;
        return std::nullopt;
    }
    *made = true;
    root = safefile::openDirectory(dir, &failure);
    if (!root) {
        *failureReason = failure.reason;
    }
    return root;
}

// One unpack under way: the data directory and its open folders, the
// record of the last start, the files found or written as shipped, and
// whether anything on disk differed from the record.
struct Unpacking {
    int root = -1;
    QHash<QByteArray, FileStatus> record;
    std::map<QByteArray, safefile::Fd> folders;
    QMap<QByteArray, FileStatus> verified;
    bool changed = false;

    int fdOf(const QByteArray& folder) const { return folder.isEmpty() ? root : folders.at(folder).get(); }
};

// Opens or makes every folder of the tree, parents first; a folder that
// fails is named, and its children are left out without a name of their own.
void openFolders(Unpacking& u, const DataTree& tree, UnpackOutcome& out)
{
    Failure failure;
    for (const QByteArray& folder : tree.folders) {
        const qsizetype slash = folder.lastIndexOf('/');
        const QByteArray parent = slash < 0 ? QByteArray() : folder.left(slash);
        if (!parent.isEmpty() && u.folders.count(parent) == 0) {
            continue; // named with its parent's failure
        }
        bool made = false;
        std::optional<safefile::Fd> fd = ensureFolder(u.fdOf(parent), folder.mid(slash + 1), &made, &failure);
        if (!fd) {
            out.failures << UnpackFailure { QFile::decodeName(folder), failure.reason };
            u.changed = true;
            continue;
        }
        if (made) {
            u.changed = true;
        }
        u.folders.emplace(folder, std::move(*fd));
    }
}

// One file: taken as it is when its status is the recorded one or its
// bytes are the shipped ones, else written anew from the compiled-in copy.
void unpackFile(Unpacking& u, const DataFile& f, UnpackOutcome& out)
{
    const int at = u.fdOf(f.folder);
    struct stat st { };
    const bool exists = ::fstatat(at, f.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && S_ISREG(st.st_mode)) {
        const auto known = u.record.constFind(f.path);
        if (known != u.record.cend() && *known == statusOf(st)) {
            u.verified.insert(f.path, *known);
            return;
        }
    }
    u.changed = true;
    const QResource resource(f.resource);
    if (!resource.isValid()) {
        out.failures << UnpackFailure { QFile::decodeName(f.path),
            QStringLiteral("not compiled into the program") };
        return;
    }
    const QByteArray shipped = resource.uncompressedData();
    const auto release = qScopeGuard([&resource] { giveBack(resource); });
    if (exists && S_ISREG(st.st_mode) && st.st_size == shipped.size()) {
        const std::optional<QByteArray> current = safefile::readRegular(at, f.name, shipped.size(), nullptr);
        if (current && *current == shipped) {
            u.verified.insert(f.path, statusOf(st));
            return;
        }
    }
    struct stat written { };
    if (const auto failed = safefile::replaceAt(at, f.name, shipped, false, &written)) {
        out.failures << UnpackFailure { QFile::decodeName(f.path), failed->reason };
        return;
    }
    u.verified.insert(f.path, statusOf(written));
}

} // namespace

UnpackOutcome unpackData(const QString& dir)
{
    UnpackOutcome out;
    out.dir = dir;
    const DataTree& tree = dataTree();
    out.reachable = QFile::encodeName(QDir(dir).absolutePath()).size() + 1 + tree.longestPath < PATH_MAX;

    bool rootMade = false;
    const std::optional<safefile::Fd> root = openRoot(dir, &rootMade, &out.folderFailure);
    if (!root) {
        return out;
    }
    Unpacking u;
    u.root = root->get();
    if (!rootMade) {
        u.record = readRecord(u.root);
    }
    u.changed = rootMade;
    openFolders(u, tree, out);
    for (const DataFile& f : tree.files) {
        if (f.folder.isEmpty() || u.folders.count(f.folder) != 0) {
            unpackFile(u, f, out);
        }
    }
    // Nothing is flushed: a start does not wait on the disk. A file lost or
    // cut short by a crash before the disk caught up no longer matches the
    // record (its size, identity or times differ, or the record itself is
    // missing), so the next start compares it and writes it again from the
    // compiled-in copy.
    if (u.changed) {
        safefile::removeLeftovers(u.root);
        for (const auto& [name, fd] : u.folders) {
            safefile::removeLeftovers(fd.get());
        }
        if (const auto failed =
                safefile::replaceAt(u.root, unpackRecordName, recordText(u.verified), false)) {
            out.stampFailure = failed->reason;
        }
    }
    return out;
}

QString UnpackOutcome::summary() const
{
    // No path here: the sentence is one line in the window, and the data
    // directory's name may hold anything, line breaks included.
    if (!folderFailure.isEmpty()) {
        return QStringLiteral("The data folder could not be made or opened (%1), so the program uses its "
                              "built-in data files.")
            .arg(folderFailure);
    }
    QString text;
    if (!failures.isEmpty()) {
        // Grouped by reason, in the order met; a full disk fails dozens of
        // files for one cause.
        QStringList reasons;
        QHash<QString, QStringList> names;
        for (const UnpackFailure& f : failures) {
            if (!names.contains(f.reason)) {
                reasons << f.reason;
            }
            names[f.reason] << f.name;
        }
        QStringList parts;
        constexpr qsizetype shownNames = 3;
        for (const QString& reason : reasons) {
            const QStringList& list = names[reason];
            QString part = list.mid(0, shownNames).join(QStringLiteral(", "));
            if (list.size() > shownNames) {
                part += QStringLiteral(" and %1 more").arg(list.size() - shownNames);
            }
            parts << QStringLiteral("%1 (%2)").arg(part, reason);
        }
        text = QStringLiteral(
            "Some data files could not be restored, so the program uses its built-in copies: %1.")
                   .arg(parts.join(QStringLiteral("; ")));
    }
    return text;
}

QString UnpackOutcome::report() const
{
    QString text = summary();
    if (text.isEmpty()) {
        return text;
    }
    text += QStringLiteral("\nData folder: ") + QDir::toNativeSeparators(dir);
    for (const UnpackFailure& f : failures) {
        text += QLatin1Char('\n') + f.name + QStringLiteral(": ") + f.reason;
    }
    return text;
}

} // namespace frontend
