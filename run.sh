#!/usr/bin/env bash
# Builds the programs, stages the program folder and starts the editor Ostrel under Wine on the
# user's display (or a private Xvfb when DISPLAY is unset), against the sample service, with the
# player Lunket beside it signed in to the Skype simulator as demo.a; saves a screenshot under
# build/screenshots/. The programs run in a copy of the stage, build/run/stage. Set RUN_SECONDS
# to choose how long it stays up on a private display, or RUN_SCENARIO to replay scenario tests
# (RUN_SCENARIO=tour: the editor's whole tour).
set -uo pipefail
root=$(cd "$(dirname "$0")" && pwd)
cd "$root"

"$root/tools/setup/build.sh" product || { echo "run.sh: build failed" >&2; exit 1; }

# RUN_SCENARIO=<name> replays the scenario tests of tests/scenarios/<name>/ instead, in seats of
# their own under a private display (RUN_SCENARIO=tour: the editor's whole tour, which leaves its
# screenshots and logs in build/tour/).
if [ -n "${RUN_SCENARIO:-}" ]; then
  case "$RUN_SCENARIO" in
    *[!a-z0-9_]*) echo "run.sh: RUN_SCENARIO names a folder of tests/scenarios" >&2; exit 2 ;;
  esac
  "$root/tools/wine/ctest.sh" -R "^scenario_${RUN_SCENARIO}_" --no-tests=error
  status=$?
  [ -d "$root/build/$RUN_SCENARIO" ] && echo "run.sh: screenshots and logs in build/$RUN_SCENARIO/"
  exit $status
fi

# shellcheck source=tools/wine/testbed.sh
source "$root/tools/wine/testbed.sh"
testbed_env
if [ -n "${DISPLAY:-}" ]; then testbed_start user; else testbed_start own; fi
run_dir="$root/build/run"
rm -rf "$run_dir"
mkdir -p "$run_dir" "$root/build/screenshots"
service_pid=
app=
finish() {
  [ -n "$app" ] && kill "$app" 2>/dev/null
  [ -n "$service_pid" ] && { rm -f "$run_dir/service.port"; wait "$service_pid" 2>/dev/null; }
  testbed_stop
}
trap finish EXIT
testbed_prefix "$root/build/win32/testbed/iexplore.exe"

wait_for() {  # file, seconds
  local i
  for i in $(seq 1 $(( $2 * 20 ))); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# A copy of the stage (hard links), so what the programs write stays out of build/stage.
stage="$run_dir/stage"
cp -al "$root/build/stage" "$stage"

# The sample service on a free port, with a news address for the version reply, and the
# player's data server and web site on another.
/usr/bin/python3 -B "$root/tools/servicesim/servicesim.py" --port 0 --store "$run_dir/store" \
  --port-file "$run_dir/service.port" --log-file "$run_dir/service.log" \
  --data-port 0 --data-port-file "$run_dir/data.port" \
  --news-address "http://127.0.0.1/news/rss.xml" </dev/null >"$run_dir/servicesim-output.log" 2>&1 &
service_pid=$!
wait_for "$run_dir/service.port" 10 || { echo "run.sh: the sample service did not start" >&2; exit 1; }
port=$(tr -dc 0-9 <"$run_dir/service.port")
wine reg add 'HKLM\Software\Tessu\Avatar' /v ServicePort /t REG_DWORD /d "$port" /f </dev/null >/dev/null 2>&1
if wait_for "$run_dir/data.port" 10; then
  data_base="http://127.0.0.1:$(tr -dc 0-9 <"$run_dir/data.port")/"
  for value in DataServerUrl WebSiteUrl; do
    wine reg add 'HKLM\Software\Tessu\Lunket' /v "$value" /t REG_SZ /d "$data_base" /f </dev/null >/dev/null 2>&1
  done
fi
export AVATAR_DIAGNOSTICS_LOG="Z:${run_dir//\//\\}\\diagnostics.log"

# The Skype simulator and the player, signed in as demo.a.
simulator="$root/build/win32/testbed/skypesim.exe"
player="$stage/Lunket.exe"
if [ -f "$simulator" ]; then
  echo "run.sh: starting the Skype simulator"
  wine "$simulator" --user demo.a --user demo.b --port 0 --port-file "$run_dir/skypesim.port" \
    --lifetime 86400 </dev/null >"$run_dir/skypesim.log" 2>&1 &
  wait_for "$run_dir/skypesim.port" 20 || echo "run.sh: the Skype simulator did not start" >&2
  if [ -f "$player" ]; then
    echo "run.sh: starting $(basename "$player")"
    (cd "$stage" && exec wine "$player" </dev/null >"$run_dir/player.log" 2>&1) &
    # Once Skype has signed it in, demo.b says hello: the player answers on screen.
    control="$root/tools/skypesim/skypesim_control.py"
    for _ in $(seq 1 300); do grep -q "Lunket user handle=demo.a" "$run_dir/diagnostics.log" 2>/dev/null && break; sleep 0.1; done
    /usr/bin/python3 -B "$control" "$run_dir/skypesim.port" "user demo.b sends 'hello' to demo.a" >/dev/null
    echo "run.sh: send the player a chat message with:"
    echo "  python3 tools/skypesim/skypesim_control.py build/run/skypesim.port \"user demo.b sends 'hello' to demo.a\""
  fi
fi

program="$stage/Ostrel.exe"
shot="$root/build/screenshots/run-$(date +%Y%m%d-%H%M%S).png"
echo "run.sh: starting $(basename "$program") on display $DISPLAY (service port $port)"
(cd "$stage" && exec wine "$program" </dev/null >"$run_dir/ostrel.log" 2>&1) &
app=$!
for _ in $(seq 1 300); do grep -q "Ostrel first-frame" "$run_dir/diagnostics.log" 2>/dev/null && break; sleep 0.1; done
grep -h "Ostrel first-frame" "$run_dir/diagnostics.log" 2>/dev/null | sed 's/^Ostrel first-frame ms=/run.sh: first frame after (ms) /'
sleep "${SCREENSHOT_DELAY:-2}"
if import -display "$DISPLAY" -window root "$shot" 2>/dev/null; then
  echo "run.sh: screenshot saved to $shot"
else
  echo "run.sh: could not take a screenshot" >&2
fi
if [ -n "${TESTBED_XVFB_PID:-}" ]; then
  sleep "${RUN_SECONDS:-0}"
else
  echo "run.sh: the editor runs on your display; close it to finish"
  wait "$app"
  app=
fi
