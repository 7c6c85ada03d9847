#pragma once
// Clocks for the stopwatch builds of the game (its frame benchmark and its start).
#include <windows.h>

#include "engine/core/types.h"

// The performance counter now.
inline LARGE_INTEGER stopwatchNow() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now;
}

// Milliseconds on the performance counter from `start` to `end`.
inline f64 stopwatchMillisecondsBetween(const LARGE_INTEGER& start, const LARGE_INTEGER& end) {
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return f64(end.QuadPart - start.QuadPart) * 1000.0 / f64(frequency.QuadPart);
}

// Milliseconds on the performance counter since `start`.
inline f64 stopwatchMillisecondsSince(const LARGE_INTEGER& start) {
    return stopwatchMillisecondsBetween(start, stopwatchNow());
}

// Milliseconds from the creation of this process until now.
inline f64 millisecondsSinceProcessStart() {
    FILETIME created, exited, kernel, user, now;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) { return (u64(time.dwHighDateTime) << 32) | time.dwLowDateTime; };
    return f64(ticks(now) - ticks(created)) / 10000.0;
}
