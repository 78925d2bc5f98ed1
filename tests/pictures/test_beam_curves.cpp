// The beam curves that the pictures are drawn from, against reference curves of an
// exact solution of every case for the same geometry, and the maximum markers against
// the curves.

#include "tools/beam_curves.h"
#include "tools/picture_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using beamcurves::Beam;
using beamcurves::BeamSolution;
using beamcurves::Load;
using beamcurves::LoadKind;
using beamcurves::Side;
using beamcurves::Support;
using pictures::Diagram;
using pictures::PictureCase;

// Checks beamcurves::BeamSolution over the codes of pictures::pictureCases(). ReferenceCurves
// reads one CSV per code and compares shear, moment and deflection row by row. MaximumMarker
// samples the solved curves and checks that maximumPlace points at their largest magnitude. Both
// suites carry only the code in their parameter and look the case up again with findCase. A final
// test expects unstable supports to throw.
struct ReferenceRow {
    double x, V, M, v;
    Side side; // the second of two rows at the same x is the right-hand side of a jump
};

// A file that cannot be opened gives an empty vector, not an error; the caller's check on the row
// count catches it.
std::vector<ReferenceRow> readReference(const std::string& code)
{
    std::ifstream in(std::string(REFERENCE_CURVE_DIR) + "/" + code + ".csv");
    std::vector<ReferenceRow> rows;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#' || line[0] == 'x') {
            continue;
        }
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        // The zero initialisation matters for a short line: once one extraction fails, the later
        // ones leave their fields untouched.
        ReferenceRow row {};
        fields >> row.x >> row.V >> row.M >> row.v;
        // Exact comparison of doubles works here because equal texts parse to equal values. Rows
        // at x = 3, 4, 4, 5 get Left, Left, Right, Left, which requires the file to be sorted by
        // x.
        row.side = !rows.empty() && rows.back().x == row.x ? Side::Right : Side::Left;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> caseCodes()
{
    std::vector<std::string> codes;
    for (const PictureCase& pc : pictures::pictureCases()) {
        codes.push_back(pc.code);
    }
    return codes;
}

class ReferenceCurves : public testing::TestWithParam<std::string> { };

TEST_P(ReferenceCurves, shear_moment_and_deflection_follow_the_reference_at_every_point)
{
    const PictureCase* pc = pictures::findCase(GetParam());
    ASSERT_NE(pc, nullptr);
    const std::vector<ReferenceRow> rows = readReference(pc->code);
    // An empty or truncated file would otherwise pass, since the loops below would have little or
    // nothing to compare.
    ASSERT_GT(rows.size(), 400u) << "reference curve of " << pc->code << " missing";
    const BeamSolution s(pc->beam(), pc->load());
    // Starting at 1 keeps the tolerance above zero for a curve that is zero throughout. A largest
    // moment of 40 allows an error of 8e-4.
    double maxV = 1, maxM = 1, maxv = 1;
    for (const ReferenceRow& r : rows) {
        maxV = std::max(maxV, std::abs(r.V));
        maxM = std::max(maxM, std::abs(r.M));
        maxv = std::max(maxv, std::abs(r.v));
    }
    // The reference is printed with six significant digits.
    for (const ReferenceRow& r : rows) {
        SCOPED_TRACE("x = " + std::to_string(r.x) + (r.side == Side::Right ? " (right side)" : ""));
        EXPECT_NEAR(s.shear(r.x, r.side), r.V, 2e-5 * maxV);
        EXPECT_NEAR(s.moment(r.x, r.side), r.M, 2e-5 * maxM);
        // Deflection takes no side because it is continuous along the beam, while shear and moment
        // can jump.
        EXPECT_NEAR(s.deflection(r.x), r.v, 2e-5 * maxv);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCase, ReferenceCurves, testing::ValuesIn(caseCodes()), [](const auto& info) { return info.param; });

struct MarkerRow {
    std::string code;
    Diagram diagram;
};

std::vector<MarkerRow> markerRows()
{
    std::vector<MarkerRow> rows;
    for (const std::string& code : caseCodes()) {
        for (Diagram d : { Diagram::Shear, Diagram::Moment, Diagram::Deflection }) {
            rows.push_back({ code, d });
        }
    }
    return rows;
}

class MaximumMarker : public testing::TestWithParam<MarkerRow> { };

// Where a case's formula text puts a maximum at a point of zero shear (the deflection
// of the distributed-load cases), the true maximum lies a little beside it.
TEST_P(MaximumMarker, sits_where_the_curve_has_its_largest_magnitude)
{
    const PictureCase* pc = pictures::findCase(GetParam().code);
    ASSERT_NE(pc, nullptr);
    const Diagram diagram = GetParam().diagram;
    const BeamSolution s(pc->beam(), pc->load());
    double largest = 0;
    // The 4001 points include both ends of the span, and both sides are read so that a jump counts
    // with its larger value. A peak between two points is slightly underestimated, never
    // overestimated.
    for (int i = 0; i <= 4000; ++i) {
        const double x = pc->span() * i / 4000;
        for (Side side : { Side::Left, Side::Right }) {
            largest = std::max(largest, std::abs(pictures::diagramValue(s, diagram, x, side)));
        }
    }
    const auto place = pictures::maximumPlace(*pc, s, diagram);
    // The threshold absorbs rounding noise. A diagram that is zero throughout has no maximum to
    // mark, so no place may be returned.
    if (largest < 1e-9) {
        EXPECT_FALSE(place.has_value()) << "a marker on a diagram that is zero throughout";
        return;
    }
    ASSERT_TRUE(place.has_value());
    ASSERT_LE(0.0, place->from);
    // Equal ends mean a single point; different ends mean a stretch of constant magnitude.
    ASSERT_LE(place->from, place->to);
    ASSERT_LE(place->to, pc->span());
    const auto magnitude = [&](double x) {
        return std::max(std::abs(pictures::diagramValue(s, diagram, x, Side::Left)),
            std::abs(pictures::diagramValue(s, diagram, x, Side::Right)));
    };
    // With a largest deflection of 40, the marked place must reach 39.6; shear and moment must
    // match almost exactly.
    const double tolerance = diagram == Diagram::Deflection ? 0.01 : 1e-9;
    // A stretch carries the maximum all along.
    for (double t : { 0.0, 0.25, 0.5, 0.75, 1.0 }) {
        // A stretch from 2 to 6 is probed at 2, 3, 4, 5 and 6; a single point is probed five times
        // at the same x.
        const double x = place->from + (place->to - place->from) * t;
        EXPECT_GE(magnitude(x), largest * (1 - tolerance)) << "at x = " << x;
    }
}

void PrintTo(const MarkerRow& row, std::ostream* os)
{
    // Indexed by the enumerator's value, so the order here must follow that of Diagram.
    const char* names[] = { "shear", "moment", "deflection" };
    *os << row.code << " " << names[static_cast<int>(row.diagram)];
}

std::string markerRowName(const testing::TestParamInfo<MarkerRow>& info)
{
    std::ostringstream name;
    PrintTo(info.param, &name);
    std::string text = name.str();
    // GoogleTest does not accept spaces in test names, so "pp1 shear" becomes "pp1_shear".
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

INSTANTIATE_TEST_SUITE_P(EveryDiagram, MaximumMarker, testing::ValuesIn(markerRows()), markerRowName);

TEST(BeamSolution, supports_that_form_a_mechanism_are_refused)
{
    // With both ends free nothing holds the beam, and with a single pin it can turn about that
    // pin. The constructor itself must throw, before any value is asked for.
    const Load load { LoadKind::Point, 10, 4, 4 };
    EXPECT_THROW(BeamSolution(Beam { Support::Free, Support::Free, 10, 1 }, load), beamcurves::UnstableBeam);
    EXPECT_THROW(BeamSolution(Beam { Support::Free, Support::Pin, 10, 1 }, load), beamcurves::UnstableBeam);
}

} // namespace
