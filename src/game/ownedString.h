#pragma once
// `String`: a NUL-terminated copy owned by the record (malloc/free), or none.
#include "engine/core/types.h"

struct String {
    char* text = nullptr;  // null for none
    u64 length = 0;        // strlen of text, 0 for none

    String() = default;
    String(const String& source);
    String(String&& source) noexcept;
    String& operator=(const String& source);
    String& operator=(String&& source) noexcept;
    ~String();

    // Replaces the text with a copy of the first `length` bytes of `source`.
    void assign(const char* source, u64 length);
    void release();
    bool empty() const { return length == 0; }
};
