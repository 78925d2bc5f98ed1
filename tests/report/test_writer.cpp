#include "report/report.h"
#include "support/mode_bits.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <string>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

QStringList entriesOf(const QString& dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

class ReportWriter : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = report::reportPath(dir.path());
    }

    QTemporaryDir dir;
    QString path;
    const QStringList first = { "<!DOCTYPE html>", "<p>first report, the longer one: W = 10.0</p>",
        "</html>" };
    const QStringList second = { "<!DOCTYPE html>", "<p>second</p>", "</html>" };
};

TEST_F(ReportWriter, writes_utf8_lines_each_ended_by_a_line_feed)
{
    const auto outcome = report::writeReport(path, { "<p>σ = 1.5 N/mm²</p>", "", "</html>" });
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.isEmpty());
    EXPECT_EQ(readAll(path), QByteArray("<p>\xcf\x83 = 1.5 N/mm\xc2\xb2</p>\n\n</html>\n"));
}

TEST_F(ReportWriter, two_reports_in_a_row_leave_only_the_second)
{
    ASSERT_TRUE(report::writeReport(path, first).ok);
    ASSERT_TRUE(report::writeReport(path, second).ok);
    EXPECT_EQ(readAll(path), QByteArray("<!DOCTYPE html>\n<p>second</p>\n</html>\n"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList { "report.html" }) << "no temporary file may be left behind";
}

// Runs the write in a child process so that a fault set up there (another
// user, a file size limit) cannot leak into the test program, and hands the
// outcome back through a pipe.
report::WriteOutcome writeInChild(
    const std::function<void()>& fault, const QString& path, const QStringList& lines)
{
    int fds[2];
    if (pipe(fds) != 0) {
        return { false, "pipe failed" };
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        fault();
        const report::WriteOutcome outcome = report::writeReport(path, lines);
        const QByteArray msg =
            (outcome.ok ? QByteArray("ok\n") : QByteArray("failed\n")) + outcome.error.toUtf8();
        const ssize_t written = write(fds[1], msg.constData(), static_cast<size_t>(msg.size()));
        _exit(written == msg.size() ? 0 : 1);
    }
    close(fds[1]);
    QByteArray msg;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        msg.append(buf, n);
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    // An outcome with ok set fails the caller's check and shows the message.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) {
        return { true, "the child process could not give up writing past the mode bits" };
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return { true, "the child process did not finish cleanly" };
    }
    const qsizetype nl = msg.indexOf('\n');
    return { msg.left(nl) == "ok", QString::fromUtf8(msg.mid(nl + 1)) };
}

struct Fault {
    std::string tag;
    std::function<void(const QString& dir)> prepare; // in the test process, undone by restore
    std::function<void()> inChild;
    std::function<void(const QString& dir)> restore;
    const char* reason; // a word the error text must carry
};

// Root writes into any directory whatever its mode, so the write runs
// without that override; reaching the directory does not depend on where it
// lies.
void modesHold()
{
    if (modebits::suspendOverride() != 0 || !modebits::modesHold()) {
        _exit(2);
    }
}

const Fault readOnlyDirectory { "read_only_directory",
    [](const QString& dir) {
        // The earlier report stays writable, so only the directory stands in the way.
        chmod(QFile::encodeName(report::reportPath(dir)).constData(), 0666);
        chmod(QFile::encodeName(dir).constData(), 0555);
    },
    modesHold, [](const QString& dir) { chmod(QFile::encodeName(dir).constData(), 0700); },
    "ermission denied" };

// A full disk: the file size limit makes every write past 64 bytes fail with
// EFBIG, for root as for anyone, after the temporary file has been created.
const Fault noRoomLeft { "no_room_left", [](const QString&) {},
    [] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit { 64, 64 };
        setrlimit(RLIMIT_FSIZE, &limit);
    },
    [](const QString&) {}, "large" };

class FailedWrite : public ReportWriter, public testing::WithParamInterface<Fault> { };

TEST_P(FailedWrite, fails_with_a_reason_and_keeps_the_earlier_report_byte_for_byte)
{
    const Fault& fault = GetParam();
    QStringList big = first;
    big.insert(1, QString(200, 'x')); // larger than the file size limit of noRoomLeft
    ASSERT_TRUE(report::writeReport(path, first).ok);
    const QByteArray before = readAll(path);

    fault.prepare(dir.path());
    const report::WriteOutcome outcome = writeInChild(fault.inChild, path, big);
    fault.restore(dir.path());

    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(path)) << outcome.error.toStdString();
    EXPECT_TRUE(outcome.error.contains(fault.reason)) << outcome.error.toStdString();
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(entriesOf(dir.path()), QStringList { "report.html" }) << "no temporary file may be left behind";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailedWrite, testing::Values(readOnlyDirectory, noRoomLeft),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.tag; });

// What may lie at the report's path besides an earlier report: each is
// replaced by the new report as a regular file, and nothing it points to is
// opened, written or made.
struct PlantedEntry {
    std::string tag;
    std::function<void(const QString& path, const QString& outside)> plant;
};

class PlantedAtReportPath : public ReportWriter, public testing::WithParamInterface<PlantedEntry> { };

TEST_P(PlantedAtReportPath, is_replaced_and_what_it_names_is_untouched)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString outside = elsewhere.filePath("notes.txt");
    {
        QFile notes(outside);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the user's own notes\n");
    }
    GetParam().plant(path, elsewhere.path());

    const report::WriteOutcome outcome = report::writeReport(path, second);
    ASSERT_TRUE(outcome.ok) << outcome.error.toStdString();
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(readAll(path), QByteArray("<!DOCTYPE html>\n<p>second</p>\n</html>\n"));
    EXPECT_EQ(readAll(outside), QByteArray("the user's own notes\n"));
    EXPECT_EQ(entriesOf(elsewhere.path()), QStringList { "notes.txt" });
    EXPECT_EQ(entriesOf(dir.path()), QStringList { "report.html" }) << "no temporary file may be left behind";
}

INSTANTIATE_TEST_SUITE_P(Entries, PlantedAtReportPath,
    testing::Values(PlantedEntry { "link_to_a_file_of_the_user",
                        [](const QString& path, const QString& outside) {
                            ASSERT_TRUE(QFile::link(outside + "/notes.txt", path));
                        } },
        PlantedEntry { "dangling_link",
            [](const QString& path, const QString& outside) {
                ASSERT_TRUE(QFile::link(outside + "/made-by-the-report.html", path));
            } },
        // Opening a FIFO for writing would wait for a reader for ever.
        PlantedEntry { "fifo",
            [](const QString& path, const QString&) {
                ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            } }),
    [](const testing::TestParamInfo<PlantedEntry>& info) { return info.param.tag; });

TEST_F(ReportWriter, a_directory_in_place_of_the_report_fails_and_stays)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("report.html/kept"));
    const report::WriteOutcome outcome = report::writeReport(path, second);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.error, path + ": Is a directory");
    EXPECT_TRUE(QFileInfo(path + "/kept").isDir());
    EXPECT_EQ(entriesOf(dir.path()), QStringList { "report.html" }) << "no temporary file may be left behind";
}

TEST_F(ReportWriter, a_missing_base_directory_fails_cleanly)
{
    const QString missing = report::reportPath(dir.path() + "/gone");
    const report::WriteOutcome outcome = report::writeReport(missing, second);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.error.contains(missing)) << outcome.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/gone"));
}

} // namespace
