#!/usr/bin/env bash
# Inside the build root: builds everything and runs every test, the Windows ones
# under Wine in a headless session of their own, the native ones under sanitizers.
set -euo pipefail
repo="${TOVRIC_REPO:-$(cd "$(dirname "$0")/../.." && pwd)}"
jobs="${TOVRIC_JOBS:-$(nproc)}"
build="${TOVRIC_BUILD_ROOT:-$repo/build}"

bash "$repo/tools/build.sh" --native

echo "== native tests (AddressSanitizer, UndefinedBehaviorSanitizer, fuzzers)"
(cd "$build/native" && ctest -j "$jobs" --output-on-failure)

echo "== what the fuzzers reach of their readers (TOVRIC_FUZZ_RUNS inputs each, 20000 unless set)"
bash "$repo/tools/test/fuzz-coverage.sh" | tee "$build/native/test-output/fuzz-coverage.txt"

echo "== Windows tests under Wine"
bash "$repo/tools/test/session.sh" bash -c "cd '$build/windows' && ctest -j '$jobs' --output-on-failure"
