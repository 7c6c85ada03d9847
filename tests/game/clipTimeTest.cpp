#include <gtest/gtest.h>

#include "game/clipTime.h"

TEST(ClipTimeTest, LocalTimeWithinTheClip) {
    struct Case {
        u32 frames;
        f32 rate;
        f32 clock;
        f32 local;
    };
    const Case cases[] = {
        {11, 10.0f, 0.25f, 0.25f},  // one second long
        {11, 10.0f, 1.0f, 1.0f},    // not above the duration: kept
        {11, 10.0f, 2.0f, 1.0f},    // a whole number of clips ends on the last key
        {11, 10.0f, 2.5f, 0.5f},
        {11, 10.0f, 0.0f, 0.0f},
        {1, 10.0f, 5.0f, 0.0f},     // one frame: no duration, no endless subtraction
        {0, 10.0f, 5.0f, 0.0f},
        {11, 0.0f, 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        AnimationClip clip = {c.rate, c.frames, nullptr};
        EXPECT_NEAR(clipLocalTime(clip, c.clock), c.local, 1e-5f) << c.frames << " frames at " << c.clock;
    }
}

TEST(ClipTimeTest, LongClockStaysInsideTheClip) {
    AnimationClip clip = {30.0f, 31, nullptr};  // one second
    f32 local = clipLocalTime(clip, 86400.25f);
    EXPECT_GT(local, 0.0f);
    EXPECT_LE(local, 1.0f);
}
