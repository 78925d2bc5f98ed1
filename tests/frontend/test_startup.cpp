/*
 * Checks a program start from an empty data directory up to a built screen: the shipped files are
 * placed, the icon is read and the window gets its title. Most tests work in a temporary directory
 * of their own, either through prepareData, after which path functions that take no argument point
 * into it, or by calling unpackResources directly. Others damage, remove or re-date placed files
 * and unpack again, to see which are rewritten and what the record of the last start has to do
 * with it. The last one sets an environment variable for the whole process and puts it back.
 */
#include "frontend/dataunpack.h"
#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"
#include "frontend/windowicon.h"
#include "report/report.h"
#include "support/file_clock.h"
#include "support/gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void build_sets_title_and_icon_and_makes_the_screen();
    void the_window_icon_is_the_icon_qt_makes_of_the_file();
    void an_early_start_places_the_data_and_reads_the_icon();
    void unpacking_writes_only_missing_or_changed_files();
    void report_path_lies_in_the_resource_directory();
    void record_decides_what_is_read_back_data();
    void record_decides_what_is_read_back();
    void per_user_data_directory_follows_the_xdg_rules_data();
    void per_user_data_directory_follows_the_xdg_rules();
};

void StartupTest::build_sets_title_and_icon_and_makes_the_screen()
{
    QTemporaryDir dir;
    // Has to come before the app is built: the icon and the layout are looked up in the directory
    // named here, not in one passed to build().
    QVERIFY(frontend::prepareData({ dir.path(), true }, nullptr));
    frontend::SpanletApp app;
    SpanletScreen* screen = app.build();
    QVERIFY(screen != nullptr);
    QCOMPARE(app.window()->windowTitle(), QString("Spanlet (v1.0)"));
    QVERIFY(!app.window()->windowIcon().isNull());
    QVERIFY(!app.window()->windowIcon().availableSizes().isEmpty());
    // The test deletes the screen that build() returned while the app still exists. The directory
    // is declared first and so is removed last.
    delete screen;
}

void StartupTest::the_window_icon_is_the_icon_qt_makes_of_the_file()
{
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), true }, nullptr));
    const QString path = frontend::programIconPath();
    const QIcon qt(path);
    const QIcon ours = frontend::iconOf(frontend::iconImages(path));
    // Without this check two empty size lists would compare equal, the loop would not run, and the
    // test would pass on no icon at all.
    QVERIFY(!qt.availableSizes().isEmpty());
    QCOMPARE(ours.availableSizes(), qt.availableSizes());
    for (const QSize size : qt.availableSizes()) {
        // Both sides are brought to one pixel format, so that the comparison rests on the pixels
        // and not on how each pixmap happens to store them.
        const QImage expected = qt.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage actual = ours.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
        QVERIFY2(actual == expected, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }
}

// Takes the steps in the order of a start: construct, wait on prepared() for the outcome of
// placing the data, report the application as made, then fetch the icon. The icon must equal what
// a direct read of the placed file gives.
void StartupTest::an_early_start_places_the_data_and_reads_the_icon()
{
    QTemporaryDir dir;
    frontend::EarlyStart early({ dir.path(), true });
    const frontend::EarlyWork& work = early.prepared();
    QVERIFY2(work.dataSound, qPrintable(work.dataProblem));
    QCOMPARE(frontend::resourcePath(), QDir(dir.path()).absolutePath());
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath("spanletscreen.ui")));
    early.applicationMade();
    const QList<QImage> icon = early.icon();
    QVERIFY(!icon.isEmpty());
    QCOMPARE(icon, frontend::iconImages(frontend::programIconPath()));
}

// Unpacks into an empty directory, then sets up three cases for a second run: a damaged layout, an
// unchanged icon with a new date, and a missing popup layout. The first and last must come back,
// and the icon must be left alone.
void StartupTest::unpacking_writes_only_missing_or_changed_files()
{
    QTemporaryDir dir;
    QString error;
    QVERIFY2(frontend::unpackResources(dir.path(), &error), qPrintable(error));
    for (const char* name :
        { "spanletscreen.ui", "popupmenu1.ui", "popupmenu2.ui", "popupmenu3.ui", "spanlet.ico" }) {
        QVERIFY2(QFileInfo::exists(QDir(dir.path()).filePath(name)), name);
    }
    const QString layout = QDir(dir.path()).filePath("spanletscreen.ui");
    const QString icon = QDir(dir.path()).filePath("spanlet.ico");
    QFile damaged(layout);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("broken");
    damaged.close();
    // An hour back: a rewrite of the unchanged icon would show as a new time.
    const QDateTime iconTime = QDateTime::currentDateTime().addSecs(-3600);
    {
        // Setting a time needs an open file, and ReadWrite opens it without truncating, so only
        // the date changes.
        QFile f(icon);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(iconTime, QFileDevice::FileModificationTime));
    }
    QFile::remove(QDir(dir.path()).filePath("popupmenu2.ui"));

    QVERIFY(frontend::unpackResources(dir.path(), &error));
    QFile restored(layout);
    QVERIFY(restored.open(QIODevice::ReadOnly));
    QFile original(":/spanlet/spanletscreen.ui");
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(restored.readAll(), original.readAll());
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath("popupmenu2.ui")));
    QCOMPARE(QFileInfo(icon).lastModified(), iconTime);
}

void StartupTest::report_path_lies_in_the_resource_directory()
{
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), false }, nullptr));
    const QString path = QDir(dir.path()).filePath("report.html");
    QCOMPARE(PopupMenu3::html_path(), path);
    // This is a static text built around the same path, so it has to follow the directory chosen
    // at run time.
    QCOMPARE(PopupMenu3::html, "( " + path + " )");
}

namespace {

// Takes ":/" names of compiled-in files as well as paths on disk. A failed open gives empty bytes;
// for the record, the caller's contains() check catches that.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The record's line for a file as it is now: identity, size and times.
QByteArray recordLine(const QString& dir, const QByteArray& name)
{
    struct stat st { };
    lstat(QFile::encodeName(QDir(dir).filePath(QString::fromLatin1(name))).constData(), &st);
    constexpr qint64 ns = 1'000'000'000;
    QByteArray line;
    // The order and the single spaces must match the record's own lines. Times go in as one count
    // of nanoseconds: 2 s and 5 ns give 2000000005. The change time is part of it because, unlike
    // the modification time, a program cannot set it back.
    for (qint64 v :
        { static_cast<qint64>(st.st_dev), static_cast<qint64>(st.st_ino), static_cast<qint64>(st.st_size),
            static_cast<qint64>(st.st_mtim.tv_sec) * ns + st.st_mtim.tv_nsec,
            static_cast<qint64>(st.st_ctim.tv_sec) * ns + st.st_ctim.tv_nsec }) {
        line += QByteArray::number(v) + ' ';
    }
    // No line break at the end, so the result can stand in for one piece of a record split at its
    // line breaks.
    return line + name;
}

} // namespace

// The record of the last start vouches for a file only as long as lstat
// shows it unchanged, and only for the data of this build.
void StartupTest::record_decides_what_is_read_back_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("restored");
    QTest::newRow("layout damaged after the record") << "damage" << true;
    // Size, inode and modification time all match the record here; the change time alone gives the
    // damage away.
    QTest::newRow("changed in place with size and time kept") << "damage-keep-time" << true;
    // The one row where the damage stays: the record matches the file as it is, so its contents
    // are not read back.
    QTest::newRow("record vouching for the damaged file") << "vouch" << false;
    QTest::newRow("record of other data vouching for it") << "vouch-other-data" << true;
    QTest::newRow("record in pieces") << "garbage-record" << true;
}

// Unpacks once, damages the layout, alters the record as the row asks, and unpacks again. A
// restored file shows in its contents and in a new inode.
void StartupTest::record_decides_what_is_read_back()
{
    QFETCH(QString, change);
    QFETCH(bool, restored);
    QTemporaryDir dir;
    QString error;
    QVERIFY2(frontend::unpackResources(dir.path(), &error), qPrintable(error));
    const QString layout = QDir(dir.path()).filePath("spanletscreen.ui");
    const QString recordPath = QDir(dir.path()).filePath(frontend::unpackRecordName);
    const QByteArray shipped = readAll(":/spanlet/spanletscreen.ui");
    QByteArray record = readAll(recordPath);
    // If the record had no such line, the loop that edits it below would change nothing without a
    // word.
    QVERIFY(record.contains(" spanletscreen.ui\n"));

    struct stat before { };
    lstat(QFile::encodeName(layout).constData(), &before);
    // Waits until the file clock has moved on; a write within the same tick could leave the times
    // as they were and the damage unseen.
    QVERIFY2(fileclock::tickedPast(layout), "the file clock did not move");
    {
        // Opened without truncating, so the eight bytes overwrite the start and the file keeps its
        // size and inode.
        QFile f(layout);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QCOMPARE(f.write("damaged!"), 8);
    }
    if (change == "damage-keep-time") {
        const timespec times[2] = { before.st_atim, before.st_mtim };
        QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(layout).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    }
    if (change.startsWith("vouch")) {
        QList<QByteArray> lines = record.split('\n');
        for (QByteArray& line : lines) {
            if (line.endsWith(" spanletscreen.ui")) {
                line = recordLine(dir.path(), "spanletscreen.ui");
            }
        }
        if (change == "vouch-other-data") {
            // Keeps the first line up to its last space and swaps the final word, so "a b c" would
            // become "a b " and 64 zeros. The layout's own line still matches the damaged file, so
            // only this word can bring about the restore.
            lines[0] = lines[0].left(lines[0].lastIndexOf(' ') + 1) + QByteArray(64, '0');
        }
        record = lines.join('\n');
    }
    if (change == "garbage-record") {
        // The cut at half the size can fall inside a line, and the line added after it does not
        // have the form of an entry.
        record = record.left(record.size() / 2) + "\n1 2 x\n";
    }
    QFile out(recordPath);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(record);
    out.close();

    const auto inode = [&](const char* name) {
        struct stat st { };
        lstat(QFile::encodeName(QDir(dir.path()).filePath(name)).constData(), &st);
        return st.st_ino;
    };
    const ino_t styleBefore = inode("print.css");
    QVERIFY2(frontend::unpackResources(dir.path(), &error), qPrintable(error));
    QCOMPARE(readAll(layout) == shipped, restored);
    QCOMPARE(inode("spanletscreen.ui") != before.st_ino, restored);
    // Every other file was left alone, and the new record vouches for the
    // restored one.
    QCOMPARE(inode("print.css"), styleBefore);
    if (restored) {
        // The line is worked out from the file as it stands now, so the record must have been
        // written with the identity and times of the restored file, not of the damaged one.
        QVERIFY(readAll(recordPath).contains(recordLine(dir.path(), "spanletscreen.ui")));
    }
}

void StartupTest::per_user_data_directory_follows_the_xdg_rules_data()
{
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    const QString home = QDir::homePath();
    // A null array stands for an unset variable and QByteArray("") for one set to nothing; the
    // test tells them apart with isNull().
    QTest::newRow("unset") << QByteArray() << home + "/.local/share/spanlet";
    QTest::newRow("empty") << QByteArray("") << home + "/.local/share/spanlet";
    QTest::newRow("relative, ignored") << QByteArray("data/here") << home + "/.local/share/spanlet";
    QTest::newRow("absolute") << QByteArray("/srv/data") << QString("/srv/data/spanlet");
    QTest::newRow("absolute with a trailing slash")
        << QByteArray("/srv/data/") << QString("/srv/data/spanlet");
}

void StartupTest::per_user_data_directory_follows_the_xdg_rules()
{
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    // Kept beside the value so that a variable that was set but empty is put back as such, and an
    // unset one is removed again.
    const bool wasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    if (xdgDataHome.isNull()) {
        qunsetenv("XDG_DATA_HOME");
    } else {
        qputenv("XDG_DATA_HOME", xdgDataHome);
    }
    const QString dir = frontend::perUserDataDirectory();
    // Put back before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed variable to later tests.
    if (wasSet) {
        qputenv("XDG_DATA_HOME", saved);
    } else {
        qunsetenv("XDG_DATA_HOME");
    }
    QCOMPARE(dir, expected);
}

SPANLET_GUI_TEST_MAIN(StartupTest)
#include "test_startup.moc"
