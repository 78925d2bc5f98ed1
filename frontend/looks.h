#pragma once

#include <QString>

// The style sheets the window sets on its controls as their state changes,
// in one place so that every control in a state looks the same.

namespace frontend::looks {

// A value calculated for inputs that have since changed (results, places,
// exact values, the span): greyed and slanted.
inline QString notCurrent()
{
    return QStringLiteral("color: #7a7a7a; font-style: italic;");
}

// An input that the last refusal named, until it changes.
inline QString refusedField()
{
    return QStringLiteral("border: 2px solid #c62828; background: #fdecea;");
}

// The place of a maximum beside its result ("at x = 3.454").
inline QString maximumPlace()
{
    return QStringLiteral("color: #555555;");
}

// The exact value beside a result that keeps too few figures of it.
inline QString exactValue()
{
    return QStringLiteral("color: #8a4b00;");
}

// The status bar's line naming a problem with the data files.
inline QString dataProblem()
{
    return QStringLiteral("color: #8a1c1c;");
}

} // namespace frontend::looks
