#!/usr/bin/env bash
# Prepares the build root and dependencies (first time only), builds everything
# and runs all tests.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
exec bash "$here/env/in-root.sh" bash tools/test/all.sh
