#!/usr/bin/env bash
# Prepares the build root and dependencies (first time only), builds the game
# into dist/ and starts it: on your X display when there is one, otherwise on a
# virtual display, where it saves a screenshot and says where. The program is
# the first argument, Quennic (OpenGL 3.0, the default) or Vostrel (Direct3D 12).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/env/in-root.sh" bash -c 'bash tools/build.sh && bash tools/play.sh "$@"' _ "$@"
