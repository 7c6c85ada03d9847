#!/usr/bin/env bash
# Runs a command inside a headless Wine session of its own: a virtual X display,
# a fresh Wine prefix with the settings tests need, and one persistent wineserver.
# Everything it started is stopped when the command ends.
set -uo pipefail

# Sessions may run side by side: take the first display whose server starts.
# Choosing is done under a lock: two sessions that chose at once could both take
# a display whose socket only one of their servers made, and the first to end
# would stop the other's Wine with its own.
exec 8>/tmp/tovric-display.lock
flock 8
display=99
while :; do
    while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do display=$((display + 1)); done
    Xvfb ":$display" -screen 0 1920x1080x24 -nolisten tcp >"/tmp/tovric-xvfb-$display.log" 2>&1 8>&- &
    xvfb_pid=$!
    for _ in $(seq 1 100); do [ -e "/tmp/.X11-unix/X${display}" ] && break; kill -0 "$xvfb_pid" 2>/dev/null || break; sleep 0.05; done
    [ -e "/tmp/.X11-unix/X${display}" ] && kill -0 "$xvfb_pid" 2>/dev/null && break
    display=$((display + 1))
done
exec 8>&-
export DISPLAY=":$display"
export WINEPREFIX="${TOVRIC_WINEPREFIX:-/tmp/tovric-wine-$display}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="mscoree=;mshtml="
# The machines have no sound card: give WinMM an output that discards the audio.
export ALSA_CONFIG_PATH="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/nullAudio.conf"
# Wine's server kills a process half a second after its Unix side began to exit,
# and Mesa's exit waits for its shader-cache writer, a thread at the lowest
# priority: on a busy machine that wait outlasts the half second, and a program
# that closed cleanly ends by SIGKILL. Without the cache Mesa makes no such thread.
export MESA_SHADER_CACHE_DISABLE=true


stop_session() {
    [ -n "${holder_pid:-}" ] && kill "$holder_pid" 2>/dev/null
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    rm -rf "$WINEPREFIX"
}
trap stop_session EXIT

bash "$(dirname "${BASH_SOURCE[0]}")/wine-prefix.sh"
wineserver -p >/dev/null 2>&1
# A long-lived window pays for the desktop process once, with no test's pipes attached.
wine notepad >/dev/null 2>&1 </dev/null &
holder_pid=$!
sleep 1

"$@"
