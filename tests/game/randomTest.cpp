/*
 * Pins the generator's results and state for fixed seeds: a call returns s0 + s1 from before the
 * step, so 33012 + 51727 gives 84739.
 */
#include <gtest/gtest.h>

#include "game/random.h"

TEST(RandomTest, SequenceFromTheGameSeed) {
    RandomState state = {2021, 0};
    EXPECT_EQ(nextRandom(&state), 2021u);
    EXPECT_EQ(state.s0, 33012);
    EXPECT_EQ(state.s1, 51727);
    EXPECT_EQ(nextRandom(&state), 84739u);
}

TEST(RandomTest, SumIsNotReducedTo16Bits) {
    RandomState state = {0xFFFF, 0xFFFF};
    EXPECT_EQ(nextRandom(&state), 131070u);
    // t = 0, so s0 = rotl6(0xFFFF) and s1 = 0.
    EXPECT_EQ(state.s0, 0xFFFF);
    EXPECT_EQ(state.s1, 0);
}
