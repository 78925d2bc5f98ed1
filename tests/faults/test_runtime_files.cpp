// The settings file met by the program's own start-up (the helper
// spanlet_probe runs spanletMain on each row's environment): links, a FIFO,
// devices and a directory planted at ~/.config/spanlet/spanlet.conf, a file
// of 10^5 recent entries, and a run without HOME. Every row checks that the
// program answers within a generous hang guard and ends normally, that the
// window names the fault, that every file outside the program's own (a
// link's target, a device among them) is unchanged, and what is left at the
// settings file's place.
#include "file_snapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Far longer than a start takes even under the sanitizers on a busy machine;
// only a program that waits for ever (on a FIFO, say) reaches it.
constexpr int hangGuardMs = 120000;

struct Setup {
    QTemporaryDir root;
    bool withHome = true;
    QStringList notice; // words the window's notice holds; none: no notice
    // What the settings file's place holds after the run: "file", "dir".
    QString leftAt = QStringLiteral("file");

    Setup()
    {
        for (const char* dir : { "home/.config/spanlet", "outside", "work", "run" }) {
            QDir(root.path()).mkpath(QString::fromLatin1(dir));
        }
        chmod(QFile::encodeName(path("run")).constData(), 0700);
        writeFile(path("outside/notes.txt"), "the user's own notes\n");
    }
    QString path(const QString& rel) const { return root.path() + '/' + rel; }
    QString settings() const { return path("home/.config/spanlet/spanlet.conf"); }
};

struct Row {
    const char* tag;
    bool needsRoot;
    std::function<void(Setup&)> plant;
};

// A character device with the numbers of /dev/null, made in the test's own
// folder: writing to it is harmless, replacing it is what must not happen.
bool makeDevice(const QString& path)
{
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = {
        { "link to a file of the user", false,
            [](Setup& s) {
                QVERIFY(QFile::link(s.path("outside/notes.txt"), s.settings()));
                s.notice = QStringList { "spanlet.conf", "Is a symbolic link", "defaults" };
            } },
        { "dangling link", false,
            [](Setup& s) {
                QVERIFY(QFile::link(s.path("outside/made-by-the-settings.conf"), s.settings()));
                s.notice = QStringList { "spanlet.conf", "Is a symbolic link" };
            } },
        { "FIFO", false,
            [](Setup& s) {
                QCOMPARE(mkfifo(QFile::encodeName(s.settings()).constData(), 0600), 0);
                s.notice = QStringList { "spanlet.conf", "Is a named pipe" };
            } },
        { "device", true,
            [](Setup& s) {
                QVERIFY(makeDevice(s.settings()));
                s.notice = QStringList { "spanlet.conf", "Is a device" };
            } },
        { "link to a device", true,
            [](Setup& s) {
                QVERIFY(makeDevice(s.path("outside/null")));
                QVERIFY(QFile::link(s.path("outside/null"), s.settings()));
                s.notice = QStringList { "spanlet.conf", "Is a symbolic link" };
            } },
        { "directory", false,
            [](Setup& s) {
                writeFile(s.settings() + "/kept.txt", "kept\n");
                s.notice = QStringList { "spanlet.conf", "Is a directory" };
                s.leftAt = QStringLiteral("dir");
            } },
        { "file over the size bound", false,
            [](Setup& s) {
                writeFile(s.settings(), "[General]\nunits=" + QByteArray(17 << 20, 'x') + "\n");
                s.notice = QStringList { "spanlet.conf", "File too large" };
            } },
        { "damaged file", false,
            [](Setup& s) {
                writeFile(s.settings(), QByteArray("\0\xff[General\nunits=@Variant(\0\0\0", 28));
            } },
        { "100000 recent entries", false,
            [](Setup& s) {
                QByteArray bytes = "[General]\nrecent=";
                for (int i = 0; i < 100000; ++i) {
                    bytes += (i > 0 ? ", /cases/beam" : "/cases/beam") + QByteArray::number(i) + ".spanlet";
                }
                writeFile(s.settings(), bytes + "\n");
            } },
        { "HOME unset", false,
            [](Setup& s) {
                s.withHome = false;
                s.notice = QStringList { "HOME is not set" };
                s.leftAt = QString();
            } },
    };
    return table;
}

struct ProbeRun {
    bool answered = false;
    bool normalExit = false;
    int exitCode = -1;
    qint64 ms = 0;
    QMultiMap<QString, QString> said;
    QByteArray log;
};

ProbeRun runProbe(const Setup& s)
{
    QProcess probe;
    QProcessEnvironment env;
    if (s.withHome) {
        env.insert("HOME", s.path("home"));
    }
    env.insert("XDG_RUNTIME_DIR", s.path("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PATH", "/usr/bin:/bin");
    for (const char* kept : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
        if (qEnvironmentVariableIsSet(kept)) {
            env.insert(QString::fromLatin1(kept), qEnvironmentVariable(kept));
        }
    }
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(s.path("work"));
    QElapsedTimer clock;
    clock.start();
    probe.start(QStringLiteral(SPANLET_PROBE), { QStringLiteral("report") });
    ProbeRun run;
    run.answered = probe.waitForFinished(hangGuardMs);
    run.ms = clock.elapsed();
    if (!run.answered) {
        probe.kill();
        probe.waitForFinished();
    }
    run.normalExit = probe.exitStatus() == QProcess::NormalExit;
    run.exitCode = probe.exitCode();
    const QByteArray output = probe.readAllStandardOutput();
    run.log = output + probe.readAllStandardError();
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0) {
            run.said.insert(QString::fromUtf8(line.left(colon)),
                QString::fromUtf8(line.mid(colon + 2)).replace(QLatin1String("\\n"), QLatin1String("\n")));
        }
    }
    return run;
}

} // namespace

class RuntimeFileTest : public QObject {
    Q_OBJECT
private slots:
    void planted_settings_file_is_met_safely_data();
    void planted_settings_file_is_met_safely();
};

void RuntimeFileTest::planted_settings_file_is_met_safely_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < rows().size(); ++i) {
        QTest::newRow(rows()[i].tag) << static_cast<int>(i);
    }
}

void RuntimeFileTest::planted_settings_file_is_met_safely()
{
    QFETCH(int, row);
    const Row& r = rows()[static_cast<std::size_t>(row)];
    if (r.needsRoot && geteuid() != 0) {
        QSKIP("making a device takes root");
    }
    Setup s;
    QVERIFY(s.root.isValid());
    r.plant(s);
    if (QTest::currentTestFailed()) {
        return;
    }
    // The settings and data folders are the program's; the runtime folder
    // and caches the toolkit's.
    const QStringList ours { "home/.config/spanlet", "home/.local", "home/.cache", "run" };
    const QMap<QString, QByteArray> before = snapshot(s.root.path(), ours);
    const bool rootHadConfig = QFileInfo::exists("/.config/spanlet");
    const bool rootHadData = QFileInfo::exists("/.local/share/spanlet");

    const ProbeRun run = runProbe(s);
    const QString log = QString::fromUtf8(run.log);
    qInfo("%s: %lld ms", r.tag, run.ms);
    QVERIFY2(run.answered, qPrintable("no answer within the hang guard:\n" + log));
    QVERIFY2(run.normalExit && run.exitCode == 0, qPrintable("the program did not end normally:\n" + log));
    QCOMPARE(run.said.value("screen"), QString("loaded"));
    QCOMPARE(run.said.value("quit"), QString("yes"));
    QCOMPARE(run.said.values("popup").size(), 1);
    QCOMPARE(run.said.value("closed"), QString("yes"));
    const QString notice = run.said.value("notice-detail");
    if (s.notice.isEmpty()) {
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
    }
    for (const QString& word : s.notice) {
        QVERIFY2(notice.contains(word), qPrintable(notice));
    }

    QCOMPARE(snapshot(s.root.path(), ours), before);
    if (!s.withHome) {
        QCOMPARE(QFileInfo::exists("/.config/spanlet"), rootHadConfig);
        QCOMPARE(QFileInfo::exists("/.local/share/spanlet"), rootHadData);
        return;
    }
    struct stat st { };
    QCOMPARE(::lstat(QFile::encodeName(s.settings()).constData(), &st), 0);
    if (s.leftAt == "dir") {
        QVERIFY(S_ISDIR(st.st_mode));
        QCOMPARE(readAll(s.settings() + "/kept.txt"), QByteArray("kept\n"));
        return;
    }
    // The program's own regular file now, holding the units it wrote and
    // at most ten recent entries.
    QVERIFY2(S_ISREG(st.st_mode), "the settings file's place is no regular file");
    QSettings kept(s.settings(), QSettings::IniFormat);
    QVERIFY(!kept.value("units").toStringList().isEmpty());
    QVERIFY(kept.value("recent").toStringList().size() <= 10);
    QVERIFY(QDir(s.path("home/.config/spanlet"))
                .entryList({ ".spanlet-*" }, QDir::Hidden | QDir::Files)
                .isEmpty());
}

QTEST_GUILESS_MAIN(RuntimeFileTest)
#include "test_runtime_files.moc"
