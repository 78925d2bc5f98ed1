#include "frontend/bandedstyle.h"

#include <QApplication>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>

namespace frontend {

BandedFrameStyle::BandedFrameStyle(QStyle* baseStyle)
    : QProxyStyle(baseStyle)
{
}

void BandedFrameStyle::drawPrimitive(
    PrimitiveElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const
{
    // Rows of the device: at twice the pixels a band is half as many
    // rows of the widget.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
    const int rows = std::max(1, static_cast<int>(bandRows / std::max(ratio, 1.0)));
    const bool tallFrame = element == PE_FrameTabWidget || element == PE_FrameGroupBox;
    if (!tallFrame || option->rect.height() <= rows || !painter->transform().isIdentity()) {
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
    for (int top = frame.top(); top <= frame.bottom(); top += rows) {
        const int from = top == frame.top() ? top - far : top;
        const int to = top + rows > frame.bottom() ? frame.bottom() + far : top + rows - 1;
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
    // A style the factory cannot make again is left as it is: a proxy of
    // nothing would draw in the default style instead.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        QApplication::setStyle(new BandedFrameStyle(base));
    }
}

} // namespace frontend
