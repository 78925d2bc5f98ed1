/*
 * Checks start-up against a temporary directory: unpacking the embedded files, building the main
 * window and placing the report. Both tests that need the application's data call prepareData
 * first, so the window and the report path work from that directory and not from a real
 * installation.
 */
#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"
#include "report/report.h"
#include "support/gui_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT
private slots:
    void build_sets_title_and_icon_and_makes_the_screen();
    void unpacking_writes_only_missing_or_changed_files();
    void report_path_lies_in_the_resource_directory();
};

void StartupTest::build_sets_title_and_icon_and_makes_the_screen()
{
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), true }, nullptr));
    frontend::SpanletApp app;
    SpanletScreen* screen = app.build();
    QVERIFY(screen != nullptr);
    QCOMPARE(app.window()->windowTitle(), QString("Spanlet (v1.0)"));
    QVERIFY(!app.window()->windowIcon().isNull());
    // An icon made from a missing file is still not null in Qt, but it offers no sizes. This line
    // is what proves that the image was loaded.
    QVERIFY(!app.window()->windowIcon().availableSizes().isEmpty());
    // The screen is deleted while the application object that built it still exists, since locals
    // go away only at the end of the function.
    delete screen;
}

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
    // Sets up three states for the second unpacking: a layout with wrong content, a missing popup
    // file and an untouched icon.
    QFile damaged(layout);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write("broken");
    damaged.close();
    // An hour back: a rewrite of the unchanged icon would show as a new time.
    const QDateTime iconTime = QDateTime::currentDateTime().addSecs(-3600);
    {
        // setFileTime needs an open file, and the inner block closes it again before unpacking
        // starts.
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
    // Compares with the copy embedded in the program, so the whole content must be back, not just
    // a file of that name.
    QCOMPARE(restored.readAll(), original.readAll());
    QVERIFY(QFileInfo::exists(QDir(dir.path()).filePath("popupmenu2.ui")));
    QCOMPARE(QFileInfo(icon).lastModified(), iconTime);
}

void StartupTest::report_path_lies_in_the_resource_directory()
{
    QTemporaryDir dir;
    QVERIFY(frontend::prepareData({ dir.path(), false }, nullptr));
    const QString path = QDir(dir.path()).filePath("report.html");
    // The second check covers the label form of the same path, with brackets and inner spaces, as
    // shown in the message popup.
    QCOMPARE(PopupMenu3::html_path(), path);
    QCOMPARE(PopupMenu3::html, "( " + path + " )");
}

SPANLET_GUI_TEST_MAIN(StartupTest)
#include "test_startup.moc"
