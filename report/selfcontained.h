#pragma once

#include "report/report.h"

#include <QByteArray>
#include <QStringList>

// The report as one file that needs nothing beside it: the stylesheet inside
// the document and the model picture as a data: URL, for a report that is
// mailed, archived or opened away from the data files.
namespace report {

// The files a linked report finds beside it, as bytes.
struct EmbeddedAssets {
    QByteArray stylesheet; // print.css, UTF-8
    QByteArray modelPicture; // the model picture, PNG; empty when there is none
};

// The lines of reportLines(data) with the stylesheet link replaced by a
// style element that holds the stylesheet, and the model picture's src by a
// data: URL of its PNG bytes. Without picture bytes the picture line is the
// one reportLines gives when no model was chosen, so that nothing outside
// the file is referred to.
QStringList selfContainedLines(const ReportData& data, const EmbeddedAssets& assets);

} // namespace report
