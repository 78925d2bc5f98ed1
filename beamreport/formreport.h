#pragma once

#include "beamreport/document.h"
#include "report/selfcontained.h"
#include "request/formanalysis.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace beamreport {

// The texts a case carries for its heading; any may be empty.
struct ProjectTexts {
    QString project, title, engineer, note;
};

// The report of the single-load form as the window's Save Report As writes
// it: the self-contained document (stylesheet and model picture inside)
// with the drawing of the beam and its numbers. Empty for a refused record.
QStringList formReportLines(
    const request::FormAnalysis& analysis, const ProjectTexts& texts, const report::EmbeddedAssets& assets);

// What the form's PDF is made from.
struct FormReport {
    request::FormAnalysis analysis;
    ProjectTexts texts;
    report::EmbeddedAssets assets; // the model picture is drawn from its PNG
    QDate date;
    QString version;
};

// The same report as blocks for the PDF: the heading, the model picture,
// the inputs and the results with their formulas, the notes, and the
// drawing of the beam.
Document formDocument(const FormReport& in);

} // namespace beamreport
