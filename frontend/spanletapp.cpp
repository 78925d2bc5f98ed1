#include "frontend/spanletapp.h"

#include "frontend/bandedstyle.h"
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
#include "frontend/windowicon.h"
#include "report/report.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <dlfcn.h>
#include <system_error>
#include <utility>

namespace frontend {

namespace {

constexpr int initialWidth = 1280;
constexpr int initialHeight = 720;

} // namespace

SpanletScreen* SpanletApp::build()
{
    window_.setWindowTitle(QStringLiteral("Spanlet (v1.0)"));
    auto* screen = new SpanletScreen(&window_);
    // After the screen: an icon read beforehand may still be on its way.
    window_.setWindowIcon(iconOf(icon_ ? icon_() : iconImages(programIconPath())));
    return screen;
}

void SpanletApp::setUp()
{
    useBandedFrames();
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
    looks::showTextIn(label, looks::dataProblemColor());
    window_.statusBar()->addWidget(label, 1);
}

namespace {

// Unpacks or locates the data files and makes that the resource directory;
// needs no application object. True for sound data; what went wrong in error.
bool placeDataFiles(const StartupOptions& options, QString* error)
{
    // The packaged program carries its data files and unpacks them per user;
    // otherwise they are read from the working directory.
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
        return false;
    }
    if (!options.unpack) {
        setResourcePath(dir.isEmpty() ? QDir::currentPath() : dir);
        return true;
    }
    if (dir.isEmpty()) {
        dir = perUserDataDirectory();
    }
    const UnpackOutcome outcome = unpackData(dir);
    if (!outcome.stampFailure.isEmpty()) {
        // Costs only speed at the next start: not worth the window's space.
        std::fprintf(stderr, "spanlet: the record of the unpacked data files could not be written: %s\n",
            qPrintable(outcome.stampFailure));
    }
    if (error != nullptr) {
        *error = outcome.report();
    }
    setUnpackedData(dir, outcome.sound() && outcome.reachable);
    return outcome.sound();
}

// The report's place beside the data files; an unpackaged build's is beside
// the program, which only the application object knows.
void placeReport()
{
    PopupMenu3::setReportPath(report::reportPath(reportBaseDir()));
}

} // namespace

bool prepareData(const StartupOptions& options, QString* error)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const bool sound = placeDataFiles(options, error);
    placeReport();
    return sound;
}

EarlyStart::EarlyStart(const StartupOptions& options)
    : options_(options)
{
    // Qt takes the first thread that uses it for the main thread: this one
    // must come before the worker.
    QThread::currentThread();
    try {
        thread_ = std::thread([this] {
            prepare();
            std::unique_lock<std::mutex> lock(mutex_);
            prepared_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return applicationMade_; });
            lock.unlock();
            decodeIcon();
        });
    } catch (const std::system_error&) {
        // No thread to be had: the same work, in turn.
        prepare();
        prepared_ = true;
    }
}

EarlyStart::~EarlyStart()
{
    finish();
}

const EarlyWork& EarlyStart::prepared()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return prepared_; });
    return work_;
}

void EarlyStart::applicationMade()
{
    const std::lock_guard<std::mutex> lock(mutex_);
    applicationMade_ = true;
    changed_.notify_all();
}

QList<QImage> EarlyStart::icon()
{
    finish();
    // Taken, not copied: the images are not kept once the icon is made.
    return std::exchange(work_.icon, {});
}

void EarlyStart::finish()
{
    applicationMade();
    if (thread_.joinable()) {
        thread_.join();
    } else if (!iconDecoded_) {
        decodeIcon();
    }
}

void EarlyStart::prepare()
{
    // The font configuration is the longest part of the first text a window
    // lays out; loaded here, the toolkit finds it loaded. The library is the
    // one the toolkit links; a toolkit without it has none to find.
    using FontConfigInit = int (*)();
    if (auto init = reinterpret_cast<FontConfigInit>(::dlsym(RTLD_DEFAULT, "FcInit"))) {
        init();
    }
    work_.dataSound = placeDataFiles(options_, &work_.dataProblem);
    work_.settingsNotice = settingsNotice();
}

void EarlyStart::decodeIcon()
{
    // The font database first, which the window's first layout waits for
    // (the toolkit's lock keeps the main thread out while it is filled),
    // then the icon, which the window takes last.
    if (QGuiApplication::instance() != nullptr) {
        QFontDatabase::families();
    }
    work_.icon = iconImages(programIconPath());
    iconDecoded_ = true;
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
    // The data files, the settings and the fonts are made ready while the
    // application connects to the display, the longest wait of a start; the
    // icon, whose image plugins must wait for the application object, while
    // the window is built.
    EarlyStart early;
    QApplication app(argc, argv);
    early.applicationMade();
    const EarlyWork& work = early.prepared();
    placeReport();

    QString error = work.dataProblem;
    if (!work.dataSound) {
        std::fprintf(stderr, "spanlet: %s\n", qPrintable(error));
    }
    // A settings file that could not be read is named too; the data files'
    // line comes first.
    if (!work.settingsNotice.isEmpty()) {
        std::fprintf(stderr, "spanlet: %s\n", qPrintable(work.settingsNotice));
        error = error.isEmpty() ? work.settingsNotice : error + QLatin1Char('\n') + work.settingsNotice;
    }

    // "spanlet FILE" opens a case.
    const QStringList arguments = QCoreApplication::arguments();
    SpanletApp spanlet;
    spanlet.useIcon([&early] { return early.icon(); });
    spanlet.showDataProblem(error);
    return spanlet.run(onShown, arguments.size() > 1 ? arguments.at(1) : QString());
}

} // namespace frontend
