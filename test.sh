#!/usr/bin/env bash
# Builds everything and runs every test of both builds: the product's under Wine, the
# platform-free core's natively with sanitizers, and a short smoke run of every fuzzer; the
# tests that run threads once more under the thread sanitizer.
# Exits non-zero when anything fails.
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"
jobs=$(nproc)

"$root/tools/setup/build.sh" all || { echo "test.sh: build failed" >&2; exit 1; }

# shellcheck source=tools/wine/testbed.sh
source "$root/tools/wine/testbed.sh"
testbed_env
trap testbed_stop EXIT

printf '\n== Wine test bed (%s)\n' "$(date +%T)"
testbed_start own
testbed_prefix "$root/build/win32/testbed/iexplore.exe"

status=0
printf '\n== test bed self-check (%s)\n' "$(date +%T)"
if ! (cd "$root/build/win32" && ctest -L harness --output-on-failure </dev/null); then
  echo "test.sh: the Wine/OpenGL test bed is broken; see the self-check above" >&2
  exit 1
fi

printf '\n== product tests under Wine (%s)\n' "$(date +%T)"
(cd "$root/build/win32" && ctest -LE harness -j "$jobs" --output-on-failure </dev/null) || status=1

printf '\n== host tests and fuzz smoke runs (%s)\n' "$(date +%T)"
(cd "$root/build/host" && ctest -j "$jobs" --output-on-failure </dev/null) || status=1

printf '\n== host tests that run threads, under the thread sanitizer (%s)\n' "$(date +%T)"
(cd "$root/build/host-tsan" && ctest -L threads -j "$jobs" --output-on-failure </dev/null) || status=1

printf '\n== done (%s): %s\n' "$(date +%T)" "$([ $status -eq 0 ] && echo 'all tests passed' || echo 'FAILURES above')"
exit $status
