// The program's start-up, ending as soon as the window has been shown and
// painted once; bench/startup.sh times whole runs of it.
#include "frontend/spanletapp.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    return frontend::spanletMain(argc, argv, [](QMainWindow& window) {
        window.repaint();
        QApplication::quit();
    });
}
