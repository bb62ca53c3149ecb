#!/usr/bin/env bash
# egl_pictures.sh -- vantor-replay's offscreen pictures (EGL, no X server)
# against the same frames drawn the viewers' way (GLUT and GLX in Xvfb) by
# vantor-glx-pictures: every PNG byte for byte. The frames cover layer turns
# at speeds 2 and 30, a revolve, each view spin, auto play and the demo; the
# view's pulse changes its scale in every frame.
#
#   egl_pictures.sh REPLAY GLX_PICTURES WORK_DIR
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/virtual-display.sh
source "$(dirname "$0")/../../tools/virtual-display.sh"

replay=$(realpath "$1") glx=$(realpath "$2") work=$3
rm -rf "$work"
mkdir -p "$work/egl" "$work/glx" "$work/xvfb"
cd "$work"

xvfb_pid=""
trap '[ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# compare NAME OPTIONS...: the snapshots of both programs for one command line.
compare() {
  local name=$1 shot count=0
  shift
  mkdir "egl/$name" "glx/$name"
  (cd "glx/$name" && timeout 120 "$glx" "$@" >/dev/null) || fail "$name: vantor-glx-pictures failed"
  (cd "egl/$name" && timeout 120 env -u DISPLAY -u XAUTHORITY "$replay" "$@" >/dev/null) ||
    fail "$name: vantor-replay failed"
  for shot in "glx/$name"/*.png; do
    count=$((count + 1))
    cmp -s "$shot" "egl/$name/${shot##*/}" || fail "$name: ${shot##*/} differs ($(pixels_differ "$shot" \
      "egl/$name/${shot##*/}" || echo '?') pixels)"
  done
  [ "$count" -gt 0 ] || fail "$name: no snapshot was written"
  echo "$name: $count snapshots compared"
}

start_xvfb "$work/xvfb" || {
  cat "$work/xvfb/xvfb.log" >&2
  echo "FAIL: cannot start Xvfb"
  exit 1
}

# shots F...: a --snapshot option for each frame F.
shots() {
  local frame
  for frame in "$@"; do printf -- '--snapshot\n%s:f%s.png\n' "$frame" "$frame"; done
}

# A +30 turn at speed 2 (1-16), a revolve (17-107), a -30 bottom turn at
# speed 30 (108); then each spin in turn and auto play at speed 30.
mapfile -t by_hand < <(shots 1 8 16 40 100 109 140 190 240 300 450 700)
compare by_hand --frames 700 --key 0:1 --key 16:3 --key 107:m --key 107:5 --key 110:x --key 160:x --key 160:y \
  --key 210:y --key 210:z --key 260:t --key 260:z --key 300:a "${by_hand[@]}"

# The demo from its start: its spins, speeds and auto play.
mapfile -t demo < <(shots 61 400 1000 1442 1600 1802 2600)
compare demo --frames 2600 --key 0:d "${demo[@]}"

[ "$failures" = 0 ] || exit 1
echo "egl pictures: all snapshots as the viewers draw them"
