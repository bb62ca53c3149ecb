#!/usr/bin/env bash
# drawn_frames.sh -- vantor-replay draws only the frames whose picture it
# takes, and those pictures are the ones of a run that draws every frame.
# - A run without pictures needs nothing from its environment: with none at
#   all, it prints what the same run with a picture prints.
# - Snapshots from a run that draws every frame (a tiny GIF of all of them)
#   equal, byte for byte, the same snapshots taken alone, also right after
#   keys that change the pieces between two frames ('r', a turn, 'i').
# - A GIF of every 13th frame equals, byte for byte, the same GIF from a run
#   that draws every frame (a snapshot of each).
#
#   drawn_frames.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# run_in FOLDER COMMAND...: COMMAND run in FOLDER (made anew), stdout to
# FOLDER.out; status 0 and nothing on stderr.
run_in() {
  mkdir -p "$1"
  run_ok "$1" env -C "$1" "${@:2}"
  [ ! -s "$1.err" ] || fail "$1: stderr got: $(head -c 300 "$1.err")"
}

# ---- no pictures, no environment ----
text=(--frames 100000 --key 0:a --key 0:m --key 0:o --key 0:p --key 99990:o)
run_in no-x env -i PATH=/nonexistent "$replay" "${text[@]}"
run_in with-x env -u DISPLAY "$replay" "${text[@]}" --snapshot 100000:last.png
[ "$(grep -c '^DumpCubeInfo: $' no-x.out)" = 2 ] || fail "the run without a display printed not 2 dumps"
cmp -s no-x.out with-x.out || fail "the run without a display printed other bytes than the run with a picture"
[ -s with-x/last.png ] || fail "the run with a picture wrote none"

# ---- snapshots alone against every frame drawn ----
keys=(--frames 240 --key 0:p --key 0:a --key 0:m --key 29:x --key 52:r --key 53:s --key 53:1
  --key 60:i --key 61:4 --key 100:a --key 119:3 --key 199:y)
shots=()
for frame in 1 2 30 31 53 54 61 62 120 121 200 240; do shots+=(--snapshot "$frame:f$frame.png"); done
run_in every env -u DISPLAY "$replay" "${keys[@]}" "${shots[@]}" --gif 1-240:all.gif --scale 0.01
run_in alone env -u DISPLAY "$replay" "${keys[@]}" "${shots[@]}"
cmp -s every.out alone.out || fail "the console text differs when only the snapshots are drawn"
for frame in 1 2 30 31 53 54 61 62 120 121 200 240; do
  cmp -s "every/f$frame.png" "alone/f$frame.png" || fail "frame $frame drawn alone differs from the run drawing every frame"
done
cmp -s alone/f53.png alone/f54.png && fail "the pieces did not change between frames 53 and 54"

# ---- a sparse GIF against every frame drawn ----
gif=(--frames 120 --key 0:a --key 0:m --key 40:r --key 41:2 --gif 3-120:sparse.gif --every 13)
every_frame=()
for ((frame = 1; frame <= 120; frame++)); do every_frame+=(--snapshot "$frame:s$frame.png"); done
run_in gif-alone env -u DISPLAY "$replay" "${gif[@]}"
run_in gif-every env -u DISPLAY "$replay" "${gif[@]}" "${every_frame[@]}"
cmp -s gif-alone/sparse.gif gif-every/sparse.gif || fail "the GIF of every 13th frame differs from the one of a run drawing every frame"
exit 0
