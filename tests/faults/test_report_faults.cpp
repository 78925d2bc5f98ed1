// File-system faults met by the report button of the real window: the report
// directory read-only and the disk full. Each time the window goes on, an
// error popup names the file and the reason, the earlier report is left byte
// for byte, no temporary file stays behind, and once the fault is gone the
// next report is written. (A directory in the report file's place is covered
// by the screen tests.)
#include "support/gui_fixture.h"
#include "support/mode_bits.h"
#include "tiny_filesystem.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Fills the inputs of a request that succeeds: a simply supported beam with a
// point load at a, the rest as given.
void enterRequest(const Window& win, const QString& load, const QString& a)
{
    win.choose("A", "Pin");
    win.choose("B", "Pin");
    win.edit("W")->setText(load);
    win.edit("L1")->setText(a);
    win.edit("L2")->setText("3");
    win.edit("x")->setText("1");
    for (const char* name : { "Aw", "Z", "I", "E" }) {
        win.edit(name)->setText("1");
    }
}

// Clicks the report button and hands back the title and text of the popup it
// opened, closing the popup again.
std::pair<QString, QString> reportThroughWindow(Window& win)
{
    win.click("htmlBtn");
    win.takeLines();
    const QList<ModalPopup*> open = Window::popups();
    if (open.size() != 1) {
        return { QStringLiteral("%1 popups").arg(open.size()), {} };
    }
    const auto* message = open[0]->findChild<QLabel*>("message");
    const std::pair<QString, QString> seen { open[0]->windowTitle(),
        message != nullptr ? message->text() : QString() };
    Window::closeAllPopups();
    return seen;
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class ReportFaultTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Window::closeAllPopups(); }
    void read_only_report_directory();
    void disk_full();
};

void ReportFaultTest::read_only_report_directory()
{
    Window win;
    const QString dir = win.dir.path();
    const QString path = PopupMenu3::html_path();
    enterRequest(win, "10", "2");
    QCOMPARE(reportThroughWindow(win).first, QString("Message"));
    const QByteArray before = readAll(path);
    const QStringList entries = entriesOf(dir);

    // Root writes past any mode bits, so the write runs without that
    // override, on this thread only, until the directory is writable again.
    QVERIFY(chmod(QFile::encodeName(dir).constData(), 0555) == 0);
    std::optional<modebits::OverrideSuspended> modesHold;
    modesHold.emplace();
    const auto restore = qScopeGuard([&] {
        modesHold.reset();
        chmod(QFile::encodeName(dir).constData(), 0700);
    });
    if (!modesHold->failure().isEmpty()) {
        QSKIP(qPrintable("a read-only directory cannot be made here: " + modesHold->failure()));
    }
    if (QFile probe(QDir(dir).filePath("probe")); probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QSKIP("a read-only directory cannot be made here: the probe file could be created");
    }

    enterRequest(win, "20", "1");
    const auto [title, message] = reportThroughWindow(win);
    modesHold.reset();
    chmod(QFile::encodeName(dir).constData(), 0700);

    QCOMPARE(title, QString("Error Message"));
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY2(message.contains("ermission denied"), qPrintable(message));
    QCOMPARE(readAll(path), before);
    QCOMPARE(entriesOf(dir), entries);
    // The window goes on: the results are those of the refused write's
    // request, and with the directory writable again the report is written.
    QCOMPARE(win.screen->field("R1"), QString("15.0"));
    QCOMPARE(reportThroughWindow(win).first, QString("Message"));
    QVERIFY(readAll(path) != before);
    QVERIFY(readAll(path).contains("W = 20.0"));
}

void ReportFaultTest::disk_full()
{
    Window win;
    QTemporaryDir mountPoint;
    QVERIFY(mountPoint.isValid());
    const QString dir = mountPoint.path();

    // A tiny tmpfs where mounting is allowed; otherwise a file size limit,
    // which fails the same writes with EFBIG instead of ENOSPC.
    std::optional<TinyFileSystem> fs;
    if (geteuid() == 0) {
        fs.emplace(dir, "512k");
    }
    const bool tmpfs = fs && fs->mounted();
    const QString path = report::reportPath(dir);
    PopupMenu3::setReportPath(path);
    const auto restorePath =
        qScopeGuard([] { PopupMenu3::setReportPath(report::reportPath(reportBaseDir())); });

    enterRequest(win, "10", "2");
    QCOMPARE(reportThroughWindow(win).first, QString("Message"));
    const QByteArray before = readAll(path);
    QVERIFY(before.size() > 100);

    const char* reason = nullptr;
    rlimit saved {};
    if (tmpfs) {
        QVERIFY(fillUp(dir));
        reason = "space";
    } else {
        getrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { static_cast<rlim_t>(before.size() / 2), saved.rlim_max };
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            QSKIP("neither a tmpfs nor a file size limit can be set here");
        }
        reason = "large";
    }

    enterRequest(win, "20", "1");
    const auto [title, message] = reportThroughWindow(win);
    if (!tmpfs) {
        setrlimit(RLIMIT_FSIZE, &saved);
    }

    QCOMPARE(title, QString("Error Message"));
    QVERIFY2(message.contains(path), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(readAll(path), before);
    const QStringList expected =
        tmpfs ? QStringList { "filler", "report.html" } : QStringList { "report.html" };
    QCOMPARE(entriesOf(dir), expected);
    QCOMPARE(win.screen->field("R1"), QString("15.0"));

    // Room again: the next report replaces the earlier one.
    QFile::remove(QDir(dir).filePath("filler"));
    QCOMPARE(reportThroughWindow(win).first, QString("Message"));
    QVERIFY(readAll(path).contains("W = 20.0"));
    if (!tmpfs) {
        qInfo("disk full simulated by a file size limit (no tmpfs: %s)",
            fs ? qPrintable(fs->reason()) : "not root");
    }
}

SPANLET_GUI_TEST_MAIN(ReportFaultTest)
#include "test_report_faults.moc"
