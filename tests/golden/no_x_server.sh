#!/usr/bin/env bash
# no_x_server.sh -- pictures with no X server to be had: Xvfb hidden from
# PATH, DISPLAY and XAUTHORITY unset. The snapshot and the GIF come out as
# in the usual environment, and a video is made. Without an EGL display (no vendor library for
# the EGL loader) a run with a picture ends with status 1 and one line that
# names what is missing, and writes nothing.
#
#   no_x_server.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# PATH less every folder that holds an Xvfb.
no_xvfb=""
IFS=: read -r -a folders <<<"$PATH"
for folder in "${folders[@]}"; do
  [ -e "$folder/Xvfb" ] || no_xvfb+=${no_xvfb:+:}$folder
done
! env PATH="$no_xvfb" sh -c 'command -v Xvfb' >/dev/null || fail "Xvfb is still on the reduced PATH"

pictures=(--frames 600 --key 0:a --key 0:m --gif 1-600:x.gif --snapshot 600:x.png)
mkdir usual bare
run_ok usual env -C usual "$replay" "${pictures[@]}"
run_ok bare env -C bare -u DISPLAY -u XAUTHORITY PATH="$no_xvfb" "$replay" "${pictures[@]}"
[ ! -s bare.err ] || fail "without an X server: stderr got: $(head -c 300 bare.err)"
for picture in x.gif x.png; do
  [ -s "bare/$picture" ] || fail "without an X server: no $picture"
  cmp -s "bare/$picture" "usual/$picture" || fail "without an X server: $picture differs from the usual run's"
done
cmp -s bare.out usual.out || fail "without an X server: other console text"
mkdir video
run_ok video env -C video -u DISPLAY -u XAUTHORITY PATH="$no_xvfb" "$replay" --frames 60 --key 0:1 \
  --video 1-60:x.mp4
[ ! -s video.err ] || fail "a video without an X server: stderr got: $(head -c 300 video.err)"
[ "$(head -c 8 video/x.mp4 | tail -c 4)" = ftyp ] || fail "without an X server: x.mp4 is no MP4 file"

# No EGL display: the loader finds no vendor library.
mkdir no-egl
status=0
env -C no-egl -u DISPLAY __EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent "$replay" --frames 3 --snapshot 2:shot.png \
  --gif 1-3:anim.gif >no-egl.out 2>no-egl.err || status=$?
[ "$status" = 1 ] || fail "without an EGL display: status $status, expected 1"
{ [ "$(wc -l <no-egl.err)" = 1 ] && grep -q '^vantor-replay: no EGL display: .*(is libegl-mesa0 installed?)$' no-egl.err; } ||
  fail "without an EGL display: stderr was '$(head -c 300 no-egl.err)'"
[ ! -s no-egl.out ] || fail "without an EGL display: stdout got: $(head -c 300 no-egl.out)"
[ -z "$(ls -A no-egl)" ] || fail "without an EGL display: left behind: $(ls -A no-egl)"
echo "no X server: pictures as usual; no EGL display: one line, status 1"
