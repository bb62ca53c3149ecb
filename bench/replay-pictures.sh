#!/usr/bin/env bash
# replay-pictures.sh -- what vantor-replay's pictures cost against the
# programs they stand beside, each as a ratio taken within one round:
# - a GIF frame (vantor-replay --gif, drawn offscreen, read back and added)
#   against a drawn frame of vantor-floor-frame (the same GL work through
#   GLUT, the X server and GLX, the viewers' own path), at scale 1 and 0.5;
# - a picture run's start (EGL's display and context, one frame drawn and
#   written as a snapshot or a GIF) against a text-only run's start.
# Auto play at speed 30, the camera spinning. Every program runs once for 1
# frame and once for FRAMES frames in each round, the programs in an order
# that rotates from round to round; a frame's cost is the difference of the
# two runs over the frames between them, so start-up and exit drop out. The
# floor opens its window in a private Xvfb when DISPLAY is unset; the replay
# runs without DISPLAY.
#
#   bench/replay-pictures.sh [ROUNDS [FRAMES]]   (7 and 1000 unless given; after tools/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/virtual-display.sh
source bench/rounds.sh

rounds=${1:-7}
frames=${2:-1000}
if ! [[ $rounds =~ ^[1-9][0-9]?$ && $frames =~ ^[1-9][0-9]{1,5}$ ]]; then
  echo "usage: bench/replay-pictures.sh [ROUNDS (1..99) [FRAMES (10..999999)]]" >&2
  exit 2
fi
replay=build/vantor-replay

open_rounds_folder

# command_of NAME FRAMES: the command line of a run. text and png run 1 frame only.
command_of() {
  local play=(--frames "$2" --key 0:a --key 0:m)
  case $1 in
    floor) echo build/bench/vantor-floor-frame "$2" ;;
    gif1) echo env -u DISPLAY "$replay" "${play[@]}" --gif "1-$2:$tmp/1.gif" ;;
    gif05) echo env -u DISPLAY "$replay" "${play[@]}" --scale 0.5 --gif "1-$2:$tmp/05.gif" ;;
    text) echo env -u DISPLAY "$replay" "${play[@]}" ;;
    png) echo env -u DISPLAY "$replay" "${play[@]}" --snapshot "1:$tmp/1.png" ;;
  esac
}

names=(floor gif1 gif05 text png)
echo "vantor-replay's pictures: $rounds rounds, interleaved, $frames frames a run, the floor on display $DISPLAY"
for ((round = 0; round < rounds; round++)); do
  for ((k = 0; k < ${#names[@]}; k++)); do
    name=${names[(round + k) % ${#names[@]}]}
    run "$round" "$name" 1
    case $name in floor | gif*) run "$round" "$name" "$frames" ;; esac
  done
done

awk -v rounds="$rounds" -v frames="$frames" "$rounds_awk"'
    # row LABEL WALL CPU: a line of the report, the two columns given as arrays over the rounds.
    function row(label, w, c, unit) {
        printf "  %-48s %-22s %s\n", label, spread(w, rounds, unit), spread(c, rounds, unit)
    }
    $3 == 1 { wall1[$2, $1] = $4; cpu1[$2, $1] = $5; next }
    { wallN[$2, $1] = $4; cpuN[$2, $1] = $5 }
    END {
        split("floor gif1 gif05", framed, " ")
        label["floor"] = "vantor-floor-frame, drawn (GLX)"
        label["gif1"] = "GIF frame at scale 1 (EGL)"
        label["gif05"] = "GIF frame at scale 0.5 (EGL)"
        for (k = 1; k <= 3; k++)
            for (r = 0; r < rounds; r++) {
                w[framed[k], r + 1] = (wallN[framed[k], r] - wall1[framed[k], r]) / (frames - 1) * 1000
                c[framed[k], r + 1] = (cpuN[framed[k], r] - cpu1[framed[k], r]) / (frames - 1) * 1000
            }
        printf "\n%-50s %-22s %s\n", "Per frame, ms: median (min..max)", "wall", "CPU"
        for (k = 1; k <= 3; k++) {
            for (r = 1; r <= rounds; r++) { a[r] = w[framed[k], r]; b[r] = c[framed[k], r] }
            row(label[framed[k]], a, b, "%.3f")
        }
        printf "\n%-50s %-22s %s\n", "Per frame, within a round: median (min..max)", "wall", "CPU"
        for (k = 2; k <= 3; k++) {
            for (r = 1; r <= rounds; r++) { a[r] = w[framed[k], r] / w["floor", r]; b[r] = c[framed[k], r] / c["floor", r] }
            row(label[framed[k]] " / drawn frame", a, b, "%.3f")
        }
        split("text png gif1 floor", started, " ")
        label["text"] = "vantor-replay, text only"
        label["png"] = "vantor-replay --snapshot (EGL)"
        label["gif1"] = "vantor-replay --gif (EGL)"
        label["floor"] = "vantor-floor-frame (GLUT window, GLX)"
        printf "\n%-50s %-22s %s\n", "A run of 1 frame, ms: median (min..max)", "wall", "CPU"
        for (k = 1; k <= 4; k++) {
            for (r = 0; r < rounds; r++) { a[r + 1] = wall1[started[k], r] * 1000; b[r + 1] = cpu1[started[k], r] * 1000 }
            row(label[started[k]], a, b, "%.1f")
        }
        printf "\n%-50s %-22s %s\n", "A run of 1 frame, within a round: median (min..max)", "wall", "CPU"
        for (k = 2; k <= 4; k++) {
            for (r = 0; r < rounds; r++) {
                a[r + 1] = wall1[started[k], r] / wall1["text", r]
                b[r + 1] = cpu1[started[k], r] / cpu1["text", r]
            }
            row(label[started[k]] " / text only", a, b, "%.3f")
        }
    }' "$tmp/runs"
echo
echo "CPU time is the whole process's, the GL driver's threads and the GIF's own included."
