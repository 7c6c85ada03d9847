/*
 * Fetches the user's locale name, leaving an empty string on failure, including a name that does
 * not fit.
 */
#include "engine/program/userLocale.h"

#include <windows.h>

void readUserLocaleName(u16* out, u32 capacity) {
    if (capacity == 0) {
        return;
    }
    out[0] = 0;
    static_assert(sizeof(WCHAR) == sizeof(u16), "UTF-16 units");
    if (GetUserDefaultLocaleName(reinterpret_cast<WCHAR*>(out), int(capacity)) == 0) {
        out[0] = 0;
    }
}
