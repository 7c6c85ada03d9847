#!/usr/bin/env bash
# Inside the build root: builds the fuzzers with clang's source-based coverage,
# runs each from its seeds for a fixed number of inputs and prints how many lines
# of its reader's own files were reached. Fails when a fuzzer finds a fault or
# reaches less than its build declares (tests/CMakeLists.txt, tovric_fuzzer).
# TOVRIC_FUZZ_RUNS sets the number of inputs after the seeds (default 20000).
set -euo pipefail
repo="${TOVRIC_REPO:-$(cd "$(dirname "$0")/../.." && pwd)}"
jobs="${TOVRIC_JOBS:-$(nproc)}"
build="${TOVRIC_BUILD_ROOT:-$repo/build}/coverage"
runs="${TOVRIC_FUZZ_RUNS:-20000}"
profdata="$(command -v llvm-profdata-19 || command -v llvm-profdata)"
cov="$(command -v llvm-cov-19 || command -v llvm-cov)"

CC=clang CXX=clang++ cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVRIC_COVERAGE=ON \
    -DTOVRIC_DIST_DIR="$build/dist" >/dev/null
cmake --build "$build" -j "$jobs" --target fuzzers >/dev/null

out="$build/fuzz-coverage"
rm -rf "$out"
mkdir -p "$out"

# One fuzzer: its run, its profile, then the report of its reader files alone.
measure() {
    local name=$1 program=$2 reads=$3 dir="$out/$1"
    mkdir -p "$dir"
    if ! (cd "$dir" && LLVM_PROFILE_FILE="$dir/run.profraw" "$program" -runs="$runs" -seed=1 -max_len=65536 \
            >"$dir/fuzzer.log" 2>&1); then
        echo "fault" >"$dir/verdict"
    fi
    "$profdata" merge -sparse -o "$dir/run.profdata" "$dir/run.profraw"
    # shellcheck disable=SC2086
    "$cov" report "$program" -instr-profile="$dir/run.profdata" $reads >"$dir/report.txt"
    # shellcheck disable=SC2086
    "$cov" show "$program" -instr-profile="$dir/run.profdata" $reads >"$dir/lines.txt"
    # A fuzzer that failed is told in the table, after all have run.
    return 0
}
export -f measure
export out runs profdata cov

awk -F'\t' '{ print $1 "\t" $2 "\t" $4 }' "$build/fuzzers.tsv" |
    xargs -P "$jobs" -d '\n' -I{} bash -c 'IFS=$'"'"'\t'"'"' read -r n p r <<<"$1"; measure "$n" "$p" "$r"' _ {}

table="$out/table.txt"
{
    echo "Fuzzer line coverage of the reader files, seeds plus $runs inputs"
    printf '%-20s %6s %7s %8s %9s\n' fuzzer lines missed covered expected
    while IFS=$'\t' read -r name program expected reads; do
        # The TOTAL row: regions, missed, cover, functions, missed, executed, lines, missed, cover, ...
        read -r lines missed <<<"$(awk '$1 == "TOTAL" { print $8, $9 }' "$out/$name/report.txt")"
        covered=$(awk -v l="$lines" -v m="$missed" 'BEGIN { printf "%.1f", l ? 100 * (l - m) / l : 0 }')
        verdict=""
        if [ -f "$out/$name/verdict" ]; then
            verdict="  FAULT: see $out/$name/fuzzer.log"
        elif awk -v c="$covered" -v e="$expected" 'BEGIN { exit !(c < e) }'; then
            verdict="  BELOW: see $out/$name/lines.txt"
        fi
        printf '%-20s %6s %7s %7s%% %8s%%%s\n' "$name" "$lines" "$missed" "$covered" "$expected" "$verdict"
    done <"$build/fuzzers.tsv"
} | tee "$table"
! grep -q -e FAULT -e BELOW "$table"
