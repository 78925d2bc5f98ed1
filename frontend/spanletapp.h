#pragma once

#include <QMainWindow>
#include <QString>

class SpanletScreen;

// The application: one window whose root is the one screen.
class SpanletApp {
public:
    // Sets the window title and icon and returns a new screen, which becomes
    // the window's root.
    SpanletScreen* build();

    // Builds the window, shows it and runs the event loop until it closes.
    int run();

    QMainWindow* window() { return &window_; }

private:
    QMainWindow window_;
};

// Start-up: resource directory, report path, window; returns the exit code.
int spanletMain(int argc, char** argv);
