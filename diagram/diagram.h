#pragma once

// The drawing of one beam from its exact solution: the model (the true geometry, the
// supports, the loads at their places) and the shear, moment and deflection diagrams (signed
// and shaded curves with labels), onto any QPainter, in any rectangle. Signs as in
// beam/model.h; the deflection is drawn downward, as the beam moves.

#include "beam/solution.h"
#include "diagram/frame.h"
#include "diagram/style.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace diagram {

enum class View { Model, Shear, Moment, Deflection };

// The labels of a diagram, the most important first: where two collide, the one of the later
// kind is left out.
enum class LabelKind {
    Extreme, // the largest and the smallest value
    ValueAtX, // the values at the section x (both sides where the value jumps there)
    Jump, // both sides of a jump under a point load or a couple
    Support, // the values at the ends of the beam
};

struct Label {
    View view = View::Shear;
    LabelKind kind = LabelKind::Extreme;
    double x = 0; // from A
    double to = 0; // the end of the stretch an extreme holds over; x otherwise
    beam::Side side = beam::Side::Right;
    double value = 0; // the diagram's value at x from side
    bool largest = false; // the extreme of the larger magnitude
    QString text;
    QPointF anchor; // the point of the curve it belongs to (the middle of a stretch)
    QRectF box; // where its text is drawn; empty when it was left out

    bool shown() const { return !box.isEmpty(); }
};

// Texts of the model that name its parts instead of giving their numbers, as in the pictures
// of the cases. An empty list or text gives the numbers.
struct ModelNames {
    std::vector<QString> loads; // one per load of the solution, in its order
    std::vector<QString> segments; // one per stretch between neighbouring load places, from A
    QString reactionA, reactionB;
    QString section; // "x"
    QString sectionNote; // drawn smaller after it, as " from A"
};

struct Options {
    Style style;
    std::optional<double> section; // the section x, from A, for the model and the values at x
    bool sectionFromB = false; // the model measures x from B
    ModelNames names;
    // The text of each label of a diagram; an empty text leaves the label out. By default
    // every label shows its value (numberText against the diagram's largest magnitude).
    std::function<QString(const Label&)> labelText;
    bool titles = true; // "Shear force V" and the like, top left
    bool conventions = true; // the sign convention of a diagram, bottom left
    bool signs = true; // "+" and "−" in the lobes of a diagram
};

// What a drawing put where: the frame of a diagram (of the model: the beam line) and every
// label a diagram considered.
struct Drawn {
    Frame frame;
    std::vector<Label> labels;
};

// Draws one view of the solution into area.
Drawn draw(QPainter& painter, const QRectF& area, const beam::Solution& solution, View view,
    const Options& options = {});

// Draws a view without a beam: the beam line or an empty diagram, with hint as a note.
void drawEmpty(
    QPainter& painter, const QRectF& area, View view, const QString& hint, const Options& options = {});

// The quantity a diagram shows.
beam::Quantity quantityOf(View view);

} // namespace diagram
