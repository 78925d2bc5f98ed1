#include "frontend/windowclose.h"

#include "frontend/popups.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

#ifdef SPANLET_HAVE_XCB
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace frontend {

namespace {

#ifdef SPANLET_HAVE_XCB
quint32 internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const quint32 atom = reply != nullptr ? reply->atom : 0;
    std::free(reply);
    return atom;
}
#endif

// The dialogs that block the window: the program's popups and any other
// window-modal or application-modal dialog on the screen.
QList<QDialog*> blockingDialogs()
{
    QList<QDialog*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(w);
            dialog != nullptr && dialog->isVisible() && dialog->windowModality() != Qt::NonModal) {
            open << dialog;
        }
    }
    return open;
}

// Dismisses the popups as their close control does and turns down any other
// dialog as Escape does, then closes the window as the desktop asked (which
// may still ask about unsaved changes); the last window closed ends the
// event loop.
void closeEverything(QWidget* window)
{
    for (QDialog* dialog : blockingDialogs()) {
        if (auto* popup = qobject_cast<ModalPopup*>(dialog)) {
            popup->dismiss();
        } else {
            dialog->reject();
        }
    }
    window->close();
}

} // namespace

CloseThroughPopups::CloseThroughPopups(QWidget* window)
    : window_(window)
{
}

bool CloseThroughPopups::nativeEventFilter(const QByteArray& eventType, void* message, qintptr* /*result*/)
{
#ifdef SPANLET_HAVE_XCB
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    const QWindow* handle = window_->windowHandle();
    if (client->format != 32 || handle == nullptr || client->window != handle->winId()) {
        return false;
    }
    // Asked for at the first message to the window rather than at start,
    // where each is a round trip to the X server.
    if (deleteWindowAtom_ == 0) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (x11 == nullptr) {
            return false;
        }
        protocolsAtom_ = internAtom(x11->connection(), "WM_PROTOCOLS");
        deleteWindowAtom_ = internAtom(x11->connection(), "WM_DELETE_WINDOW");
    }
    if (client->type != protocolsAtom_ || client->data.data32[0] != deleteWindowAtom_
        || blockingDialogs().isEmpty()) {
        return false;
    }
    // After this event has been handled, so that nothing closes under the
    // event dispatch.
    QMetaObject::invokeMethod(
        window_, [w = window_] { closeEverything(w); }, Qt::QueuedConnection);
    return true;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}

} // namespace frontend
