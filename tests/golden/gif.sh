#!/usr/bin/env bash
# gif.sh -- vantor-replay --gif against PNG snapshots of the same run: frame
# count, size, delays and pixels (gif_check does the reading); a GIF range
# clipped to the run; a GIF whose first frame the run never reaches.
#
#   gif.sh REPLAY GIF_CHECK WORKDIR
set -euo pipefail
replay=$1
check=$2
workdir=$3

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

run_replay() {
  env -u DISPLAY "$replay" "$@" >/dev/null || fail "vantor-replay $* ended with status $?"
}

# '2' runs in frames 1-16 and '3' in 17-107 (speed 2); the run ends with
# frame 108. Every fourth frame, 1 to 105: 27 frames of 4/60 s, lossless.
run_replay --moves "2 3" --gif 1-999:moves.gif --every 4 \
  --snapshot 1:f1.png --snapshot 5:f5.png --snapshot 57:f57.png --snapshot 105:f105.png
"$check" moves.gif 27 800x600 7,6,7 0=f1.png 1=f5.png 14=f57.png 26=f105.png

# The README's example: 215 frames, every second one at half size.
run_replay --moves "3 1 2 3" --gif 1-999:seq.gif --every 2 --scale 0.5 --snapshot 1:s1.png --snapshot 215:s215.png
"$check" seq.gif 108 400x300 3,4,3 0=s1.png 107=s215.png

# With --frames, a range beyond it ends with the run: frames 5 to 10, which
# start 0, 2, 3, 5, 7 and 8 hundredths in: frames 7 and 10 start 1 after the
# frame before and are dropped, but the last image shows the last frame.
run_replay --frames 10 --gif 5-20:clip.gif --snapshot 5:c5.png --snapshot 10:c10.png
"$check" clip.gif 4 800x600 2,3 0=c5.png 3=c10.png

# A long GIF at every --every from 1 to 7: no delay below 2 hundredths, the
# total within one of the range's time; the last image is the last frame taken.
for every in 1 2 3 4 5 6 7; do
  kept=$(((601 - 1) / every + 1))
  last=$((1 + (kept - 1) * every))
  run_replay --frames 601 --key 0:m --key 0:a --gif "1-601:every$every.gif" --every "$every" --scale 0.5 \
    --snapshot "$last:last$every.png"
  "$check" "every$every.gif" - 400x300 "total=$(awk "BEGIN { printf \"%.2f\", $kept * $every * 100 / 60 }")" \
    "-1=last$every.png"
done

# Ranges by name: moves:, A- and A-end are frames 1 to 108 of the first run.
for range in moves 1- 1-end; do
  run_replay --moves "2 3" --gif "$range:named.gif" --every 4
  cmp -s named.gif moves.gif || fail "--gif $range:named.gif is not --gif 1-999:moves.gif"
done

# solve: from the frame after the solution line's to the run's last, the
# end snapshot of which is its last image; moves: from its first move up to
# that first frame.
env -u DISPLAY "$replay" --moves "(1,0)/" --key 0:m --solve 0 --gif solve:solution.gif --scale 0.5 \
  --snapshot end:end.png >/dev/null 2>solution.err || fail "the solve: run ended with status $?"
found=$(sed -n 's/^solution from frame \([0-9]*\):.*/\1/p' solution.err)
[ -n "$found" ] || fail "no solution line: $(cat solution.err)"
run_replay --moves "(1,0)/" --key 0:m --solve 0 --gif "$((found + 1))-:by-number.gif" --scale 0.5 2>/dev/null
cmp -s solution.gif by-number.gif || fail "--gif solve: is not --gif $((found + 1))-"
"$check" solution.gif - 400x300 at-least-2 -1=end.png
run_replay --moves "(1,0)/" --key 0:m --solve 0 --gif moves:played.gif --scale 0.25 2>/dev/null
# The speed key holds the first move one frame, in which the speed is taken over.
run_replay --moves "(1,0)/" --key 0:m --solve 0 --gif "2-$((found + 1)):by-number.gif" --scale 0.25 2>/dev/null
cmp -s played.gif by-number.gif || fail "--gif moves: is not --gif 2-$((found + 1))"

# A solution of no moves: the one frame at which it was found.
run_replay --frames 10 --solve 3 --gif solve:none.gif --snapshot 4:none.png 2>/dev/null
"$check" none.gif 1 800x600 2 0=none.png

# The moves end with frame 17, long before frame 500: status 1, no file.
status=0
env -u DISPLAY "$replay" --moves 1 --gif 500-600:late.gif >/dev/null 2>late.err || status=$?
[ "$status" -eq 1 ] || fail "a GIF the run never reaches: status $status, expected 1"
if [ "$(wc -l <late.err)" -ne 1 ] || ! grep -qF "500-600:late.gif" late.err; then
  fail "stderr was: $(cat late.err)"
fi
[ ! -e late.gif ] || fail "late.gif was written"
exit 0
