#!/usr/bin/env bash
# replay-scramble.sh -- a 30-move scramble (seed 2) played by vantor-replay at
# the default speed and, after --key 0:m, at the fastest: the frames until its
# last move has ended, what they last at 60 frames a second, and the replay's
# wall time for the run, beside a run of no frame (start-up and the solver's
# tables, which a scramble needs). Medians of 3 runs.
#
#   bench/replay-scramble.sh   (after tools/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
replay=build/vantor-replay
measure=build/bench/vantor-measure
seed=2

# last_frame ARGS...: the frame of the last move's end trace; the traces
# number the frames, start-up being frame 0.
last_frame() {
  env -u DISPLAY "$replay" --key 0:p "$@" 2>/dev/null | grep -o '(F *[0-9]*)' | tail -1 | tr -dc 0-9
}

# wall ARGS...: the run's wall seconds, the median of 3.
wall() {
  for _ in 1 2 3; do
    env -u DISPLAY "$measure" "$replay" "$@" 2>/dev/null | cut -d' ' -f1
  done | sort -g | sed -n 2p
}

line=$(env -u DISPLAY "$replay" --scramble "$seed" --frames 0 2>&1 >/dev/null | head -1)
echo "  $line"
if [[ $line != *"(30 moves)" ]]; then
  echo "replay-scramble.sh: scramble $seed is not of 30 moves" >&2
  exit 1
fi

slow=$(last_frame --scramble "$seed")
fast=$(last_frame --scramble "$seed" --key 0:m)
awk -v slow="$slow" -v fast="$fast" -v wslow="$(wall --scramble "$seed")" \
  -v wfast="$(wall --scramble "$seed" --key 0:m)" -v wnone="$(wall --scramble "$seed" --frames 0)" 'BEGIN {
    row = "  %-32s %5d frames  %5.1f s at 60 frames a second  replay %.2f s\n"
    printf row, "speed 2, the default", slow, slow / 60, wslow
    printf row, "speed 30, after --key 0:m", fast, fast / 60, wfast
    printf "  %-32s %5d frames  %29s  replay %.2f s\n", "no frame: start-up, the tables", 0, "", wnone
    printf "  frames at speed 2 / at speed 30: %.2f\n", slow / fast
}'
