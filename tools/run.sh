#!/usr/bin/env bash
# run.sh -- installs what is missing, builds, and starts vantor. With a display
# it simply runs it. With none (DISPLAY unset) it runs vantor in a virtual
# display for a few seconds, then stops the demo, solves the puzzle and lets it
# spin from its start position ('d', 'i', 'c', 't'), saves screenshots of the
# window under build/, and ends the program with its Esc key.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/virtual-display.sh
tools/install-deps.sh build run </dev/null
tools/build.sh --target vantor

if [ -n "${DISPLAY:-}" ]; then
  exec build/vantor
fi

tmp=$(mktemp -d)
xvfb_pid="" vantor_pid=""
cleanup() {
  [ -z "$vantor_pid" ] || kill "$vantor_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}
trap cleanup EXIT

start_xvfb "$tmp" || {
  cat "$tmp/xvfb.log" >&2
  exit 1
}

(
  build/vantor </dev/null &
  echo $! >"$tmp/pid"
  s=0
  wait $! || s=$?
  echo "$s" >"$tmp/rc"
) &
poll 10 test -s "$tmp/pid"
vantor_pid=$(cat "$tmp/pid")
show_window "$tmp/rc" || {
  echo "run.sh: vantor showed no window" >&2
  exit 1
}

sleep 3 # the demo runs for a few seconds
# Demo off; puzzle solved and spins off; view angles back to 0; spin about
# (1, 1, 1) on again.
xdotool key d i c t

# A screenshot showing all six face colours, with the grey top well in view
# (the view spins: keep trying).
six_colours() {
  import -window "$win" "$1"
  convert "$1" -format %c histogram:info:- | awk '
        { gsub(/[(),:]/, " "); n = $1; c = $2 "," $3 "," $4 }
        c == "204,204,204" && n < 1000 { next }
        n >= 100 && c ~ /^(204,204,204|0,255,0|255,0,0|255,128,128|255,255,0|0,0,204)$/ { k++ }
        END { exit k == 6 ? 0 : 1 }'
}
shot=build/vantor-screenshot.png
poll 15 six_colours "$shot" || echo "run.sh: not all six face colours in view, kept the last screenshot"
moved() {
  local n
  import -window "$win" "$1"
  n=$(pixels_differ "$shot" "$1") || return 1
  [ "$n" -gt 1000 ]
}
poll 10 moved build/vantor-screenshot-2.png || echo "run.sh: the second screenshot shows no change"
echo "Screenshots of the vantor window: $shot and build/vantor-screenshot-2.png (a moment later)"

xdotool key Escape
poll 20 test -s "$tmp/rc" || {
  echo "run.sh: vantor did not end on Esc" >&2
  exit 1
}
vantor_pid=""
echo "vantor ended with status $(cat "$tmp/rc")"
