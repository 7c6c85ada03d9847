#pragma once
// What both backends' tests of a shader that fails to build check on stderr: the
// report opens with its heading line, names what failed, and ends its line.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

struct ShaderFailureCase {
    const char* name;    // the test's name
    const char* heading; // the first line written to stderr, without its colon
    const char* named;   // a name the compiler's or driver's message about the failure holds
    const char* source;
};

inline void expectShaderFailureReport(const std::string& errors, const ShaderFailureCase& failure) {
    ASSERT_FALSE(errors.empty()) << "nothing written to stderr";
    EXPECT_EQ(errors.rfind(std::string(failure.heading) + ":\n", 0), 0u) << errors;
    EXPECT_NE(errors.find(failure.named, strlen(failure.heading)), std::string::npos) << errors;
    EXPECT_EQ(errors.back(), '\n');
}

inline std::string shaderFailureCaseName(const ::testing::TestParamInfo<ShaderFailureCase>& info) {
    return info.param.name;
}
