#pragma once

// The outcome of one calculate request, as every front end reads it: the
// results, formula texts and inputs by name. Header only, Qt Core only, so
// that the report can take a record without the request library.

#include "request/unitset.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace request {

// The eleven input fields of the form, in their reading order.
enum class Field { W, x, w, Mo, L1, L2, L3, Aw, Z, I, E };
inline constexpr std::array<Field, 11> fields = { Field::W, Field::x, Field::w, Field::Mo, Field::L1,
    Field::L2, Field::L3, Field::Aw, Field::Z, Field::I, Field::E };

// The twelve results, in the order they are published and printed.
enum class Quantity { R1, R2, Sx, Mx, Taux, Sgmx, dx, Smax, Mmax, Taumax, Sgmmax, dmax };
inline constexpr std::array<Quantity, 12> quantities = { Quantity::R1, Quantity::R2, Quantity::Sx,
    Quantity::Mx, Quantity::Taux, Quantity::Sgmx, Quantity::dx, Quantity::Smax, Quantity::Mmax,
    Quantity::Taumax, Quantity::Sgmmax, Quantity::dmax };

// The auxiliary formula texts: integration constants, end and span moments.
enum class Auxiliary { c, cdash, M1, M2, M3, d1, d2, d3 };
inline constexpr std::array<Auxiliary, 8> auxiliaries = { Auxiliary::c, Auxiliary::cdash, Auxiliary::M1,
    Auxiliary::M2, Auxiliary::M3, Auxiliary::d1, Auxiliary::d2, Auxiliary::d3 };

// The labelled inputs of a successful request: the eleven fields and the span.
enum class Labelled { W, x, w, Mo, L1, L2, L3, L, Aw, Z, I, E };
inline constexpr std::array<Labelled, 12> labelledInputs = { Labelled::W, Labelled::x, Labelled::w,
    Labelled::Mo, Labelled::L1, Labelled::L2, Labelled::L3, Labelled::L, Labelled::Aw, Labelled::Z,
    Labelled::I, Labelled::E };

// The four pictures of a diagram set.
enum class Picture { Model, Shear, Moment, Deflection };
inline constexpr std::array<Picture, 4> pictures = { Picture::Model, Picture::Shear, Picture::Moment,
    Picture::Deflection };

// The names the engine and the screen use: "W", "R1", "c" (its formula member
// is "c_fmla"), "L".
inline const char* name(Field f)
{
    constexpr const char* names[] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "Aw", "Z", "I", "E" };
    return names[static_cast<std::size_t>(f)];
}
inline const char* name(Quantity q)
{
    constexpr const char* names[] = { "R1", "R2", "Sx", "Mx", "Taux", "Sgmx", "dx", "Smax", "Mmax", "Taumax",
        "Sgmmax", "dmax" };
    return names[static_cast<std::size_t>(q)];
}
inline const char* name(Auxiliary a)
{
    constexpr const char* names[] = { "c", "cdash", "M1", "M2", "M3", "d1", "d2", "d3" };
    return names[static_cast<std::size_t>(a)];
}
inline const char* name(Labelled l)
{
    constexpr const char* names[] = { "W", "x", "w", "Mo", "L1", "L2", "L3", "L", "Aw", "Z", "I", "E" };
    return names[static_cast<std::size_t>(l)];
}

// The quantity of a name; every engine result name has one.
inline Quantity quantityNamed(std::string_view n)
{
    for (Quantity q : quantities) {
        if (n == name(q)) {
            return q;
        }
    }
    return Quantity::R1;
}

// The field of a name ("W", "L1"); none for any other name.
inline std::optional<Field> fieldNamed(std::string_view n)
{
    for (Field f : fields) {
        if (n == name(f)) {
            return f;
        }
    }
    return std::nullopt;
}

// "./image/<folder>/0N.png", relative to the resource directory: the model
// (1), shear (2), moment (3) and deflection (4) pictures of a diagram set.
inline QString picturePath(const QString& folder, Picture picture)
{
    return QStringLiteral("./image/%1/0%2.png").arg(folder).arg(static_cast<int>(picture) + 1);
}

// The label of an input or a result in the reading of the case. A mirrored
// case (A fixed, B free or pinned) is computed with L1 and x measured from B,
// R1 the reaction at B and R2 the one at A; its labels say so.
inline QString readingLabel(Labelled l, bool mirrored)
{
    const QString n = QString::fromLatin1(name(l));
    if (mirrored && (l == Labelled::L1 || l == Labelled::x)) {
        return n + QStringLiteral(" from B");
    }
    return n;
}
inline QString readingLabel(Quantity q, bool mirrored)
{
    const QString n = QString::fromLatin1(name(q));
    if (mirrored && q == Quantity::R1) {
        return n + QStringLiteral(" at B");
    }
    if (mirrored && q == Quantity::R2) {
        return n + QStringLiteral(" at A");
    }
    return n;
}

// One result: its number text, its formula text, and the double behind the
// number text (none for "---"). In consistent units the text is the engine's;
// in named units it is the exact value in the shown unit, to the chosen
// number of significant figures.
struct Result {
    QString text;
    QString formula;
    std::optional<double> value;
    // The exact value of the beam solution in the shown unit; none for "---"
    // or where the exact solution cannot hold the beam.
    std::optional<double> exact;
    // In consistent units, where the text keeps fewer than three significant
    // figures of the exact value: the exact value to the chosen figures, to
    // be shown beside the text. Empty otherwise.
    QString exactText;
    bool operator==(const Result&) const = default;
};

// Where the largest value of a quantity lies along the beam, in the record's
// reading (from B in a mirrored case) and in the entered length unit.
struct MaximumPlace {
    double from = 0;
    double to = 0; // from at a point, larger along a stretch
    bool stretch = false;
    double span = 0; // L in the entered unit: the scale the places are written to
    bool operator==(const MaximumPlace&) const = default;
};
// Of the largest shear, moment and deflection, in that order; none where the
// quantity is zero.
using MaximumPlaces = std::array<std::optional<MaximumPlace>, 3>;

// Why a request was refused: the diagnostic line it printed, one sentence
// for a person that says what to change, and the controls it names ("A",
// "L1"), in the form's order; none where no input is at fault by itself.
struct Refusal {
    QString line;
    QString reason;
    QStringList fields;
    bool operator==(const Refusal&) const = default;
};

// The supports and the load of a calculated case as the request classified
// them: what the exact solution and the drawing take the beam for, so that
// nothing looks the case up again by its code.
enum class EndKind { Free, Pin, Fixed };
enum class LoadKind { Point, Uniform, Couple };
struct CaseShape {
    EndKind a = EndKind::Pin;
    EndKind b = EndKind::Pin;
    LoadKind load = LoadKind::Point;
    bool operator==(const CaseShape&) const = default;
};

class CalcRecord {
public:
    // The span text "L", once every number has parsed; also after a refusal
    // by a later check.
    std::optional<QString> span;
    // Set when the request was refused; nothing below is then filled.
    std::optional<Refusal> refusal;
    QString caseCode; // "fp10"
    QString pictureFolder; // the case's diagram set under ./image/
    // A fixed and B free or pinned: L1, x and R1 are read from B.
    bool mirrored = false;
    // The supports and the load; none for a refused record.
    std::optional<CaseShape> shape;
    // The units the inputs were entered in and the results are shown in.
    Units units;
    // Where the maxima lie, from the exact solution; none where it cannot
    // hold the beam.
    std::optional<MaximumPlaces> places;

    bool ok() const { return !refusal.has_value(); }

    const Result& result(Quantity q) const { return results_[static_cast<std::size_t>(q)]; }
    void setResult(Quantity q, Result r) { results_[static_cast<std::size_t>(q)] = std::move(r); }

    const QString& auxiliary(Auxiliary a) const { return auxiliary_[static_cast<std::size_t>(a)]; }
    void setAuxiliary(Auxiliary a, QString text)
    {
        auxiliary_[static_cast<std::size_t>(a)] = std::move(text);
    }

    // "W = 10.0", the label and the number text of the parsed input.
    const QString& labelled(Labelled l) const { return labelled_[static_cast<std::size_t>(l)]; }
    void setLabelled(Labelled l, QString text) { labelled_[static_cast<std::size_t>(l)] = std::move(text); }

    // The parsed input behind a labelled text, in the engine's units
    // (newtons and millimetres unless the units are consistent) ...
    double number(Labelled l) const { return numbers_[static_cast<std::size_t>(l)]; }
    void setNumber(Labelled l, double v) { numbers_[static_cast<std::size_t>(l)] = v; }
    // ... and as entered, in the input's own unit.
    double entered(Labelled l) const { return entered_[static_cast<std::size_t>(l)]; }
    void setEntered(Labelled l, double v) { entered_[static_cast<std::size_t>(l)] = v; }

    // The unit shown beside an input or a result ("kN", "m"); empty for
    // consistent units. The name of the system for the report's unit cell.
    const QString& unit(Labelled l) const { return labelledUnits_[static_cast<std::size_t>(l)]; }
    const QString& unit(Quantity q) const { return resultUnits_[static_cast<std::size_t>(q)]; }
    void setUnit(Labelled l, QString u) { labelledUnits_[static_cast<std::size_t>(l)] = std::move(u); }
    void setUnit(Quantity q, QString u) { resultUnits_[static_cast<std::size_t>(q)] = std::move(u); }
    QString unitSystem = QStringLiteral("User Defined");

    QString picture(Picture p) const { return picturePath(pictureFolder, p); }

    bool operator==(const CalcRecord&) const = default;

private:
    std::array<Result, 12> results_;
    std::array<QString, 8> auxiliary_;
    std::array<QString, 12> labelled_;
    std::array<double, 12> numbers_ {};
    std::array<double, 12> entered_ {};
    std::array<QString, 12> labelledUnits_;
    std::array<QString, 12> resultUnits_;
};

} // namespace request
