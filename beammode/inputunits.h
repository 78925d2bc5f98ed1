#pragma once

// The units a beam's inputs are typed in, as the column headers and fields
// name them. All empty in consistent units.

#include <QString>

namespace beammode {

struct InputUnits {
    QString length; // places, lengths
    QString force; // point loads
    QString distributed; // uniform and linear loads, force per length
    QString couple; // couples, force times length
    QString EI; // force times length squared
    QString E, I; // the system's units for E and I apart
    QString k; // force per length
    QString kr; // moment per radian
    QString settlement; // the deflection unit
};

// The units of a preset ("kN-m", ...); consistent units (or a name not
// known) give none.
InputUnits inputUnits(const QString& preset);

// "Length (m)", or "Length" where the unit is empty.
QString withUnit(const QString& name, const QString& unit);

// A tool tip that shows a text as it stands: one Qt might take for markup
// (a typed "<img src=...>") comes back escaped, keeping spaces and breaks.
QString plainTip(const QString& text);

} // namespace beammode
