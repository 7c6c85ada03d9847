#include "stateViolationListener.h"

#include <gtest/gtest.h>

#include "stateChecker.h"

namespace {

// Listeners hear a test's end in the reverse order of their installation, so
// this one, installed after the printer, fails the test before it is printed.
struct StateViolationListener final : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        const std::vector<std::string> lines = takeStateViolations();
        if (lines.empty()) return;
        std::string report;
        for (const std::string& line : lines) report += "\n    " + line;
        ADD_FAILURE() << "Direct3D 12 resource-state violations:" << report;
    }
};

} // namespace

void failTestsOnStateViolations() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    ::testing::UnitTest::GetInstance()->listeners().Append(new StateViolationListener());
}
