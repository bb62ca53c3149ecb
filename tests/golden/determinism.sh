#!/usr/bin/env bash
# determinism.sh -- two runs of the same replay give the same console bytes
# and the same PNG bytes, and a snapshot is an 800 x 600 PNG showing the
# background colour in its corner.
#
#   determinism.sh REPLAY WORKDIR
set -u
replay=$1
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# Traces, a turn, auto play and a revolve, with snapshots in and after moves.
run() {
  env -u DISPLAY "$replay" --frames 120 --key 0:p --key 0:1 --key 20:3 --key 60:a \
    --snapshot "1:first-$1.png" --snapshot "30:turned-$1.png" --snapshot "120:last-$1.png" \
    >"console-$1.out" || fail "run $1 ended with status $?"
}
run 1
run 2

cmp console-1.out console-2.out || fail "console output differs between runs"
[ -s console-1.out ] || fail "no console output"
for shot in first turned last; do
  cmp "$shot-1.png" "$shot-2.png" || fail "$shot.png differs between runs"
done

# PNG signature, then the IHDR chunk's width and height, big-endian.
signature=$(od -An -tx1 -N8 first-1.png | tr -d ' \n')
[ "$signature" = "89504e470d0a1a0a" ] || fail "first-1.png is not a PNG file"
size=$(od -An -tu1 -j16 -N8 first-1.png | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 3 32 0 0 2 88" ] || fail "first-1.png is not 800 x 600 (IHDR bytes: $size)"

# The clear colour 0.1 comes out as 26 of 255 in each channel.
if command -v convert >/dev/null 2>&1; then
  corner=$(convert first-1.png -format '%[fx:int(255*p{0,0}.r+0.5)],%[fx:int(255*p{0,0}.g+0.5)],%[fx:int(255*p{0,0}.b+0.5)]' info:)
  [ "$corner" = "26,26,26" ] || fail "corner pixel is $corner, expected the background 26,26,26"
fi
exit 0
