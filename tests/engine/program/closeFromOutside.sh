#!/usr/bin/env bash
# Runs the entry probe, finds its window by title with xdotool, presses keys
# on it as a person would, and checks the exit code.
# Usage: closeFromOutside.sh RUNNER PROBE MODE TITLE KEYS EXPECTED_CODE
set -u
runner=$1 probe=$2 mode=$3 title=$4 keys=$5 expected=$6

"$runner" "$probe" "$mode" &
pid=$!

# xdotool matches names as regular expressions: the title is matched literally.
pattern="^$(printf '%s' "$title" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
id=""
for _ in $(seq 1 300); do
    id=$(xdotool search --name "$pattern" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if [ -z "$id" ]; then
    echo "no window titled '$title' appeared"
    kill "$pid" 2>/dev/null
    wait "$pid"
    exit 1
fi

sleep 0.5
xdotool windowfocus "$id" 2>/dev/null
sleep 0.2
xdotool key --clearmodifiers $keys
wait "$pid"
code=$?
echo "exit code $code, expected $expected"
[ "$code" = "$expected" ]
