#!/usr/bin/env bash
# Inside the build root: starts dist/Quennic.exe under Wine.
set -uo pipefail
repo="${TOVRIC_REPO:-$(cd "$(dirname "$0")/.." && pwd)}"
game="$repo/dist/Quennic.exe"
if [ ! -f "$game" ]; then
    echo "play: $game is not built yet; the build finished and dist/ holds: $(ls "$repo/dist" 2>/dev/null | tr '\n' ' ')"
    exit 0
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    export WINEPREFIX="${WINEPREFIX:-/root/.wine-tovric}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    echo "play: starting $game on display $DISPLAY (close the window to quit)"
    cd "$repo/dist" && exec wine ./Quennic.exe
fi

shot="$repo/dist/screenshots/run.png"
mkdir -p "$(dirname "$shot")"
echo "play: no X display here; running the game for a few seconds on a virtual display"
bash "$repo/tools/test/session.sh" bash -c "
    cd '$repo/dist' && (timeout 60 wine ./Quennic.exe & echo \$! > /tmp/tovric-play.pid; wait) &
    sleep \${TOVRIC_PLAY_SECONDS:-12}
    win=\$(xdotool search --name '(OpenGL3.0)' | head -1)
    import -window \"\${win:-root}\" '$shot'
    kill \$(cat /tmp/tovric-play.pid) 2>/dev/null
"
echo "play: screenshot saved to $shot"
