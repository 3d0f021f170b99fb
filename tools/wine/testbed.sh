# The Wine test bed, sourced by test.sh and run.sh (bash).
#   testbed_env        exports the private prefix's environment
#   testbed_start      starts Xvfb (unless the user's display is to be used)
#   testbed_prefix     takes the prefix for this test bed (another one on it is waited for),
#                      makes it once (wineboot, crash dialog off, fonts, "iexplore" recorder),
#                      then starts the persistent wineserver the tests share
#   testbed_stop       stops both again and gives the prefix back; safe to call twice (test.sh
#                      calls it from its EXIT trap)
#   testbed_prefix_copy SRC DEST
#                      a private copy of a settled prefix (no server running on it), cheap
#                      because Windows' own big folders are hard-linked
#   testbed_seat_template
#                      made once beside the test bed's prefix (build/wine-seat-template): the
#                      settled prefix every scenario test copies for each of its seats, two
#                      players two seats (tests/scenarios/support/seat.py)

TESTBED_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)

testbed_env() {
  export WINEPREFIX="$TESTBED_ROOT/build/wine-prefix"
  export WINEARCH=win32
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml="
  # Wine takes its ANSI code page from the locale; C.UTF-8 exists everywhere and gives 1252.
  export LC_ALL=C.UTF-8 LANG=C.UTF-8
  export IEXPLORE_RECORD_LOG="$WINEPREFIX/drive_c/iexplore-record.log"
}

testbed_start() {
  local use_own_display=${1:-own}
  TESTBED_XVFB_PID=
  if [ "$use_own_display" = own ] || [ -z "${DISPLAY:-}" ]; then
    # Xvfb picks a free display itself and writes its number, so runs side by side never meet.
    local numfile
    numfile=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numfile" </dev/null >/dev/null 2>&1 &
    TESTBED_XVFB_PID=$!
    local i
    for i in $(seq 1 200); do
      [ -s "$numfile" ] && break
      sleep 0.05
    done
    export DISPLAY=":$(tr -dc 0-9 <"$numfile")"
    rm -f "$numfile"
  fi
}

# One test bed at a time uses a prefix: a second one (tools/wine/ctest.sh while test.sh runs)
# would wait forever for the first one's persistent wineserver, and its stop would end the
# server under the first one's tests. The holder's process id is in $WINEPREFIX.lock; a lock
# whose holder is gone is taken over, and a wineserver it left behind is ended.
testbed_lock() {
  local lock="$WINEPREFIX.lock" waited=
  mkdir -p "$(dirname "$WINEPREFIX")"
  while :; do
    local owner
    owner=$(flock "$lock.guard" bash -c '
      owner=$(cat "$1" 2>/dev/null)
      if [ -n "$owner" ] && [ "$owner" != "$2" ] && kill -0 "$owner" 2>/dev/null; then echo "$owner"
      else echo "$2" | tee "$1"; fi' _ "$lock" "$$")
    [ "$owner" = "$$" ] && break
    if [ -z "$waited" ]; then
      echo "testbed: waiting for the test bed of process $owner, which uses $WINEPREFIX" >&2
      waited=1
    fi
    sleep 1
  done
  TESTBED_LOCKED=1
  wineserver -k </dev/null >/dev/null 2>&1 || true
}

testbed_unlock() {
  local lock="$WINEPREFIX.lock"
  [ -n "${TESTBED_LOCKED:-}" ] || return 0
  flock "$lock.guard" bash -c '[ "$(cat "$1" 2>/dev/null)" = "$2" ] && rm -f "$1"' _ "$lock" "$$" || true
  TESTBED_LOCKED=
}

testbed_prefix() {
  local recorder=$1
  local marker="$WINEPREFIX/.testbed-ready"
  testbed_lock
  if [ ! -f "$marker" ]; then
    echo "testbed: making the Wine prefix in $WINEPREFIX"
    rm -rf "$WINEPREFIX"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    wine reg add 'HKCU\Software\Wine\DllOverrides' /v iexplore.exe /t REG_SZ /d native /f </dev/null >/dev/null 2>&1
    local fonts="$WINEPREFIX/drive_c/windows/Fonts"
    mkdir -p "$fonts"
    cp /usr/share/fonts/truetype/arphic/uming.ttc "$fonts/mingliu.TTC"
    cp /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf "$fonts/MSGOTHIC.TTC"
    cp /usr/share/wine/fonts/sserife.fon "$fonts/SSERIFE.FON"
    touch "$marker"
  fi
  # Settings added after the prefix was first made are applied once each, so an older prefix
  # gets them too.
  if [ ! -f "$WINEPREFIX/.testbed-settings-2" ]; then
    # Windows links CJK faces to the dialog fonts; a new prefix links nothing, so dialogs that
    # draw Chinese or Japanese text with the system font would show boxes.
    local font
    for font in Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "MS Sans Serif" "Microsoft Sans Serif"; do
      wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$font" \
        /t REG_MULTI_SZ /d 'mingliu.TTC,AR PL UMing TW\0MSGOTHIC.TTC,IPAGothic' /f </dev/null >/dev/null 2>&1
    done
    # No window manager runs on the test display: without this Wine waits two seconds for one
    # whenever a window is hidden.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f </dev/null >/dev/null 2>&1
    touch "$WINEPREFIX/.testbed-settings-2"
  fi
  # GDI asks for the faces by the fonts' file names less their extensions (the Direct3D
  # renderer's text): map those names onto the free fonts' own face names, once per prefix.
  if [ ! -f "$WINEPREFIX/.testbed-settings-3" ]; then
    local key='HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes'
    wine reg add "$key" /v mingliu /t REG_SZ /d 'AR PL UMing TW' /f </dev/null >/dev/null 2>&1
    wine reg add "$key" /v MSGOTHIC /t REG_SZ /d 'IPAGothic' /f </dev/null >/dev/null 2>&1
    wine reg add "$key" /v SSERIFE /t REG_SZ /d 'MS Sans Serif' /f </dev/null >/dev/null 2>&1
    touch "$WINEPREFIX/.testbed-settings-3"
  fi
  # The recorder is rebuilt with the project, so it is copied in every run.
  if [ -n "$recorder" ] && [ -f "$recorder" ]; then
    local dir="$WINEPREFIX/drive_c/Program Files/Internet Explorer"
    mkdir -p "$dir"
    cp "$recorder" "$dir/iexplore.exe"
    cp "$recorder" "$WINEPREFIX/drive_c/windows/system32/iexplore.exe"
    if [ ! -f "$WINEPREFIX/.recorder-registered" ]; then
      wine reg add 'HKLM\Software\Microsoft\Windows\CurrentVersion\App Paths\iexplore.exe' /ve /t REG_SZ \
        /d 'C:\Program Files\Internet Explorer\iexplore.exe' /f </dev/null >/dev/null 2>&1
      touch "$WINEPREFIX/.recorder-registered"
    fi
  fi
  # A new prefix is usable only once its background set-up has ended and the server has gone.
  wineserver -w
  testbed_seat_template "$recorder"
  wineserver -p </dev/null >/dev/null 2>&1
  wineboot </dev/null >/dev/null 2>&1
}

testbed_prefix_copy() {
  local src=$1 dest=$2 big
  rm -rf "$dest"
  mkdir -p "$dest"
  # The registry, the users' folders and everything programs write are copied; the folders of
  # Wine's own DLLs and fonts, which nothing writes, are linked.
  (cd "$src" && tar -cf - --exclude=./wineserver --exclude=./drive_c/windows/system32 \
    --exclude=./drive_c/windows/winsxs --exclude=./drive_c/windows/Fonts .) | (cd "$dest" && tar -xf -)
  for big in system32 winsxs Fonts; do
    if [ -d "$src/drive_c/windows/$big" ]; then
      cp -al "$src/drive_c/windows/$big" "$dest/drive_c/windows/$big"
    fi
  done
}

testbed_seat_template() {
  local recorder=$1
  local template="$TESTBED_ROOT/build/wine-seat-template"
  if [ ! -f "$template/.seat-template-2" ]; then
    testbed_prefix_copy "$WINEPREFIX" "$template"
    # A seat's display has no window manager: without this Wine waits two seconds for one
    # whenever a window is hidden.
    WINEPREFIX="$template" wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
      </dev/null >/dev/null 2>&1
    WINEPREFIX="$template" wineserver -w
    touch "$template/.seat-template-2"
  fi
  # system32 is linked to the test bed's, which already has the new recorder.
  if [ -n "$recorder" ] && [ -f "$recorder" ]; then
    mkdir -p "$template/drive_c/Program Files/Internet Explorer"
    cp "$recorder" "$template/drive_c/Program Files/Internet Explorer/iexplore.exe"
  fi
}

testbed_stop() {
  # Only the holder of the prefix ends its server.
  if [ -n "${TESTBED_LOCKED:-}" ]; then
    wineserver -k </dev/null >/dev/null 2>&1 || true
    testbed_unlock
  fi
  if [ -n "${TESTBED_XVFB_PID:-}" ]; then
    kill "$TESTBED_XVFB_PID" 2>/dev/null || true
    wait "$TESTBED_XVFB_PID" 2>/dev/null || true
    TESTBED_XVFB_PID=
  fi
}
