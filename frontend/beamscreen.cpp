/*
 * Joins the beam tables, the solver, the drawing and the results table into one screen. An edit
 * marks the beam modified and queues one solve; the solve takes the model the editor built, and on
 * success replaces the stored analysis and passes it to both views. On a refusal the stored
 * analysis stays and only the current flags drop. Loading a beam runs the same widgets under
 * filling_, which keeps their change signals from counting as edits.
 */
#include "frontend/beamscreen.h"

#include "beammode/beameditor.h"
#include "beammode/beamresults.h"
#include "frontend/beamdiagram.h"
#include "request/units.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace frontend {

namespace {

// The unit systems of the beam contract, with the words of the chooser.
struct System {
    // The key kept as the entry's data and written to the request's units; the text beside it is
    // only for display and is translated.
    const char* name;
    const char* shown;
};
constexpr System systems[] = {
    { "kN-m", "kN-m" },
    { "N-mm", "N-mm" },
    { "kip-in", "kip-in" },
    { "kip-ft", "kip-ft" },
    { "consistent", "Consistent units, as entered" },
};

} // namespace

BeamScreen::BeamScreen(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("beamScreen"));
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* split = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(split);

    // Left: the units, the tables, the buttons.
    auto* left = new QWidget(split);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 4, 0);
    auto* unitsRow = new QHBoxLayout;
    auto* unitsLabel = new QLabel(tr("&Units"), left);
    units_ = new QComboBox(left);
    units_->setObjectName(QStringLiteral("beamUnits"));
    for (const System& s : systems) {
        units_->addItem(tr(s.shown), QString::fromLatin1(s.name));
    }
    units_->setToolTip(tr("The units the beam is typed in and its results are shown in"));
    unitsLabel->setBuddy(units_);
    unitsRow->addWidget(unitsLabel);
    unitsRow->addWidget(units_, 1);
    column->addLayout(unitsRow);

    editor_ = new beammode::BeamEditor(left);
    auto* scroll = new QScrollArea(left);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(editor_);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    copy_ = new QPushButton(tr("C&opy results"), left);
    copy_->setObjectName(QStringLiteral("beamCopy"));
    report_ = new QPushButton(tr("&Report"), left);
    report_->setObjectName(QStringLiteral("beamReport"));
    buttons->addWidget(copy_);
    buttons->addWidget(report_);
    column->addLayout(buttons);

    // Right: the drawing over the results.
    auto* right = new QSplitter(Qt::Vertical, split);
    drawing_ = new BeamDiagramView(right);
    drawing_->setObjectName(QStringLiteral("beamDrawing"));
    auto* resultsScroll = new QScrollArea(right);
    resultsScroll->setWidgetResizable(true);
    resultsScroll->setFrameShape(QFrame::NoFrame);
    results_ = new beammode::BeamResults(resultsScroll);
    results_->setObjectName(QStringLiteral("beamResults"));
    resultsScroll->setWidget(results_);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    right->setSizes({ 420, 260 });
    right->setChildrenCollapsible(false);

    // The tables take what they need to show their columns; the drawing
    // the rest.
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setSizes({ 640, 640 });
    split->setChildrenCollapsible(false);

    // Connected after the entries are added: the first entry becomes current on insertion, and
    // that signal would otherwise call edited() during construction.
    connect(units_, &QComboBox::currentIndexChanged, this, [this] {
        editor_->setUnits(units_->currentData().toString());
        edited();
    });
    connect(editor_, &beammode::BeamEditor::changed, this, &BeamScreen::edited);
    connect(copy_, &QPushButton::clicked, this, &BeamScreen::copyResults);
    // Ctrl+C copies the results, as in the form; a text field with a
    // selection copies its selection first (it takes the key itself).
    auto* copyKey = new QShortcut(QKeySequence::Copy, this);
    // Works while the focus is on this screen or a widget inside it, so the other mode's copying
    // is not disturbed.
    copyKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(copyKey, &QShortcut::activated, this, &BeamScreen::copyResults);
    connect(report_, &QPushButton::clicked, this, &BeamScreen::reportAsked);
    // The chooser's first entry was selected before its signal was connected, so the editor is
    // told of it here.
    editor_->setUnits(units_->currentData().toString());
    solveNow();
}

// The editor supplies the tables; the units and the heading texts are kept by this screen and
// overwrite whatever the editor returned for them.
request::BeamRequest BeamScreen::request() const
{
    request::BeamRequest b = editor_->request();
    b.units = units_->currentData().toString();
    b.unitsGiven = true;
    b.project = texts_.project;
    b.title = texts_.title;
    b.engineer = texts_.engineer;
    b.note = texts_.note;
    return b;
}

// The units go to the editor before the tables. The old analysis is dropped before the solve, so
// if the new beam is refused, the screen shows no drawing rather than that of the beam before.
void BeamScreen::setRequest(const request::BeamRequest& beam)
{
    filling_ = true;
    const int index = units_->findData(beam.units);
    // findData gives -1 for an unknown unit name, and such a beam is shown in consistent units.
    units_->setCurrentIndex(index < 0 ? units_->findData(QStringLiteral("consistent")) : index);
    editor_->setUnits(units_->currentData().toString());
    editor_->setRequest(beam);
    texts_ = { beam.project, beam.title, beam.engineer, beam.note };
    filling_ = false;
    // Nothing of the beam before stays.
    analysis_.reset();
    shown_.reset();
    drawing_->clear();
    results_->clear();
    solveNow();
    // Last, so that a freshly loaded beam starts unmodified whatever mark the one before had.
    setModified(false);
}

// Goes through setRequest, so the heading texts are replaced along with the tables.
void BeamScreen::clearBeam(const QString& units)
{
    request::BeamRequest empty;
    empty.units = units;
    setRequest(empty);
}

// The texts take no part in the analysis, so a change needs no solve; it only marks the case
// modified.
void BeamScreen::setProjectTexts(const ProjectTexts& texts)
{
    if (texts_ == texts) {
        return;
    }
    texts_ = texts;
    setModified(true);
}

void BeamScreen::setModified(bool modified)
{
    if (modified_ != modified) {
        modified_ = modified;
        emit modifiedChanged(modified);
    }
}

void BeamScreen::edited()
{
    if (filling_) {
        return;
    }
    setModified(true);
    scheduleSolve();
}

void BeamScreen::scheduleSolve()
{
    // One solve for a burst of edits (a pasted row, a reorder).
    if (solvePending_) {
        return;
    }
    // The zero timer fires once control returns to the event loop. Five changes made in one
    // handler thus find the flag set after the first and lead to one solve.
    solvePending_ = true;
    QTimer::singleShot(0, this, [this] {
        // A direct solveNow() in the meantime has cleared the flag, and the timer then has nothing
        // left to do.
        if (solvePending_) {
            solveNow();
        }
    });
}

// Clears the pending flag first, so later edits can queue again. It ends in one of three ways: no
// model, an analysis, or a refusal by the solver that the editor is asked to show.
void BeamScreen::solveNow()
{
    solvePending_ = false;
    if (!editor_->model()) {
        // A cell that cannot be read or a beam that cannot be built: the
        // editor has marked it and said why.
        current_ = false;
        drawing_->setCurrent(false);
        results_->setCurrent(false);
        return;
    }
    // The editor built the beam for its check; it is analysed as it stands.
    auto analysed = request::analyse(*editor_->model());
    if (auto* analysis = std::get_if<request::Analysis>(&analysed)) {
        // Stored first, since the presented results and the drawing are both made from the stored
        // analysis.
        analysis_.emplace(std::move(*analysis));
        shown_ = request::present(*analysis_);
        current_ = true;
        drawing_->setAnalysis(*analysis_);
        results_->setShown(*shown_);
        results_->setCurrent(true);
        return;
    }
    // analysis_ and shown_ are left alone here: they remain those of the last good beam, and
    // current_ tells the difference.
    editor_->showRefusal(std::get<request::BeamRefusal>(analysed));
    current_ = false;
    drawing_->setCurrent(false);
    results_->setCurrent(false);
}

// Texts of the last good solve, even when it is no longer current. The heading line is written
// when either text is set; with a title alone it starts with the tab, so the title keeps its
// second column.
QString BeamScreen::resultsText() const
{
    if (!shown_) {
        return {};
    }
    QString text;
    const ProjectTexts& t = texts_;
    if (!t.project.isEmpty() || !t.title.isEmpty()) {
        text += t.project + QLatin1Char('\t') + t.title + QLatin1Char('\n');
    }
    return text + results_->text();
}

void BeamScreen::copyResults()
{
    // With no results yet, the clipboard keeps what it held.
    if (const QString text = resultsText(); !text.isEmpty()) {
        QApplication::clipboard()->setText(text);
    }
}

} // namespace frontend
