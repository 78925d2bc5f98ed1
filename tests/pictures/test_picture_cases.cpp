// The beam solution that the pictures are drawn from, against reference curves of an exact
// solution of every case for the same geometry.

#include "beam/solution.h"
#include "tools/picture_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using beam::Side;
using pictures::PictureCase;

struct ReferenceRow {
    double x, V, M, v;
    Side side; // the second of two rows at the same x is the right-hand side of a jump
};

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
        ReferenceRow row {};
        fields >> row.x >> row.V >> row.M >> row.v;
        row.side = !rows.empty() && rows.back().x == row.x ? Side::Right : Side::Left;
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::string> pictureFolders()
{
    std::vector<std::string> folders;
    for (const PictureCase& pc : pictures::pictureCases()) {
        folders.push_back(pc.folder);
    }
    return folders;
}

class ReferenceCurves : public testing::TestWithParam<std::string> { };

TEST_P(ReferenceCurves, shear_moment_and_deflection_follow_the_reference_at_every_point)
{
    const PictureCase* pc = pictures::findCase(GetParam());
    ASSERT_NE(pc, nullptr);
    const std::vector<ReferenceRow> rows = readReference(pc->code);
    ASSERT_GT(rows.size(), 400u) << "reference curve of " << pc->code << " missing";
    const beam::Solution s(pc->beam(), pc->load());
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
        EXPECT_NEAR(s.deflection(r.x), r.v, 2e-5 * maxv);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryCase, ReferenceCurves, testing::ValuesIn(pictureFolders()),
    [](const auto& info) { return info.param; });

} // namespace
