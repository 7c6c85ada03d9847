# Shared settings of the build environment: a Debian 13 root with Wine, Mesa and
# the mingw-w64 toolchain, kept outside the clone so that later runs reuse it.
ENV_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
REPO_DIR="$(cd "$ENV_DIR/../.." && pwd)"
CACHE_DIR="${TOVRIC_CACHE:-/var/cache/tovric-build}"

ROOT_PACKAGES="wine wine64 xvfb x11-utils x11-apps xauth mesa-vulkan-drivers libgl1-mesa-dri libglx-mesa0 libvulkan1 \
g++-mingw-w64-x86-64-posix mingw-w64-tools libz-mingw-w64-dev directx-headers-dev rapidjson-dev googletest \
cmake ninja-build make xdotool imagemagick python3 python3-fonttools python3-pil fonts-roboto-slab fonts-dejavu-core \
dpkg-dev ca-certificates procps file g++ clang libclang-rt-19-dev llvm-19 libfreetype-dev libpng-dev zlib1g-dev \
libbenchmark-dev libtinygltf-dev"

# The root is keyed by its package list and the script that makes it.
root_key() {
    { echo "$ROOT_PACKAGES"; cat "$ENV_DIR/make-root.sh"; } | sha256sum | cut -c1-16
}
ROOT_DIR="$CACHE_DIR/root-$(root_key)"

# The dependency prefix is keyed by the root and the script that builds it.
deps_key() {
    { root_key; cat "$ENV_DIR/build-deps.sh" "$ENV_DIR/mingw-toolchain.cmake"; } | sha256sum | cut -c1-16
}
DEPS_DIR_NAME="deps-$(deps_key)"

host_mirror() {
    local m=""
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        m=$(awk '/^URIs:/ { for (i = 2; i <= NF; i++) if ($i !~ /security/) { print $i; exit } }' /etc/apt/sources.list.d/debian.sources)
    fi
    if [ -z "$m" ] && [ -f /etc/apt/sources.list ]; then
        m=$(awk '$1 == "deb" && $0 !~ /security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
    fi
    echo "$m"
}
