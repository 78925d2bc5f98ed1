#include "spanletapp.h"

#include "popups.h"
#include "report/report.h"
#include "resourcedir.h"
#include "spanletscreen.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QStandardPaths>
#include <QTimer>

#include <cstdio>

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

int SpanletApp::run(const std::function<void(QMainWindow&)>& onShown)
{
    window_.resize(initialWidth, initialHeight);
    window_.setCentralWidget(build());
    window_.show();
    if (onShown) {
        QTimer::singleShot(0, &window_, [this, onShown] { onShown(window_); });
    }
    return QApplication::exec();
}

int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown)
{
    QApplication::setApplicationName(QStringLiteral("spanlet"));
    // No application display name: Qt would append it to every window title
    // that the desktop shows. The desktop file name ties the window to the
    // installed menu entry and its icon.
    QApplication::setDesktopFileName(QStringLiteral("org.spanlet.Spanlet"));
    QApplication app(argc, argv);

    // The packaged program carries its data files and unpacks them per user;
    // otherwise they are read from the working directory.
    if (isPackaged()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QString error;
        if (!unpackResources(dir, &error)) {
            std::fprintf(stderr, "spanlet: %s\n", qPrintable(error));
        }
        setResourcePath(dir);
    } else {
        setResourcePath(QDir::currentPath());
    }
    PopupMenu3::setReportPath(report::reportPath(reportBaseDir()));

    SpanletApp spanlet;
    return spanlet.run(onShown);
}
