#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

namespace frontend {

// Closing the main window through the desktop (its title bar's close, the
// task bar) works even while a popup or another modal dialog is open. Qt
// drops a close request to a window that a modal dialog blocks, so the
// request is caught as it arrives from the X server: the popups and dialogs
// are closed and the window closes as asked. Inactive on other platforms
// (offscreen, Wayland).
class CloseThroughPopups : public QAbstractNativeEventFilter {
public:
    explicit CloseThroughPopups(QWidget* window);
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QWidget* window_;
    quint32 protocolsAtom_ = 0;
    quint32 deleteWindowAtom_ = 0;
};

} // namespace frontend
