/*
 * Draws the sum of two 16-bit words, then mixes them by xor, shift and rotation; two zero words
 * would stay zero for good.
 */
#include "game/random.h"

static u16 rotateLeft16(u16 value, u32 bits) {
    return u16((value << bits) | (value >> (16 - bits)));
}

u32 nextRandom(RandomState* state) {
    u16 s0 = state->s0;
    u16 s1 = state->s1;
    u32 out = u32(s0) + u32(s1);
    u16 t = u16(s0 ^ s1);
    state->s0 = u16(rotateLeft16(s0, 6) ^ t ^ u16(t << 4));
    state->s1 = rotateLeft16(t, 9);
    return out;
}
