#pragma once
// Clocks for the stopwatch builds of Quennic (its frame benchmark and its start).
#include <windows.h>

#include "engine/core/types.h"

// Milliseconds on the performance counter since `start`.
inline f64 stopwatchMillisecondsSince(const LARGE_INTEGER& start) {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return f64(now.QuadPart - start.QuadPart) * 1000.0 / f64(frequency.QuadPart);
}

// Milliseconds from the creation of this process until now.
inline f64 millisecondsSinceProcessStart() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) { return (u64(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    return f64(ticks(now) - ticks(created)) / 10000.0;
}
