#!/usr/bin/env bash
# Makes the Debian 13 build-and-test root once; later calls find its stamp and return.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

if [ -f "$ROOT_DIR/.tovric-ready" ]; then exit 0; fi

# Builds side by side wait for the one that makes the root.
mkdir -p "$CACHE_DIR"
exec 9>"$ROOT_DIR.lock"
flock 9
if [ -f "$ROOT_DIR/.tovric-ready" ]; then exit 0; fi

mirror=$(host_mirror)
if [ -z "$mirror" ]; then echo "make-root: no Debian mirror in the host's apt configuration" >&2; exit 1; fi

if ! command -v debootstrap >/dev/null; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
fi

mkdir -p "$CACHE_DIR"
tmp="$ROOT_DIR.partial"
rm -rf "$tmp"
echo "make-root: debootstrap trixie into $tmp"
debootstrap --variant=minbase trixie "$tmp" "$mirror" >"$CACHE_DIR/debootstrap.log" 2>&1 || {
    tail -20 "$CACHE_DIR/debootstrap.log" >&2; exit 1; }

cat >"$tmp/etc/apt/sources.list.d/debian.sources" <<SRC
Types: deb
URIs: $mirror
Suites: trixie
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: $mirror
Suites: trixie bookworm
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
rm -f "$tmp/etc/apt/sources.list"
cp /etc/resolv.conf "$tmp/etc/resolv.conf" 2>/dev/null || true

echo "make-root: installing packages"
unshare --mount --propagation private bash -c '
    set -e
    for d in proc sys dev; do mount --rbind /$d "$1/$d"; done
    chroot "$1" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        bash -c "apt-get update -qq && apt-get install -y -qq --no-install-recommends $2"
' _ "$tmp" "$ROOT_PACKAGES" >"$CACHE_DIR/packages.log" 2>&1 || { tail -30 "$CACHE_DIR/packages.log" >&2; exit 1; }

touch "$tmp/.tovric-ready"
rm -rf "$ROOT_DIR"
mv "$tmp" "$ROOT_DIR"
echo "make-root: ready at $ROOT_DIR"
