#!/usr/bin/env bash
# Runs a command as on a system without Direct3D 12: Wine's d3d12.dll is hidden,
# so loading it fails, whatever overrides the session has set already.
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:+$WINEDLLOVERRIDES;}d3d12="
exec "$@"
