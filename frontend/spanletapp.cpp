#include "frontend/spanletapp.h"

#include "frontend/casedocument.h"
#include "frontend/dataunpack.h"
#include "frontend/looks.h"
#include "frontend/modes.h"
#include "frontend/plaintext.h"
#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/settings.h"
#include "frontend/spanletscreen.h"
#include "frontend/windowclose.h"
#include "report/report.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace frontend {

namespace {

constexpr int initialWidth = 1280;
constexpr int initialHeight = 720;

} // namespace

SpanletScreen* SpanletApp::build()
{
    window_.setWindowTitle(QStringLiteral("Spanlet (v1.0)"));
    window_.setWindowIcon(QIcon(QDir(resourcePath()).filePath(QStringLiteral("spanlet.ico"))));
    auto* screen = new SpanletScreen(&window_);
    return screen;
}

void SpanletApp::setUp()
{
    window_.resize(initialWidth, initialHeight);
    screen_ = build();
    modes_ = new Modes(screen_, &window_);
    window_.setCentralWidget(modes_);
    document_ = new CaseDocument(&window_, screen_);
    document_->attach(modes_);
    modes_->restoreMode();
}

int SpanletApp::run(const std::function<void(QMainWindow&)>& onShown, const QString& file)
{
    setUp();
    window_.show();
    CloseThroughPopups closeFilter(&window_);
    QCoreApplication::instance()->installNativeEventFilter(&closeFilter);
    if (!file.isEmpty()) {
        QTimer::singleShot(0, &window_, [this, file] { document_->openPath(file); });
    }
    if (onShown) {
        QTimer::singleShot(0, &window_, [this, onShown] { onShown(window_); });
    }
    const int status = QApplication::exec();
    QCoreApplication::instance()->removeNativeEventFilter(&closeFilter);
    return status;
}

void SpanletApp::showDataProblem(const QString& text)
{
    if (text.isEmpty()) {
        return;
    }
    // Plain text: the sentence holds the data directory's name. The label
    // shows the first line (the summary) and takes no width of its own, so a
    // long path cannot widen the window; the whole text, which names every
    // file, is its tooltip.
    auto* label = new QLabel(text.section(QLatin1Char('\n'), 0, 0));
    label->setObjectName(QStringLiteral("dataProblem"));
    label->setTextFormat(Qt::PlainText);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setToolTip(plainToolTip(text));
    label->setStyleSheet(looks::dataProblem());
    window_.statusBar()->addWidget(label, 1);
}

bool prepareData(const StartupOptions& options, QString* error)
{
    std::signal(SIGXFSZ, SIG_IGN);
    // The packaged program carries its data files and unpacks them per user;
    // otherwise they are read from the working directory.
    bool ok = true;
    QString dir = options.dataDir;
    if (options.unpack && dir.isEmpty() && perUserDataDirectory().isEmpty()) {
        // No home to unpack into: no folder is made at the file system's
        // root; the compiled-in copies serve, and the window says so.
        // The report goes to a private folder of this run.
        static QTemporaryDir reportDir;
        if (error != nullptr) {
            *error =
                QStringLiteral("HOME is not set: the data files are read from the program itself, and the "
                               "report goes to %1, which is removed when the program ends.")
                    .arg(reportDir.isValid() ? QDir::toNativeSeparators(reportDir.path())
                                             : QStringLiteral("no folder"));
        }
        setUnpackedData(reportDir.path(), false);
        PopupMenu3::setReportPath(report::reportPath(reportBaseDir()));
        return false;
    }
    if (options.unpack) {
        if (dir.isEmpty()) {
            dir = perUserDataDirectory();
        }
        const UnpackOutcome outcome = unpackData(dir);
        if (!outcome.stampFailure.isEmpty()) {
            // Costs only speed at the next start: not worth the window's space.
            std::fprintf(stderr, "spanlet: the record of the unpacked data files could not be written: %s\n",
                qPrintable(outcome.stampFailure));
        }
        ok = outcome.sound();
        if (error != nullptr) {
            *error = outcome.report();
        }
        setUnpackedData(dir, outcome.sound() && outcome.reachable);
    } else {
        setResourcePath(dir.isEmpty() ? QDir::currentPath() : dir);
    }
    PopupMenu3::setReportPath(report::reportPath(reportBaseDir()));
    return ok;
}

int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown)
{
    // Before anything can write (the toolkit's own caches included).
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication::setApplicationName(QStringLiteral("spanlet"));
    // No application display name: Qt would append it to every window title
    // that the desktop shows. The desktop file name ties the window to the
    // installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.spanlet.Spanlet"));
    QApplication app(argc, argv);

    QString error;
    if (!prepareData({}, &error)) {
        std::fprintf(stderr, "spanlet: %s\n", qPrintable(error));
    }
    // A settings file that could not be read is named too; the data files'
    // line comes first.
    if (const QString notice = settingsNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "spanlet: %s\n", qPrintable(notice));
        error = error.isEmpty() ? notice : error + QLatin1Char('\n') + notice;
    }

    // "spanlet FILE" opens a case.
    const QStringList arguments = QCoreApplication::arguments();
    SpanletApp spanlet;
    spanlet.showDataProblem(error);
    return spanlet.run(onShown, arguments.size() > 1 ? arguments.at(1) : QString());
}

} // namespace frontend
