#!/usr/bin/env bash
# video.sh -- vantor-replay --video, decoded again by video_check: H.264 and
# VP9, every frame and every third, at the window's size against snapshots
# of the same frames and scaled; the refusals before any frame; and the
# file written like the other pictures: SIGTERM or SIGKILL in the middle
# leaves the folder as it was, an old file at the path included.
#
#   video.sh REPLAY VIDEO_CHECK WORKDIR
set -euo pipefail
replay=$(realpath "$1")
check=$(realpath "$2")
workdir=$3

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# made NAME OPTIONS...: a run in folder NAME, with status 0 and nothing on stderr.
made() {
  mkdir "$1"
  run_ok "$1" env -C "$1" -u DISPLAY "$replay" "${@:2}"
  [ ! -s "$1.err" ] || fail "$1: stderr got: $(head -c 300 "$1.err")"
}

# A turn and a revolve, every frame, as H.264.
made mp4 --frames 130 --key 0:1 --key 16:3 --video 1-130:v.mp4 --snapshot 1:f1.png --snapshot 16:f16.png \
  --snapshot 61:f61.png --snapshot 130:f130.png
"$check" mp4/v.mp4 h264 130 800x600 1 0=mp4/f1.png 15=mp4/f16.png 60=mp4/f61.png 129=mp4/f130.png ||
  fail "the H.264 video"

# Auto play at speed 30, every third frame (1, 4, ..., 298), as VP9.
made webm --frames 300 --key 0:a --key 0:m --video 1-300:v.webm --every 3 --snapshot 1:f1.png \
  --snapshot 151:f151.png --snapshot 298:f298.png
"$check" webm/v.webm vp9 100 800x600 3 0=webm/f1.png 50=webm/f151.png 99=webm/f298.png || fail "the VP9 video"

# Scaled as a GIF is: half and a quarter of the window; every second frame.
made half --frames 120 --key 0:t --video 1-120:v.mp4 --every 2 --scale 0.5
"$check" half/v.mp4 h264 60 400x300 2 || fail "the half-size H.264 video"
made quarter --frames 60 --key 0:t --video 1-60:v.webm --scale 0.25
"$check" quarter/v.webm vp9 60 200x150 1 || fail "the quarter-size VP9 video"

# refused NAME MESSAGE OPTIONS...: status 2, the one line, nothing written.
refused() {
  local status=0
  mkdir "$1"
  env -C "$1" -u DISPLAY "$replay" "${@:3}" >"$1.out" 2>"$1.err" || status=$?
  [ "$status" = 2 ] || fail "$1: status $status, expected 2"
  [ "$(cat "$1.err")" = "vantor-replay: $2" ] || fail "$1: stderr was '$(head -c 300 "$1.err")'"
  { [ ! -s "$1.out" ] && [ -z "$(ls -A "$1")" ]; } || fail "$1: something was written"
}
refused other_ending "--video '1-5:v.avi': expected A-B:FILE.webm or A-B:FILE.mp4" --frames 5 --video 1-5:v.avi
refused odd_size "--video '1-5:v.mp4': H.264 needs an even width and height, and the scale gives 9 x 7" \
  --frames 5 --video 1-5:v.mp4 --scale 0.011

# ---- ended in the middle: nothing left behind ----

# holds_file PID FOLDER: the process has a file in FOLDER open, named or not.
holds_file() {
  local fd
  for fd in "/proc/$1/fd/"*; do
    case $(readlink "$fd" 2>/dev/null) in "$2"/*) return 0 ;; esac
  done
  return 1
}

# ended NAME SIGNAL: a long video, ended by SIGNAL once its new file is
# open, leaves the folder as it was: the old file at the path is intact.
ended() {
  local name=$1 before after tries pid status=0
  mkdir "$name"
  printf 'old video\n' >"$name/v.webm"
  before=$(cd "$name" && find . -printf '%p %s %T@\n' | sort && sha256sum v.webm)
  env -C "$name" -u DISPLAY "$replay" --frames 1000000 --video 1-1000000:v.webm --scale 0.1 </dev/null \
    >/dev/null 2>"$name.err" &
  pid=$!
  for ((tries = 0; tries < 600; tries++)); do
    holds_file "$pid" "$PWD/$name" && break
    sleep 0.05
  done
  [ "$tries" != 600 ] || fail "$name: the replay never opened its video"
  sleep 0.5
  kill -s "$2" "$pid"
  wait "$pid" || status=$?
  after=$(cd "$name" && find . -printf '%p %s %T@\n' | sort && sha256sum v.webm)
  [ "$status" -gt 128 ] || fail "$name: status $status"
  [ "$before" = "$after" ] || fail "$name: the folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
}
ended terminated TERM
ended killed KILL
echo "video: H.264 and VP9 decoded as written; refusals; nothing left behind"
