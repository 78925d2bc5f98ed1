#pragma once

#include "beamreport/document.h"
#include "request/beamrequest.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace beamreport {

// What the report of any beam is made from: the analysis (its request holds
// the project texts), the day it is dated and the program's version.
struct AnyBeamReport {
    request::Analysis analysis;
    QDate date;
    QString version;
    int digits = 4; // significant figures of the tables
};

// The report as blocks: the heading with the project texts, date and
// version; the beam drawn to scale with its units; the reactions (force,
// moment and slope at each support) and the governing values of the whole
// beam on the first page; then the inputs (the beam and its stiffness,
// supports, hinges, loads), each span's extremes with their places, the
// values at the asked points, and the shear, moment and deflection diagrams
// labelled as the window labels them.
Document anyBeamDocument(const AnyBeamReport& in);

// The report as one self-contained HTML page, one entry a line.
QStringList anyBeamReportLines(const AnyBeamReport& in);

} // namespace beamreport
