#pragma once

#include "beamreport/formreport.h"
#include "report/selfcontained.h"
#include "request/casefile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace frontend {

class BeamScreen;
class Modes;
class SpanletScreen;

// The beam of the window as a case file, and the menus that keep it: File
// (New, Open…, Open Recent, Save, Save As…, Save Report As…, Quit), Edit
// (Copy results) and Help. Unsaved changes are offered for saving before
// they would be lost; no dialog or prompt waits (they are opened).
class CaseDocument : public QObject {
    Q_OBJECT
public:
    CaseDocument(QMainWindow* window, SpanletScreen* screen);

    // The window's two modes: a case of version 2 opens in the Beam mode,
    // and File acts on the mode on show (New, Save, Save Report As, Copy).
    void attach(Modes* modes);
    // The form's case, calculated, as the same beam in the Beam mode.
    void openFormAsBeam();
    // Unsaved changes in either mode.
    bool isModified() const;

    // The open case file, empty for a new case.
    const QString& path() const { return path_; }
    QStringList recentFiles() const;

    // What the menu's dialogs do once a path is chosen, each giving the
    // message it showed in the error popup, empty when it went well.
    QString openPath(const QString& path);
    // Saving over a link saves into the file it leads to; a read-only file
    // is replaced only once the user agrees (the question is opened and the
    // text says so); afterSaved runs once the case is on disk.
    QString saveTo(const QString& path, const std::function<void()>& afterSaved = {});
    // A report is saved, or not made because the inputs were refused (the
    // refusal's own popup has said why), or not written (the error popup
    // has said why).
    struct ReportSaved {
        enum class Kind { Saved, Refused, NotWritten };
        Kind kind = Kind::Saved;
        QString message; // empty when saved
    };
    ReportSaved saveReportTo(const QString& path);
    // The report of the mode on show as PDF, on A4 or on Letter paper as
    // set (File > PDF on Letter Paper, remembered).
    ReportSaved exportPdfTo(const QString& path);
    bool letterPaper() const;
    void setLetterPaper(bool letter);

    // The menu's actions.
    void newCase();
    void open();
    void save(const std::function<void()>& afterSaved = {});
    void saveAs(const std::function<void()>& afterSaved = {});
    void saveReportAs();
    void exportPdf();
    void editProjectTexts();
    void quit();

    // Runs then at once when nothing is unsaved, else after the user has
    // saved or discarded the changes (not at all when cancelled).
    void whenChangesAreDealtWith(const std::function<void()>& then);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void fillRecent(QMenu* menu);
    void remember(const QString& path);
    void forget(const QString& path);
    QString writeCase(const QString& path, const QString& target, const std::function<void()>& afterSaved);
    void updateTitle();
    void showError(const QString& message);

    QMainWindow* window_;
    SpanletScreen* screen_;
    QString path_;
    request::CaseFile blank_; // what New starts from
    QMenu* recent_ = nullptr; // File > Open Recent
    Modes* modes_ = nullptr;
    QAction* openAsBeam_ = nullptr;
    void watchBeam(BeamScreen* beam);
    bool beamActive() const;
    void writeBeamReport(const QString& path, ReportSaved& outcome);
    report::EmbeddedAssets formAssets(const request::CalcRecord& record) const;
    beamreport::ProjectTexts formTexts() const;
    bool closing_ = false;
};

} // namespace frontend
