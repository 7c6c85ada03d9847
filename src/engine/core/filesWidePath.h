#pragma once
// UTF-8 to UTF-16 for the file helpers: texts whose length with the NUL is
// below 512 units convert into a stack buffer, longer ones into a heap block.
#include <windows.h>

#include "engine/core/types.h"

static const u32 WIDE_PATH_STACK_UNITS = 512;

struct WidePath {
    wchar_t stackUnits[WIDE_PATH_STACK_UNITS];
    wchar_t* heapUnits = nullptr;
    wchar_t* text = nullptr;
    u32 units = 0; // length including the NUL

    WidePath() = default;
    WidePath(const WidePath&) = delete;
    WidePath& operator=(const WidePath&) = delete;
    ~WidePath() { delete[] heapUnits; }
};

// False when the text does not convert or the heap block cannot be had.
bool toWidePath(const char* utf8, WidePath* out);
