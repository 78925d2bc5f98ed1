#pragma once

// Any straight beam as a front end gives it (a JSON object, the command
// line's options), built into the beam library's model and analysed, and its
// results in the display units of its unit system. Conventions are those of
// beam/model.h: x from end A to end B; forces, distributed loads, deflections
// and settlements positive downward; couples positive counter-clockwise;
// reactions positive upward; moments positive when they sag the beam.

#include "beam/beam.h"
#include "request/json.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace request {

// The support types and their names: "pin", "fixed", "spring".
enum class SupportType { Pin, Fixed, Spring };
QString supportTypeName(SupportType type);
std::optional<SupportType> supportTypeNamed(const QString& name);

// The load types and their names: "point", "uniform", "linear", "couple".
enum class LoadType { Point, Uniform, Linear, Couple };
QString loadTypeName(LoadType type);
std::optional<LoadType> loadTypeNamed(const QString& name);

struct SupportRequest {
    double at = 0;
    SupportType type = SupportType::Pin;
    std::optional<double> k; // a spring's stiffness, force per length
    std::optional<double> kr; // a rotational spring, moment per radian (pin or spring)
    std::optional<double> settlement; // downward, in the deflection unit (pin or fixed)
    bool operator==(const SupportRequest&) const = default;
};

struct LoadRequest {
    LoadType type = LoadType::Point;
    double value = 0; // point, uniform and couple
    double w1 = 0, w2 = 0; // linear: the intensity at from and at to
    double at = 0; // point and couple
    double from = 0, to = 0; // uniform and linear
    bool operator==(const LoadRequest&) const = default;
};

struct SegmentRequest {
    double from = 0;
    double to = 0;
    double EI = 0;
    bool operator==(const SegmentRequest&) const = default;
};

// A beam as given, in the input units of its unit system: positions and
// lengths in the length unit, forces in the force unit, distributed loads in
// force per length, couples in force times length, EI in force times length
// squared (or E and I apart in the system's units for them), k in force per
// length, kr in moment per radian, settlements in the deflection unit.
struct BeamRequest {
    QString units = QStringLiteral("consistent"); // or a preset of request/units.h: "kN-m", "N-mm", ...
    bool unitsGiven = false; // the object named its units
    double length = 0;
    std::optional<double> EI;
    std::optional<double> E, I;
    std::vector<SegmentRequest> segments;
    std::vector<SupportRequest> supports;
    std::vector<double> hinges;
    std::vector<LoadRequest> loads;
    std::vector<double> at; // where values are wanted
    QString project, title, engineer, note;
    bool operator==(const BeamRequest&) const = default;
};

// Why a beam is refused: one sentence, and the item it names ("loads[2].to",
// "beam.EI", "supports[1]", "beam" for the beam as a whole).
struct BeamRefusal {
    QString reason;
    QString item;
    bool operator==(const BeamRefusal&) const = default;
};

// Reads the beam object of the JSON contract. A case file's object carries
// "format": "spanlet-case" and "version": 2 (required when caseFile); a beam
// given to the command line may leave them out. A key the contract does not
// know is refused by name, and so is a value of the wrong kind.
std::variant<BeamRequest, BeamRefusal> beamRequestFromJson(const json::Value& object, bool caseFile);

// The object of a request as a case file keeps it (version 2).
QJsonObject toJson(const BeamRequest& request);

// The display units of a system: force, length, moment, slope, deflection.
struct DisplayUnits {
    QString force, length, moment, slope, deflection;
};

// A request built into the beam library's model, in the system's input units
// (settlements turned into the length unit, EI from E and I where they were
// given apart), with what turns its results into the display units.
struct Model {
    BeamRequest request;
    beam::BeamModel beam;
    DisplayUnits units;
    double deflectionPerLength = 1; // display deflection unit per length unit
};

// Checks the request (positions within the beam, a start before its end,
// positive finite stiffnesses, EI or segments, a mechanism, as the beam
// library checks them) and builds its model.
std::variant<Model, BeamRefusal> build(const BeamRequest& request);

// The exact solution of a built model.
struct Analysis {
    Model model;
    beam::Solution solution;
};
// None where the beam library refuses what build let through (it should not).
std::variant<Analysis, BeamRefusal> analyse(const Model& model);
std::variant<Analysis, BeamRefusal> analyse(Model&& model);

// The results in display units, as every front end reads them.
struct ShownExtreme {
    double value = 0, x = 0, to = 0;
};
struct ShownExtremes {
    ShownExtreme max, min;
};
struct ShownLimits {
    double left = 0, right = 0;
};
struct ShownSupport {
    double at = 0;
    SupportType type = SupportType::Pin;
    double force = 0; // upward on the beam
    // At an end the bending moment in the beam there (M(0+), M(L-)); inside,
    // the jump M(x+) - M(x-) the support makes. A couple load standing on the
    // support is not part of it.
    double moment = 0;
    ShownLimits slope; // left and right differ only at a hinge on the support
};
struct ShownSpan {
    double from = 0, to = 0;
    bool overhang = false;
    ShownExtremes shear, moment, deflection;
};
struct ShownPoint {
    double x = 0;
    ShownLimits shear, moment, slope;
    double deflection = 0;
};
struct Shown {
    DisplayUnits units;
    std::vector<ShownSupport> supports;
    ShownExtremes shear, moment, deflection; // along the whole beam
    std::vector<ShownSpan> spans;
    std::vector<ShownPoint> at;
};
Shown present(const Analysis& analysis);

// The JSON of the contract, on one line: the results ("status": "ok") or a
// refusal ("status": "refused", "reason", "item"). Numbers in the shortest
// form that reads back to the same double. extra holds members written first
// (a batch's "line").
QByteArray toJson(const Shown& shown, const QByteArray& extra = {});
QByteArray toJson(const BeamRefusal& refusal, const QByteArray& extra = {});

// The shortest text that reads back to the same double, as JSON writes it:
// "12", "0.5", "1e+20".
QByteArray shortestNumber(double v);

} // namespace request
