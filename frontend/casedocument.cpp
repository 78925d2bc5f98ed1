#include "frontend/casedocument.h"

#include "frontend/popups.h"
#include "frontend/resourcedir.h"
#include "frontend/settings.h"
#include "frontend/spanletscreen.h"
#include "report/report.h"
#include "report/safefile.h"
#include "report/selfcontained.h"
#include "request/units.h"
#include "userbeam/drawing.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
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

namespace frontend {

namespace {

const QString windowTitle = QStringLiteral("Spanlet (v1.0)");
const QString caseFilter = QStringLiteral("Spanlet cases (*.spanlet)");
constexpr int recentCount = 8;

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

CaseDocument::CaseDocument(QMainWindow* window, SpanletScreen* screen)
    : QObject(window)
    , window_(window)
    , screen_(screen)
    , blank_(screen->caseFile())
{
    buildMenus();
    window_->installEventFilter(this);
    connect(screen_, &SpanletScreen::modifiedChanged, this, &CaseDocument::updateTitle);
    updateTitle();
}

void CaseDocument::buildMenus()
{
    QMenuBar* bar = window_->menuBar();
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(tr("&New"), QKeySequence::New, this, &CaseDocument::newCase);
    file->addAction(tr("&Open…"), QKeySequence::Open, this, &CaseDocument::open);
    QMenu* recent = file->addMenu(tr("Open &Recent"));
    connect(recent, &QMenu::aboutToShow, this, [this, recent] { fillRecent(recent); });
    fillRecent(recent);
    file->addSeparator();
    file->addAction(tr("&Save"), QKeySequence::Save, this, [this] { save(); });
    file->addAction(tr("Save &As…"), QKeySequence::SaveAs, this, [this] { saveAs(); });
    file->addAction(tr("Save &Report As…"), this, &CaseDocument::saveReportAs);
    file->addAction(tr("Project &Details…"), this, &CaseDocument::editProjectTexts);
    file->addSeparator();
    file->addAction(tr("&Quit"), QKeySequence::Quit, this, &CaseDocument::quit);
    QMenu* edit = bar->addMenu(tr("&Edit"));
    // Ctrl+C belongs to the screen, which copies a selected value first.
    QAction* copy = edit->addAction(tr("&Copy results"), screen_, &SpanletScreen::copySelectionOrResults);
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
    menu->clear();
    const QStringList files = recentFiles();
    for (const QString& path : files) {
        menu->addAction(QFileInfo(path).fileName(), this,
                [this, path] { whenChangesAreDealtWith([this, path] { openPath(path); }); })
            ->setToolTip(path);
    }
    menu->setEnabled(!files.isEmpty());
}

void CaseDocument::remember(const QString& path)
{
    QStringList files = recentFiles();
    files.removeAll(path);
    files.prepend(path);
    programSettings()->setValue(QStringLiteral("recent"), files.mid(0, recentCount));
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
    window_->setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] \u2013 ") + windowTitle);
    window_->setWindowModified(screen_->isModified());
}

void CaseDocument::showError(const QString& message)
{
    new PopupErr(window_, message);
}

QString CaseDocument::openPath(const QString& path)
{
    const request::CaseFileRead read = request::readCaseFileAt(path);
    if (!read.file) {
        const QString message = tr("%1 was not opened. %2").arg(QFileInfo(path).fileName(), read.error);
        showError(message);
        return message;
    }
    screen_->setCaseFile(*read.file);
    path_ = QFileInfo(path).absoluteFilePath();
    remember(path_);
    updateTitle();
    return {};
}

QString CaseDocument::saveTo(const QString& path)
{
    // A new file renamed over the path: a failure keeps the earlier file.
    if (const std::optional<safefile::Failure> failed =
            safefile::replaceFile(path, request::caseFileBytes(screen_->caseFile()))) {
        const QString message =
            tr("The case was not saved. %1: %2").arg(QDir::toNativeSeparators(path), failed->reason);
        showError(message);
        return message;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    screen_->setModified(false);
    remember(path_);
    updateTitle();
    return {};
}

CaseDocument::ReportSaved CaseDocument::saveReportTo(const QString& path)
{
    // A refused calculation shows its own popup with the reason.
    const std::optional<request::CalcRecord> record = screen_->calculateForReport();
    if (!record) {
        return { ReportSaved::Kind::Refused, tr("The inputs do not form a beam to report.") };
    }
    report::ReportData data = screen_->reportData(*record);
    report::EmbeddedAssets assets;
    assets.stylesheet = readAll(QDir(resourcePath()).filePath(QStringLiteral("print.css")));
    if (!data.modelPicture.isEmpty()) {
        assets.modelPicture = readAll(QDir(resourcePath()).filePath(data.modelPicture));
    }
    const report::WriteOutcome written = report::writeReport(path, report::selfContainedLines(data, assets));
    if (!written.ok) {
        const QString message = tr("The report was not saved. %1").arg(written.error);
        showError(message);
        return { ReportSaved::Kind::NotWritten, message };
    }
    return {};
}

void CaseDocument::newCase()
{
    whenChangesAreDealtWith([this] {
        request::CaseFile fresh = blank_;
        fresh.units = request::fromNames(programSettings()->value(QStringLiteral("units")).toStringList())
                          .value_or(request::Units {});
        screen_->setCaseFile(fresh);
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

void CaseDocument::save(const std::function<void()>& afterSaved)
{
    if (path_.isEmpty()) {
        saveAs(afterSaved);
        return;
    }
    if (saveTo(path_).isEmpty() && afterSaved) {
        afterSaved();
    }
}

void CaseDocument::saveAs(const std::function<void()>& afterSaved)
{
    const QString suggested = path_.isEmpty() ? QDir::home().filePath(QStringLiteral("beam.spanlet")) : path_;
    auto* dialog = new QFileDialog(window_, tr("Save the case"), suggested, caseFilter);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(QStringLiteral("spanlet"));
    connect(dialog, &QFileDialog::fileSelected, this, [this, afterSaved](const QString& path) {
        if (saveTo(path).isEmpty() && afterSaved) {
            afterSaved();
        }
    });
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
    const request::CaseFile now = screen_->caseFile();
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
    connect(buttons, &QDialogButtonBox::accepted, dialog, [this, dialog, project, title, engineer, note] {
        screen_->setProjectTexts(project->text(), title->text(), engineer->text(), note->toPlainText());
        dialog->close();
    });
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::close);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    dialog->open();
}

void CaseDocument::quit()
{
    whenChangesAreDealtWith([this] {
        closing_ = true;
        QApplication::quit();
    });
}

void CaseDocument::whenChangesAreDealtWith(const std::function<void()>& then)
{
    if (!screen_->isModified()) {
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
        const QMessageBox::StandardButton answer = box->standardButton(box->clickedButton());
        if (answer == QMessageBox::Save) {
            save(then);
        } else if (answer == QMessageBox::Discard) {
            then();
        }
    });
    box->open();
}

bool CaseDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Close && !closing_ && screen_->isModified()) {
        // Asked again once the changes are dealt with.
        event->ignore();
        whenChangesAreDealtWith([this] {
            closing_ = true;
            window_->close();
        });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace frontend
