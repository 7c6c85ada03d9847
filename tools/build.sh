#!/usr/bin/env bash
# Inside the build root: builds the Windows deliverables and their data into dist/.
# With --native also builds the portable code natively under sanitizers and fuzzers.
# With --benchmarks builds only the native reader benchmarks, unsanitised and
# optimised, into build/benchmark (run them with `ctest -C Benchmark -V` there).
set -euo pipefail
repo="${TOVRIC_REPO:-$(cd "$(dirname "$0")/.." && pwd)}"
jobs="${TOVRIC_JOBS:-$(nproc)}"
# Helpers working side by side give each build a folder of its own.
build="${TOVRIC_BUILD_ROOT:-$repo/build}"

if [ "${1:-}" = "--benchmarks" ]; then
    CC=clang CXX=clang++ cmake -S "$repo" -B "$build/benchmark" -G Ninja \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVRIC_SANITIZE=OFF -DTOVRIC_BENCHMARKS=ON \
        -DTOVRIC_DIST_DIR="$build/benchmark/dist" >/dev/null
    cmake --build "$build/benchmark" -j "$jobs" --target benchmarks
    exit 0
fi

# A build folder configured against another dependency prefix (the root was
# made anew) keeps stale library paths in its cache: configure it afresh.
stamp="$build/windows/.tovric-deps"
if [ "$(cat "$stamp" 2>/dev/null)" != "$TOVRIC_DEPS" ]; then
    rm -rf "$build/windows/CMakeCache.txt" "$build/windows/CMakeFiles"
fi
cmake -S "$repo" -B "$build/windows" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$repo/tools/env/mingw-toolchain.cmake" \
    -DTOVRIC_DEPS_PREFIX="$TOVRIC_DEPS" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/tools/test/wine-run.sh" >/dev/null
echo "$TOVRIC_DEPS" >"$stamp"
cmake --build "$build/windows" -j "$jobs"

if [ "${1:-}" = "--native" ]; then
    CC=clang CXX=clang++ cmake -S "$repo" -B "$build/native" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DTOVRIC_DIST_DIR="$build/native/dist" >/dev/null
    cmake --build "$build/native" -j "$jobs"
fi
