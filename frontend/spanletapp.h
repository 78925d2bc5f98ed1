#pragma once

#include <QMainWindow>
#include <QString>

#include <functional>

class SpanletScreen;

// The application: one window whose root is the one screen.
class SpanletApp {
public:
    // Sets the window title and icon and returns a new screen, which becomes
    // the window's root.
    SpanletScreen* build();

    // Builds the window, shows it and runs the event loop until it closes.
    // onShown, when given, runs once the window is on the screen.
    int run(const std::function<void(QMainWindow&)>& onShown = {});

    QMainWindow* window() { return &window_; }

private:
    QMainWindow window_;
};

// Start-up: resource directory, report path, window; returns the exit code.
// onShown is for measuring programs that stop at the first shown window.
int spanletMain(int argc, char** argv, const std::function<void(QMainWindow&)>& onShown = {});
