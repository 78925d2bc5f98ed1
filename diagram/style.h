#pragma once

#include <QColor>
#include <QSizeF>
#include <QString>

#include <algorithm>

namespace diagram {

// The look of every drawing: one palette, line weights and text sizes. Lengths are in the
// painter's units for a drawing of about 600 by 300 and are multiplied by unit.
struct Style {
    QString fontFamily; // empty: the application font's family
    double unit = 1;
    QColor background = Qt::white; // an invalid colour leaves the area as it is

    QColor ink { 0x1a, 0x1a, 0x1a };
    QColor dim { 0x55, 0x55, 0x55 };
    QColor hint { 0x80, 0x80, 0x80 };
    QColor load { 0xc0, 0x39, 0x2b };
    QColor reaction { 0x1f, 0x63, 0xb5 };
    QColor marker { 0xd3, 0x54, 0x00 };
    QColor shearStroke { 0x1f, 0x63, 0xb5 };
    QColor shearFill { 0xc9, 0xda, 0xf0 };
    QColor momentStroke { 0x1e, 0x84, 0x49 };
    QColor momentFill { 0xcb, 0xe8, 0xd4 };
    QColor deflectionStroke { 0x7d, 0x3c, 0x98 };
    QColor deflectionFill { 0xe6, 0xd6, 0xee };

    double lineWeight = 2.5; // supports, arrows
    double thinWeight = 2.0; // dimensions, hatching, base lines
    double curveWeight = 3.0;
    double labelSize = 22; // letters and symbols, pixels
    double markerSize = 20; // labels on the diagrams
    double noteSize = 18; // sign conventions and hints

    // The style whose unit fits a drawing of this size.
    static Style forSize(QSizeF size)
    {
        Style s;
        s.unit = std::min(size.width() / 600, size.height() / 300);
        return s;
    }
};

} // namespace diagram
