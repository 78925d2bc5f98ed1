#pragma once

// The drawing of one beam from its exact solution: the model (the true geometry, every
// support, hinge and load at its place, the support forces) and the shear, moment and
// deflection diagrams (signed and shaded curves with labels), onto any QPainter, in any
// rectangle; and the values under a pointer. Signs as in beam/model.h; the deflection is
// drawn downward, as the beam moves.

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
    // The span (an index into Solution::spans()) an extreme is of; none for the whole beam's.
    std::optional<std::size_t> span;
    double x = 0; // from A
    double to = 0; // the end of the stretch an extreme holds over; x otherwise
    beam::Side side = beam::Side::Right;
    double value = 0; // the diagram's value at x from side
    bool largest = false; // the extreme of the larger magnitude (of its span, for a span's)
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

// What a part of the model stands for.
enum class PartKind {
    Support, // a support's symbol: pin, fixed, spring, with any rotational spring
    Hinge, // an open circle on the beam line
    Load, // a load's symbol and its value
    Force, // a support's force on the beam: an arrow in its sense and its magnitude
    Couple, // a support's couple on the beam, where it takes one: an arc and its magnitude
    Stiffness, // a spring's k, beside it
    RotationalStiffness, // a rotational spring's kr, beside it
    Settlement, // a small arrow beside the support and the settlement
    Span, // the length of a span or an overhang, on its dimension line
};

// One part of the model as drawn.
struct Part {
    PartKind kind = PartKind::Support;
    // The support (also of a force, couple, stiffness or settlement), hinge or load in the
    // solution's model, or the span in Solution::spans().
    std::size_t index = 0;
    double x = 0; // from A
    double to = 0; // the end of a distributed load or a span; x otherwise
    double value = 0; // the load (at its start), force, couple, k, kr, settlement or length, signed
    QString text;
    QRectF symbol; // the room its symbol takes; empty for a part that is a text only
    QRectF box; // its text; empty where it has none or it was left out for want of room

    bool shown() const { return !box.isEmpty(); }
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

    // The model drawn as any beam's, even where the beam has no more to show than its two
    // ends: every support's force (and couple) at its place, the loads to scale, the spans'
    // lengths. A beam with a support between its ends, a spring, a rotational spring, a
    // settlement, a hinge or a linear load is always drawn so.
    bool anyBeam = false;
    // The text of each part of such a model; an empty text leaves it out. By default
    // defaultPartText(), with a load's name from names.loads where it has one.
    std::function<QString(const Part&)> partText;
    // The diagrams also label each span's extremes (the largest sagging and hogging moment,
    // the largest shear and deflection of each span and overhang) and the values at every
    // support, placed after the whole beam's extremes and the values at x and before the
    // jumps; their labels keep off the base line and take a smaller text where the spans are
    // too narrow for the usual one.
    bool spanLabels = false;
};

// What a drawing put where: the frame of a diagram (of the model: the beam line) and every
// label a diagram considered.
struct Drawn {
    Frame frame;
    std::vector<Label> labels;
    std::vector<Part> parts; // of the model only
};

// Draws one view of the solution into area.
Drawn draw(QPainter& painter, const QRectF& area, const beam::Solution& solution, View view,
    const Options& options = {});

// Draws a view without a beam: the beam line or an empty diagram, with hint as a note.
void drawEmpty(
    QPainter& painter, const QRectF& area, View view, const QString& hint, const Options& options = {});

// The quantity a diagram shows.
beam::Quantity quantityOf(View view);

// The text a part of any beam's model shows when the options give none: a load's magnitude
// (a linear load's two), a force's or couple's magnitude beside the others, "k = 500",
// "kr = 20000", "δ = 0.01", a span's length; empty for a support's or a hinge's symbol.
QString defaultPartText(const Part& part, const beam::Solution& solution);

// The values at one place on the beam, for a tool tip: both sides of the place where a value
// jumps there (the shear under a point load or at a support, the moment under a couple, the
// slope at a hinge); the two sides are equal elsewhere.
struct Reading {
    double x = 0; // from A
    double shearLeft = 0, shearRight = 0;
    double momentLeft = 0, momentRight = 0;
    double slopeLeft = 0, slopeRight = 0;
    double deflection = 0;
};

// What the beam reads under point, a point of the painter, in a drawing whose frame is frame
// (every view of one area has the same columns, so any of them will do). None where the point
// lies left or right of the beam by more than snap. Within snap of a place where the beam's
// pieces meet (a load's edge, a support, a hinge) x is that place, so that a pointer near a
// jump reads both sides of it.
std::optional<Reading> readingAt(
    const Frame& frame, const beam::Solution& solution, QPointF point, double snap = 4);

} // namespace diagram
