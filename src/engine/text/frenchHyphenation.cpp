/*
 * Decides between two neighbouring letters whether a word may break there, by fixed letter sets
 * and without a dictionary.
 */
#include "engine/text/frenchHyphenation.h"

bool isConsonant(u32 c) {
    switch (c) {
    case 'b': case 'c': case 'd': case 'f': case 'g': case 'h': case 'j': case 'k': case 'l': case 'm':
    case 'n': case 'p': case 'q': case 'r': case 's': case 't': case 'v': case 'w': case 'x': case 'z':
    case 0x00E7:
        return true;
    default:
        return false;
    }
}

bool isVowel(u32 c) {
    switch (c) {
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'y':
    case 0x00E0: case 0x00E2: case 0x00E6: case 0x00E8: case 0x00E9: case 0x00EA: case 0x00EB:
    case 0x00EE: case 0x00EF: case 0x00F4: case 0x00F9: case 0x00FB: case 0x00FC: case 0x00FF:
    case 0x0153:
        return true;
    default:
        return false;
    }
}

// In "belle" both the e-l and the l-l pair qualify, so a word can offer adjacent points; wrapWords
// searches from the right and takes the last one.
bool isHyphenationPoint(u32 previous, u32 current) {
    if (isConsonant(current) && current != 'x' && isVowel(previous)) {
        return true;
    }
    return previous == current && isConsonant(current);
}
