/*
 * Turns UTF-8 bytes into code points in one pass without rejecting malformed input: a stray byte
 * from 0x80 to 0xBF is treated as a two-byte lead. The loop keeps one place free for the closing
 * 0.
 */
#include "engine/text/utf8Decoder.h"

u32 decodeUtf8(const char* text, u32* codePoints, u32 capacity) {
    const u8* bytes = reinterpret_cast<const u8*>(text);
    u32 count = 0;
    while (count + 1 < capacity && *bytes != 0) {
        u8 lead = *bytes++;
        u32 codePoint;
        u32 continuations;
        if (lead < 0x80) {
            codePoint = lead;
            continuations = 0;
        } else if (lead < 0xE0) {
            codePoint = lead & 0x1F;
            continuations = 1;
        } else if (lead < 0xF0) {
            codePoint = lead & 0x0F;
            continuations = 2;
        } else {
            codePoint = lead & 0x07;
            continuations = 3;
        }
        // For the bytes 0xC3 0xA9, (3 << 6) | 0x29 gives 0xE9.
        for (; continuations > 0 && *bytes != 0; --continuations) {
            codePoint = (codePoint << 6) | (*bytes++ & 0x3F);
        }
        if (continuations > 0) {
            break;
        }
        codePoints[count++] = codePoint;
    }
    codePoints[count] = 0;
    return count;
}
