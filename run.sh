#!/usr/bin/env bash
# Builds the programs, stages the program folder and starts the main job under Wine on the
# user's display (or a private Xvfb when DISPLAY is unset), with the player Lunket beside it
# signed in to the Skype simulator as demo.a, saving a screenshot under build/screenshots/.
# Set RUN_SECONDS to choose how long it stays up on a private display.
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

"$root/tools/setup/build.sh" product || { echo "run.sh: build failed" >&2; exit 1; }

# shellcheck source=tools/wine/testbed.sh
source "$root/tools/wine/testbed.sh"
testbed_env
if [ -n "${DISPLAY:-}" ]; then testbed_start user; else testbed_start own; fi
trap testbed_stop EXIT
testbed_prefix "$root/build/win32/testbed/iexplore.exe"

stage="$root/build/stage"
program="$stage/gallery.exe"  # the widget gallery until the editor exists
mkdir -p "$root/build/screenshots"
shot="$root/build/screenshots/run-$(date +%Y%m%d-%H%M%S).png"

# The player beside the main job, signed in to the Skype simulator as demo.a.
simulator="$root/build/win32/testbed/skypesim.exe"
player="$stage/Lunket.exe"
if [ -x "$player" ] && [ -f "$simulator" ]; then
  echo "run.sh: starting the Skype simulator and $(basename "$player")"
  wine "$simulator" --user demo.a --user demo.b --port 0 --port-file "$root/build/run-skypesim.port" \
    --lifetime 86400 </dev/null >"$root/build/run-skypesim.log" 2>&1 &
  for _ in $(seq 1 200); do [ -s "$root/build/run-skypesim.port" ] && break; sleep 0.05; done
  rm -f "$root/build/run-skypesim.port"
  (cd "$stage" && exec wine "$player" </dev/null >"$root/build/run-player.log" 2>&1) &
fi

echo "run.sh: starting $(basename "$program") on display $DISPLAY"
(cd "$stage" && exec wine "$program" </dev/null >"$root/build/run.log" 2>&1) &
app=$!
sleep "${SCREENSHOT_DELAY:-4}"
if import -display "$DISPLAY" -window root "$shot" 2>/dev/null; then
  echo "run.sh: screenshot saved to $shot"
else
  echo "run.sh: could not take a screenshot" >&2
fi
if [ -n "${TESTBED_XVFB_PID:-}" ]; then
  sleep "${RUN_SECONDS:-0}"
  kill "$app" 2>/dev/null
else
  echo "run.sh: the program runs on your display; close it to finish"
  wait "$app"
fi
