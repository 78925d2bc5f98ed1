#pragma once

#include "beamreport/picture.h"
#include "diagram/diagram.h"
#include "request/beamrequest.h"

#include <QWidget>

#include <array>
#include <optional>
#include <vector>

namespace frontend {

// The Beam mode's drawing of any beam: the model and its shear, moment and
// deflection diagrams stacked on one x scale, each value in the display
// units of its system; the pointer reads the values under it. A beam that
// no longer stands keeps its last drawing, marked not current.
class BeamDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit BeamDiagramView(QWidget* parent = nullptr);

    void setAnalysis(const request::Analysis& analysis);
    void setCurrent(bool current);
    void clear();

    bool hasBeam() const { return picture_.has_value(); }
    bool current() const { return current_; }
    // The labels of the last paint, with where each was drawn.
    const std::vector<diagram::Label>& labels() const { return labels_; }
    const QString& readout() const { return readout_; }
    // What draws the beam: the report's picture of the same analysis.
    const std::optional<beamreport::BeamPicture>& picture() const { return picture_; }

    // The text of a label: its value in the display unit of its diagram.
    QString labelText(const diagram::Label& label) const;
    // The text of a part of the model: its number with its unit.
    QString partText(const diagram::Part& part) const;

    // Draws the four views into rect: the window's paint and the report's
    // picture alike.
    using Drawn = beamreport::BeamPicture::Drawn;
    Drawn draw(QPainter& painter, const QRectF& rect) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::optional<double> placeAt(double column) const;

    std::optional<beamreport::BeamPicture> picture_; // draws the analysis, as the report does
    bool current_ = true;
    std::vector<diagram::Label> labels_;
    diagram::Frame frame_;
    QString readout_;
    std::optional<double> pointer_;
};

// The four views of an analysis as one inline SVG element for an HTML page.
QStringList beamSvg(const BeamDiagramView& view, QSizeF size = QSizeF(600, 800));

} // namespace frontend
