// spanlet-cli against what a user's names and files may be: the report
// written to devices, FIFOs, descriptors' names and "-" as they are, past a
// file size limit, and under names that are not UTF-8; batch files with
// over-long lines, huge or UTF-16 headers, NUL bytes and failed reads; case
// files whose loads hold no number or whose version is no integer; and
// lengths so far apart that the closed forms lose their digits. Each row:
// no hang within a generous guard, the exit status, the message, and every
// file outside the program's own unchanged.
#include "cli_run.h"
#include "request/casefile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using clitest::runCli;

// Counted by runRaw in sleeps of 10 ms, so 3000 polls; the time the polls themselves take comes on
// top.
constexpr int hangGuardMs = 30000;

// L1 = 2 and L2 = 3 add up to the 5.0 that the first test looks for in the output. Tests append
// their own options behind these.
const QStringList beam = { "--A", "pin", "--B", "pin", "--W", "10", "--L1", "2", "--L2", "3", "--x", "1",
    "--Aw", "1", "--Z", "1", "--I", "1", "--E", "1", "--quiet" };

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// lstat and not stat, so that a symbolic link is described itself and its replacement by a file
// shows in the inode. A path that does not exist leaves the zeroed struct, for which S_ISREG and
// S_ISFIFO are false.
struct stat statusOf(const QByteArray& path)
{
    struct stat st { };
    ::lstat(path.constData(), &st);
    return st;
}

// A run by raw bytes (names that are not UTF-8), with an optional file
// size limit and a guard against waiting for ever.
struct RawRun {
    int status = -1; // -1: killed by a signal or the guard
    // Stays 0 when the guard ended the run, so status -1 with signal 0 means that the program did
    // not answer in time.
    int signal = 0;
    QByteArray out, err;
};

// Forks, points the child's three standard descriptors at files and replaces it by the program,
// working in dir; the parent polls for its end and then reads the two captures. The arguments
// reach execv as the bytes they are, with no conversion through QString.
RawRun runRaw(
    const std::vector<QByteArray>& args, const QByteArray& dir, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    // Apart from dir, so that the captures never show among the files a test lists or checks
    // there.
    QTemporaryDir io;
    const QByteArray outPath = QFile::encodeName(io.filePath("out"));
    const QByteArray errPath = QFile::encodeName(io.filePath("err"));
    const pid_t pid = ::fork();
    // This branch ends in execv or _exit: a return would run the rest of the test a second time in
    // the child, and exit would run the parent's cleanup in it.
    if (pid == 0) {
        // 120 marks a failed change of folder and 127 below a failed execv; the tests expect 0, 1
        // or 2, so both show up as a wrong status.
        if (::chdir(dir.constData()) != 0) {
            ::_exit(120);
        }
        // Regular files rather than pipes: the child cannot block on a full pipe while the parent
        // only polls for its end.
        const int out = ::open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        // The limit survives execv and holds for each regular file the program writes, the two
        // captures included, so the output of a limited run has to fit as well.
        if (fileSizeLimit != RLIM_INFINITY) {
            const rlimit l { fileSizeLimit, fileSizeLimit };
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
        std::vector<char*> argv { const_cast<char*>(SPANLET_CLI) };
        for (const QByteArray& a : args) {
            argv.push_back(const_cast<char*>(a.constData()));
        }
        argv.push_back(nullptr);
        ::execv(SPANLET_CLI, argv.data());
        ::_exit(127);
    }
    RawRun run;
    int wstatus = 0;
    // WNOHANG makes waitpid return 0 while the child still runs, so the loop can give up; a plain
    // wait would hang along with the program.
    for (int waited = 0; waited < hangGuardMs; waited += 10) {
        if (::waitpid(pid, &wstatus, WNOHANG) == pid) {
            if (WIFEXITED(wstatus)) {
                run.status = WEXITSTATUS(wstatus);
            } else if (WIFSIGNALED(wstatus)) {
                run.signal = WTERMSIG(wstatus);
            }
            run.out = readAll(QFile::decodeName(outPath));
            run.err = readAll(QFile::decodeName(errPath));
            return run;
        }
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &wstatus, 0);
    // Stands where the program's own messages would, so the caller's failed status check prints
    // the cause. The child has been killed and reaped by now.
    run.err = "no answer within the hang guard";
    return run;
}

// The arguments as UTF-8, then the raw ones.
std::vector<QByteArray> bytesOf(const QStringList& list, const std::vector<QByteArray>& raw = {})
{
    std::vector<QByteArray> out;
    for (const QString& s : list) {
        out.push_back(s.toUtf8());
    }
    // The raw ones come last, so a raw value works when its option ends the list, as in beam plus
    // --report.
    out.insert(out.end(), raw.begin(), raw.end());
    return out;
}

// Hidden is needed for names that begin with a dot, System for entries such as FIFOs and devices.
// An empty list means that a run left no temporary behind.
QStringList temporaries(const QString& dir)
{
    return QDir(dir).entryList({ ".spanlet-*" }, QDir::Hidden | QDir::Files | QDir::System);
}

// --- the report's destination ---------------------------------------------

TEST(OutputsSafe, the_report_goes_to_a_named_device_fifo_or_descriptor_as_it_is)
{
    QTemporaryDir dir;
    const QByteArray d = QFile::encodeName(dir.path());
    const bool root = ::geteuid() == 0;
    // The devices are the test's own nodes with the numbers of /dev/null and
    // /dev/full when root may make them, else the system's (which no other
    // user can replace).
    const QByteArray null = root ? d + "/null" : QByteArray("/dev/null");
    const QByteArray full = root ? d + "/full" : QByteArray("/dev/full");
    if (root) {
        ASSERT_EQ(::mknod(null.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        ASSERT_EQ(::mknod(full.constData(), S_IFCHR | 0666, makedev(1, 7)), 0);
    }
    ASSERT_EQ(::symlink(null.constData(), (d + "/to-null").constData()), 0);
    // What /dev/stdout is: a link to the descriptor's name.
    ASSERT_EQ(::symlink("/proc/self/fd/1", (d + "/stdout").constData()), 0);
    // Opening a FIFO for writing blocks by default until a reader opens it. Nobody reads this one,
    // so a program that opens it plainly runs into the hang guard.
    ASSERT_EQ(::mkfifo((d + "/fifo-unread").constData(), 0600), 0);
    ASSERT_EQ(::mkfifo((d + "/fifo").constData(), 0600), 0);

    struct Row {
        const char* tag;
        QByteArray name;
        int status;
        const char* said; // in the messages; empty: none
        bool reportOnStdout;
    };
    // The child itself resolves /proc/self/fd/1, so the link leads to the capture that runRaw put
    // on its descriptor 1 and not to the output of the test.
    const Row rows[] = {
        { "a device", null, 0, "", false },
        { "a link to a device", d + "/to-null", 0, "", false },
        { "a full device", full, 2, "No space left on device", false },
        { "a descriptor's name", d + "/stdout", 0, "", true },
        { "-", "-", 0, "", true },
        { "a FIFO without a reader", d + "/fifo-unread", 2, "no reader", false },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const struct stat before = statusOf(row.name);
        const RawRun run = runRaw(bytesOf(beam + QStringList { "--report" }, { row.name }), d);
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        if (*row.said != 0) {
            EXPECT_TRUE(run.err.contains(row.said)) << run.err.toStdString();
        }
        // On descriptor 1 the results must still stand first in the capture; opening the link anew
        // with truncation could wipe what had been written before.
        EXPECT_EQ(run.out.contains("<!DOCTYPE html>"), row.reportOnStdout);
        EXPECT_TRUE(run.out.startsWith("case pp1, L = 5.0\n"));
        // There is no node called "-" to compare. For the others an equal inode, mode and device
        // number show that the program wrote through the name and did not rename a new file over
        // it.
        if (row.name != "-") {
            const struct stat after = statusOf(row.name);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_rdev, before.st_rdev);
        }
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("-")));
        EXPECT_TRUE(temporaries(dir.path()).isEmpty());
    }

    // A FIFO with a reader takes the whole report.
    QByteArray read;
    // Opening the FIFO for reading blocks until the program opens it for writing, so this needs a
    // thread of its own; readAll returns when the writer closes its end.
    std::thread reader([&] {
        QFile f(dir.filePath("fifo"));
        if (f.open(QIODevice::ReadOnly)) {
            read = f.readAll();
        }
    });
    ::usleep(100000); // the reader opens first, so the writer finds it
    const RawRun run = runRaw(bytesOf(beam + QStringList { "--report", dir.filePath("fifo") }), d);
    // The thread fills read, so it may be looked at only after the join.
    reader.join();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(read.startsWith("<!DOCTYPE html>") && read.endsWith("</html>\n"));
    EXPECT_TRUE(S_ISFIFO(statusOf(d + "/fifo").st_mode));
}

TEST(OutputsSafe, a_write_past_the_file_size_limit_fails_cleanly)
{
    QTemporaryDir dir;
    const QByteArray d = QFile::encodeName(dir.path());
    ASSERT_TRUE(writeBytes(dir.filePath("report.html"), "the earlier report\n"));
    const RawRun run = runRaw(bytesOf(beam + QStringList { "--report", "report.html" }), d, 4096);
    // A write past RLIMIT_FSIZE raises SIGXFSZ, which ends a process by default. Only with that
    // signal ignored or handled does the write fail with EFBIG, the "File too large" below.
    EXPECT_EQ(run.signal, 0) << "ended by a signal";
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("File too large")) << run.err.toStdString();
    EXPECT_EQ(readAll(dir.filePath("report.html")), QByteArray("the earlier report\n"));
    EXPECT_TRUE(temporaries(dir.path()).isEmpty()) << temporaries(dir.path()).join(' ').toStdString();
}

TEST(OutputsSafe, file_names_that_are_not_utf8_are_used_as_given)
{
    QTemporaryDir dir;
    const QByteArray d = QFile::encodeName(dir.path());
    // The byte 0xff occurs in no UTF-8 text. The dot after it also ends the hex escape, which
    // would otherwise take in further hex digits.
    const QByteArray report = "bad\xff.html";
    RawRun run = runRaw(bytesOf(beam + QStringList { "--report" }, { report }), d);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(S_ISREG(statusOf(d + "/" + report).st_mode));
    // U+FFFD is what a decoder puts for a bad byte, so this name would show that the argument had
    // been turned into text and back.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("bad\ufffd.html")));
    run = runRaw(bytesOf(beam, { QByteArray("--report=") + report }), d);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();

    const QByteArray batch = "in\xfe.csv";
    const QByteArray text = "A,B,W,x,L1,L2,Aw,Z,I,E\npin,pin,10,1,2,3,1,1,1,1\n";
    const int fd = ::open((d + "/" + batch).constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.constData(), size_t(text.size())), ssize_t(text.size()));
    ::close(fd);
    run = runRaw({ "--quiet", "--batch", batch }, d);
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("\n2,pin,pin,10,")) << run.out.toStdString();
    ::unlink((d + "/" + batch).constData());
    ::unlink((d + "/" + report).constData());
}

// --- the batch reader ------------------------------------------------------

const QByteArray header = "A,B,W,x,L1,L2,Aw,Z,I,E\n";
const QByteArray good = "pin,pin,10,1,2,3,1,1,1,1\n";

TEST(OutputsSafe, the_batch_reader_is_bounded_and_says_what_it_cannot_read)
{
    QTemporaryDir dir;
    const QByteArray d = QFile::encodeName(dir.path());
    // The message counts 4990 of the 5000 unknown names instead of listing them. This header comes
    // to 28910 bytes, under the bound of 65536, so it is refused for its names and not for its
    // length.
    QByteArray manyNames = "A,B,x,L1,L2,Aw,Z,I,E";
    for (int i = 0; i < 5000; ++i) {
        manyNames += ",n" + QByteArray::number(i);
    }
    QByteArray hugeHeader;
    for (int i = 0; i < 1000000; ++i) {
        hugeHeader += "u,";
    }
    // Pads each ASCII byte with a zero byte, before it for big-endian and after it for
    // little-endian: 'A' becomes 00 41 or 41 00. No byte order mark is put in front.
    const auto utf16 = [](const QByteArray& text, bool big) {
        QByteArray out;
        for (char c : text) {
            out += big ? QByteArray(1, '\0') + c : QByteArray(1, c) + '\0';
        }
        return out;
    };
    struct Row {
        const char* tag;
        QByteArray file;
        int status;
        const char* said; // in the messages
        // Left empty where the file is refused as a whole, which skips the line checks.
        QList<QByteArray> lines; // the start of each output line after the header
    };
    const Row rows[] = {
        { "a line over the bound between good ones",
            header + good + "pin,pin," + QByteArray(100 * 1024, '1') + ",1,2,3,1,1,1,1\n" + good, 1, "",
            { "2,pin,pin,10,", "3,,,,,,,,,,,,,,refused,The line is longer than 65536 bytes",
                "4,pin,pin,10," } },
        { "a line just within the bound",
            header + "pin,pin,10,1,2,3,1,1,1," + QByteArray(65536 - 24, '0') + "1\r\n", 0, "",
            { "2,pin,pin,10," } },
        { "a last line over the bound without its end", header + good + QByteArray(70000, 'x'), 1, "",
            { "2,pin,pin,10,", "3,,,,,,,,,,,,,,refused,The line is longer" } },
        { "a NUL in a field", header + QByteArray("pin,pin,1\0 0,1,2,3,1,1,1,1\n", 27) + good, 1, "",
            { "2,,,,,,,,,,,,,,refused,The line holds a NUL byte", "3,pin,pin,10," } },
        { "5000 unknown names", manyNames + "\n" + good, 2, "and 4990 more", {} },
        { "a header of 10^6 unknown names", hugeHeader + "\n" + good, 2,
            "the header row is longer than 65536 bytes", {} },
        { "UTF-16 little-endian without a mark", utf16(header + good, false), 2,
            "UTF-16 text without a byte order mark", {} },
        { "UTF-16 big-endian without a mark", utf16(header + good, true), 2,
            "UTF-16 text without a byte order mark", {} },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        ASSERT_TRUE(writeBytes(dir.filePath("in.csv"), row.file));
        const RawRun run = runRaw({ "--quiet", "--batch", "in.csv" }, d);
        EXPECT_EQ(run.status, row.status) << run.err.left(300).toStdString();
        EXPECT_TRUE(run.err.contains(row.said)) << run.err.left(300).toStdString();
        EXPECT_LT(run.err.size(), 1000) << "a long message";
        EXPECT_FALSE(run.out.contains('\0'));
        QList<QByteArray> lines = run.out.split('\n');
        if (!row.lines.isEmpty()) {
            // Two more than the expected rows: the header line in front and the empty piece after
            // the last line end.
            ASSERT_EQ(lines.size(), row.lines.size() + 2) << run.out.left(500).toStdString();
            for (qsizetype i = 0; i < row.lines.size(); ++i) {
                EXPECT_TRUE(lines[i + 1].startsWith(row.lines[i])) << lines[i + 1].left(200).toStdString();
            }
        }
    }
    // A read that fails: reported, exit 2.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.csv"));
    // On Linux a folder can be opened for reading and only the read fails, with EISDIR, whose text
    // is the message expected here.
    const RawRun run = runRaw({ "--batch", "folder.csv" }, d);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("Is a directory")) << run.err.toStdString();
}

// --- case files and results ------------------------------------------------

// A case as the window saves it, with its version written as given.
QByteArray caseFile(const QByteArray& version, const QString& W, const QString& Mo)
{
    // Goes through the application's own writer, so the rows differ from a saved case only in what
    // is passed in. The fields are first set to 1; w and L3 are then 0, which leaves W and Mo as
    // the only loads.
    request::CaseFile f;
    f.inputs.A = "Pin";
    f.inputs.B = "Pin";
    for (request::Field field : request::fields) {
        f.inputs[field] = "1";
    }
    f.inputs[request::Field::W] = W;
    f.inputs[request::Field::w] = "0";
    f.inputs[request::Field::Mo] = Mo;
    f.inputs[request::Field::L3] = "0";
    // Needs the writer's exact spelling of the version entry: with another spacing nothing would
    // be replaced and each row would test version 1.
    return request::caseFileBytes(f).replace("\"version\": 1", "\"version\": " + version);
}

TEST(OutputsSafe, case_files_are_read_as_the_window_saves_them)
{
    QTemporaryDir dir;
    struct Row {
        const char* tag;
        QByteArray file;
        int status;
        const char* said;
    };
    // 2147483648 is one more than the largest 32-bit int, and 1e308 is a number in JSON but far
    // beyond the integer types. Neither may be wrapped or cut to a version that exists, nor 1.5
    // rounded to one.
    const Row rows[] = {
        { "W empty with a couple", caseFile("1", "", "5"), 1, "W is empty: enter a number" },
        { "W not a number with a couple", caseFile("1", "kN", "5"), 1, "W: 'kN' is not a number" },
        { "a couple alone", caseFile("1", "0", "5"), 0, "" },
        { "version 2147483648", caseFile("2147483648", "0", "5"), 2, "no valid format version" },
        { "version 1e308", caseFile("1e308", "0", "5"), 2, "no valid format version" },
        { "version 1.5", caseFile("1.5", "0", "5"), 2, "no valid format version" },
        // Version 2 holds any beam, in another form than this.
        { "version 2 in the form of version 1", caseFile("2", "0", "5"), 2, "a key that is not known" },
        { "version 3", caseFile("3", "0", "5"), 2, "format version 3" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const QString path = dir.filePath("case.spanlet");
        ASSERT_TRUE(writeBytes(path, row.file));
        const clitest::Run run = runCli({ "--quiet", path });
        EXPECT_EQ(run.status, row.status) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(row.said)) << run.err.toStdString();
        // Mo is 5 in each row. A W that is empty or no number must be reported as such and not
        // counted as a second load beside the couple.
        EXPECT_FALSE(run.err.contains("more than one load"));
    }
    // A FIFO in the case file's place is refused, not waited on.
    const QString fifo = dir.filePath("fifo.spanlet");
    // Nobody writes to it, so opening it for reading would block; the run goes through runRaw for
    // its guard.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const RawRun run = runRaw({ QFile::encodeName(fifo) }, QFile::encodeName(dir.path()));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("is not a file")) << run.err.toStdString();
}

TEST(OutputsSafe, results_the_formulas_cannot_hold_are_refused)
{
    struct Row {
        const char* tag;
        QStringList lengths;
        const char* status;
    };
    // The ratio of the lengths alone does not decide: L2 over L1 is 1e20 in the refused row and
    // 1e300 in the next, which passes. Nor is it the same both ways, as L1 1e20 over L2 1 passes
    // too.
    const Row rows[] = {
        { "L2 1e20 over L1 1", { "--L1", "1", "--L2", "1e20" }, "refused" },
        { "L1 1e-150 and L2 1e150, which the formulas hold", { "--L1", "1e-150", "--L2", "1e150" }, "ok" },
        { "L1 1e20 over L2 1, which the formulas hold", { "--L1", "1e20", "--L2", "1" }, "ok" },
        { "L2 1e10 over L1 1, within the engines' agreement", { "--L1", "1", "--L2", "1e10" }, "ok" },
        { "an ordinary beam", { "--L1", "2", "--L2", "3" }, "ok" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        const clitest::Run run = runCli(QStringList { "--A", "pin", "--B", "pin", "--W", "10", "--x", "1",
                                            "--Aw", "1", "--Z", "1", "--I", "1", "--E", "1", "--json" }
            + row.lengths);
        const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
        EXPECT_EQ(o.value("status").toString(), row.status) << run.out.toStdString();
        EXPECT_EQ(run.status, QString(row.status) == "ok" ? 0 : 1);
        if (QString(row.status) == "refused") {
            EXPECT_EQ(o.value("reason").toString(),
                "these lengths are too far apart for the formulas to hold their digits");
            EXPECT_TRUE(run.err.contains("The inputs are out of range: the formulas lose their digits.\n"))
                << run.err.toStdString();
        }
    }
}

} // namespace
