#pragma once

#include <QDialog>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace frontend {

// A window-modal popup that a click outside, Escape or the title bar cannot
// dismiss: it closes only through its controller's popup_close.
class ModalPopup : public QDialog {
    Q_OBJECT
public:
    ModalPopup(QWidget* window, const QString& title, double widthShare, double heightShare);
    void dismiss();
    // The popups on the screen now.
    static QList<ModalPopup*> openPopups();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool dismissing_ = false;
};

// Content panels, their controls from the layout files popupmenu1..3.ui.
class PopupPanel : public QWidget {
    Q_OBJECT
public:
    PopupPanel(const QString& formFile, QWidget* parent);
    std::function<void()> popup_close; // set by the owning controller

protected:
    QWidget* form_ = nullptr;
};

class PopupMenu1 : public PopupPanel { // help
    Q_OBJECT
public:
    explicit PopupMenu1(QWidget* parent);
};

class PopupMenu2 : public PopupPanel { // error message
    Q_OBJECT
public:
    // detail, when given, replaces the general message (a report that could
    // not be written says why).
    PopupMenu2(QWidget* parent, const QString& detail);
};

class PopupMenu3 : public PopupPanel { // report written
    Q_OBJECT
public:
    explicit PopupMenu3(QWidget* parent);

    // "( <report path> )", fixed once at start-up before the window opens.
    static QString html;
    static void setReportPath(const QString& path);
    static QString html_path();
    void Open_html();

private:
    static QString& reportPath();
};

// Controllers: creating one creates its panel and popup and opens it at
// once, without waiting. The controller lives as long as its popup.
class PopupController : public QObject {
    Q_OBJECT
public:
    ModalPopup* popup = nullptr;
    void popup_close();

protected:
    void open(
        QWidget* window, PopupPanel* panel, const QString& title, double widthShare, double heightShare);
};

class PopupHelp : public PopupController {
    Q_OBJECT
public:
    explicit PopupHelp(QWidget* window);
};

class PopupErr : public PopupController {
    Q_OBJECT
public:
    explicit PopupErr(QWidget* window, const QString& detail = {});
};

class PopupOutput : public PopupController {
    Q_OBJECT
public:
    explicit PopupOutput(QWidget* window);
};

} // namespace frontend
