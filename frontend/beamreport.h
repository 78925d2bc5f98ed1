#pragma once

#include <QStringList>

namespace frontend {

class BeamScreen;

// The report of the Beam mode's beam as one self-contained HTML page: its
// heading (project texts, units, date), the inputs and results as tables
// and the drawing; empty before the beam first stood.
QStringList beamReportLines(const BeamScreen& screen);

} // namespace frontend
