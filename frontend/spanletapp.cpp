#include "frontend/spanletapp.h"

#include "frontend/casedocument.h"
#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/spanletscreen.h"
#include "report/report.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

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
    auto* screen = build();
    window_.setCentralWidget(screen);
    document_ = new CaseDocument(&window_, screen);
}

int SpanletApp::run(const std::function<void(QMainWindow&)>& onShown, const QString& file)
{
    setUp();
    window_.show();
    if (!file.isEmpty()) {
        QTimer::singleShot(0, &window_, [this, file] { document_->openPath(file); });
    }
    if (onShown) {
        QTimer::singleShot(0, &window_, [this, onShown] { onShown(window_); });
    }
    return QApplication::exec();
}

bool prepareData(const StartupOptions& options, QString* error)
{
    // The packaged program carries its data files and unpacks them per user;
    // otherwise they are read from the working directory.
    bool ok = true;
    QString dir = options.dataDir;
    if (options.unpack) {
        if (dir.isEmpty()) {
            dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        }
        ok = unpackResources(dir, error);
    } else if (dir.isEmpty()) {
        dir = QDir::currentPath();
    }
    setResourcePath(dir);
    PopupMenu3::setReportPath(report::reportPath(reportBaseDir()));
    return ok;
}

int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown)
{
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

    // "spanlet FILE" opens a case.
    const QStringList arguments = QCoreApplication::arguments();
    SpanletApp spanlet;
    return spanlet.run(onShown, arguments.size() > 1 ? arguments.at(1) : QString());
}

} // namespace frontend
