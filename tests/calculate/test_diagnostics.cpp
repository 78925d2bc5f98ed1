#include "calculate/calculate.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Without options of its own a request prints its lines on standard output,
// one a line, in the order they arise: the classification's "e" for a
// support it does not know, then the engine's own lines.
TEST(Diagnostics, default_options_print_each_line_on_standard_output)
{
    testing::internal::CaptureStdout();
    calculate::Conditions cnd("Pinned", "Pin", 10, 0, 0);
    const std::string pair = cnd.bndry1_check() + cnd.bndry2_check();
    calculate::Results known(10, 1, 0, 0, 2, 3, 0, 5, 1, 1, 1, 1, "pp1");
    calculate::Results unknown(10, 1, 0, 0, 2, 3, 0, 5, 1, 1, 1, 1, pair + "1");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "e\nCal. by case pp1\ne\n");
}

TEST(Diagnostics, a_sink_of_the_caller_takes_the_lines_instead)
{
    std::string lines;
    calculate::EngineOptions options;
    options.sink = [&lines](const std::string& line) { lines += line + "|"; };
    testing::internal::CaptureStdout();
    calculate::Conditions cnd("", "Fix", 0, 2, 0, options);
    cnd.bndry1_check();
    calculate::Results r(0, 1, 2, 0, 2, 4, 2, 8, 1, 1, 1, 1, "fp10", options);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(lines, "e|Cal. by case pf10|");
}

} // namespace
