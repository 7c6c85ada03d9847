// The program folder's normal form on UTF-8 and UTF-16 text alike.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/pathSteps.h"

namespace {

struct StepCase {
    const char* in;
    const char* out;
};

const StepCase stepCases[] = {
    {"D:/a/b/../c/", "D:/a/c/"},
    {"./x/", "x/"},
    {"D:/../x/", "D:/../x/"},
    {"D:/a/b/c/../../d/", "D:/a/b/../d/"}, // the step now before the kept '/' is not looked at again
    {"D:/a/b/../../c/", "D:/a/../c/"}, // the scan goes on after the '/' kept, so the outer step stays
    {"D:/a/..b/c/", "D:/a/..b/c/"},
    {"D:/a/../", "D:/"},
    {"D:/a/b/..", "D:/a/b/.."},
    {"a/../b/", "a/../b/"}, // a step at the second unit is before the scan's start
    {"./a/b/../", "a/"},
    {"x", "x"},
    {"", ""},
    {"C:/Jeux/été/bin/../données/", "C:/Jeux/été/données/"},
};

TEST(PathSteps, CollapsesStepsAsTheTableSays) {
    for (const StepCase& c : stepCases) {
        std::string text = c.in;
        normalizePathText(&text[0]);
        EXPECT_STREQ(text.c_str(), c.out) << "from " << c.in;
    }
}

TEST(PathSteps, WideTextGivesTheSameResult) {
    std::u16string text = u"D:/a/é/../c/";
    normalizePathText(&text[0]);
    EXPECT_TRUE(std::u16string(text.c_str()) == u"D:/a/c/");
}

TEST(PathSteps, NullIsLeftAlone) {
    normalizePathText(static_cast<char*>(nullptr));
}

} // namespace
