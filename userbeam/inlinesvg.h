#pragma once

#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>

namespace userbeam {

// A drawing as one inline SVG element for an HTML page, one entry a line: no
// XML declaration, as wide as the page's column (the view box keeps its
// shape), the texts as text elements in the drawing's font with a generic
// fallback. paint draws into the given rectangle of size; an empty
// description writes none of its own.
QStringList inlineSvg(QSizeF size, const QString& title, const QString& description,
    const std::function<void(QPainter&, const QRectF&)>& paint);

} // namespace userbeam
