// Takes pictures of the window at 1280x720 in its typical states, and of each
// popup, into a folder: for looking at the layout and for the package's
// screenshot. Usage: screenshots OUTPUT_DIR [DATA_DIR] (offscreen or under
// Xvfb); the data files and the report of the last state go to DATA_DIR,
// a temporary folder when none is given.
#include "frontend/beamscreen.h"
#include "frontend/casedocument.h"
#include "frontend/modes.h"
#include "frontend/popups.h"
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"
#include "frontend/unitsdialog.h"
#include "request/units.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace frontend;

namespace {

void settle()
{
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

void save(QWidget* widget, const QString& dir, const char* name)
{
    settle();
    widget->grab().save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
}

void fill(SpanletScreen* screen, const char* a, const char* b,
    std::initializer_list<std::pair<const char*, const char*>> texts)
{
    screen->support("A")->setCurrentText(QString::fromLatin1(a));
    screen->support("B")->setCurrentText(QString::fromLatin1(b));
    for (const auto& [name, text] : texts) {
        screen->input(QString::fromLatin1(name))->setText(QString::fromLatin1(text));
    }
}

// The window with the open popup drawn over it where it stands on the screen.
void saveWithPopup(QWidget* window, QWidget* popup, const QString& dir, const char* name)
{
    settle();
    QPixmap shot = window->grab();
    QPainter painter(&shot);
    painter.drawPixmap(popup->geometry().topLeft() - window->geometry().topLeft(), popup->grab());
    painter.end();
    shot.save(QDir(dir).filePath(QString::fromLatin1(name) + ".png"));
}

ModalPopup* lastPopup()
{
    ModalPopup* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<ModalPopup*>(w); p != nullptr && p->isVisible()) {
            found = p;
        }
    }
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);
    QTemporaryDir temporary;
    const QString data = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    if (!prepareData({ data, true }, nullptr)) {
        return 1;
    }

    SpanletApp spanlet;
    QMainWindow* window = spanlet.window();
    // SPANLET_SCREENSHOT_SIZE=1024x640 looks at another window size.
    QSize size(1280, 720);
    if (const QStringList wh = qEnvironmentVariable("SPANLET_SCREENSHOT_SIZE").split('x'); wh.size() == 2) {
        size = QSize(wh[0].toInt(), wh[1].toInt());
    }
    spanlet.setUp();
    // The form first, whichever mode the last run of the program ended in.
    spanlet.modes()->showForm();
    window->resize(size);
    SpanletScreen* screen = spanlet.screen();
    window->show();
    save(window, out, "window-start");

    fill(screen, "Pin", "Fix", { { "W", "10" }, { "L1", "2" }, { "L2", "3" }, { "x", "1.5" } });
    save(window, out, "window-pf1-disabled-fields");
    fill(screen, "Pin", "Fix", { { "Aw", "12.5" }, { "Z", "180" }, { "I", "2400" }, { "E", "205000" } });
    screen->CalBtnClicked();
    save(window, out, "window-pf1-results");

    fill(screen, "Fix", "Fix",
        { { "W", "0" }, { "w", "2.5" }, { "L1", "1" }, { "L2", "4" }, { "L3", "1" }, { "x", "3" } });
    screen->CalBtnClicked();
    save(window, out, "window-ff10-results");

    // A refusal: the popup's sentence and the marked fields behind it.
    fill(screen, "Pin", "Pin",
        { { "W", "10" }, { "w", "0" }, { "L1", "2,5" }, { "L2", "3" }, { "L3", "0" }, { "x", "1" },
            { "E", "" } });
    screen->CalBtnClicked();
    saveWithPopup(window, lastPopup(), out, "popup-error-refusal");
    lastPopup()->dismiss();
    settle();
    save(window, out, "window-refused-fields");
    fill(screen, "Fix", "Fix",
        { { "W", "0" }, { "w", "2.5" }, { "L1", "1" }, { "L2", "4" }, { "L3", "1" }, { "x", "3" },
            { "E", "205000" } });

    screen->htmlBtnClicked();
    save(lastPopup(), out, "popup-message-report");
    lastPopup()->dismiss();

    screen->HelpBtnClicked();
    save(lastPopup(), out, "popup-help");
    lastPopup()->dismiss();
    new PopupErr(window);
    save(lastPopup(), out, "popup-error");
    lastPopup()->dismiss();
    new PopupOutput(window);
    save(lastPopup(), out, "popup-message");
    lastPopup()->dismiss();
    // The same steel beam typed in kN and m in consistent units: the
    // formulas' 0.0 deflection with its exact value beside it.
    screen->setUnits(*request::preset("consistent"));
    fill(screen, "Pin", "Pin",
        { { "W", "10" }, { "w", "0" }, { "Mo", "0" }, { "L1", "3" }, { "L2", "3" }, { "L3", "0" },
            { "x", "3" }, { "Aw", "2.4e-3" }, { "Z", "5.0e-4" }, { "I", "8.0e-5" }, { "E", "2.1e8" } });
    screen->CalBtnClicked();
    save(window, out, "window-consistent-exact");
    // A beam in kilonewtons and metres, with its units everywhere.
    screen->setUnits(*request::preset("kN-m"));
    fill(screen, "Pin", "Pin",
        { { "W", "10" }, { "w", "0" }, { "Mo", "0" }, { "L1", "3" }, { "L2", "3" }, { "L3", "0" },
            { "x", "3" }, { "Aw", "2.4e-3" }, { "Z", "5.0e-4" }, { "I", "8.0e-5" }, { "E", "2.1e8" } });
    screen->CalBtnClicked();
    save(window, out, "window-units-kN-m");
    auto* units = new UnitsDialog(screen->units(), screen->digits(), window);
    units->show();
    save(units, out, "popup-units");
    units->close();
    screen->htmlBtnClicked();
    lastPopup()->dismiss();
    // The unsaved-changes prompt of a changed case.
    spanlet.document()->newCase();
    settle();
    if (QWidget* prompt = window->findChild<QWidget*>(QStringLiteral("unsavedChanges"))) {
        saveWithPopup(window, prompt, out, "popup-unsaved-changes");
        prompt->close();
    }
    settle();

    // The File menu with its actions for both modes.
    if (QMenu* file = window->menuBar()->findChildren<QMenu*>().value(0)) {
        file->popup(window->mapToGlobal(QPoint(0, 20)));
        save(file, out, "menu-file");
        file->close();
    }

    // The Beam mode: three spans, an overhang, a spring, a hinge and twelve
    // loads of every kind; then the same beam with a cell at fault.
    spanlet.modes()->showBeam();
    BeamScreen* beam = spanlet.modes()->beam();
    request::BeamRequest b;
    b.units = QStringLiteral("kN-m");
    b.length = 17;
    b.EI = 40000;
    b.supports = { { 0, request::SupportType::Pin, {}, {}, {} },
        { 5, request::SupportType::Pin, {}, {}, 5.0 }, { 11, request::SupportType::Spring, 8000.0, {}, {} },
        { 15, request::SupportType::Fixed, {}, {}, {} } };
    b.hinges = { 8 };
    using L = request::LoadRequest;
    using T = request::LoadType;
    b.loads = { L { T::Point, 20, 0, 0, 2, 0, 0 }, L { T::Point, 15, 0, 0, 7, 0, 0 },
        L { T::Point, 10, 0, 0, 13, 0, 0 }, L { T::Point, 5, 0, 0, 17, 0, 0 },
        L { T::Uniform, 4, 0, 0, 0, 0, 5 }, L { T::Uniform, 6, 0, 0, 0, 5, 11 },
        L { T::Linear, 0, 0, 8, 0, 11, 15 }, L { T::Linear, 3, 3, 0, 0, 15, 17 },
        L { T::Couple, 12, 0, 0, 3.5, 0, 0 }, L { T::Couple, -8, 0, 0, 9.5, 0, 0 },
        L { T::Uniform, 2, 0, 0, 0, 0, 17 }, L { T::Point, 8, 0, 0, 9, 0, 0 } };
    b.at = { 2.5, 9 };
    beam->setRequest(b);
    save(window, out, "beam-mode");
    b.loads[6].to = 19; // beyond the beam
    beam->setRequest(b);
    save(window, out, "beam-mode-refused");
    return 0;
}
