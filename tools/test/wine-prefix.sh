#!/usr/bin/env bash
# Makes a fresh Wine prefix at $WINEPREFIX with the settings tests need: windows
# that no window manager waits on, and a crash that prints its backtrace and ends
# instead of showing a dialog.
set -uo pipefail
rm -rf "$WINEPREFIX"
timeout 120 wineboot --init >/dev/null 2>&1
wineserver -w
reg="$(mktemp /tmp/tovric-wine-XXXXXX.reg)"
cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
"Decorated"="Y"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
timeout 60 wine regedit /S "$reg" >/dev/null 2>&1
rm -f "$reg"
