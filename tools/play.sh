#!/usr/bin/env bash
# Inside the build root: starts dist/Quennic.exe, or dist/Vostrel.exe when the
# first argument says so, under Wine.
set -uo pipefail
repo="${TOVRIC_REPO:-$(cd "$(dirname "$0")/.." && pwd)}"
program="${1:-Quennic}"
case "$program" in
    Quennic) title_suffix="(OpenGL3.0)" ;;
    Vostrel) title_suffix="(DirectX12)" ;;
    *) echo "play: unknown program '$program'; choose Quennic or Vostrel" >&2; exit 2 ;;
esac
game="$repo/dist/$program.exe"
if [ ! -f "$game" ]; then
    echo "play: $game is not built yet; the build finished and dist/ holds: $(ls "$repo/dist" 2>/dev/null | tr '\n' ' ')"
    exit 0
fi

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
    export WINEPREFIX="${WINEPREFIX:-/root/.wine-tovric}" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
    echo "play: starting $game on display $DISPLAY (close the window to quit)"
    cd "$repo/dist" && exec wine "./$program.exe"
fi

shot="$repo/dist/screenshots/run-$program.png"
mkdir -p "$(dirname "$shot")"
echo "play: no X display here; running the game for a few seconds on a virtual display"
bash "$repo/tools/test/session.sh" bash -c "
    cd '$repo/dist' && (timeout 60 wine './$program.exe' & echo \$! > /tmp/tovric-play.pid; wait) &
    sleep \${TOVRIC_PLAY_SECONDS:-12}
    win=\$(xdotool search --name '$title_suffix' | head -1)
    import -window \"\${win:-root}\" '$shot'
    kill \$(cat /tmp/tovric-play.pid) 2>/dev/null
"
echo "play: screenshot saved to $shot"
