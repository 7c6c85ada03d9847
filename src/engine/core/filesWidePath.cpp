/*
 * Converts in two passes: the first counts the units including the terminator, the second fills
 * the record's own array or a heap block for longer paths. `text` and `units` are set only on
 * success.
 */
#include "engine/core/filesWidePath.h"

#include <new>

bool toWidePath(const char* utf8, WidePath* out) {
    if (!utf8) return false;
    const int units = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (units <= 0) return false;
    wchar_t* target = out->stackUnits;
    if (u32(units) >= WIDE_PATH_STACK_UNITS) {
        out->heapUnits = new (std::nothrow) wchar_t[units];
        if (!out->heapUnits) return false;
        target = out->heapUnits;
    }
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, target, units) != units) return false;
    out->text = target;
    out->units = u32(units);
    return true;
}
