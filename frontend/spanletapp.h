#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

#include "frontend/resourcedir.h"

namespace frontend {

class CaseDocument;
class SpanletScreen;

// The application: one window whose root is the one screen.
class SpanletApp {
public:
    // Sets the window title and icon and returns a new screen, which becomes
    // the window's root.
    SpanletScreen* build();

    // Builds the whole window: the screen, the menus and the case file.
    void setUp();
    // Builds the window, shows it and runs the event loop until it closes.
    // onShown, when given, runs once the window is on the screen; file, when
    // given, is the case to open.
    int run(const std::function<void(QMainWindow&)>& onShown = {}, const QString& file = {});
    CaseDocument* document() { return document_; }

    QMainWindow* window() { return &window_; }

private:
    QMainWindow window_;
    CaseDocument* document_ = nullptr;
};

// Where one run's data files come from.
struct StartupOptions {
    // With unpack, the compiled-in data files are unpacked into dataDir (the
    // per-user data directory when empty); without, they are read from
    // dataDir (the working directory when empty).
    QString dataDir;
    bool unpack = isPackaged();
};

// The one start-up path of the program and of every harness: unpacks or
// locates the data files, makes that the resource directory and fixes the
// report path. False, with the reason, when the unpack failed; the run can
// go on with whatever files are there.
bool prepareData(const StartupOptions& options, QString* error);

// Start-up: data files, window; returns the exit code. onShown is for
// measuring programs that stop at the first shown window.
int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown = {});

} // namespace frontend
