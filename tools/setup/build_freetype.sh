#!/usr/bin/env bash
# Cross-builds FreeType 2 from Debian's source package into build/deps/freetype-win32.
# The result is cached: a second run with the library present does nothing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
deps="$root/build/deps"
prefix="$deps/freetype-win32"
if [ -f "$prefix/lib/libfreetype.a" ]; then
  exit 0
fi
mkdir -p "$deps/src"
cd "$deps/src"
if ! ls -d freetype-2*/ >/dev/null 2>&1; then
  apt-get source --download-only -q freetype >/dev/null 2>&1 || apt-get source --download-only freetype
  dpkg-source --no-check -x freetype_*.dsc >/dev/null
fi
src=$(ls -d "$deps"/src/freetype-2*/ | head -n 1)
cmake -S "$src" -B "$deps/freetype-build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DBUILD_SHARED_LIBS=OFF -DFT_REQUIRE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  >"$deps/freetype-configure.log"
cmake --build "$deps/freetype-build" >"$deps/freetype-build.log"
cmake --install "$deps/freetype-build" >/dev/null
echo "build_freetype.sh: FreeType installed in $prefix"
