#!/usr/bin/env bash
# Runs ctest in the product build under the Wine test bed, with the arguments given
# (for example -R framework_text -V), after an incremental build. For work on one part;
# ./test.sh remains the whole run.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$root/build/win32" -j "$(nproc)" || exit 1
# shellcheck source=tools/wine/testbed.sh
source "$root/tools/wine/testbed.sh"
testbed_env
trap testbed_stop EXIT
testbed_start own
testbed_prefix "$root/build/win32/testbed/iexplore.exe"
cd "$root/build/win32" && ctest --output-on-failure "$@" </dev/null
