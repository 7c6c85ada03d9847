#!/usr/bin/env bash
# Runs tests of a Google Test program one at a time inside a Wine virtual desktop
# of the given size, whose display modes change for real where the X display's
# mostly cannot. The desktop has a Wine prefix and wineserver of its own: the
# display settings it reports would otherwise be what every other program of the
# session sees. Passes when every test's report says it ran and passed.
#   in-virtual-desktop.sh <width>x<height> <report folder> <program> <test name>...
set -uo pipefail
size=$1 out=$2 program=$3
shift 3
mkdir -p "$out"
export WINEPREFIX="$(mktemp -d /tmp/tovric-desktop-XXXXXX)"
stop() {
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap stop EXIT
bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
# One server for every run; should this script be killed, it ends on its own.
wineserver -p30 >/dev/null 2>&1 </dev/null

windows_path() { local path="Z:$1"; echo "${path//\//\\}"; }

failed=0
for test in "$@"; do
    report="$out/$test.xml"
    rm -f "$report"
    # explorer does not pass the program's exit code on: the report tells.
    timeout -k 5 150 wine explorer "/desktop=tovric-test,$size" "$(windows_path "$program")" \
        "--gtest_filter=$test" "--gtest_output=xml:$(windows_path "$report")" >/dev/null 2>&1 </dev/null
    python3 - "$report" "$test" <<'PY' || failed=1
import sys
import xml.etree.ElementTree as ElementTree

report, name = sys.argv[1], sys.argv[2]
try:
    cases = ElementTree.parse(report).getroot().iter("testcase")
except (OSError, ElementTree.ParseError) as error:
    print(f"{name}: no report ({error}); the program crashed or hung")
    sys.exit(1)
ran = [case for case in cases if case.get("status") == "run" and case.get("result", "completed") == "completed"]
problems = [problem for case in ran for problem in list(case.iter("failure")) + list(case.iter("error"))]
for problem in problems:
    print(f"{name}: {problem.get('message')}")
if len(ran) != 1:
    print(f"{name}: {len(ran)} tests ran, not 1")
print(f"{name} in a virtual desktop: {'passed' if len(ran) == 1 and not problems else 'FAILED'}")
sys.exit(0 if len(ran) == 1 and not problems else 1)
PY
done
exit $failed
