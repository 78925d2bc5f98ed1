#include "frontend/bandedstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

namespace frontend {

BandedFrameStyle::BandedFrameStyle(const QString& baseStyle)
    : QProxyStyle(QStyleFactory::create(baseStyle))
{
}

void BandedFrameStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    const bool tallFrame = element == PE_FrameTabWidget || element == PE_FrameGroupBox;
    if (!tallFrame || option->rect.height() <= bandRows || !painter->transform().isIdentity()) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame is drawn whole in every band, clipped to the band: the
    // primitives are aliased rectangles, lines and unscaled or stretched
    // pixmaps, whose pixels do not depend on the clip. The first and the last
    // band reach out as far as anything could be drawn, and every band is
    // as wide.
    constexpr int far = 1 << 20;
    const QRect frame = option->rect;
    for (int top = frame.top(); top <= frame.bottom(); top += bandRows) {
        const int from = top == frame.top() ? top - far : top;
        const int to = top + bandRows > frame.bottom() ? frame.bottom() + far : top + bandRows - 1;
        painter->save();
        painter->setClipRect(QRect(QPoint(-far, from), QPoint(far, to)), Qt::IntersectClip);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->restore();
    }
}

void useBandedFrames()
{
    if (qobject_cast<BandedFrameStyle*>(QApplication::style()) != nullptr) {
        return;
    }
    QApplication::setStyle(new BandedFrameStyle(QApplication::style()->name()));
}

} // namespace frontend
