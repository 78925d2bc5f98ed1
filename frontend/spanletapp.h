#pragma once

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "frontend/resourcedir.h"

namespace frontend {

class CaseDocument;
class Modes;
class SpanletScreen;

// The application: one window whose root holds its two modes, the
// single-load form and any beam.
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
    // The single-load form, and the two modes around it (after setUp).
    SpanletScreen* screen() { return screen_; }
    Modes* modes() { return modes_; }

    QMainWindow* window() { return &window_; }

    // Where the window icon's images come from (iconImages of the icon file
    // read beforehand); without it build() reads the icon file.
    void useIcon(std::function<QList<QImage>()> images) { icon_ = std::move(images); }

    // Shows, below the screen, what went wrong with the data files at
    // start-up (text from prepareData: its first line, the whole text as the
    // tooltip); nothing when text is empty.
    void showDataProblem(const QString& text);

private:
    QMainWindow window_;
    std::function<QList<QImage>()> icon_;
    CaseDocument* document_ = nullptr;
    SpanletScreen* screen_ = nullptr;
    Modes* modes_ = nullptr;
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
// report path. It also ignores SIGXFSZ, so that a write past the file size
// limit fails with "File too large" like any other write instead of ending
// the program. False when the unpack failed, with a sentence naming what
// could not be restored and why and then one line per file; the run goes on
// with the compiled-in copies.
bool prepareData(const StartupOptions& options, QString* error);

// What a start makes ready before its window, none of which needs a display:
// the data files unpacked or checked (as prepareData, but for the report's
// place), the settings read and the font configuration loaded; and the
// window icon's images decoded.
struct EarlyWork {
    bool dataSound = true;
    QString dataProblem; // as prepareData's error
    QString settingsNotice;
    QList<QImage> icon;
};

// Does that work on a thread of its own: the data, settings and fonts while
// the application object connects to the display, the longest wait of a
// start, and the icon once the application object is made (image plugins
// are found through it) while the window is built. Made on the main thread
// before the application object; the report's place is fixed after it
// (prepareData's last step), by spanletMain.
class EarlyStart {
public:
    explicit EarlyStart(const StartupOptions& options = {});
    ~EarlyStart();
    EarlyStart(const EarlyStart&) = delete;
    EarlyStart& operator=(const EarlyStart&) = delete;

    // Waits for the data files, the settings and the fonts; the work so far
    // (no icon yet).
    const EarlyWork& prepared();
    // The application object exists: the icon may be decoded.
    void applicationMade();
    // Waits for the icon's images.
    QList<QImage> icon();

private:
    void prepare();
    void decodeIcon();
    void finish();

    StartupOptions options_;
    EarlyWork work_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool prepared_ = false;
    bool applicationMade_ = false;
    bool iconDecoded_ = false;
    std::thread thread_;
};

// Start-up: data files, window; returns the exit code. onShown is for
// measuring programs that stop at the first shown window.
int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown = {});

} // namespace frontend
