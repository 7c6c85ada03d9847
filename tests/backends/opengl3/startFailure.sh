#!/usr/bin/env bash
# Runs the start-failure program with one entry point hidden and checks its exit
# code and its output (stdout and stderr): each expected line is there, and it
# shows one message box when lines are expected, none otherwise.
# Usage: startFailure.sh RUNNER PROGRAM HIDDEN EXPECTED_CODE [LINE...]
set -u
runner=$1 program=$2 hidden=$3 expected=$4
shift 4
output=$("$runner" "$program" "$hidden" 2>&1)
code=$?
output=$(printf '%s\n' "$output" | tr -d '\r')
printf '%s\n' "$output"
echo "exit code $code, expected $expected"
[ "$code" = "$expected" ] || exit 1
boxes=$(printf '%s\n' "$output" | grep -c '^box: ')
wanted=$([ $# -gt 0 ] && echo 1 || echo 0)
[ "$boxes" = "$wanted" ] || { echo "$boxes message boxes, expected $wanted"; exit 1; }
for line in "$@"; do
    printf '%s\n' "$output" | grep -qxF -- "$line" || { echo "no line: $line"; exit 1; }
done
