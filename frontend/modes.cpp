/*
 * Switches between the form and a beam page that starts as an empty placeholder. Every way to the
 * beam screen goes through beam(), which fills the placeholder once and announces it with
 * beamBuilt. Each tab change is saved in the settings, where restoreMode reads it back.
 */
#include "frontend/modes.h"

#include "frontend/beamscreen.h"
#include "frontend/settings.h"
#include "frontend/spanletscreen.h"

#include <QSettings>
#include <QVBoxLayout>

namespace frontend {

namespace {

const QString modeKey = QStringLiteral("mode");
const QString beamMode = QStringLiteral("beam");
const QString formMode = QStringLiteral("form");

} // namespace

Modes::Modes(SpanletScreen* form, QWidget* parent)
    : QTabWidget(parent)
    , form_(form)
    , beamPage_(new QWidget(this))
{
    setObjectName(QStringLiteral("modes"));
    setDocumentMode(true);
    auto* page = new QVBoxLayout(beamPage_);
    page->setContentsMargins(0, 0, 0, 0);
    addTab(form_, tr("Formula sheet (one &load)"));
    addTab(beamPage_, tr("&Beam"));
    setTabToolTip(0, tr("One load on one span: the formulas of the case, the case pictures and the report"));
    setTabToolTip(1, tr("Any straight beam: spans, supports and loads as tables, solved as you type"));
    // Connected after the tabs are added: the first addTab already changes the current tab, and
    // would otherwise overwrite the saved mode before restoreMode reads it.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (widget(index) == beamPage_) {
            beam();
        }
        programSettings()->setValue(modeKey, widget(index) == beamPage_ ? beamMode : formMode);
    });
}

BeamScreen* Modes::beam()
{
    if (beam_ == nullptr) {
        beam_ = new BeamScreen(beamPage_);
        beamPage_->layout()->addWidget(beam_);
        emit beamBuilt(beam_);
    }
    return beam_;
}

void Modes::showForm()
{
    setCurrentWidget(form_);
}

void Modes::showBeam()
{
    // Built before the switch, so the page is never shown empty; the handler's own beam() call
    // then finds it made.
    beam();
    setCurrentWidget(beamPage_);
}

void Modes::restoreMode()
{
    if (programSettings()->value(modeKey).toString() == beamMode) {
        showBeam();
    }
}

} // namespace frontend
