#pragma once

// Shared by the window tests (the library gui_fixture): the real window with
// its data files unpacked into a private directory, its diagnostic lines
// collected, standard output capture, helpers that act as a user does, and a
// main that picks the offscreen platform unless one is set.

#include "frontend/popups.h"
#include "frontend/settings.h"
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"
#include "report/report.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

using frontend::ModalPopup;
using frontend::PopupErr;
using frontend::PopupHelp;
using frontend::PopupMenu3;
using frontend::PopupOutput;
using frontend::reportBaseDir;
using frontend::SpanletScreen;

// Captures what the program writes on standard output (file descriptor 1).
class StdoutCapture {
public:
    StdoutCapture()
    {
        std::fflush(stdout);
        file_ = std::tmpfile();
        saved_ = dup(1);
        dup2(fileno(file_), 1);
    }
    ~StdoutCapture() { finish(); }

    QString finish()
    {
        if (file_ != nullptr) {
            std::fflush(stdout);
            dup2(saved_, 1);
            close(saved_);
            std::rewind(file_);
            QByteArray data;
            char buf[4096];
            std::size_t n = 0;
            while ((n = std::fread(buf, 1, sizeof buf, file_)) > 0) {
                data.append(buf, static_cast<qsizetype>(n));
            }
            std::fclose(file_);
            file_ = nullptr;
            text_ = QString::fromUtf8(data);
        }
        return text_;
    }

private:
    std::FILE* file_ = nullptr;
    int saved_ = -1;
    QString text_;
};

// The window at its start-up size, on a fresh resource directory.
class Window {
public:
    // freshSettings false keeps the remembered settings of an earlier window.
    explicit Window(bool freshSettings = true)
    {
        QString error;
        if (!frontend::prepareData({ dir.path(), true }, &error)) {
            qFatal("cannot unpack the data files: %s", qPrintable(error));
        }
        // Every window starts from the units of a first start.
        if (freshSettings) {
            frontend::programSettings()->remove(QStringLiteral("units"));
        }
        main.resize(1280, 720);
        screen = new SpanletScreen(&main);
        screen->setRequestOptions({ [this](const std::string& line) {
            lines += QString::fromStdString(line) + QLatin1Char('\n');
        } });
        main.setCentralWidget(screen);
        main.show();
        if (!QTest::qWaitForWindowExposed(&main)) {
            qWarning("window not exposed");
        }
    }
    ~Window() { closeAllPopups(); }

    // The diagnostic lines since the last call, each ended by "\n".
    QString takeLines()
    {
        QString taken;
        taken.swap(lines);
        return taken;
    }

    QLineEdit* edit(const char* name) const { return screen->input(QString::fromLatin1(name)); }

    // Replaces the text of an input as typing would, one change per key.
    void type(const char* name, const QString& text) const
    {
        QLineEdit* e = edit(name);
        e->setFocus();
        e->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(e, Qt::Key_Delete);
        } else {
            QTest::keyClicks(e, text);
        }
    }

    void choose(const char* support, const QString& option) const
    {
        QComboBox* box = screen->support(QString::fromLatin1(support));
        box->setCurrentIndex(box->findText(option));
    }

    void click(const char* button) const
    {
        auto* b = main.findChild<QPushButton*>(QString::fromLatin1(button));
        QVERIFY2(b != nullptr, button);
        QTest::mouseClick(b, Qt::LeftButton);
    }

    // Sets every input of a request; the supports first, then the load, so
    // that the form rules leave the other fields as typed.
    void enter(const QString& a, const QString& b, const QStringList& values) const
    {
        static const char* const names[] = { "W", "w", "Mo", "L1", "L2", "L3", "x", "Aw", "Z", "I", "E" };
        choose("A", a);
        choose("B", b);
        for (int i = 0; i < values.size() && i < 11; ++i) {
            if (edit(names[i])->isEnabled()) {
                type(names[i], values[i]);
            }
        }
    }

    static QList<ModalPopup*> popups(const QString& title = {})
    {
        QList<ModalPopup*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* p = qobject_cast<ModalPopup*>(w);
            if (p != nullptr && p->isVisible() && (title.isEmpty() || p->windowTitle() == title)) {
                found << p;
            }
        }
        return found;
    }

    static void closeAllPopups()
    {
        for (ModalPopup* p : popups()) {
            p->dismiss();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir dir;
    QMainWindow main;
    SpanletScreen* screen = nullptr;
    QString lines; // diagnostic lines of the screen's handlers
};

// The inputs of one request, set straight into the controls in the order
// supports, loads, lengths, position, section.
struct Request {
    QString A, B;
    QString W = "0", w = "0", Mo = "0", L1 = "0", L2 = "0", L3 = "0", x = "0";
    QString Aw = "1", Z = "1", I = "1", E = "1";
};
Q_DECLARE_METATYPE(Request)

inline void setInputs(const Window& win, const Request& r)
{
    win.choose("A", r.A);
    win.choose("B", r.B);
    const std::pair<const char*, QString> texts[] = { { "W", r.W }, { "w", r.w }, { "Mo", r.Mo },
        { "L1", r.L1 }, { "L2", r.L2 }, { "L3", r.L3 }, { "x", r.x }, { "Aw", r.Aw }, { "Z", r.Z },
        { "I", r.I }, { "E", r.E } };
    for (const auto& [name, text] : texts) {
        win.edit(name)->setText(text);
    }
}

// The main of a window test: the offscreen platform unless the environment
// names one, then the test object's slots as QTEST_MAIN runs them.
#define SPANLET_GUI_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char** argv)                                                                          \
    {                                                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                                \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        }                                                                                                    \
        /* Settings of this test program alone, apart from the user's. */                                    \
        QTemporaryDir configuration;                                                                         \
        qputenv("XDG_CONFIG_HOME", configuration.path().toLocal8Bit());                                      \
        QApplication app(argc, argv);                                                                        \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                             \
        TestObject tc;                                                                                       \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&tc, argc, argv);                                                                \
    }
