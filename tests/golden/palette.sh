#!/usr/bin/env bash
# palette.sh -- vantor-replay --palette: the described colours are the
# pictures without it, byte for byte; in the distinct palette every pixel of
# a frame shows the counterpart of its colour (the background stays), in a
# snapshot and in a GIF alike; the console text is the same in both.
#
#   palette.sh REPLAY GIF_CHECK PICTURE_COLOURS WORKDIR
set -euo pipefail
replay=$1
gif_check=$2
colours=$3
workdir=$4

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# Frame 40 draws a revolve part of the way, which shows the inner faces too.
shot=(--frames 50 --key 0:p --key 0:3 --key 45:o)
run_ok plain env -u DISPLAY "$replay" "${shot[@]}" --snapshot 40:plain.png --gif 40-43:plain.gif
run_ok described env -u DISPLAY "$replay" "${shot[@]}" --palette described --snapshot 40:described.png \
  --gif 40-43:described.gif
run_ok distinct env -u DISPLAY "$replay" "${shot[@]}" --palette distinct --snapshot 40:distinct.png \
  --gif 40-43:distinct.gif
cmp plain.png described.png || fail "--palette described changed the snapshot"
cmp plain.gif described.gif || fail "--palette described changed the GIF"
cmp plain.out distinct.out || fail "--palette distinct changed the console text"

# grey, green, red, pink, yellow, blue: the rows of PaletteTable (model/palette.h).
out=$("$colours" plain.png distinct.png 1a1a1a=1a1a1a cccccc=ffffff 00ff00=f2cc26 ff0000=a6260d \
  ff8080=ff668c ffff00=73a6ff 0000cc=4040b3) || fail "the distinct snapshot: $out"
"$gif_check" distinct.gif 3 800x600 2,3,2 0=distinct.png || fail "the distinct GIF's frame 40 is not the snapshot"
exit 0
