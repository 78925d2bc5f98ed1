/*
 * Ties the window's menus, title and closing to the case being edited, in the form or in the Beam
 * mode. One path serves both modes, and beamActive() decides which screen is saved, reported or
 * emptied. Actions that would lose edits are passed as a continuation to
 * whenChangesAreDealtWith(), which runs it at once, after a successful save or after a discard.
 * Dialogs are opened without blocking, so work goes on in their signal handlers, and a file's path
 * and the modified mark change only once reading or writing has succeeded.
 */
#include "frontend/casedocument.h"

#include "beamreport/formreport.h"
#include "beamreport/pdf.h"
#include "frontend/beamdiagram.h"
#include "frontend/beamreport.h"
#include "frontend/beamscreen.h"
#include "frontend/modes.h"
#include "request/formanalysis.h"

#include "frontend/plaintext.h"
#include "frontend/popups.h"
#include "frontend/projecttexts.h"
#include "frontend/resourcedir.h"
#include "frontend/settings.h"
#include "frontend/spanletscreen.h"
#include "report/report.h"
#include "report/safefile.h"
#include "report/selfcontained.h"
#include "userbeam/drawing.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace frontend {

namespace {

const QString windowTitle = QStringLiteral("Spanlet (v1.0)");
const QString caseFilter = QStringLiteral("Spanlet cases (*.spanlet)");

// A data file for the report, read as the layouts are (a regular file only,
// never through a link or from a FIFO); the compiled-in copy when the data
// directory's file cannot be read that way.
QByteArray reportAsset(const QString& relativePath)
{
    if (std::optional<QByteArray> bytes = readDataFile(relativePath, nullptr)) {
        return *bytes;
    }
    // With neither copy available the asset is empty bytes, not an error.
    return builtInDataFile(relativePath).value_or(QByteArray());
}

// The kind of a file system entry that no case can be saved over.
QString notAFile(mode_t mode)
{
    if (S_ISDIR(mode)) {
        // strerror answers in the locale's encoding, hence the conversion from local 8-bit text.
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    }
    if (S_ISFIFO(mode)) {
        return QStringLiteral("Is a named pipe");
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return QStringLiteral("Is a device");
    }
    return QStringLiteral("Is not a regular file");
}

} // namespace

// blank_ is a copy of the form as it stands at construction, and New returns to it. The document
// must therefore be created before anything is loaded into the form.
CaseDocument::CaseDocument(QMainWindow* window, SpanletScreen* screen)
    : QObject(window)
    , window_(window)
    , screen_(screen)
    , blank_(screen->caseFile())
{
    buildMenus();
    // The filter sees the window's close event before the window does, which is what lets
    // eventFilter() hold it back.
    window_->installEventFilter(this);
    connect(screen_, &SpanletScreen::modifiedChanged, this, &CaseDocument::updateTitle);
    updateTitle();
}

// The Beam screen may exist already or be built later, so both cases lead to watchBeam(). Until
// this call modes_ is null and the document serves the form alone.
void CaseDocument::attach(Modes* modes)
{
    modes_ = modes;
    if (BeamScreen* beam = modes_->builtBeam()) {
        watchBeam(beam);
    }
    connect(modes_, &Modes::beamBuilt, this, &CaseDocument::watchBeam);
    if (openAsBeam_ != nullptr) {
        openAsBeam_->setEnabled(true);
    }
}

void CaseDocument::watchBeam(BeamScreen* beam)
{
    connect(beam, &BeamScreen::modifiedChanged, this, &CaseDocument::updateTitle);
    // The report button writes the report where the form's does and opens it.
    connect(beam, &BeamScreen::reportAsked, this, [this] {
        // writeBeamReport() writes to the outcome only when something fails, so a fresh one has to
        // stand for Saved.
        ReportSaved outcome;
        writeBeamReport(PopupMenu3::html_path(), outcome);
        if (outcome.kind == ReportSaved::Kind::Saved) {
            new PopupOutput(window_);
        }
    });
}

bool CaseDocument::beamActive() const
{
    return modes_ != nullptr && modes_->beamActive();
}

// Unsaved changes in either mode count, also in the one not showing. builtBeam() may give null,
// which means there is no beam to have changed.
bool CaseDocument::isModified() const
{
    const BeamScreen* beam = modes_ != nullptr ? modes_->builtBeam() : nullptr;
    return screen_->isModified() || (beam != nullptr && beam->isModified());
}

// Calculates the form, converts its record to a beam request and hands that over with the heading
// texts. The form keeps its case, and the two are edited independently afterwards.
void CaseDocument::openFormAsBeam()
{
    if (modes_ == nullptr) {
        return;
    }
    // A refused form shows its own popup with the reason.
    const std::optional<request::FormAnalysis> analysis = screen_->calculateForReport();
    if (!analysis) {
        return;
    }
    std::optional<request::BeamRequest> beam = request::beamRequestOf(analysis->table);
    if (!beam) {
        return;
    }
    const ProjectTexts& texts = screen_->projectTexts();
    beam->project = texts.project;
    beam->title = texts.title;
    beam->engineer = texts.engineer;
    beam->note = texts.note;
    BeamScreen* screen = modes_->beam();
    // setRequest() ends by clearing the modified mark, so the mark has to be set after it.
    screen->setRequest(*beam);
    // A beam of its own now, not yet kept in a file.
    screen->setModified(true);
    modes_->showBeam();
}

void CaseDocument::buildMenus()
{
    QMenuBar* bar = window_->menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, &CaseDocument::newCase);
    file->addAction(tr("&Open…"), QKeySequence::Open, this, &CaseDocument::open);
    recent_ = file->addMenu(tr("Open &Recent"));
    connect(recent_, &QMenu::aboutToShow, this, [this] { fillRecent(recent_); });
    // Filled now as well as on opening, because the filling also decides whether the submenu is
    // enabled.
    fillRecent(recent_);
    file->addSeparator();
    // Lambdas here, because save() and saveAs() take a continuation while the action's signal
    // carries a bool.
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(tr("Save &As…"), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addAction(tr("Save &Report As…"), this, &CaseDocument::saveReportAs);
    file->addAction(tr("&Export PDF…"), this, &CaseDocument::exportPdf);
    QAction* letter = file->addAction(tr("PDF on &Letter Paper"));
    letter->setCheckable(true);
    // Set before the signal is connected, so showing the stored choice does not write it back.
    letter->setChecked(letterPaper());
    letter->setToolTip(tr("Letter pages for Export PDF; A4 otherwise"));
    connect(letter, &QAction::toggled, this, &CaseDocument::setLetterPaper);
    file->addAction(tr("Project &Details…"), this, &CaseDocument::editProjectTexts);
    file->addSeparator();
    openAsBeam_ = file->addAction(tr("Open as &Beam"), this, &CaseDocument::openFormAsBeam);
    openAsBeam_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    openAsBeam_->setToolTip(tr("The single-load case, calculated, as the same beam in the Beam mode"));
    openAsBeam_->setEnabled(modes_ != nullptr);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &CaseDocument::quit);
    QMenu* edit = bar->addMenu(tr("&Edit"));
    // Ctrl+C belongs to the screen, which copies a selected value first.
    QAction* copy = edit->addAction(tr("&Copy results"), this, [this] {
        if (beamActive()) {
            modes_->beam()->copyResults();
        } else {
            screen_->copySelectionOrResults();
        }
    });
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut); // shown in the menu, handled by the screen
    QMenu* help = bar->addMenu(tr("&Help"));
    help->addAction(tr("&Help"), QKeySequence::HelpContents, screen_, [this] { screen_->HelpBtnClicked(); });
    help->addAction(tr("&About Spanlet"), this, [this] {
        auto* box = new QMessageBox(QMessageBox::Information, tr("About Spanlet"),
            tr("Spanlet 1.0: one straight beam, its reactions, shear, moment, stresses and deflections, each "
               "with the formula that produced it."),
            QMessageBox::Ok, window_);
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->open();
    });
}

QStringList CaseDocument::recentFiles() const
{
    return programSettings()->value(QStringLiteral("recent")).toStringList();
}

void CaseDocument::fillRecent(QMenu* menu)
{
    if (menu == nullptr) {
        return;
    }
    // Also deletes the actions of the previous filling, as the menu owns them.
    menu->clear();
    const QStringList files = recentFiles();
    for (const QString& path : files) {
        // A name's "&" would mark a shortcut letter; the path is no markup.
        QString name = QFileInfo(path).fileName();
        // "R&D.spanlet" becomes "R&&D.spanlet", which the menu shows with a single "&".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The path is captured by value: opening it changes the list, and the entry must not
        // depend on the list it came from.
        menu->addAction(
                name, this, [this, path] { whenChangesAreDealtWith([this, path] { openPath(path); }); })
            ->setToolTip(plainToolTip(path));
    }
    menu->setEnabled(!files.isEmpty());
}

// Puts the path first, without a duplicate, and cuts the list to recentLimit: with a, b, c stored,
// remembering b gives b, a, c. Callers pass absolute paths, so one file is not listed under two
// spellings of its folder.
void CaseDocument::remember(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    programSettings()->setValue(QStringLiteral("recent"), files.mid(0, recentLimit));
    // A disabled menu never opens to fill itself: it follows the list now.
    fillRecent(recent_);
}

void CaseDocument::forget(const QString& path)
{
    QStringList files = recentFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Both spellings are tried, as given and absolute. The sum makes sure both removals run, where
    // a logical "or" would skip the second after a hit in the first.
    if (files.removeAll(path) + files.removeAll(absolute) > 0) {
        programSettings()->setValue(QStringLiteral("recent"), files);
        fillRecent(recent_);
    }
}

void CaseDocument::updateTitle()
{
    // No file: the program's own title; a file: its name with the marker
    // of unsaved changes.
    if (path_.isEmpty()) {
        window_->setWindowTitle(windowTitle);
        window_->setWindowModified(false);
        return;
    }
    // Qt replaces "[*]" with its marker of unsaved changes while windowModified is set, and with
    // nothing otherwise.
    window_->setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] \u2013 ") + windowTitle);
    window_->setWindowModified(isModified());
}

void CaseDocument::showError(const QString& message)
{
    new PopupErr(window_, message);
}

// Returns an empty text on success, otherwise the message that was also shown. It does not ask
// about unsaved changes; the menu actions do that before calling it.
QString CaseDocument::openPath(const QString& path)
{
    const request::CaseFileRead read = request::readCaseFileAt(path);
    // A case of version 2 is any beam: the Beam mode takes it whole, the
    // form only one of its own.
    const bool beamCase = read.beam && modes_ != nullptr;
    // Decided before either screen is touched, so a file that fails to open leaves the present
    // case, its path and the title as they were.
    if (!read.file && !beamCase) {
        const QString message = tr("%1 was not opened. %2").arg(QFileInfo(path).fileName(), read.error);
        // A recent entry that no longer opens leaves the list.
        forget(path);
        showError(message);
        return message;
    }
    // A file read as a beam goes to the Beam mode whenever that is attached, even if it could also
    // be read as a form case.
    if (beamCase) {
        modes_->beam()->setRequest(*read.beam);
        modes_->showBeam();
    } else {
        screen_->setCaseFile(*read.file);
        if (modes_ != nullptr) {
            modes_->showForm();
        }
    }
    // The screens may already have triggered a title update while the old path was set; the update
    // below puts the new name in.
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    updateTitle();
    return {};
}

// Returns an empty text once the case is written, otherwise a message. For a read-only file it
// returns before the user has answered, and the writing may still follow. afterSaved runs only
// after a successful write, so it never runs for a refusal or a cancelled question.
QString CaseDocument::saveTo(const QString& path, const std::function<void()>& afterSaved)
{
    const auto refused = [this, &path](const QString& reason) {
        const QString message =
            tr("The case was not saved. %1: %2").arg(QDir::toNativeSeparators(path), reason);
        showError(message);
        return message;
    };
    // A link stays a link: the file it leads to takes the case.
    QString target = path;
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Empty when the link's target does not exist. Otherwise the bytes go to the target, while
        // path keeps the link's name for messages and the title.
        target = info.canonicalFilePath();
        if (target.isEmpty()) {
            return refused(tr("the link leads to no file"));
        }
    }
    // Examined, never opened: nothing but a regular file is replaced, and a
    // read-only one only when the user says so.
    struct stat st { };
    // A failing stat, as for a new file, skips these checks; a folder that cannot be written to is
    // then reported by the write itself.
    if (::stat(QFile::encodeName(target).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            return refused(notAFile(st.st_mode));
        }
        // Both tests are needed. Mode 0444 has no write bit, yet access() can still succeed for
        // root; mode 0644 has one, yet access() fails for a user who is not the owner.
        const bool readOnly =
            (st.st_mode & 0222) == 0 || ::access(QFile::encodeName(target).constData(), W_OK) != 0;
        if (readOnly) {
            auto* box = new QMessageBox(QMessageBox::Question, windowTitle,
                tr("%1 is read-only. Replace it with the case?").arg(QDir::toNativeSeparators(path)),
                QMessageBox::Cancel, window_);
            QPushButton* replace = box->addButton(tr("Replace"), QMessageBox::AcceptRole);
            // Return or a hasty key press leaves the read-only file alone.
            box->setDefaultButton(QMessageBox::Cancel);
            box->setObjectName(QStringLiteral("replaceReadOnly"));
            box->setAttribute(Qt::WA_DeleteOnClose);
            box->setTextFormat(Qt::PlainText);
            // Everything is captured by value, because saveTo() has returned long before the
            // answer comes.
            connect(box, &QMessageBox::finished, this, [this, box, replace, path, target, afterSaved] {
                if (box->clickedButton() == replace) {
                    writeCase(path, target, afterSaved);
                }
            });
            box->open();
            return tr("%1 is read-only: the user is asked whether to replace it.")
                .arg(QDir::toNativeSeparators(path));
        }
    }
    return writeCase(path, target, afterSaved);
}

// Writes the active mode's case and then brings path, mark, recent list and title in line with it.
// A failure returns before any of these change, so the case still counts as unsaved.
QString CaseDocument::writeCase(
    const QString& path, const QString& target, const std::function<void()>& afterSaved)
{
    // A new file renamed over the target: a failure keeps the earlier file.
    if (const std::optional<safefile::Failure> failed = safefile::replaceFile(target,
            beamActive() ? request::beamCaseFileBytes(modes_->beam()->request())
                         : request::caseFileBytes(screen_->caseFile()))) {
        const QString message =
            tr("The case was not saved. %1: %2").arg(QDir::toNativeSeparators(path), failed->reason);
        showError(message);
        return message;
    }
    // Takes path and not target, so a case opened through a link keeps the link's name.
    path_ = QFileInfo(path).absoluteFilePath();
    // Only the screen whose case was written loses its mark; changes in the other mode are not in
    // this file.
    if (beamActive()) {
        modes_->beam()->setModified(false);
    } else {
        screen_->setModified(false);
    }
    remember(path_);
    updateTitle();
    // Last, because the continuation may load another case or close the window, and it must find
    // the path and the mark settled.
    if (afterSaved) {
        afterSaved();
    }
    return {};
}

CaseDocument::ReportSaved CaseDocument::saveReportTo(const QString& path)
{
    if (beamActive()) {
        ReportSaved outcome;
        writeBeamReport(path, outcome);
        return outcome;
    }
    // A refused calculation shows its own popup with the reason.
    const std::optional<request::FormAnalysis> analysis = screen_->calculateForReport();
    // Returned without showError(), as the calculation's popup has already told the user.
    if (!analysis) {
        return { ReportSaved::Kind::Refused, tr("The inputs do not form a beam to report.") };
    }
    const report::EmbeddedAssets assets = formAssets(analysis->table);
    // The document the command line writes for the same case.
    const report::WriteOutcome written =
        report::writeReport(path, beamreport::formReportLines(*analysis, formTexts(), assets));
    if (!written.ok) {
        const QString message = tr("The report was not saved. %1").arg(written.error);
        showError(message);
        return { ReportSaved::Kind::NotWritten, message };
    }
    return {};
}

// Collects the stylesheet and, where the record names one, the picture of the model, as bytes for
// embedding in the report.
report::EmbeddedAssets CaseDocument::formAssets(const request::CalcRecord& record) const
{
    report::EmbeddedAssets assets;
    assets.stylesheet = reportAsset(QStringLiteral("print.css"));
    QString picture = record.picture(request::Picture::Model);
    // Data files are asked for by plain relative path: "./pics/a.png" becomes "pics/a.png". The
    // loop also takes off a repeated "./".
    while (picture.startsWith(QLatin1String("./"))) {
        picture.remove(0, 2);
    }
    if (!picture.isEmpty()) {
        assets.modelPicture = reportAsset(picture);
    }
    return assets;
}

beamreport::ProjectTexts CaseDocument::formTexts() const
{
    const ProjectTexts& t = screen_->projectTexts();
    return { t.project, t.title, t.engineer, t.note };
}

bool CaseDocument::letterPaper() const
{
    // A missing setting reads as an empty text, so the paper is A4 until Letter has been chosen.
    return programSettings()->value(QStringLiteral("pdfPaper")).toString() == QLatin1String("Letter");
}

void CaseDocument::setLetterPaper(bool letter)
{
    programSettings()->setValue(
        QStringLiteral("pdfPaper"), letter ? QStringLiteral("Letter") : QStringLiteral("A4"));
}

CaseDocument::ReportSaved CaseDocument::exportPdfTo(const QString& path)
{
    const beamreport::PageSize size = letterPaper() ? beamreport::PageSize::Letter : beamreport::PageSize::A4;
    std::optional<QString> failed;
    if (beamActive()) {
        BeamScreen* beam = modes_->beam();
        // This has to come before anyBeamReportOf(), which dereferences the analysis. A beam that
        // is not current is refused too, since its last analysis no longer matches the tables.
        if (!beam->analysis() || !beam->current()) {
            ReportSaved outcome { ReportSaved::Kind::Refused,
                tr("The beam as typed is refused: there is nothing to report.") };
            showError(outcome.message);
            return outcome;
        }
        // writePdf() gives no value on success and the reason otherwise; both modes share the
        // handling below.
        failed = beamreport::writePdf(path, anyBeamReportOf(*beam), size);
    } else {
        // A refused calculation shows its own popup with the reason.
        const std::optional<request::FormAnalysis> analysis = screen_->calculateForReport();
        if (!analysis) {
            return { ReportSaved::Kind::Refused, tr("The inputs do not form a beam to report.") };
        }
        beamreport::FormReport in;
        in.analysis = *analysis;
        in.texts = formTexts();
        in.assets = formAssets(analysis->table);
        in.date = QDate::currentDate();
        in.version = QStringLiteral(SPANLET_VERSION);
        failed = beamreport::writePdf(path, in, size);
    }
    if (failed) {
        const QString message = tr("The PDF was not saved. %1").arg(*failed);
        showError(message);
        return { ReportSaved::Kind::NotWritten, message };
    }
    return {};
}

void CaseDocument::exportPdf()
{
    // completeBaseName() drops only the last suffix, so "deck.v2.spanlet" suggests "deck.v2.pdf".
    const QString name = path_.isEmpty() ? QStringLiteral("report.pdf")
                                         : QFileInfo(path_).completeBaseName() + QStringLiteral(".pdf");
    const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
    auto* dialog = new QFileDialog(
        window_, tr("Export the report as PDF"), QDir(folder).filePath(name), tr("PDF documents (*.pdf)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { exportPdfTo(path); });
    dialog->open();
}

// No lines means the beam has no current analysis. The outcome is touched only on failure, and
// each failure is shown here, so callers need not show it again.
void CaseDocument::writeBeamReport(const QString& path, ReportSaved& outcome)
{
    const QStringList lines = beamReportLines(*modes_->beam());
    if (lines.isEmpty()) {
        outcome = { ReportSaved::Kind::Refused,
            tr("The beam as typed is refused: there is nothing to report.") };
        showError(outcome.message);
        return;
    }
    const report::WriteOutcome written = report::writeReport(path, lines);
    if (!written.ok) {
        outcome = { ReportSaved::Kind::NotWritten, tr("The report was not saved. %1").arg(written.error) };
        showError(outcome.message);
    }
}

void CaseDocument::newCase()
{
    whenChangesAreDealtWith([this] {
        if (beamActive()) {
            BeamScreen* beam = modes_->beam();
            // The new beam keeps the units in use; only its contents are emptied.
            beam->clearBeam(beam->request().units);
        } else {
            // A copy, so that giving it the remembered units does not alter blank_ for the next
            // New.
            request::CaseFile fresh = blank_;
            fresh.units = rememberedUnits().value_or(request::Units {});
            screen_->setCaseFile(fresh);
        }
        // Without a path the next Save asks for a name and cannot overwrite the previous case's
        // file.
        path_.clear();
        updateTitle();
    });
}

void CaseDocument::open()
{
    whenChangesAreDealtWith([this] {
        auto* dialog =
            new QFileDialog(window_, tr("Open a case"), QFileInfo(path_).absolutePath(), caseFilter);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setFileMode(QFileDialog::ExistingFile);
        connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { openPath(path); });
        dialog->open();
    });
}

// The continuation is handed on in both branches; a case that has never been saved gets its name
// from the dialog first.
void CaseDocument::save(const std::function<void()>& afterSaved)
{
    if (path_.isEmpty()) {
        saveAs(afterSaved);
        return;
    }
    saveTo(path_, afterSaved);
}

void CaseDocument::saveAs(const std::function<void()>& afterSaved)
{
    const QString suggested = path_.isEmpty() ? QDir::home().filePath(QStringLiteral("beam.spanlet")) : path_;
    auto* dialog = new QFileDialog(window_, tr("Save the case"), suggested, caseFilter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("spanlet"));
    // Cancelling emits no fileSelected, so nothing is written and afterSaved is dropped along with
    // whatever was waiting for it.
    connect(dialog, &QFileDialog::fileSelected, this,
        [this, afterSaved](const QString& path) { saveTo(path, afterSaved); });
    dialog->open();
}

void CaseDocument::saveReportAs()
{
    const QString name = path_.isEmpty() ? QStringLiteral("report.html")
                                         : QFileInfo(path_).completeBaseName() + QStringLiteral(".html");
    const QString folder = path_.isEmpty() ? QDir::homePath() : QFileInfo(path_).absolutePath();
    auto* dialog = new QFileDialog(
        window_, tr("Save the report"), QDir(folder).filePath(name), tr("Web pages (*.html)"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("html"));
    // Whatever went wrong has shown its one popup already.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString& path) { saveReportTo(path); });
    dialog->open();
}

void CaseDocument::editProjectTexts()
{
    // The texts the report's heading shows; kept in the case file.
    const ProjectTexts now = screen_->projectTexts();
    auto* dialog = new QDialog(window_);
    dialog->setWindowTitle(tr("Project details"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    auto* form = new QFormLayout;
    auto* project = new QLineEdit(now.project);
    auto* title = new QLineEdit(now.title);
    auto* engineer = new QLineEdit(now.engineer);
    auto* note = new QPlainTextEdit(now.note);
    form->addRow(tr("Project"), project);
    form->addRow(tr("Title"), title);
    form->addRow(tr("Engineer"), engineer);
    form->addRow(tr("Note"), note);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // The dialog is the context object, so the connection ends with it and the captured fields
    // cannot be used after their deletion.
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, project, title, engineer, note] {
        const ProjectTexts texts { project->text(), title->text(), engineer->text(), note->toPlainText() };
        // One heading for the case, whichever mode shows it.
        screen_->setProjectTexts(texts);
        if (BeamScreen* beam = modes_ != nullptr ? modes_->builtBeam() : nullptr) {
            beam->setProjectTexts(texts);
        }
        dialog->close();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    // The fields were created without a parent; taking their layout into the dialog's makes them
    // its children, to be deleted with it.
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog->open();
}

void CaseDocument::quit()
{
    whenChangesAreDealtWith([this] {
        // Set before quitting, as the quit can send the window a close event, which would
        // otherwise bring up the question again.
        closing_ = true;
        QApplication::quit();
    });
}

// Runs then at once when nothing is unsaved. Otherwise it returns right after opening the
// question, so callers must put everything that depends on the answer into then.
void CaseDocument::whenChangesAreDealtWith(const std::function<void()>& then)
{
    if (!isModified()) {
        then();
        return;
    }
    const QString name = path_.isEmpty() ? tr("the new case") : QFileInfo(path_).fileName();
    auto* box = new QMessageBox(QMessageBox::Question, windowTitle, tr("Save the changes to %1?").arg(name),
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, window_);
    box->setObjectName(QStringLiteral("unsavedChanges"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    connect(box, &QMessageBox::finished, this, [this, box, then] {
        // Cancel, or closing the box with Escape, matches neither branch: then is not run and the
        // case stays open.
        const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
        if (answer == QMessageBox::Save) {
            // The action waits for the write: if the save fails or its dialog is cancelled, then
            // is not run and no changes are lost.
            save(then);
        } else if (answer == QMessageBox::Discard) {
            then();
        }
    });
    box->open();
}

bool CaseDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && !closing_ && isModified()) {
        // Asked again once the changes are dealt with.
        event->ignore();
        whenChangesAreDealtWith([this] {
            // After a discard the screens are still marked modified. Without this flag the second
            // close would be held back and asked about again, without end.
            closing_ = true;
            window_->close();
        });
        // Keeps the event from reaching the window, whose own handling could accept the close that
        // was just ignored.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace frontend
