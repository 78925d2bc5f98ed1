#pragma once

#include "beamreport/anybeamreport.h"

#include <QStringList>

namespace frontend {

class BeamScreen;

// What the report of the Beam mode's beam is made from: its analysis with the
// heading as it stands, today's date and the program's version. Only for a
// screen whose beam stands (current, with an analysis).
beamreport::AnyBeamReport anyBeamReportOf(const BeamScreen& screen);

// The report of the Beam mode's beam as one self-contained HTML page, the
// document the command line writes for the same beam; empty while the beam
// as typed is refused.
QStringList beamReportLines(const BeamScreen& screen);

} // namespace frontend
