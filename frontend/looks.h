#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <initializer_list>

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
inline QColor maximumPlaceColor()
{
    return QColor(0x55, 0x55, 0x55);
}

inline QString maximumPlace()
{
    return QStringLiteral("color: %1;").arg(maximumPlaceColor().name());
}

// The exact value beside a result that keeps too few figures of it.
inline QColor exactValueColor()
{
    return QColor(0x8a, 0x4b, 0x00);
}

inline QString exactValue()
{
    return QStringLiteral("color: %1;").arg(exactValueColor().name());
}

// A case picture's ground.
inline QColor pictureGround()
{
    return Qt::white;
}

// The looks a control starts in, as palettes: the pixels of the style sheet
// "color: ..." or "background: ...", without making the style sheet
// machinery at start, which for the form's labels costs more than a
// millisecond of it. A style sheet set later draws over them as before.
inline void setInEveryGroup(QWidget* w, std::initializer_list<QPalette::ColorRole> roles, const QColor& color)
{
    QPalette p = w->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled }) {
        for (QPalette::ColorRole role : roles) {
            p.setColor(group, role, color);
        }
    }
    w->setPalette(p);
}

// "color: ..."
inline void showTextIn(QWidget* w, const QColor& color)
{
    setInEveryGroup(w, { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }, color);
}

// "background: ..."
inline void showGroundIn(QWidget* w, const QColor& color)
{
    setInEveryGroup(w, { QPalette::Window, QPalette::Base, QPalette::Button }, color);
    w->setAutoFillBackground(true);
}

// The status bar's line naming a problem with the data files.
inline QColor dataProblemColor()
{
    return QColor(0x8a, 0x1c, 0x1c);
}

} // namespace frontend::looks
