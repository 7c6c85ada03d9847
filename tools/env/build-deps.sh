#!/usr/bin/env bash
# Runs inside the build root: cross-builds FreeType, libpng and GoogleTest for
# Windows into a prefix under the cache, once per toolchain and dependency version.
set -euo pipefail
PREFIX="$1"
TOOLCHAIN="$2"
[ -f "$PREFIX/.tovric-ready" ] && exit 0

work="$PREFIX.work"
rm -rf "$work" "$PREFIX"
mkdir -p "$work" "$PREFIX"
cd "$work"

apt-get update -qq
apt-get source -qq --download-only freetype/bookworm libpng1.6/bookworm >/dev/null
for dsc in freetype_*.dsc libpng1.6_*.dsc; do dpkg-source -x --skip-patches "$dsc" >/dev/null; done
ft_src=$(ls -d freetype-*/ | head -1)
png_src=$(ls -d libpng1.6-*/ | head -1)

common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN"
        -DTOVRIC_DEPS_PREFIX="$PREFIX" -DCMAKE_INSTALL_PREFIX="$PREFIX"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

# zlib comes from Debian's mingw package; libpng links it statically.
cmake -S "$png_src" -B png-build "${common[@]}" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF >/dev/null
cmake --build png-build >/dev/null
cmake --install png-build >/dev/null

# FreeType with only the modules the engine registers: TrueType, autofitter,
# PostScript helpers, SFNT and the smooth and monochrome rasterisers.
cat >"$ft_src/modules.cfg" <<'CFG'
FONT_MODULES += truetype
HINTING_MODULES += autofit
HINTING_MODULES += pshinter
RASTER_MODULES += sfnt
RASTER_MODULES += smooth
RASTER_MODULES += raster
AUX_MODULES += gzip
AUX_MODULES += psnames
AUX_MODULES += psaux
BASE_EXTENSIONS += ftbitmap.c
BASE_EXTENSIONS += ftglyph.c
BASE_EXTENSIONS += ftinit.c
BASE_EXTENSIONS += ftsystem.c
CFG
cmake -S "$ft_src" -B ft-build "${common[@]}" \
    -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build ft-build >/dev/null
cmake --install ft-build >/dev/null

cmake -S /usr/src/googletest -B gtest-build "${common[@]}" -Dgtest_disable_pthreads=OFF >/dev/null
cmake --build gtest-build >/dev/null
cmake --install gtest-build >/dev/null

# DirectX-Headers and RapidJSON are header-only: the project includes them from
# an include folder that links to the Debian copies (never -I/usr/include).
mkdir -p "$PREFIX/include"
ln -sfn /usr/include/directx "$PREFIX/include/directx"
ln -sfn /usr/include/dxguids "$PREFIX/include/dxguids" 2>/dev/null || true
ln -sfn /usr/include/rapidjson "$PREFIX/include/rapidjson"

cd /
rm -rf "$work"
touch "$PREFIX/.tovric-ready"
