#pragma once

// The units a beam is entered in and its results are shown in. The engine
// works in newtons and millimetres (its deflections rounded to 0.01 mm); the
// request converts the typed inputs to them exactly and the results back.
// "Consistent units" converts nothing: the numbers are as entered.

#include "request/record.h"
#include "request/unitset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

namespace request {

// The named sets: "consistent", "kN-m", "N-mm", "kip-in", "kip-ft".
QStringList presetNames();
std::optional<Units> preset(const QString& name);
// The name of the preset the units are, or "custom".
QString presetOf(const Units& units);
// What the report's unit cell shows: "User Defined" for consistent units,
// else the preset's name or "custom".
QString systemName(const Units& units);

// Every unit of each kind, in the order the choosers list them.
std::span<const ForceUnit> allForceUnits();
std::span<const LengthUnit> allLengthUnits();
std::span<const StressUnit> allStressUnits();
std::span<const MomentUnit> allMomentUnits();

QString unitText(ForceUnit u);
QString unitText(LengthUnit u);
QString unitText(StressUnit u);
QString unitText(MomentUnit u);
// The unit of an input or a result as it is shown beside it; empty for
// consistent units.
QString unitOf(const Units& units, Field f);
QString unitOf(const Units& units, Labelled l);
QString unitOf(const Units& units, Quantity q);

// Parses a field's text in its unit and gives the value in newtons and
// millimetres: a decimal factor shifts the typed numeral's exponent before it
// is read, any other factor multiplies the parsed double once.
std::optional<double> parseInEngineUnits(const Units& units, Field f, const QString& text);

// A result of the engine (in N, N mm, N/mm², mm) as shown in its display
// unit: a decimal unit moves the exponent of the engine's own digits; any
// other converts the double once and rounds it, ties to even, to the fewest
// decimals whose step is no larger than the engine's rounding step there.
// The texts "0" and "---" stay.
QString shownText(
    const Units& units, Quantity q, const QString& engineText, std::optional<double> engineValue);

// A value or a length of the engine as a double in the shown or entered unit.
double shown(const Units& units, Quantity q, double engineValue);
double lengthEntered(const Units& units, double millimetres);
// The engine value of a shown one (a diagram's scale), the inverse of shown().
double engineOf(const Units& units, Quantity q, double shownValue);

// Any beam in a unit system reads its inputs in the display units but for
// the deflection: the shown deflection unit per length unit (1000 for m and
// mm, 12 for ft and in), and E I in force times length squared per E times I
// in the units of E and I (1/144 for kip-ft's ksi and in^4). 1 for
// consistent units.
double deflectionPerLength(const Units& units);
double stiffnessPerEAndI(const Units& units);

// Stored and read back as a list of unit names (QSettings, case files).
QStringList toNames(const Units& units);
std::optional<Units> fromNames(const QStringList& names);

} // namespace request
