// A shader's failure report: the heading on a line of its own, then the
// compiler's or driver's message as it came, ending with a line feed.
#include <gtest/gtest.h>

#include <string>

#include "backends/win32/shaderMessages.h"

namespace {

const char* const HEADING = "vertex shader failed to compile";

struct ReportCase {
    const char* name;
    const char* message;
    size_t size;
    const char* written; // what follows the heading's line
};

class ShaderMessageReports : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ShaderMessageReports, GoToStderrUnderTheirHeading) {
    const ReportCase& c = GetParam();
    testing::internal::CaptureStderr();
    reportShaderMessage(HEADING, c.message, c.size);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(HEADING) + ":\n" + c.written);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ShaderMessageReports,
    ::testing::Values(ReportCase{"EndingItsLine", "0:3(1): error: syntax error\n", 28, "0:3(1): error: syntax error\n"},
                      ReportCase{"WithoutALineFeed", "error X3000: syntax error", 25, "error X3000: syntax error\n"},
                      ReportCase{"CountingItsNul", "undeclared name", 16, "undeclared name\n"},
                      ReportCase{"OnlyTheBytesGiven", "error A and what lies past it", 7, "error A\n"},
                      ReportCase{"Empty", "", 0, ""}, ReportCase{"Null", nullptr, 40, ""}),
    [](const ::testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.name); });

} // namespace
