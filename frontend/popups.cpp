/*
 * Shows window-modal popups that close only through their own close button. A controller's
 * constructor creates a panel and passes it to open, which wraps it in a ModalPopup and gives the
 * panel a popup_close callback. A click on the panel's button runs that callback, which calls
 * dismiss on the popup. The popup owns both panel and controller, so closing it frees all three.
 * The report path is shared static state and has to be set before a PopupMenu3 is built.
 */
#include "frontend/popups.h"

#include "frontend/formloader.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace frontend {

// The popup takes a fixed share of the window and is centred on it: a window of 1000 by 800 with
// shares 0.3 and 0.7 gives 300 by 560. Without a window no size is fixed and Qt places the popup.
// CustomizeWindowHint drops the default title bar buttons, leaving only the title.
ModalPopup::ModalPopup(QWidget* window, const QString& title, double widthShare, double heightShare)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setAttribute(Qt::WA_DeleteOnClose);
    setSizeGripEnabled(false);
    if (window != nullptr) {
        const QSize size(qRound(window->width() * widthShare), qRound(window->height() * heightShare));
        setFixedSize(size);
        move(window->geometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

// The flag must be set before close(), because closeEvent ignores the event without it, and
// QDialog::closeEvent in turn calls reject, which tests the same flag.
void ModalPopup::dismiss()
{
    dismissing_ = true;
    close();
}

// Hidden popups are left out, so one that was dismissed but not yet deleted does not count as
// open.
QList<ModalPopup*> ModalPopup::openPopups()
{
    QList<ModalPopup*> open;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<ModalPopup*>(w); popup != nullptr && popup->isVisible()) {
            open << popup;
        }
    }
    return open;
}

// Escape arrives here through QDialog; without the flag it has no effect.
void ModalPopup::reject()
{
    if (dismissing_) {
        QDialog::reject();
    }
}

void ModalPopup::closeEvent(QCloseEvent* event)
{
    if (dismissing_) {
        QDialog::closeEvent(event);
    } else {
        // An ignored event keeps the popup open when the close request comes from the window
        // system.
        event->ignore();
    }
}

// Both branches leave a button named closeBtn, so the popup can be closed even when the layout
// failed to load. form_ stays null in that case, and the subclasses test it before they look up
// their controls.
PopupPanel::PopupPanel(const QString& formFile, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const LoadedForm loaded = loadForm(formFile, this);
    form_ = loaded.form;
    QPushButton* close = nullptr;
    if (form_ != nullptr) {
        layout->addWidget(form_);
        close = control<QPushButton>(form_, QStringLiteral("closeBtn"));
    } else {
        // Without its layout the popup still says why and can be closed.
        layout->setContentsMargins(12, 12, 12, 12);
        auto* message = new QLabel(tr("This message could not be shown: %1").arg(loaded.error), this);
        message->setTextFormat(Qt::PlainText);
        message->setWordWrap(true);
        message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        layout->addWidget(message, 1);
        close = new QPushButton(tr("Close"), this);
        close->setObjectName(QStringLiteral("closeBtn"));
        layout->addWidget(close, 0, Qt::AlignRight);
    }
    // popup_close is read at the click, not here, because the controller assigns it only after the
    // panel has been built.
    connect(close, &QPushButton::clicked, this, [this] {
        if (popup_close) {
            popup_close();
        }
    });
}

PopupMenu1::PopupMenu1(QWidget* parent)
    : PopupPanel(QStringLiteral("popupmenu1.ui"), parent)
{
}

PopupMenu2::PopupMenu2(QWidget* parent, const QString& detail)
    : PopupPanel(QStringLiteral("popupmenu2.ui"), parent)
{
    // An empty detail keeps the text that the layout file holds.
    if (!detail.isEmpty() && form_ != nullptr) {
        auto* message = control<QLabel>(form_, QStringLiteral("message"));
        message->setTextFormat(Qt::PlainText);
        message->setText(detail);
    }
}

QString PopupMenu3::html;

// A function-local static is made on first use, so it does not depend on the order in which static
// objects are initialised.
QString& PopupMenu3::reportPath()
{
    static QString path;
    return path;
}

// Sets the plain path and its display form together: "/tmp/report.html" is shown as "(
// /tmp/report.html )". Panels copy the text when built, so a later call does not change one
// already open.
void PopupMenu3::setReportPath(const QString& path)
{
    reportPath() = path;
    html = QStringLiteral("( ") + path + QStringLiteral(" )");
}

QString PopupMenu3::html_path()
{
    return reportPath();
}

PopupMenu3::PopupMenu3(QWidget* parent)
    : PopupPanel(QStringLiteral("popupmenu3.ui"), parent)
{
    if (form_ != nullptr) {
        // The path holds whatever the data directory's name holds: shown as
        // it stands, never read as markup.
        auto* text = control<QLabel>(form_, QStringLiteral("htmlText"));
        text->setTextFormat(Qt::PlainText);
        text->setText(html);
        connect(control<QPushButton>(form_, QStringLiteral("openBtn")), &QPushButton::clicked, this,
            &PopupMenu3::Open_html);
    }
}

// The report opens through the desktop's URL handler, never through a shell.
void PopupMenu3::Open_html()
{
    // fromLocalFile escapes special characters such as spaces or # in the path, so they are not
    // read as parts of a URL.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(html_path())) || form_ == nullptr) {
        return;
    }
    // Nothing could show the page: say so, and where the file is.
    auto* text = control<QLabel>(form_, QStringLiteral("htmlText"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setText(tr("No web browser could be started. The report is at %1").arg(html_path()));
}

void PopupController::popup_close()
{
    if (popup != nullptr) {
        popup->dismiss();
    }
}

// Must be called on a controller made with new, since the popup becomes its parent and deletes it.
// That shared lifetime also keeps the captured this valid for as long as the panel can call back.
// show() returns at once, so the caller goes on while the popup is open.
void PopupController::open(
    QWidget* window, PopupPanel* panel, const QString& title, double widthShare, double heightShare)
{
    popup = new ModalPopup(window, title, widthShare, heightShare);
    setParent(popup);
    panel->setParent(popup);
    panel->popup_close = [this] { popup_close(); };
    auto* layout = new QVBoxLayout(popup);
    layout->addWidget(panel);
    popup->show();
}

PopupHelp::PopupHelp(QWidget* window)
{
    open(window, new PopupMenu1(nullptr), QStringLiteral("Help"), 0.3, 0.7);
}

PopupErr::PopupErr(QWidget* window, const QString& detail)
{
    open(window, new PopupMenu2(nullptr, detail), QStringLiteral("Error Message"), 0.5, 0.3);
}

PopupOutput::PopupOutput(QWidget* window)
{
    open(window, new PopupMenu3(nullptr), QStringLiteral("Message"), 0.5, 0.3);
}

} // namespace frontend
