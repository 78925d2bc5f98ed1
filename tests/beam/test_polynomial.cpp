// The sign changes of a polynomial in an interval, which the extremes are found from.

#include "beam/polynomial.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// One case: coefficients in ascending powers, so { -1, 4 } is 4x - 1 with its root at 0.25, the
// interval, and the expected roots in ascending order.
struct RootRow {
    std::string tag;
    beam::Polynomial p;
    double lo, hi;
    std::vector<double> roots;
};

class SignChanges : public testing::TestWithParam<RootRow> { };

TEST_P(SignChanges, are_found_in_order_inside_the_open_interval)
{
    const RootRow& row = GetParam();
    const std::vector<double> roots = beam::signChanges(row.p, row.lo, row.hi);
    // An assertion and not an expectation, because the loop indexes both vectors and must not run
    // when the counts differ.
    ASSERT_EQ(roots.size(), row.roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        // The allowance is absolute near zero and grows with the root: 4e-12 at a root of 3.
        EXPECT_NEAR(roots[i], row.roots[i], 1e-12 * (1 + std::abs(row.roots[i]))) << i;
    }
}

// Tags become part of the test names, so they must be unique and use only letters, digits and
// underscores. The double root (x - 1)² touches zero without crossing and expects nothing, whereas
// (x - 1)³ crosses and expects 1.
INSTANTIATE_TEST_SUITE_P(Table, SignChanges,
    testing::Values(RootRow { "zero_polynomial", { { 0, 0, 0, 0, 0 } }, 0, 1, {} },
        RootRow { "constant", { { 3, 0, 0, 0, 0 } }, 0, 1, {} },
        RootRow { "line", { { -1, 4, 0, 0, 0 } }, 0, 1, { 0.25 } },
        RootRow { "line_root_on_the_boundary_is_left_out", { { -1, 1, 0, 0, 0 } }, 1, 2, {} },
        RootRow { "quadratic_two_roots", { { 2, -3, 1, 0, 0 } }, 0, 3, { 1, 2 } },
        RootRow { "quadratic_irrational_root", { { -2, 0, 1, 0, 0 } }, 0, 2, { std::sqrt(2.0) } },
        RootRow { "double_root_does_not_change_sign", { { 1, -2, 1, 0, 0 } }, 0, 2, {} },
        RootRow { "three_roots_of_a_cubic", { { -6, 11, -6, 1, 0 } }, 0, 4, { 1, 2, 3 } },
        RootRow { "triple_root_changes_sign", { { -1, 3, -3, 1, 0 } }, 0, 2, { 1 } },
        RootRow { "quartic_four_roots", { { 0.5625, 0, -2.5, 0, 1 } }, -2, 2, { -1.5, -0.5, 0.5, 1.5 } },
        RootRow { "tiny_scale_roots", { { 2e-30, -3e-15, 1, 0, 0 } }, 0, 3e-15, { 1e-15, 2e-15 } },
        RootRow { "empty_interval", { { -1, 4, 0, 0, 0 } }, 1, 0, {} }),
    [](const auto& info) { return info.param.tag; });

} // namespace
