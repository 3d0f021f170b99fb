#!/usr/bin/env bash
# Set-up and both builds: installs what is missing, cross-builds FreeType once, then builds
# the product (build/win32, staged into build/stage) and, unless told "product", the host build.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
which=${1:-all}
jobs=$(nproc)

phase() { printf '\n== %s (%s)\n' "$1" "$(date +%T)"; }

phase "install"
if [ "$(id -u)" -eq 0 ]; then
  "$root/tools/setup/install.sh"
else
  sudo -n "$root/tools/setup/install.sh"
fi

phase "FreeType"
"$root/tools/setup/build_freetype.sh"

phase "product build"
cmake -S "$root" -B "$root/build/win32" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw32.cmake" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build/win32" -j "$jobs"
mkdir -p "$root/build/stage/data" "$root/build/stage/Pimlo" "$root/build/stage/photo"

if [ "$which" != product ]; then
  phase "host build"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/host" -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  cmake --build "$root/build/host" -j "$jobs"

  phase "host build with the thread sanitizer (the tests that run threads)"
  CC=clang CXX=clang++ cmake -S "$root" -B "$root/build/host-tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DHOST_THREAD_SANITIZER=ON -DENABLE_FUZZERS=OFF >/dev/null
  cmake --build "$root/build/host-tsan" -j "$jobs" --target thread_tests
fi
