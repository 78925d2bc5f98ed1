#pragma once

#include <QProxyStyle>

namespace frontend {

// The application's own style, but for the frames of tab widgets and group
// boxes, which it paints in bands of a few rows: the same pixels, without
// the threads. The raster engine splits a blend of more than 95 spans (a
// frame's one-pixel outline or its border pixmap is a span a row) into
// slices for the global thread pool and waits for them; waking a thread a
// slice costs far more than the blend, about a millisecond a paint for the
// form's frames alone. A band's blends stay under that size.
class BandedFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Wraps baseStyle, which it takes.
    explicit BandedFrameStyle(QStyle* baseStyle);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;

    // Device rows of a band: two outlines of a band, and the rows where a
    // frame begins and ends, stay under 96 spans.
    static constexpr int bandRows = 32;
};

// Makes the application's style a BandedFrameStyle over a new instance of
// the style it has, once; later calls leave it as it is.
void useBandedFrames();

} // namespace frontend
