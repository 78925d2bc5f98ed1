#pragma once

// The results of any beam as tables of texts: per support its place, type,
// force, moment and slope; per span its largest sagging and hogging moment,
// shear and deflection with their places; the values at the places asked
// for. The results widget shows them and Copy results writes them.

#include "request/beamrequest.h"
#include "request/precision.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace beammode {

struct ResultTable {
    QString title;
    QStringList headers; // with their units: "Force (kN)"
    std::vector<QStringList> rows;
};

// The supports, the spans, and the values at points where any were asked
// for; numbers to the significant figures given.
std::vector<ResultTable> resultTables(const request::Shown& shown, int digits = request::defaultDigits);

// The tables as tab-separated rows, each under its title and headers, a
// blank line between tables.
QString resultsText(const request::Shown& shown, int digits = request::defaultDigits);

} // namespace beammode
