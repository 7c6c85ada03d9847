/*
 * Checks a language file as a whole, then reads it in place without copying. Numbers are read
 * through little-endian helpers, and each table entry's offset counts from that entry's own
 * position. checkLanguageFile must accept the buffer first, because the readers that follow it do
 * no bounds checks of their own; the text pointers they return stay valid only as long as that
 * buffer.
 */
#include "game/languageFile.h"

#include <string.h>

static i32 readI32(const u8* bytes) {
    u32 value = u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
    return i32(value);
}

static u32 readU32(const u8* bytes) {
    return u32(readI32(bytes));
}

// Byte position of entry i's target, or -1 for none or a target outside [0, size).
static i64 entryTarget(const u8* bytes, u64 size, u32 entry) {
    i32 offset = readI32(bytes + 4 * entry);
    if (offset == 0) {
        return -1;
    }
    // Entry 3 sits at byte 12, so an offset of 100 leads to 112. The 64-bit sum cannot wrap, and a
    // negative offset may point back.
    i64 target = i64(4 * entry) + offset;
    if (target < 0 || u64(target) >= size) {
        return -1;
    }
    return target;
}

static bool isValidUtf8(const u8* text, u64 length) {
    u64 i = 0;
    while (i < length) {
        u8 lead = text[i];
        u32 extra;
        u32 codePoint;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // A sequence needs extra + 1 bytes: a three-byte lead with two bytes left stops here,
        // before reading past the end.
        if (length - i <= extra) {
            return false;
        }
        for (u32 k = 1; k <= extra; ++k) {
            u8 next = text[i + k];
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Indexed by the number of continuation bytes; rejects overlong forms, such as C0 80,
        // which decodes to 0, below 0x80.
        static const u32 smallest[4] = {0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[extra] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += 1 + extra;
    }
    return true;
}

// Counts the "%d" conversions; false for any other conversion ("%%" aside).
static bool countIntConversions(const char* text, u32* count) {
    *count = 0;
    // A lone % at the end meets the terminator in c[1] and fails. Skipping both characters makes
    // "%%d" a percent sign and a plain d.
    for (const char* c = text; *c; ++c) {
        if (*c != '%') {
            continue;
        }
        if (c[1] == '%') {
            ++c;
        } else if (c[1] == 'd') {
            ++*count;
            ++c;
        } else {
            return false;
        }
    }
    return true;
}

bool checkLanguageFile(const u8* bytes, u64 size) {
    if (!bytes || size < 4 * kLanguageEntryCount) {
        return false;
    }
    i64 setAt = entryTarget(bytes, size, 0);
    if (setAt < 0 || size - u64(setAt) < 4) {
        return false;
    }
    u64 count = readU32(bytes + setAt);
    // With size 60 and the set at 44, 12 bytes follow the count, so at most 3 code points fit.
    if ((size - u64(setAt) - 4) / 4 < count) {
        return false;
    }
    for (u64 i = 0; i < count; ++i) {
        u32 codePoint = readU32(bytes + setAt + 4 + 4 * i);
        if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
    }
    for (u32 entry = 1; entry < kLanguageEntryCount; ++entry) {
        i64 at = entryTarget(bytes, size, entry);
        if (at < 0) {
            return false;
        }
        const u8* text = bytes + at;
        // The terminator must be found first, since countIntConversions runs until it meets one.
        const void* end = memchr(text, 0, size_t(size - u64(at)));
        if (!end) {
            return false;
        }
        u64 length = u64(static_cast<const u8*>(end) - text);
        if (!isValidUtf8(text, length)) {
            return false;
        }
        u32 conversions;
        if (!countIntConversions(reinterpret_cast<const char*>(text), &conversions)) {
            return false;
        }
        bool takesInt = entry == TEXT_SECONDS_PLAYED || entry == TEXT_STEPS_LEFT;
        if (conversions != (takesInt ? 1u : 0u)) {
            return false;
        }
    }
    return true;
}

u32 languageCodePointCount(const u8* file) {
    return readU32(file + readI32(file));
}

u32 languageCodePoint(const u8* file, u32 index) {
    return readU32(file + readI32(file) + 4 + 4 * u64(index));
}

const char* languageText(const u8* file, u32 entry) {
    i32 offset = readI32(file + 4 * entry);
    if (offset == 0) {
        return nullptr;
    }
    return reinterpret_cast<const char*>(file + 4 * entry + offset);
}

void languageFileName(char first, char second, char* out) {
    // The copy brings the terminator along; only the last two letters change, so 'f' and 'r' give
    // "data/Lissmere/fr".
    memcpy(out, kLanguageFileTemplate, sizeof(kLanguageFileTemplate));
    u32 length = sizeof(kLanguageFileTemplate) - 1;
    out[length - 2] = first;
    out[length - 1] = second;
}
