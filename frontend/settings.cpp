#include "frontend/settings.h"

#include "report/safefile.h"
#include "request/precision.h"
#include "request/units.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace frontend {

namespace {

const QByteArray fileName = QByteArrayLiteral("spanlet.conf");
const QString unitsKey = QStringLiteral("units");
const QString digitsKey = QStringLiteral("digits");
const QByteArray folderName = QByteArrayLiteral("spanlet");

// The base folder of the per-user settings by the XDG rules; empty when
// neither XDG_CONFIG_HOME (absolute) nor HOME says where it is, so that no
// folder is made at the file system's root.
QString configBase()
{
    const QString xdg = QFile::decodeName(qgetenv("XDG_CONFIG_HOME"));
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg)) {
        return QDir::cleanPath(xdg);
    }
    const QString home = QFile::decodeName(qgetenv("HOME"));
    if (home.isEmpty() || !QDir::isAbsolutePath(home)) {
        return {};
    }
    return QDir::cleanPath(home + QStringLiteral("/.config"));
}

// The run's settings: the real file's place, a private copy that QSettings
// works on, and the bytes the real file is known to hold.
struct Store {
    bool loaded = false;
    QString base; // empty: nothing is kept on disk
    QTemporaryDir privateDir;
    QString copyPath;
    QByteArray onDisk;
    bool rewrite = false; // the real file needs our copy (bad entry, trimmed list)
    QString notice;
};

Store& store()
{
    static Store s;
    return s;
}

QString realPath(const Store& s)
{
    return s.base.isEmpty() ? QString()
                            : s.base + QLatin1Char('/') + QString::fromLatin1(folderName) + QLatin1Char('/')
            + QString::fromLatin1(fileName);
}

bool writePrivate(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray readPrivate(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes the private copy over the real file: the folder is made when
// missing (a link or file at its place is not followed), the file replaced
// by a new one, so a link, FIFO or device at its place is never opened.
void writeBack(Store& s)
{
    if (s.base.isEmpty() || !s.privateDir.isValid()) {
        return;
    }
    const QByteArray bytes = readPrivate(s.copyPath);
    if (bytes == s.onDisk && !s.rewrite) {
        return;
    }
    safefile::Failure failure;
    if (!QDir().mkpath(s.base)) {
        return;
    }
    std::optional<safefile::Fd> base = safefile::openDirectory(s.base, &failure);
    if (!base) {
        return;
    }
    if (::mkdirat(base->get(), folderName.constData(), 0700) != 0 && errno != EEXIST) {
        return;
    }
    std::optional<safefile::Fd> folder = safefile::openSubdirectory(base->get(), folderName, &failure);
    if (!folder) {
        return;
    }
    if (!safefile::replaceAt(folder->get(), fileName, bytes, true)) {
        s.onDisk = bytes;
        s.rewrite = false;
    }
}

// Reads the real file once, keeps what is sound of it in the private copy.
void load(Store& s)
{
    if (s.loaded) {
        return;
    }
    s.loaded = true;
    s.base = configBase();
    if (s.privateDir.isValid()) {
        s.copyPath = s.privateDir.filePath(QString::fromLatin1(fileName));
    }
    if (s.base.isEmpty()) {
        s.notice = QStringLiteral("HOME is not set: the settings are not kept after this run.");
    } else {
        safefile::Failure failure;
        std::optional<QByteArray> bytes;
        if (std::optional<safefile::Fd> base = safefile::openDirectory(s.base, &failure)) {
            bytes =
                safefile::readRegular(base->get(), folderName + '/' + fileName, settingsFileLimit, &failure);
        }
        if (bytes) {
            s.onDisk = *bytes;
        } else if (failure.reason != QString::fromLocal8Bit(std::strerror(ENOENT))) {
            s.notice = QStringLiteral("The settings file %1 was not read (%2); the defaults are used.")
                           .arg(QDir::toNativeSeparators(realPath(s)), failure.reason);
            s.rewrite = true;
        }
    }
    if (s.copyPath.isEmpty() || !writePrivate(s.copyPath, s.onDisk)) {
        return;
    }
    // The recent list: texts only, each once, at most recentLimit of them.
    QSettings copy(s.copyPath, QSettings::IniFormat);
    if (copy.status() != QSettings::NoError) {
        copy.clear();
        s.rewrite = true;
    }
    const QVariant recent = copy.value(QStringLiteral("recent"));
    if (recent.isValid()) {
        QStringList kept;
        const QStringList given = recent.toStringList();
        for (const QString& path : given) {
            if (kept.size() == recentLimit) {
                break;
            }
            if (!path.isEmpty() && !path.contains(QChar(0)) && !kept.contains(path)) {
                kept << path;
            }
        }
        if (kept != given) {
            copy.setValue(QStringLiteral("recent"), kept);
            s.rewrite = true;
        }
    }
}

// QSettings on the private copy; a change goes back to the real file when
// the object goes.
class ProgramSettings : public QSettings {
public:
    explicit ProgramSettings(const QString& path)
        : QSettings(path, QSettings::IniFormat)
    {
    }
    ~ProgramSettings() override
    {
        sync();
        writeBack(store());
    }
};

} // namespace

std::unique_ptr<QSettings> programSettings()
{
    Store& s = store();
    load(s);
    if (s.copyPath.isEmpty()) {
        // No private folder could be made: settings for this object alone.
        return std::make_unique<QSettings>(QString(), QSettings::IniFormat);
    }
    return std::make_unique<ProgramSettings>(s.copyPath);
}

QString settingsNotice()
{
    load(store());
    return store().notice;
}

QString settingsFilePath()
{
    load(store());
    return realPath(store());
}

std::optional<request::Units> rememberedUnits()
{
    return request::fromNames(programSettings()->value(unitsKey).toStringList());
}

void rememberUnits(const request::Units& units)
{
    const std::unique_ptr<QSettings> settings = programSettings();
    const QStringList names = request::toNames(units);
    if (settings->value(unitsKey).toStringList() != names) {
        settings->setValue(unitsKey, names);
    }
}

std::optional<int> rememberedDigits()
{
    bool read = false;
    const int digits = programSettings()->value(digitsKey).toInt(&read);
    if (!read || digits < request::fewestDigits || digits > request::mostDigits) {
        return std::nullopt;
    }
    return digits;
}

void rememberDigits(int digits)
{
    programSettings()->setValue(digitsKey, digits);
}

} // namespace frontend
