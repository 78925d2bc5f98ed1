/*
 * Gathers what the Beam mode's report needs from the screen, and turns it into HTML lines only
 * while the beam is current.
 */
#include "frontend/beamreport.h"

#include "beamreport/anybeamreport.h"
#include "frontend/beamscreen.h"

#include <QDate>

namespace frontend {

beamreport::AnyBeamReport anyBeamReportOf(const BeamScreen& screen)
{
    // Dereferences the analysis unchecked, so callers first make sure there is one. The struct
    // holds a copy, and the headings set below leave the screen's analysis unchanged.
    beamreport::AnyBeamReport in { *screen.analysis(), QDate::currentDate(),
        QStringLiteral(SPANLET_VERSION) };
    // The heading as it stands now, even where it changed since the solve.
    const ProjectTexts& texts = screen.projectTexts();
    in.analysis.model.request.project = texts.project;
    in.analysis.model.request.title = texts.title;
    in.analysis.model.request.engineer = texts.engineer;
    in.analysis.model.request.note = texts.note;
    return in;
}

QStringList beamReportLines(const BeamScreen& screen)
{
    if (!screen.analysis() || !screen.current()) {
        return {};
    }
    return beamreport::anyBeamReportLines(anyBeamReportOf(screen));
}

} // namespace frontend
