// Faults planted in a fresh per-user data directory, met by the program's
// own start-up (the helper spanlet_probe runs spanletMain on the environment
// of each row and clicks the report button). Every row checks that the
// program answers (a generous hang guard), ends normally, says what went
// wrong in the window or a popup, lets every popup close and quits; that the
// files outside the data directory (a link's target among them) are
// unchanged byte for byte; and that the data directory holds no empty,
// partial or temporary file, every data file being as shipped unless the
// window names it.
#include "frontend/dataunpack.h"
#include "support/file_clock.h"
#include "support/mode_bits.h"
#include "tiny_filesystem.h"

#include "file_snapshot.h"
#include <QDeadlineTimer>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <grp.h>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;
// Far longer than a start takes even under the sanitizers on a machine busy
// with other work; only a program that waits for ever (on a FIFO, say)
// reaches it.
constexpr int hangGuardMs = 120000;
// The probe's exit status when its set-up between fork and exec failed; it
// says why on its standard error.
constexpr int setUpFailed = 120;

// One row's world: a temporary root holding the home, a folder of the
// user's own files that links point into, a working folder and the runtime
// folder; what the row plants there; and what the window must then say.
struct Setup {
    QTemporaryDir root;
    QStringList environment; // extra NAME=value
    QString dataDir;
    rlim_t fileSizeLimit = RLIM_INFINITY;
    // The program must meet the mode bits of the files as a user does; root
    // passes them, so for root the probe runs without CAP_DAC_OVERRIDE, or
    // where that cannot be kept from a child, as the user nobody.
    bool modesHold = false;
    bool dropOverride = false;
    bool asNobody = false;
    QString probe = QStringLiteral(SPANLET_PROBE);
    std::optional<TinyFileSystem> disk;

    QStringList notice; // words the window's notice holds; none: no notice
    QString reportTitle = QStringLiteral("Message");
    QStringList reportWords; // words the report popup holds

    Setup()
    {
        for (const char* dir : { "home", "outside", "work", "run" }) {
            QDir(root.path()).mkpath(QString::fromLatin1(dir));
        }
        chmod(QFile::encodeName(path("run")).constData(), 0700);
        dataDir = path("home/.local/share/spanlet");
        writeFile(path("outside/notes.txt"), "the user's own notes\n");
    }
    QString path(const QString& rel) const { return root.path() + '/' + rel; }
    QString data(const QString& rel) const { return dataDir + '/' + rel; }

    // The data files as a clean earlier start left them.
    void unpacked()
    {
        const frontend::UnpackOutcome outcome = frontend::unpackData(dataDir);
        QVERIFY2(outcome.sound(), qPrintable(outcome.summary()));
    }
    void replaceByLink(const QString& rel, const QString& target)
    {
        QFile::remove(data(rel));
        QVERIFY(QFile::link(target, data(rel)));
    }
    void replaceByFifo(const QString& rel)
    {
        QFile::remove(data(rel));
        QCOMPARE(mkfifo(QFile::encodeName(data(rel)).constData(), 0600), 0);
    }
    // Changes a data file in place, keeping its size: no room is needed.
    void damage(const QString& rel)
    {
        QVERIFY2(fileclock::tickedPast(data(rel)), "the file clock did not move");
        QFile f(data(rel));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.write("damaged!") == 8);
    }
    // The disk that holds the data directory full, or when no tmpfs can be
    // mounted here a file size limit below the larger data files.
    void diskFull(const char* tmpfsSize, const QString& expectedFile)
    {
        disk.emplace(path("home/.local/share"), tmpfsSize);
        if (disk->mounted()) {
            qInfo("a full tmpfs of %s", tmpfsSize);
            notice = QStringList { "No space left on device" };
            reportTitle = QStringLiteral("Error Message");
            reportWords = QStringList { "report.html", "No space left on device" };
        } else {
            qInfo("no tmpfs can be mounted here: a file size limit stands for the full disk");
            // Half the data files are larger, and so is the report with its
            // diagrams.
            fileSizeLimit = 16 * 1024;
            notice = QStringList { "File too large" };
            reportTitle = QStringLiteral("Error Message");
            reportWords = QStringList { "report.html", "File too large" };
        }
        if (!expectedFile.isEmpty()) {
            notice << expectedFile;
        }
    }
};

struct Fault {
    const char* tag;
    std::function<void(Setup&)> plant;
    std::function<void(const Setup&, const QMultiMap<QString, QString>& said)> check;
};

const std::vector<Fault>& faults()
{
    static const std::vector<Fault> table = {
        { "link at report.html to a file of the user",
            [](Setup& s) {
                s.unpacked();
                s.replaceByLink("report.html", s.path("outside/notes.txt"));
            },
            {} },
        { "dangling link at report.html",
            [](Setup& s) {
                s.unpacked();
                s.replaceByLink("report.html", s.path("outside/made-by-the-report.html"));
            },
            {} },
        { "link at print.css",
            [](Setup& s) {
                s.unpacked();
                s.replaceByLink("print.css", s.path("outside/notes.txt"));
            },
            {} },
        { "link at a layout",
            [](Setup& s) {
                s.unpacked();
                s.replaceByLink("popupmenu3.ui", s.path("outside/notes.txt"));
            },
            {} },
        { "FIFO at a picture",
            [](Setup& s) {
                s.unpacked();
                s.replaceByFifo("image/pp1/01.png");
            },
            [](const Setup&, const QMultiMap<QString, QString>& said) {
                QCOMPARE(said.value("pictures"), "4");
            } },
        { "FIFO at a layout",
            [](Setup& s) {
                s.unpacked();
                s.replaceByFifo("spanletscreen.ui");
            },
            {} },
        // The files after it are still restored.
        { "directory at print.css",
            [](Setup& s) {
                s.unpacked();
                QFile::remove(s.data("print.css"));
                writeFile(s.data("print.css/kept.txt"), "kept\n");
                QFile::remove(s.data("spanletscreen.ui"));
                s.notice = QStringList { "print.css", "Is a directory" };
            },
            [](const Setup& s, const QMultiMap<QString, QString>&) {
                QCOMPARE(readAll(s.data("print.css/kept.txt")), QByteArray("kept\n"));
            } },
        // The file cannot be opened for writing (EACCES); the folder takes a
        // new one in its place.
        { "read-only print.css with a deleted layout",
            [](Setup& s) {
                s.unpacked();
                QFile::remove(s.data("print.css"));
                writeFile(s.data("print.css"), "body { display: none }\n");
                chmod(QFile::encodeName(s.data("print.css")).constData(), 0444);
                QFile::remove(s.data("popupmenu2.ui"));
                s.modesHold = true;
            },
            {} },
        { "full disk at the first start", [](Setup& s) { s.diskFull("256k", {}); }, {} },
        { "full disk at a later start",
            [](Setup& s) {
                s.diskFull("4m", "spanletscreen.ui");
                s.unpacked();
                s.damage("spanletscreen.ui");
                if (s.disk->mounted()) {
                    QVERIFY(fillUp(s.path("home/.local/share")));
                }
            },
            {} },
        { "data path with a newline, a tab, a backslash and markup",
            [](Setup& s) {
                const QString base = s.path("odd\nline\tand\\back<img src=/dev/zero><b>bold</b>");
                s.environment << "XDG_DATA_HOME=" + base;
                s.dataDir = base + "/spanlet";
                s.reportWords = QStringList { "<img src=/dev/zero>", "<b>bold</b>" };
            },
            [](const Setup& s, const QMultiMap<QString, QString>&) {
                // The report's picture reference names the real picture.
                const QStringList lines = QString::fromUtf8(readAll(s.data("report.html"))).split('\n');
                QVERIFY(lines.size() > 13);
                QString src = lines[12];
                QVERIFY2(src.startsWith("<img src=\"") && src.endsWith("\" />"), qPrintable(src));
                src = src.mid(10, src.size() - 14).replace("&amp;", "&");
                QVERIFY2(!src.contains('\n') && !src.contains('\t') && !src.contains('\\'), qPrintable(src));
                QCOMPARE(QUrl::fromPercentEncoding(src.toUtf8()), s.data("image/pp1/01.png"));
                QVERIFY(QFileInfo(s.data("image/pp1/01.png")).isFile());
            } },
        { "relative XDG_DATA_HOME", [](Setup& s) { s.environment << "XDG_DATA_HOME=relative/data"; }, {} },
        { "data path of 4070 characters",
            [](Setup& s) {
                QString base = s.root.path();
                while (base.size() + 201 + 8 < 4070) {
                    base += '/' + QString(200, 'd');
                }
                base += '/' + QString(4070 - 8 - base.size() - 1, 'e');
                QVERIFY(QDir().mkpath(base));
                s.environment << "XDG_DATA_HOME=" + base;
                s.dataDir = base + "/spanlet";
                QCOMPARE(s.dataDir.size(), 4070);
            },
            {} },
    };
    return table;
}

QMultiMap<QString, QString> parse(const QByteArray& output)
{
    QMultiMap<QString, QString> said;
    for (const QByteArray& line : output.split('\n')) {
        const qsizetype colon = line.indexOf(": ");
        if (colon > 0) {
            said.insert(QString::fromUtf8(line.left(colon)),
                QString::fromUtf8(line.mid(colon + 2)).replace(QLatin1String("\\n"), QLatin1String("\n")));
        }
    }
    return said;
}

void chownTree(const QString& dir)
{
    lchown(QFile::encodeName(dir).constData(), nobody, nobody);
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        lchown(QFile::encodeName(it.next()).constData(), nobody, nobody);
    }
}

// Empty when the user nobody may search every folder above dir; otherwise
// the first folder that stops it.
QString searchableByNobody(const QString& dir)
{
    for (QString up = QFileInfo(dir).absolutePath(); !up.isEmpty(); up = QFileInfo(up).path()) {
        struct stat st { };
        if (stat(QFile::encodeName(up).constData(), &st) != 0) {
            return up + ": " + QString::fromLocal8Bit(std::strerror(errno));
        }
        const mode_t searchBit = st.st_uid == nobody ? S_IXUSR : st.st_gid == nobody ? S_IXGRP : S_IXOTH;
        if ((st.st_mode & searchBit) == 0) {
            return QStringLiteral("the user nobody cannot search ") + up;
        }
        if (up == QLatin1String("/")) {
            break;
        }
    }
    return {};
}

// How a row that needs the mode bits to hold runs the probe here: nothing
// to do (not root, or root without the override), without the override, or
// as nobody from a copy of the probe inside the row's own folder (the build
// tree may lie where nobody cannot reach it). The reason when none can.
QString makeModesHold(Setup& s)
{
    if (!modebits::childOverrides()) {
        return {};
    }
    const QString notDroppable = modebits::overrideDroppable();
    if (notDroppable.isEmpty()) {
        s.dropOverride = true;
        return {};
    }
    if (geteuid() != 0) {
        return notDroppable;
    }
    if (const QString unreachable = searchableByNobody(s.root.path()); !unreachable.isEmpty()) {
        return notDroppable + ", and " + unreachable;
    }
    s.probe = s.path("bin/spanlet_probe");
    if (!QDir().mkpath(s.path("bin")) || !QFile::copy(QStringLiteral(SPANLET_PROBE), s.probe)) {
        return notDroppable + ", and the probe cannot be copied into " + s.path("bin");
    }
    s.asNobody = true;
    return {};
}

// An X server of the row's own: Xvfb picks a free display and writes its
// number once it takes clients, so runs side by side never share one.
class XServer {
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            failure_ = QStringLiteral("Xvfb is not installed");
            return;
        }
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.start(xvfb, { "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp" });
        if (!server_.waitForStarted(hangGuardMs)) {
            failure_ = "Xvfb did not start: " + server_.errorString();
            return;
        }
        QByteArray number;
        const QDeadlineTimer guard(hangGuardMs);
        while (!number.contains('\n') && server_.state() == QProcess::Running && !guard.hasExpired()) {
            server_.waitForReadyRead(static_cast<int>(std::min<qint64>(guard.remainingTime(), 1000)));
            number += server_.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            failure_ =
                "Xvfb gave no display number: " + QString::fromLocal8Bit(server_.readAllStandardError());
            return;
        }
        display_ = ':' + QString::fromLatin1(number.trimmed());
    }
    ~XServer()
    {
        if (server_.state() != QProcess::NotRunning) {
            server_.terminate();
            if (!server_.waitForFinished(10000)) {
                server_.kill();
                server_.waitForFinished();
            }
        }
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    QString display() const { return display_; }
    QString failure() const { return failure_; }

private:
    QProcess server_;
    QString display_;
    QString failure_;
};

struct ProbeRun {
    bool started = false;
    QString startError; // the process error when it did not start
    bool answered = false;
    bool normalExit = false;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;

    QString log() const { return QString::fromUtf8(output + errors); }
    // Empty when the probe ran to a normal end; otherwise what went wrong,
    // with its output.
    QString failure() const
    {
        if (!started) {
            return "the probe did not start: " + startError;
        }
        if (!answered) {
            return "no answer within the hang guard:\n" + log();
        }
        if (normalExit && exitCode == setUpFailed) {
            return "the probe's set-up before it started failed:\n" + log();
        }
        if (!normalExit || exitCode != 0) {
            return "the program did not end normally:\n" + log();
        }
        return {};
    }
};

// Says why the set-up of the child failed, on its standard error, and ends
// it; only async-signal-safe calls.
[[noreturn]] void setUpFailure(const char* what, int error)
{
    const char* reason = strerrordesc_np(error);
    for (const char* part : { "probe set-up: ", what, ": ", reason != nullptr ? reason : "?", "\n" }) {
        [[maybe_unused]] const ssize_t n = ::write(2, part, std::strlen(part));
    }
    _exit(setUpFailed);
}

ProbeRun runProbe(const Setup& s, const QStringList& arguments)
{
    QProcess probe;
    QProcessEnvironment env;
    env.insert("HOME", s.path("home"));
    env.insert("XDG_RUNTIME_DIR", s.path("run"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("PATH", "/usr/bin:/bin");
    for (const char* kept : { "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS" }) {
        if (qEnvironmentVariableIsSet(kept)) {
            env.insert(QString::fromLatin1(kept), qEnvironmentVariable(kept));
        }
    }
    for (const QString& entry : s.environment) {
        const qsizetype eq = entry.indexOf('=');
        env.insert(entry.left(eq), entry.mid(eq + 1));
    }
    probe.setProcessEnvironment(env);
    probe.setWorkingDirectory(s.path("work"));
    const rlim_t limit = s.fileSizeLimit;
    const bool dropOverride = s.dropOverride;
    const bool asNobody = s.asNobody;
    probe.setChildProcessModifier([limit, dropOverride, asNobody] {
        if (limit != RLIM_INFINITY) {
            const rlimit l { limit, limit };
            if (setrlimit(RLIMIT_FSIZE, &l) != 0) {
                setUpFailure("the file size limit", errno);
            }
        }
        if (dropOverride) {
            if (const int error = modebits::dropOverrideAcrossExec(); error != 0) {
                setUpFailure("CAP_DAC_OVERRIDE cannot be dropped", error);
            }
        }
        if (asNobody && (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)) {
            setUpFailure("the user nobody", errno);
        }
    });
    probe.start(s.probe, arguments);
    ProbeRun run;
    run.started = probe.waitForStarted(hangGuardMs);
    if (!run.started) {
        run.startError = s.probe + ": " + probe.errorString();
        if (probe.state() != QProcess::NotRunning) {
            probe.kill();
            probe.waitForFinished();
        }
        return run;
    }
    run.answered = probe.waitForFinished(hangGuardMs);
    if (!run.answered) {
        probe.kill();
        probe.waitForFinished();
    }
    run.normalExit = probe.exitStatus() == QProcess::NormalExit;
    run.exitCode = probe.exitCode();
    run.output = probe.readAllStandardOutput();
    run.errors = probe.readAllStandardError();
    return run;
}

} // namespace

class StartupFaultTest : public QObject {
    Q_OBJECT
private slots:
    void planted_fault_is_met_safely_data();
    void planted_fault_is_met_safely();
    void closing_the_window_through_the_desktop_quits_with_a_popup_or_dialog_open_data();
    void closing_the_window_through_the_desktop_quits_with_a_popup_or_dialog_open();
};

void StartupFaultTest::planted_fault_is_met_safely_data()
{
    QTest::addColumn<int>("row");
    for (std::size_t i = 0; i < faults().size(); ++i) {
        QTest::newRow(faults()[i].tag) << static_cast<int>(i);
    }
}

void StartupFaultTest::planted_fault_is_met_safely()
{
    QFETCH(int, row);
    const Fault& fault = faults()[static_cast<std::size_t>(row)];
    Setup s;
    QVERIFY(s.root.isValid());
    fault.plant(s);
    if (QTest::currentTestFailed()) {
        return;
    }
    if (s.modesHold) {
        if (const QString why = makeModesHold(s); !why.isEmpty()) {
            QSKIP(qPrintable("the mode bits cannot be made to hold for the program here: " + why));
        }
        if (s.asNobody) {
            qInfo("the program runs as the user nobody, from a copy in the row's folder");
            chownTree(s.root.path());
        } else if (s.dropOverride) {
            qInfo("the program runs without CAP_DAC_OVERRIDE");
        }
    }
    // The data directory is the program's, and so are the folders it makes
    // on the way there and its settings; the runtime folder and caches
    // belong to the toolkit.
    const QString dataRel = QDir(s.root.path()).relativeFilePath(s.dataDir);
    QStringList notOurs { dataRel, "run", "home/.cache", "home/.config/spanlet", "home/.config/." };
    for (qsizetype slash = dataRel.indexOf('/'); slash > 0; slash = dataRel.indexOf('/', slash + 1)) {
        notOurs << dataRel.left(slash) + "/.";
    }
    const QMap<QString, QByteArray> outsideBefore = snapshot(s.root.path(), notOurs);

    const ProbeRun run = runProbe(s, { "report" });
    const QMultiMap<QString, QString> said = parse(run.output);
    QVERIFY2(run.failure().isEmpty(), qPrintable(run.failure()));
    QCOMPARE(said.value("screen"), QString("loaded"));
    QCOMPARE(said.value("quit"), QString("yes"));

    // What the window says.
    const QString notice = said.value("notice");
    if (s.notice.isEmpty()) {
        QVERIFY2(notice.isEmpty(), qPrintable(notice));
    }
    for (const QString& word : s.notice) {
        QVERIFY2(notice.contains(word), qPrintable(notice));
    }
    // The report popup, closed through its control.
    const QStringList popups = said.values("popup");
    QCOMPARE(popups.size(), 1);
    QVERIFY2(popups[0].startsWith(s.reportTitle + " | "), qPrintable(popups[0]));
    for (const QString& word : s.reportWords) {
        QVERIFY2(popups[0].contains(word), qPrintable(popups[0]));
    }
    QCOMPARE(popups[0].count("could not be written"), s.reportTitle == "Error Message" ? 1 : 0);
    QCOMPARE(said.value("plain"), QString("yes"));
    QCOMPARE(said.value("closed"), QString("yes"));

    // Outside the data directory nothing changed, link targets included.
    QCOMPARE(snapshot(s.root.path(), notOurs), outsideBefore);

    // No empty, partial or temporary file; every data file as shipped or
    // named in the window (the full list is in the notice's tooltip).
    const QString named = said.value("notice-detail");
    const QString resources = QStringLiteral(SPANLET_RESOURCES);
    QDirIterator shipped(resources, QDir::Files, QDirIterator::Subdirectories);
    while (shipped.hasNext()) {
        const QString rel = QDir(resources).relativeFilePath(shipped.next());
        if (!named.contains(rel + ": ")) {
            const QFileInfo info(s.data(rel));
            QVERIFY2(info.isFile() && !info.isSymLink(), qPrintable(rel));
            QVERIFY2(readAll(s.data(rel)) == readAll(shipped.filePath()), qPrintable(rel + " differs"));
        }
    }
    QDirIterator left(s.dataDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (left.hasNext()) {
        const QString path = left.next();
        const QFileInfo info(path);
        QVERIFY2(!info.fileName().startsWith(".spanlet-"), qPrintable("left behind: " + path));
        QVERIFY2(info.isSymLink() || !info.isFile() || info.size() > 0, qPrintable("empty: " + path));
    }
    if (s.reportTitle == "Message") {
        const QByteArray report = readAll(s.data("report.html"));
        QVERIFY(!QFileInfo(s.data("report.html")).isSymLink());
        QVERIFY2(report.startsWith("<!DOCTYPE html>") && report.endsWith("</html>\n"), report.constData());
    }
    if (fault.check) {
        fault.check(s, said);
    }
}

void StartupFaultTest::closing_the_window_through_the_desktop_quits_with_a_popup_or_dialog_open_data()
{
    QTest::addColumn<QString>("open");
    QTest::newRow("the help popup") << "popup";
    QTest::newRow("a window-modal dialog") << "dialog";
}

void StartupFaultTest::closing_the_window_through_the_desktop_quits_with_a_popup_or_dialog_open()
{
    QFETCH(QString, open);
    const XServer x;
    if (!x.failure().isEmpty()) {
        QSKIP(qPrintable(x.failure()));
    }
    Setup s;
    s.environment << "QT_QPA_PLATFORM=xcb"
                  << "DISPLAY=" + x.display();
    if (qEnvironmentVariableIsSet("ASAN_OPTIONS")) {
        // The X keyboard library trips the strict string checks and the D-Bus
        // library leaks a buffer, outside this program; the other checks stay.
        s.environment << "ASAN_OPTIONS=" + qEnvironmentVariable("ASAN_OPTIONS")
                + ":strict_string_checks=0:detect_leaks=0";
    }
    const ProbeRun run = runProbe(s, { "x11-close", open });
    const QMultiMap<QString, QString> said = parse(run.output);
    if (said.contains("x11")) {
        QSKIP(qPrintable(said.value("x11")));
    }
    QVERIFY2(run.started && run.answered && run.normalExit && run.exitCode != setUpFailed,
        qPrintable(run.failure()));
    QCOMPARE(said.value("holding"), QString("1"));
    QVERIFY2(said.value("quit") == "yes" && run.exitCode == 0, qPrintable(run.log()));
}

QTEST_GUILESS_MAIN(StartupFaultTest)
#include "test_startup_faults.moc"
