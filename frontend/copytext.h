#pragma once

#include "frontend/projecttexts.h"
#include "request/calcrequest.h"
#include "request/record.h"

#include <QString>

namespace frontend {

// Where the maxima of one calculation lie, as the results panel shows them
// ("at x = 3.454"); empty where a maximum has no place to show.
struct MaximaPlaces {
    QString shear; // of Smax and Taumax
    QString moment; // of Mmax and Sgmmax
    QString deflection; // of dmax
};

// The place shown beside a result: that of the maximum it is or follows
// from; empty for a result at the section x.
QString placeOf(request::Quantity q, const MaximaPlaces& places);

// The copied results of one calculation, as tab-separated text for a
// spreadsheet, one row per line, each line ended: a heading of the project
// texts (project, title, engineer) when any is set, a row of column names,
// the supports and the inputs as they were typed with their units, then one
// row per result with its unit, formula text, place and exact value. Tabs
// and line ends inside a text become spaces; empty cells at the end of a row
// are left off.
QString copyText(const request::CalcRecord& record, const request::CalcInputs& typed,
    const MaximaPlaces& places, const ProjectTexts& texts);

} // namespace frontend
