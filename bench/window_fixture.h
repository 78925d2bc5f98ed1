#pragma once

// The real window of a window benchmark: offscreen, 1280 by 720, on a fresh
// data directory, with a beam typed into the screen.

#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>

#include <initializer_list>
#include <utility>

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

struct BenchWindow {
    QTemporaryDir dir;
    QMainWindow window;
    frontend::SpanletScreen* screen = nullptr;

    // False when the data files cannot be unpacked.
    bool open(const char* a, const char* b, std::initializer_list<std::pair<const char*, const char*>> inputs)
    {
        if (!frontend::prepareData({ dir.path(), true }, nullptr)) {
            return false;
        }
        window.resize(1280, 720);
        screen = new frontend::SpanletScreen(&window);
        window.setCentralWidget(screen);
        window.show();
        screen->support("A")->setCurrentText(a);
        screen->support("B")->setCurrentText(b);
        for (const auto& [name, text] : inputs) {
            screen->input(name)->setText(text);
        }
        return true;
    }
};
