// Beams kept in case files through the window: save and open give back the
// same screen, bad files leave it unchanged with their reason, a failed save
// keeps the earlier file, unsaved changes are offered for saving exactly when
// there are some, and the title follows the file.
#include "frontend/casedocument.h"
#include "request/units.h"
#include "support/gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty text, the same as an empty file. Checks that a file
// is missing therefore use QFile::exists.
QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// True only when the file opened and took every byte. The file is closed as f goes out of scope,
// so the bytes are written out before the caller opens the path.
bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Collects both supports and then every input in the fixed order of request::fields. The texts are
// taken as typed and not as numbers, so "4." and "4" count as different when two screens are
// compared.
QStringList screenTexts(const Window& win)
{
    QStringList texts = { win.screen->support("A")->currentText(), win.screen->support("B")->currentText() };
    for (request::Field f : request::fields) {
        texts << win.screen->input(QString::fromLatin1(request::name(f)))->text();
    }
    return texts;
}

// Gives the text of the first open error popup, or an empty text when there is none. A popup left
// from an earlier step would be read instead of the new one, so tests close theirs in between.
QString errorSentence()
{
    const QList<ModalPopup*> open = Window::popups("Error Message");
    const auto* message = open.isEmpty() ? nullptr : open[0]->findChild<QLabel*>("message");
    return message != nullptr ? message->text() : QString();
}

// Looks the prompt up afresh on each call and gives null when none exists. The pointer should not
// be kept after a button is clicked, because the box is then deleted.
QMessageBox* unsavedPrompt(const Window& win)
{
    return win.main.findChild<QMessageBox*>("unsavedChanges");
}

} // namespace

class CaseFileTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed, so no popup carries over into the next count.
    void cleanup() { Window::closeAllPopups(); }
    void save_and_open_give_back_the_same_screen();
    void a_bad_file_says_what_is_wrong_and_changes_nothing_data();
    void a_bad_file_says_what_is_wrong_and_changes_nothing();
    void a_failed_save_keeps_the_earlier_file();
    void unsaved_changes_are_offered_exactly_when_there_are_some();
    void no_browser_is_said_with_the_reports_place();
    void a_report_of_a_refused_beam_opens_one_popup();
    void a_one_load_beam_of_version_2_opens_in_the_form();
};

void CaseFileTest::a_report_of_a_refused_beam_opens_one_popup()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    // L2 = 0 is the one input that makes this beam refused.
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "0", .x = "1", .E = "100" });
    const QTemporaryDir dir;
    const QString path = dir.filePath("report.html");
    QCOMPARE(doc.saveReportTo(path).kind, frontend::CaseDocument::ReportSaved::Kind::Refused);
    // The direct call may leave popups of its own. They are closed so that the count of 1 below
    // covers the menu's way alone.
    Window::closeAllPopups();
    // Through the menu's file dialog: the refusal's popup alone, with its
    // reason; no report written.
    doc.saveReportAs();
    auto* dialog = win.main.findChild<QFileDialog*>();
    QVERIFY(dialog != nullptr);
    // saveReportAs returns with its dialog still open. Emitting the dialog's signal stands for the
    // user choosing a file, and the connected code has run when the next line is reached.
    emit dialog->fileSelected(path);
    QCOMPARE(Window::popups().size(), 1);
    QCOMPARE(errorSentence(),
        QString("L2 must be greater than 0: it is the loaded length, or the length from the load to B"));
    QVERIFY(!QFile::exists(path));
}

void CaseFileTest::a_one_load_beam_of_version_2_opens_in_the_form()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    const QString path = win.dir.filePath("lintel.spanlet");
    // The point load stands at 3 on a beam of length 6, so the form should get L1 = 3 and L2 = 6 -
    // 3 = 3, and x = 3 from the single entry of "at".
    QVERIFY(writeAll(path, R"({"format": "spanlet-case", "version": 2, "units": "kN-m", "title": "Lintel",
        "beam": {"length": 6, "E": 2.1e8, "I": 8e-5, "supports": [{"at": 0, "type": "pin"}, {"at": 6, "type": "pin"}]},
        "loads": [{"type": "point", "value": 10, "at": 3}], "at": [3]})"));
    QCOMPARE(doc.openPath(path), QString());
    QCOMPARE(win.screen->support("A")->currentText(), QString("Pin"));
    QCOMPARE(win.edit("W")->text(), QString("10"));
    QCOMPARE(win.edit("L1")->text(), QString("3"));
    QCOMPARE(win.edit("L2")->text(), QString("3"));
    QCOMPARE(win.edit("x")->text(), QString("3"));
    // Version 2 holds numbers and not typed texts, so the form shows the number written out again:
    // 8e-5 in the file becomes 8e-05.
    QCOMPARE(win.edit("I")->text(), QString("8e-05"));
    // A beam of version 2 has no section: Aw and Z are the user's to type.
    QCOMPARE(win.edit("Aw")->text(), QString());
    QCOMPARE(win.screen->units(), *request::preset("kN-m"));
}

void CaseFileTest::no_browser_is_said_with_the_reports_place()
{
    // The offscreen platform starts no browser.
    Window win;
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    PopupOutput* output = win.screen->htmlBtnClicked();
    QVERIFY(output != nullptr);
    // mouseClick delivers its events before it returns, so the popup's text can be read on the
    // next line without waiting.
    QTest::mouseClick(output->popup->findChild<QPushButton*>("openBtn"), Qt::LeftButton);
    const QString said = output->popup->findChild<QLabel*>("htmlText")->text();
    QCOMPARE(said, "No web browser could be started. The report is at " + PopupMenu3::html_path());
}

void CaseFileTest::save_and_open_give_back_the_same_screen()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    QCOMPARE(win.main.windowTitle(), QString("Spanlet (v1.0)"));
    // The leading space, the underscore and the trailing point are there to be kept: the file must
    // give back each text character by character and not a tidied number.
    setInputs(win,
        Request { .A = "Fix",
            .B = "Pin",
            .w = " 2.5",
            .L1 = "1_5",
            .L2 = "4.",
            .L3 = "1",
            .x = "3",
            .Aw = "12.5",
            .Z = "180",
            .I = "2400",
            .E = "2.05e5" });
    win.screen->setUnits(*request::preset("kN-m"));
    win.screen->setProjectTexts("Bridge <b>", "Lintel L3", "A. Engineer", "Checked twice");
    const QStringList typed = screenTexts(win);
    const QString path = win.dir.filePath("lintel.spanlet");
    QCOMPARE(doc.saveTo(path), QString());
    QVERIFY(!win.screen->isModified());
    // The [*] is Qt's placeholder for the mark of unsaved changes. windowTitle() returns it as it
    // stands, and isWindowModified() decides whether a mark is drawn.
    QCOMPARE(win.main.windowTitle(), QString("lintel.spanlet[*] \u2013 Spanlet (v1.0)"));
    QVERIFY(!win.main.isWindowModified());
    QVERIFY(readAll(path).contains("\"version\": 1"));

    // A second window with its own document starts without the first one's inputs, so equal texts
    // must have come through the file.
    Window other;
    frontend::CaseDocument reopened(&other.main, other.screen);
    QCOMPARE(reopened.openPath(path), QString());
    QCOMPARE(screenTexts(other), typed);
    QCOMPARE(other.screen->units(), *request::preset("kN-m"));
    QCOMPARE(other.screen->caseFile(), win.screen->caseFile());
    QVERIFY(!other.screen->isModified());
    // value(0) gives an empty text when the list is empty, so a missing entry fails the comparison
    // instead of stopping the program.
    QCOMPARE(reopened.recentFiles().value(0), QFileInfo(path).absoluteFilePath());
    // The form rules ran once: the point-load fields of a distributed load are held.
    QVERIFY(!other.edit("W")->isEnabled());
    other.type("x", "2");
    QVERIFY(other.main.isWindowModified());
}

void CaseFileTest::a_bad_file_says_what_is_wrong_and_changes_nothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    request::CaseFile simple;
    simple.inputs.A = "Pin";
    simple.inputs.B = "Pin";
    // Several rows change one or two places in this valid file, so that only the named fault is
    // left in it. The replaced text must match the written file exactly, spaces included, or
    // replace() changes nothing and the row fails.
    const QByteArray good = request::caseFileBytes(simple);
    QTest::addRow("empty") << QByteArray() << "The file is empty.";
    QTest::addRow("not JSON") << QByteArray("W = 10\n") << "The file is damaged: it is not JSON";
    QTest::addRow("JSON of another shape") << QByteArray("[1, 2, 3]") << "The file is not a Spanlet case.";
    QTest::addRow("a newer version") << QByteArray(good).replace("\"version\": 1", "\"version\": 7")
                                     << "The case was saved by a newer Spanlet (format version 7)";
    QTest::addRow("missing inputs") << QByteArray(R"({"format": "spanlet-case", "version": 1,
        "supports": {"A": "Pin", "B": "Pin"}})")
                                    << "The case file lacks its inputs.";
    QTest::addRow("a number where a text belongs") << QByteArray(good).replace("\"W\": \"\"", "\"W\": 10")
                                                   << "The case file lacks the input W as a text.";
    // 1024 * 1024 + 1 is 1048577 bytes, one over the limit. Blanks alone are not JSON either, so
    // the row also shows that the size is reported first.
    QTest::addRow("over 1 MiB") << QByteArray(1024 * 1024 + 1, ' ') << "The file is larger than 1 MiB";
    QTest::addRow("two loads")
        << QByteArray(good).replace("\"W\": \"\"", "\"W\": \"10\"").replace("\"w\": \"\"", "\"w\": \"2\"")
        << "The case has more than one load";
    QTest::addRow("a beam of version 2 that only the Beam mode takes")
        << QByteArray(R"({"format": "spanlet-case", "version": 2, "beam": {"length": 10, "EI": 1,
        "supports": [{"at": 0, "type": "pin"}, {"at": 5, "type": "pin"}, {"at": 10, "type": "pin"}]},
        "loads": [{"type": "uniform", "value": 1, "from": 0, "to": 10}]})")
        << "the Beam mode will take it";
    // The reason quotes the misspelt key, so the spelling has to stay the same in both places. An
    // unknown key is refused and not passed over.
    QTest::addRow("a beam of version 2 with a key it does not know")
        << QByteArray(R"({"format": "spanlet-case", "version": 2, "beam": {"length": 10, "EI": 1,
        "supports": [{"at": 0, "type": "pin", "setlement": 1}]}})")
        << "supports[0] has a key that is not known: 'setlement'";
}

void CaseFileTest::a_bad_file_says_what_is_wrong_and_changes_nothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    const QStringList before = screenTexts(win);
    const QString path = win.dir.filePath("bad.spanlet");
    QVERIFY(writeAll(path, bytes));
    const QString message = doc.openPath(path);
    // The reason need only be part of the message. The message that openPath returns must,
    // however, equal the one in the popup.
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(errorSentence(), message);
    QCOMPARE(screenTexts(win), before);
    // The document must not take the refused file as its own: its path stays empty, as before the
    // attempt.
    QCOMPARE(doc.path(), QString());
}

void CaseFileTest::a_failed_save_keeps_the_earlier_file()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    setInputs(win, Request { .A = "Pin", .B = "Pin", .W = "10", .L1 = "2", .L2 = "3", .x = "1" });
    const QString path = win.dir.filePath("kept.spanlet");
    QCOMPARE(doc.saveTo(path), QString());
    const QString earlier = readAll(path);
    // A directory, and a file-size limit below the new file's size: writes
    // that fail as on a full disk.
    QCOMPARE(doc.openPath(win.dir.path()).isEmpty(), false);
    Window::closeAllPopups();
    // The 400 characters make the new file longer than the earlier one, which the size limit below
    // relies on.
    win.screen->setProjectTexts("A project with a long name", QString(400, 'x'), "", "");
    rlimit saved {};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process when a write passes the limit. Once ignored, the write
    // fails with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered. The hard limit keeps its value, so the process may raise the
    // soft one again afterwards.
    const rlimit limit { static_cast<rlim_t>(earlier.size()), saved.rlim_max };
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limit) == 0);
    const QString message = doc.saveTo(path);
    // The limit holds for the whole process and a failed check returns at once, so it is lifted
    // before the first check on the save.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY2(message.startsWith("The case was not saved."), qPrintable(message));
    QCOMPARE(readAll(path), earlier);
    QVERIFY(win.screen->isModified());
    // The pattern also matches names that go on after .spanlet, so a temporary file left beside
    // the case would show up here.
    QCOMPARE(QDir(win.dir.path()).entryList({ "*.spanlet*" }, QDir::Files), QStringList { "kept.spanlet" });
}

void CaseFileTest::unsaved_changes_are_offered_exactly_when_there_are_some()
{
    Window win;
    frontend::CaseDocument doc(&win.main, win.screen);
    bool ran = false;
    // With nothing changed the action runs before the call returns, and no prompt is made.
    doc.whenChangesAreDealtWith([&] { ran = true; });
    QVERIFY(ran);
    QVERIFY(unsavedPrompt(win) == nullptr);

    win.type("W", "5");
    QVERIFY(win.screen->isModified());
    // Results alone do not count; the inputs do.
    ran = false;
    doc.whenChangesAreDealtWith([&] { ran = true; });
    // The call does not wait for an answer. The action is held until a button is pressed: Cancel
    // drops it and Discard runs it.
    QVERIFY(!ran);
    QMessageBox* prompt = unsavedPrompt(win);
    QVERIFY(prompt != nullptr);
    prompt->button(QMessageBox::Cancel)->click();
    QVERIFY(!ran);
    // The box goes away only when the event loop runs. Without this wait the next lookup could
    // find the old prompt instead of the new one.
    QTRY_VERIFY(unsavedPrompt(win) == nullptr);
    doc.whenChangesAreDealtWith([&] { ran = true; });
    unsavedPrompt(win)->button(QMessageBox::Discard)->click();
    QVERIFY(ran);
    QTRY_VERIFY(unsavedPrompt(win) == nullptr);

    // New, once the changes are discarded: the blank case, unmodified.
    doc.newCase();
    // Discard only ran the action and left the inputs as they were, so the case still counts as
    // modified and newCase has to ask again.
    QTRY_VERIFY(unsavedPrompt(win) != nullptr);
    unsavedPrompt(win)->button(QMessageBox::Discard)->click();
    QCOMPARE(win.edit("W")->text(), QString("0"));
    QVERIFY(!win.screen->isModified());
    // Closing the window with changes asks first and stays open on Cancel.
    win.type("W", "7");
    // close() returns false because the window refuses the close event while the question is open.
    // After Cancel it is still visible.
    QVERIFY(!win.main.close());
    QTRY_VERIFY(unsavedPrompt(win) != nullptr);
    unsavedPrompt(win)->button(QMessageBox::Cancel)->click();
    QVERIFY(win.main.isVisible());
}

SPANLET_GUI_TEST_MAIN(CaseFileTest)
#include "test_casefile.moc"
