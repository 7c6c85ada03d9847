#!/usr/bin/env bash
# Runs the frame program under Wine, screenshots the virtual display once its
# frames are up, keeps the screenshot as a test artifact and checks that it shows
# what the program drew.
#   frameScreenshot.sh <wine runner> <frame program> <output folder>
set -u
runner=$1 program=$2 out=$3
mkdir -p "$out"
rm -f "$out/opengl3-frame.ready" "$out/opengl3-frame.done" "$out/opengl3-frame.png"

"$runner" "$program" "Z:$out" &
pid=$!
for _ in $(seq 1 600); do
    [ -s "$out/opengl3-frame.ready" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ ! -s "$out/opengl3-frame.ready" ]; then
    echo "the frame program never reported its frame"
    kill "$pid" 2>/dev/null
    exit 1
fi
sleep 0.5
import -window root "$out/opengl3-frame.png"
touch "$out/opengl3-frame.done"
wait "$pid"
status=$?
[ $status -eq 0 ] || { echo "the frame program ended with $status"; exit 1; }

python3 - "$out/opengl3-frame.png" "$out/opengl3-frame.ready" <<'PY'
import sys
from PIL import Image

image = Image.open(sys.argv[1]).convert("RGB")
x, y, width, height = (int(v) for v in open(sys.argv[2]).read().split())

def at(ndc_x, ndc_y):
    """The screen pixel of a point given in normalised device coordinates."""
    return (x + int((ndc_x + 1) / 2 * width), y + int((1 - ndc_y) / 2 * height))

probes = [
    ("background", at(0.0, 0.85), (26, 38, 77)),
    ("red triangle", at(-0.65, -0.2), (255, 0, 0)),
    ("green triangle", at(0.0, -0.2), (0, 255, 0)),
    ("quad, bottom left texel", at(0.525, -0.3), (255, 255, 0)),
    ("quad, bottom right texel", at(0.775, -0.3), (255, 0, 255)),
    ("quad, top left texel", at(0.525, 0.3), (255, 0, 255)),
    ("quad, top right texel", at(0.775, 0.3), (255, 255, 0)),
]
failed = False
for name, point, expected in probes:
    seen = image.getpixel(point)
    ok = all(abs(a - b) <= 3 for a, b in zip(seen, expected))
    print(f"{name:26} at {point}: {seen} expected {expected} {'ok' if ok else 'WRONG'}")
    failed = failed or not ok
sys.exit(1 if failed else 0)
PY
