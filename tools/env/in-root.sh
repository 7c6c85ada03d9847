#!/usr/bin/env bash
# Runs a command inside the build root, with the repository bound at its own path
# and the cross-built dependencies ready. The mounts live in a private mount
# namespace and vanish with the command.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
bash "$ENV_DIR/make-root.sh"

deps="/opt/$DEPS_DIR_NAME"

# npm packages the data build takes files from (the game font), fetched once with
# the host's npm client and handed to the root read-only.
npm_dir="$CACHE_DIR/npm"
mkdir -p "$npm_dir"
if [ ! -f "$npm_dir/.ready" ] && command -v npm >/dev/null; then
    (cd "$npm_dir" && npm pack --silent @fontsource/patua-one@5.3.0 >/dev/null 2>&1 && touch .ready) || true
fi
x11=""
[ -n "${DISPLAY:-}" ] && [ -d /tmp/.X11-unix ] && x11=/tmp/.X11-unix

exec unshare --mount --propagation private bash -c '
    set -e
    root=$1 repo=$2 deps=$3 x11=$4 npm_dir=$5; shift 5
    for d in proc sys dev; do mount --rbind "/$d" "$root/$d"; done
    mkdir -p "$root$repo" "$root/tmp"
    mount --bind "$repo" "$root$repo"
    mkdir -p "$root/opt/npm"; mount --bind -o ro "$npm_dir" "$root/opt/npm"
    if [ -n "$x11" ]; then mkdir -p "$root/tmp/.X11-unix"; mount --bind "$x11" "$root/tmp/.X11-unix"; fi
    exec chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" DISPLAY="${DISPLAY:-}" CI="${CI:-}" \
        TOVRIC_DEPS="$deps" TOVRIC_REPO="$repo" TOVRIC_JOBS="${TOVRIC_JOBS:-$(nproc)}" \
        TOVRIC_FUZZ_RUNS="${TOVRIC_FUZZ_RUNS:-}" \
        bash -c "set -e; flock /opt/deps.lock bash \"$repo/tools/env/build-deps.sh\" \"$deps\" \"$repo/tools/env/mingw-toolchain.cmake\"; cd \"$repo\"; exec \"\$@\"" _ "$@"
' _ "$ROOT_DIR" "$REPO_DIR" "$deps" "$x11" "$npm_dir" "$@"
