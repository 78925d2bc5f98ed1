#include "userbeam/inlinesvg.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSvgGenerator>

namespace userbeam {

QStringList inlineSvg(QSizeF size, const QString& title, const QString& description,
    const std::function<void(QPainter&, const QRectF&)>& paint)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size.toSize());
    generator.setViewBox(QRectF(QPointF(0, 0), size));
    generator.setTitle(title);
    if (!description.isEmpty()) {
        generator.setDescription(description);
    }
    {
        QPainter painter(&generator);
        painter.setRenderHint(QPainter::Antialiasing);
        paint(painter, QRectF(QPointF(0, 0), size));
    }
    QString text = QString::fromUtf8(buffer.data());
    // The generator sizes the drawing in millimetres at 72 dpi, wider than a
    // printed page's column: the page sets the width, the view box the shape.
    text.remove(QRegularExpression(QStringLiteral("<\\?xml[^>]*\\?>\\s*")));
    text.replace(QRegularExpression(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\"")),
        QStringLiteral("<svg width=\"100%\""));
    // One font family is named; a generic one stands behind it.
    text.replace(QRegularExpression(QStringLiteral("font-family=\"([^\"]*)\"")),
        QStringLiteral("font-family=\"\\1, sans-serif\""));
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace userbeam
