#!/usr/bin/env bash
# Screenshots of the widget gallery in each of the five languages, under the Wine test bed:
# build/screenshots/gallery-<language>.png (after an incremental build).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$root/build/win32" -j 8 || exit 1
# shellcheck source=tools/wine/testbed.sh
source "$root/tools/wine/testbed.sh"
testbed_env
trap testbed_stop EXIT
testbed_start own
testbed_prefix "$root/build/win32/testbed/iexplore.exe"
out="$root/build/screenshots"
mkdir -p "$out"
stage="$root/build/stage"
status=0
for language in 0 1 2 3 4; do
  bmp="$out/gallery-$language.bmp"
  rm -f "$bmp"
  (cd "$stage" && timeout 60 wine "$stage/gallery.exe" --language "$language" --shot "$(winepath -w "$bmp")" \
    </dev/null >/dev/null 2>&1)
  if [ -f "$bmp" ]; then
    /usr/bin/python3 -B "$root/tools/gallery/bmp_to_png.py" "$bmp" "$out/gallery-$language.png" && rm -f "$bmp"
    echo "gallery: $out/gallery-$language.png"
  else
    echo "gallery: no screenshot in language $language" >&2
    status=1
  fi
done
exit $status
