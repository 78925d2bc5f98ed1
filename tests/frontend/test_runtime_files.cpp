// Files the window touches after its start, and outside text it shows: the
// recent list, the report's stylesheet and picture, the pictures, case files
// opened and saved through links, FIFOs, devices and read-only files, a case
// the window saves and opens again, and tool tips that hold outside text.
// Every read that could wait runs under an alarm (a generous hang guard);
// every file outside the program's own is compared byte for byte.
#include "frontend/casedocument.h"
#include "frontend/plaintext.h"
#include "frontend/resourcedir.h"
#include "request/casefile.h"
#include "support/gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTextDocumentFragment>

#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// Far longer than any of these reads takes; a read that waits on a FIFO
// ends the test program here instead of hanging it.
constexpr unsigned hangGuardSeconds = 20;

// Arms the process's one alarm for the life of a scope; SIGALRM, left at its default action, ends
// the program. Guards must not be nested: the inner one would restart the count and, on leaving,
// switch the alarm off for the outer one too.
struct HangGuard {
    HangGuard() { ::alarm(hangGuardSeconds); }
    ~HangGuard() { ::alarm(0); }
};

// A file that cannot be opened gives a marker instead of empty bytes, so a comparison with
// expected contents fails rather than passing for an empty file. The open follows links.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// Truncates what is there and counts as done only when the write took every byte; a short write
// gives false, as a failed open does.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Uses lstat, so a link is reported as S_IFLNK and not as the kind of its target. Gives 0 when
// nothing stands at the path, which lets a caller tell a vanished entry from a changed one.
mode_t kindAt(const QString& path)
{
    struct stat st { };
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// What a rich-text reader makes of a tool tip: the text a user sees.
QString shownText(const QString& tip)
{
    return Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
}

// Reads the tip as Qt would and writes it back as HTML. An "<img" that was only shown as text
// comes back escaped as "&lt;img" and does not match, while a picture the reader took in comes
// back as a real tag. A tip Qt takes for plain text passes at once.
bool holdsNoMarkup(const QString& tip, const QString& markup)
{
    return !Qt::mightBeRichText(tip) || !QTextDocumentFragment::fromHtml(tip).toHtml().contains(markup);
}

// The word PRIVATE is what a report is searched for; the full bytes are compared afterwards to
// show that the notes were not written to.
const QByteArray secret = "PRIVATE: the user's own notes\n";

// Fills every field with "1" first and then overrides four of them, so the loop has to stay ahead
// of the single assignments. Only W varies between callers.
request::CaseFile simpleCase(const QString& W)
{
    request::CaseFile f;
    f.inputs.A = "Pin";
    f.inputs.B = "Pin";
    for (request::Field field : request::fields) {
        f.inputs[field] = "1";
    }
    f.inputs[request::Field::W] = W;
    f.inputs[request::Field::w] = "0";
    f.inputs[request::Field::Mo] = "0";
    f.inputs[request::Field::L3] = "0";
    return f;
}

} // namespace

// Qt Test calls each private slot as a test. A slot whose name ends in _data fills a table, and
// the slot of the same name without that ending runs once per row, fetching the columns by name
// and exact type.
class RuntimeFileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and each row, also when a check has failed and
    // returned early, so a popup left open does not reach the next run.
    void cleanup() { Window::closeAllPopups(); }
    void the_recent_list_keeps_ten_and_drops_what_fails_to_open();
    void report_assets_are_read_as_data_files_data();
    void report_assets_are_read_as_data_files();
    void pictures_are_read_as_data_files_data();
    void pictures_are_read_as_data_files();
    void outside_text_in_a_tool_tip_is_plain_data();
    void outside_text_in_a_tool_tip_is_plain();
    void a_refused_markup_input_is_a_plain_tool_tip();
    void saving_and_opening_meet_planted_files_safely_data();
    void saving_and_opening_meet_planted_files_safely();
    void what_save_writes_open_reads_data();
    void what_save_writes_open_reads();
};

// Saves twelve cases, two more than the list holds, and expects the newest first: saved[0] is beam
// 11, saved[9] is beam 2, and beams 0 and 1 have dropped out.
void RuntimeFileTest::the_recent_list_keeps_ten_and_drops_what_fails_to_open()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    QStringList saved;
    for (int i = 0; i < 12; ++i) {
        // The name carries an ampersand, which a Qt menu reads as a shortcut mark, and a tag,
        // which a tool tip could read as markup. One arg() call fills both %1 places.
        const QString path = win.dir.filePath(QStringLiteral("beam %1 & <b>%1.spanlet").arg(i));
        QCOMPARE(doc.saveTo(path), QString());
        saved.prepend(QFileInfo(path).absoluteFilePath());
    }
    QCOMPARE(doc.recentFiles(), saved.mid(0, 10));

    // The menu: the names as they are, the paths as plain tool tips.
    QMenu* recent = nullptr;
    // Finds the submenu by its label, one level below the menu bar. Actions without a menu give an
    // empty list, so the inner loop passes over them.
    for (QAction* a : win.main.menuBar()->actions()) {
        for (QAction* b : a->menu() != nullptr ? a->menu()->actions() : QList<QAction*> {}) {
            if (b->menu() != nullptr && b->text().contains("Recent")) {
                recent = b->menu();
            }
        }
    }
    QVERIFY(recent != nullptr);
    // The test does not open the menu on screen, so the signal that goes with opening is sent by
    // hand before the entries are read.
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 10);
    // The doubled ampersand makes Qt draw a single one; with only one, it would vanish and mark a
    // shortcut letter instead.
    QCOMPARE(recent->actions()[0]->text(), QString("beam 11 && <b>11.spanlet"));
    QCOMPARE(shownText(recent->actions()[0]->toolTip()), saved[0]);
    QVERIFY(holdsNoMarkup(recent->actions()[0]->toolTip(), "<b>"));

    // One that no longer opens leaves the list; the others stay.
    QVERIFY(QFile::remove(saved[3]));
    QVERIFY(!doc.openPath(saved[3]).isEmpty());
    Window::closeAllPopups();
    QStringList left = saved.mid(0, 10);
    left.removeAt(3);
    QCOMPARE(doc.recentFiles(), left);
}

void RuntimeFileTest::report_assets_are_read_as_data_files_data()
{
    QTest::addColumn<QString>("asset"); // "print.css" or the model picture
    QTest::addColumn<QString>("plant"); // "link" or "fifo"
    QTest::addRow("link at print.css to a private file") << "print.css"
                                                         << "link";
    QTest::addRow("FIFO at print.css") << "print.css"
                                       << "fifo";
    QTest::addRow("link at the model picture to a private file") << "image/pp1/01.png"
                                                                 << "link";
    QTest::addRow("FIFO at the model picture") << "image/pp1/01.png"
                                               << "fifo";
}

// Puts a link or a FIFO where the window's data directory had a shipped asset, saves a report, and
// checks three things: the report holds the built-in bytes, the private file is unchanged, and the
// planted entry is still there.
void RuntimeFileTest::report_assets_are_read_as_data_files()
{
    QFETCH(QString, asset);
    QFETCH(QString, plant);
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    QTemporaryDir outside;
    const QString notes = outside.filePath("notes.txt");
    QVERIFY(writeAll(notes, secret));
    const QString planted = win.dir.filePath(asset);
    // The result is dereferenced without a check, so each asset named in the table must be one
    // that is built in.
    const QByteArray shipped = *frontend::builtInDataFile(asset);
    // The shipped file has to go first: both link and mkfifo fail when the name is taken.
    QVERIFY(QFile::remove(planted));
    if (plant == "link") {
        QVERIFY(QFile::link(notes, planted));
    } else {
        // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would
        // wait without end.
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
    }
    const QString reportPath = outside.filePath("mailed.html");
    QString error;
    {
        // The inner scope ends the alarm right after the save, so the checks that follow do not
        // run against the clock.
        HangGuard guard;
        error = doc.saveReportTo(reportPath).message;
    }
    QCOMPARE(error, QString());
    const QByteArray report = readAll(reportPath);
    QVERIFY(!report.contains("PRIVATE"));
    // The compiled-in copy stands in for the planted one.
    if (asset == "print.css") {
        // Only the first line of the stylesheet is looked for, which is enough to tell the
        // built-in copy from the notes.
        QVERIFY(report.contains(shipped.split('\n').value(0)));
    } else {
        // The report carries the picture inline as a base64 data URI, so the shipped bytes are
        // searched for in that form.
        QVERIFY(report.contains("data:image/png;base64," + shipped.toBase64()));
    }
    QCOMPARE(readAll(notes), secret);
    QCOMPARE(kindAt(planted), mode_t(plant == "link" ? S_IFLNK : S_IFIFO));
}

void RuntimeFileTest::pictures_are_read_as_data_files_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<bool>("shown");
    QTest::addRow("the shipped picture") << "none" << true;
    QTest::addRow("link to a picture outside") << "link" << false;
    QTest::addRow("FIFO") << "fifo" << false;
    QTest::addRow("directory") << "dir" << false;
}

// Expects a picture only from the regular file. The row "none" leaves the shipped one in place and
// shows that the call does find it when nothing is planted.
void RuntimeFileTest::pictures_are_read_as_data_files()
{
    QFETCH(QString, plant);
    QFETCH(bool, shown);
    Window win;
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath("picture.png");
    // The link's target holds the bytes of a real shipped picture, so a null result in that row
    // comes from the link and not from bad image data.
    QVERIFY(writeAll(elsewhere, *frontend::builtInDataFile("image/pp1/02.png")));
    const QString planted = win.dir.filePath("image/pp1/02.png");
    if (plant != "none") {
        QVERIFY(QFile::remove(planted));
    }
    if (plant == "link") {
        QVERIFY(QFile::link(elsewhere, planted));
    } else if (plant == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
    } else if (plant == "dir") {
        QVERIFY(QDir().mkpath(planted));
    }
    HangGuard guard;
    QCOMPARE(!frontend::dataPicture("./image/pp1/02.png").isNull(), shown);
}

void RuntimeFileTest::outside_text_in_a_tool_tip_is_plain_data()
{
    QTest::addColumn<QString>("text");
    QTest::addRow("a picture of /dev/zero") << "W: '<img src=/dev/zero>' is not a number";
    QTest::addRow("a table") << "<table><tr><td>x</td></tr></table>";
    // Here the entity must stay five visible characters, and the line break and the two leading
    // spaces must survive as well.
    QTest::addRow("an entity and line breaks") << "a &amp; b\n  <b>c</b>";
    QTest::addRow("plain words") << "W is empty: enter a number";
}

// Checks the round trip: what a user sees of the finished tip equals the text put in, character
// for character, and no tag in it takes effect.
void RuntimeFileTest::outside_text_in_a_tool_tip_is_plain()
{
    QFETCH(QString, text);
    const QString tip = frontend::plainToolTip(text);
    QCOMPARE(shownText(tip), text);
    QVERIFY(holdsNoMarkup(tip, "<img") && holdsNoMarkup(tip, "<table") && holdsNoMarkup(tip, "<b>"));
    // Text that Qt would show as it stands must come back unchanged, without needless escaping, as
    // "W is empty: enter a number" does.
    if (!Qt::mightBeRichText(text)) {
        QCOMPARE(tip, text);
    }
    // The window's notice, which names the data directory, says it as text.
    frontend::SpanletApp app;
    app.showDataProblem(text + "\nsecond line");
    const auto* label = app.window()->statusBar()->findChild<QLabel*>("dataProblem");
    QVERIFY(label != nullptr);
    // A label can be told to show plain text, but a tool tip is a bare string whose format Qt
    // guesses from its contents. That is why the label is checked by its format and the tip by
    // what it shows.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(shownText(label->toolTip()), text + "\nsecond line");
}

void RuntimeFileTest::a_refused_markup_input_is_a_plain_tool_tip()
{
    Window win;
    setInputs(
        win, Request { .A = "Pin", .B = "Pin", .W = "<img src=/dev/zero>", .L1 = "2", .L2 = "3", .x = "1" });
    // An empty result means the calculation refused the input; the reason is then read from the W
    // field's tool tip, which quotes what was typed.
    QVERIFY(!win.screen->CalBtnClicked().has_value());
    Window::closeAllPopups();
    const QString tip = win.edit("W")->toolTip();
    QVERIFY(shownText(tip).contains("<img src=/dev/zero>") || tip.contains("<img src=/dev/zero>"));
    QVERIFY(holdsNoMarkup(tip, "<img"));
}

void RuntimeFileTest::saving_and_opening_meet_planted_files_safely_data()
{
    QTest::addColumn<QString>("plant");
    QTest::addColumn<QString>("opened"); // what openPath says: empty when it opens
    QTest::addColumn<QString>("saved"); // what saveTo says: empty when it saves
    QTest::addRow("case opened through a link") << "link"
                                                << ""
                                                << "";
    QTest::addRow("dangling link") << "dangling"
                                   << "cannot be opened"
                                   << "the link leads to no file";
    // Both read-only rows expect the same message, because saveTo returns before the question is
    // answered. They part only at the button that is clicked afterwards.
    QTest::addRow("read-only case, replace declined") << "read-only"
                                                      << ""
                                                      << "read-only";
    QTest::addRow("read-only case, replace chosen") << "read-only-replace"
                                                    << ""
                                                    << "read-only";
    QTest::addRow("FIFO") << "fifo"
                          << "is not a file"
                          << "Is a named pipe";
    QTest::addRow("device") << "device"
                            << "is not a file"
                            << "Is a device";
    QTest::addRow("link to a device") << "device-link"
                                      << "is not a file"
                                      << "Is a device";
    QTest::addRow("directory") << "dir"
                               << "is not a file"
                               << "Is a directory";
}

// Each row plants one kind of entry at the case's name, then opens it, saves over it and answers a
// question if one came up. The kind of the entry is noted before the open and compared after the
// save.
void RuntimeFileTest::saving_and_opening_meet_planted_files_safely()
{
    QFETCH(QString, plant);
    QFETCH(QString, opened);
    QFETCH(QString, saved);
    if (plant.startsWith("device") && ::geteuid() != 0) {
        QSKIP("making a device takes root");
    }
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    QTemporaryDir outside;
    const QByteArray earlier = request::caseFileBytes(simpleCase("10"));
    const QString target = outside.filePath("real.spanlet");
    const QString name = win.dir.filePath("case.spanlet");
    const QByteArray dev = QFile::encodeName(outside.filePath("null"));
    if (plant == "link" || plant == "dangling") {
        // The dangling row makes the same link but no target, which works because a symbolic link
        // can be made to a name that does not exist.
        if (plant == "link") {
            QVERIFY(writeAll(target, earlier));
        }
        QVERIFY(QFile::link(target, name));
    } else if (plant.startsWith("read-only")) {
        QVERIFY(writeAll(name, earlier));
        // Root can write to a file in spite of mode 0444, yet these rows are not skipped for root:
        // the question is expected there too.
        QCOMPARE(::chmod(QFile::encodeName(name).constData(), 0444), 0);
    } else if (plant == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);
    } else if (plant.startsWith("device")) {
        QCOMPARE(::mknod(dev.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
        if (plant == "device") {
            // rename works only within one file system, so the two temporary directories must
            // share one for this row.
            QCOMPARE(::rename(dev.constData(), QFile::encodeName(name).constData()), 0);
        } else {
            QVERIFY(QFile::link(QFile::decodeName(dev), name));
        }
    } else if (plant == "dir") {
        QVERIFY(QDir().mkpath(name));
    }
    const mode_t kindBefore = kindAt(name);

    QString message;
    {
        HangGuard guard;
        message = doc.openPath(name);
    }
    QVERIFY2(opened.isEmpty() ? message.isEmpty() : message.contains(opened), qPrintable(message));
    Window::closeAllPopups();

    // Differs from the earlier case in W (7, not 10) and in end B (Fix, not Pin), so old and new
    // bytes cannot be mistaken for each other below.
    setInputs(win, Request { .A = "Pin", .B = "Fix", .W = "7", .L1 = "2", .L2 = "3", .x = "1" });
    {
        HangGuard guard;
        message = doc.saveTo(name);
    }
    QVERIFY2(saved.isEmpty() ? message.isEmpty() : message.contains(saved), qPrintable(message));
    // saveTo has already returned, so the box is open without blocking and can be found by its
    // object name. For the other plants there must be none.
    auto* question = win.main.findChild<QMessageBox*>("replaceReadOnly");
    QCOMPARE(question != nullptr, plant.startsWith("read-only"));
    if (question != nullptr) {
        // While the question is unanswered the file must still hold the earlier case.
        QCOMPARE(readAll(name), earlier);
        QAbstractButton* answer = plant == "read-only-replace" ? question->buttons().value(0)
                                                               : question->button(QMessageBox::Cancel);
        // Cancel is asked for as a standard button, whereas Replace is picked by its label.
        for (QAbstractButton* b : question->buttons()) {
            if (plant == "read-only-replace" && b->text() == "Replace") {
                answer = b;
            }
        }
        answer->click();
        const bool replaced = plant == "read-only-replace";
        QCOMPARE(readAll(name) == earlier, !replaced);
        QCOMPARE(readAll(name), replaced ? request::caseFileBytes(win.screen->caseFile()) : earlier);
        struct stat st { };
        QCOMPARE(::stat(QFile::encodeName(name).constData(), &st), 0);
        // The file keeps mode 0444 whichever answer is given, and the screen counts as saved only
        // if the file was replaced; after Cancel the changes are still pending.
        QCOMPARE(st.st_mode & 0777, mode_t(0444));
        QCOMPARE(win.screen->isModified(), !replaced);
    }
    Window::closeAllPopups();

    // Whatever stood at the name is still of its kind; a link's target took
    // the case (or, dangling, was not made); a device is still a device.
    QCOMPARE(kindAt(name), kindBefore);
    if (plant == "link") {
        QCOMPARE(readAll(target), request::caseFileBytes(win.screen->caseFile()));
    }
    if (plant == "dangling") {
        QVERIFY(!QFileInfo::exists(target));
    }
    if (plant == "device-link") {
        QCOMPARE(kindAt(QFile::decodeName(dev)), mode_t(S_IFCHR));
    }
    // No working file may be left behind, whether the save went through or was refused. Both
    // directories are searched because a link's target lies in the other one. Names with a leading
    // dot are listed only with QDir::Hidden.
    QVERIFY(QDir(win.dir.path()).entryList({ ".spanlet-*" }, QDir::Hidden | QDir::Files).isEmpty());
    QVERIFY(QDir(outside.path()).entryList({ ".spanlet-*" }, QDir::Hidden | QDir::Files).isEmpty());
}

void RuntimeFileTest::what_save_writes_open_reads_data()
{
    QTest::addColumn<QString>("W");
    QTest::addColumn<QString>("w");
    QTest::addColumn<QString>("Mo");
    QTest::addRow("W empty, Mo 5") << ""
                                   << "0"
                                   << "5";
    QTest::addRow("W not a number, Mo 5") << "kN"
                                          << "0"
                                          << "5";
    QTest::addRow("W 0, w empty, Mo 5") << "0"
                                        << ""
                                        << "5";
    QTest::addRow("every load empty") << ""
                                      << ""
                                      << "";
}

// Saves a case whose loads are empty or not numbers, opens it in a second window and compares the
// whole case. The contents are kept as typed: neither saving nor opening may report a problem or
// put a number in place of an empty field.
void RuntimeFileTest::what_save_writes_open_reads()
{
    QFETCH(QString, W);
    QFETCH(QString, w);
    QFETCH(QString, Mo);
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, Request { .A = "Pin", .B = "Pin", .Mo = "5", .L1 = "2", .L2 = "3", .x = "1" });
    // These three replace what setInputs entered, so the row's values are what gets saved, empty
    // strings included.
    win.type("W", W);
    win.type("w", w);
    win.type("Mo", Mo);
    const QString path = win.dir.filePath("couple.spanlet");
    QCOMPARE(doc.saveTo(path), QString());
    const request::CaseFile kept = win.screen->caseFile();

    // A window of its own, so that a field the file failed to carry cannot pass by still holding
    // what was typed in the first.
    Window other;
    frontend::CaseDocument reopened(&other.main, other.screen);
    QCOMPARE(reopened.openPath(path), QString());
    QCOMPARE(other.screen->caseFile(), kept);
}

// The class with Q_OBJECT is defined in this source file, so the generated moc code has to be
// included after it; without that the program does not link.
SPANLET_GUI_TEST_MAIN(RuntimeFileTest)
#include "test_runtime_files.moc"
