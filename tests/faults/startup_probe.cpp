// The program's own start-up (spanletMain, with the per-user data directory
// of its environment), driven once the window is shown, for the start-up
// fault tests. It prints what the window shows, one "key: value" a line
// (line breaks in values as "\n"):
//
//   notice     the window's line about data files that could not be restored
//   notice-detail  its tooltip, which names every one with its reason
//   screen     "loaded", or the message the screen shows instead of its form
//   pictures   how many of the four picture views show a picture
//   popup      title | text of each popup the report button opened
//   plain      "yes" when every label of those popups that shows the data
//              directory's name shows it as plain text
//   closed     "yes" when each popup closed through its close control
//   quit       "yes" once the event loop has ended
//
// Arguments: "report" clicks the report button of a filled-in request;
// "x11-close popup" opens the help popup, "x11-close dialog" a window-modal
// dialog of another kind, and asks the X server to close the main window, as
// a desktop's close button does.
#include "frontend/popups.h"
#include "frontend/spanletapp.h"
#include "frontend/spanletscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef SPANLET_HAVE_XCB
#include <xcb/xcb.h>
#endif

using frontend::ModalPopup;
using frontend::PopupMenu3;

namespace {

void say(const char* key, QString value)
{
    value.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    std::printf("%s: %s\n", key, value.toUtf8().constData());
    std::fflush(stdout);
}

// Fills in a simply supported beam with a point load; the form rules then
// show the four pictures of that case.
void enterRequest(frontend::SpanletScreen* screen)
{
    for (const char* end : { "A", "B" }) {
        QComboBox* box = screen->support(QString::fromLatin1(end));
        box->setCurrentIndex(box->findText(QStringLiteral("Pin")));
    }
    const std::pair<const char*, const char*> values[] = { { "W", "10" }, { "L1", "2" }, { "L2", "3" },
        { "x", "1" }, { "Aw", "1" }, { "Z", "1" }, { "I", "1" }, { "E", "1" } };
    for (const auto& [name, value] : values) {
        screen->input(QString::fromLatin1(name))->setText(QString::fromLatin1(value));
    }
}

void reportPopups()
{
    // A label that shows the data directory's name must show it as plain text.
    QString dir = PopupMenu3::html_path();
    dir.chop(QStringLiteral("/report.html").size());
    bool plain = true;
    const QList<ModalPopup*> open = ModalPopup::openPopups();
    for (ModalPopup* p : open) {
        QStringList texts;
        for (const QLabel* label : p->findChildren<QLabel*>()) {
            texts << label->text();
            plain = plain && (label->textFormat() == Qt::PlainText || !label->text().contains(dir));
        }
        say("popup", p->windowTitle() + QStringLiteral(" | ") + texts.join(QStringLiteral(" | ")));
    }
    say("plain", plain ? QStringLiteral("yes") : QStringLiteral("no"));
    for (ModalPopup* p : open) {
        if (auto* close = p->findChild<QPushButton*>(QStringLiteral("closeBtn"))) {
            close->click();
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    say("closed", ModalPopup::openPopups().isEmpty() ? QStringLiteral("yes") : QStringLiteral("no"));
}

#ifdef SPANLET_HAVE_XCB
// What a window manager sends when the user closes the window.
bool askX11ToClose(QMainWindow& window)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr) {
        return false;
    }
    xcb_connection_t* c = x11->connection();
    const auto atom = [c](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, event.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}
#endif

} // namespace

int main(int argc, char** argv)
{
    const bool report = argc > 1 && std::strcmp(argv[1], "report") == 0;
    const bool x11Close = argc > 1 && std::strcmp(argv[1], "x11-close") == 0;
    const bool withDialog = argc > 2 && std::strcmp(argv[2], "dialog") == 0;
    // The program itself is started without arguments (one would name a case
    // file to open).
    const int status = frontend::spanletMain(1, argv, [report, x11Close, withDialog](QMainWindow& window) {
        const auto* problem = window.findChild<QLabel*>(QStringLiteral("dataProblem"));
        say("notice", problem != nullptr ? problem->text() : QString());
        say("notice-detail", problem != nullptr ? problem->toolTip() : QString());
        auto* screen = window.findChild<frontend::SpanletScreen*>();
        const bool loaded = screen != nullptr && screen->input(QStringLiteral("W")) != nullptr;
        if (!loaded) {
            const auto* message = window.findChild<QLabel*>();
            say("screen", message != nullptr ? message->text() : QStringLiteral("no screen"));
            window.close();
            return;
        }
        say("screen", QStringLiteral("loaded"));
        enterRequest(screen);
        int pictures = 0;
        for (const char* name : { "picture_mode", "picture_shea", "picture_mome", "picture_diff" }) {
            const auto* view = window.findChild<QLabel*>(QString::fromLatin1(name));
            pictures += view != nullptr && !view->pixmap().isNull() ? 1 : 0;
        }
        say("pictures", QString::number(pictures));
        if (report) {
            window.findChild<QPushButton*>(QStringLiteral("htmlBtn"))->click();
            reportPopups();
        }
        // The inputs typed here are no case to keep: the window closes
        // without asking to save them.
        screen->setModified(false);
        if (x11Close) {
#ifdef SPANLET_HAVE_XCB
            if (withDialog) {
                auto* box = new QMessageBox(QMessageBox::Question, QStringLiteral("Question"),
                    QStringLiteral("Go on?"), QMessageBox::Ok | QMessageBox::Cancel, &window);
                box->open();
            } else {
                new frontend::PopupHelp(&window);
            }
            say("holding",
                QApplication::activeModalWidget() != nullptr ? QStringLiteral("1") : QStringLiteral("0"));
            if (!askX11ToClose(window)) {
                say("x11", QStringLiteral("not on X11"));
                window.close();
            }
            // A window that ignores the request keeps the loop running. The
            // guard is generous for a busy machine and still well inside the
            // test's own.
            QTimer::singleShot(60000, [] {
                say("quit", QStringLiteral("no"));
                std::_Exit(3);
            });
#else
            say("x11", QStringLiteral("built without XCB"));
            window.close();
#endif
            return;
        }
        window.close();
    });
    say("quit", QStringLiteral("yes"));
    return status;
}
