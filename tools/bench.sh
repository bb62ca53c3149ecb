#!/usr/bin/env bash
# bench.sh -- measures Vantor's frame against two floors, programs that open
# the same window and do some of a frame's GL work and none of Vantor's:
# vantor-floor-swap only clears and swaps; vantor-floor-frame does all of the
# frame's GL work (clear, the view transform, the display list with the
# puzzle's 88 quads compiled again every frame, swap). The three run side by
# side on one display, interleaved, for several rounds; a private Xvfb when
# DISPLAY is unset. vantor-replay draws only the frames whose picture it
# takes, so Vantor's drawn frames run here in vantor-frame-ratio --drawn. Then the
# drawn, the GIF and the simulated frame against each other in one run
# (vantor-frame-ratio), vantor-replay's GIF frame against the floor's drawn
# frame and a picture run's start against a text-only one's
# (bench/replay-pictures.sh), a million frames of a replay without pictures, a
# restart with 100,000 simulated frames, the core's steps timed without GL, its own
# instructions per frame counted by callgrind, the solver, a scramble's frames at
# two speeds, what the web pages cost and how fast the page's timeline jumps.
#
# Absolute figures vary from machine to machine and with its load; the ratios
# to the floors, and their spread over the rounds, are the result.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/virtual-display.sh
source bench/rounds.sh

rounds=7 # each round runs every program once for 1 frame and once for $frames
frames=1000

tools/install-deps.sh bench </dev/null
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=(vantor-replay vantor-measure vantor-floor-swap vantor-floor-frame vantor-frame-cost vantor-frame-ratio
  vantor-solver-bench)
grep -q '^benchmark_DIR:PATH=/' build/CMakeCache.txt && targets+=(vantor-core-bench)
cmake --build build -j2 --target "${targets[@]}" >/dev/null

open_rounds_folder

# The programs, in the order of the report; the rounds rotate the order of running.
names=(swap frame vantor)
command_of() {
  case $1 in
    swap) echo build/bench/vantor-floor-swap "$2" ;;
    frame) echo build/bench/vantor-floor-frame "$2" ;;
    vantor) echo build/bench/vantor-frame-ratio --drawn "$2" ;;
  esac
}

echo "Vantor's frame against its floors: $rounds rounds, interleaved, $frames frames a run, display $DISPLAY"
for ((round = 0; round < rounds; round++)); do
  for ((k = 0; k < ${#names[@]}; k++)); do
    name=${names[(round + k) % ${#names[@]}]}
    run "$round" "$name" 1
    run "$round" "$name" "$frames"
  done
done

# A frame's cost is the difference of the two runs of a round over the frames
# between them, so start-up and exit drop out.
awk -v rounds="$rounds" -v frames="$frames" "$rounds_awk"'
    $3 == 1 { wall1[$2, $1] = $4; cpu1[$2, $1] = $5; peak1[$2, $1] = $6; next }
    { wallN[$2, $1] = $4; cpuN[$2, $1] = $5; peakN[$2, $1] = $6 }
    END {
        split("swap frame vantor", names, " ")
        label["swap"] = "vantor-floor-swap   clear and swap"
        label["frame"] = "vantor-floor-frame  the frame'"'"'s GL work"
        label["vantor"] = "vantor (drawn)      auto play at speed 30"
        for (k = 1; k <= 3; k++) {
            p = names[k]
            for (r = 0; r < rounds; r++) {
                w[p, r + 1] = (wallN[p, r] - wall1[p, r]) / (frames - 1) * 1000
                c[p, r + 1] = (cpuN[p, r] - cpu1[p, r]) / (frames - 1) * 1000
            }
        }
        printf "\n%-46s %-22s %s\n", "Per frame, ms: median (min..max)", "wall", "CPU"
        for (k = 1; k <= 3; k++) {
            p = names[k]
            for (r = 1; r <= rounds; r++) { a[r] = w[p, r]; b[r] = c[p, r] }
            printf "  %-44s %-22s %s\n", label[p], spread(a, rounds, "%.3f"), spread(b, rounds, "%.3f")
        }
        printf "\n%-46s %-22s %s\n", "Vantor / floor, per round: median (min..max)", "wall", "CPU"
        for (k = 2; k >= 1; k--) {
            p = names[k]
            for (r = 1; r <= rounds; r++) { a[r] = w["vantor", r] / w[p, r]; b[r] = c["vantor", r] / c[p, r] }
            printf "  %-44s %-22s %s\n", "Vantor / " substr(label[p], 1, index(label[p], " ") - 1), \
                spread(a, rounds, "%.3f"), spread(b, rounds, "%.3f")
        }
        printf "\n%-46s %-22s %s\n", "Start-up to first frame, ms (a 1-frame run)", "wall", "CPU"
        for (k = 1; k <= 3; k++) {
            p = names[k]
            for (r = 0; r < rounds; r++) { a[r + 1] = wall1[p, r] * 1000; b[r + 1] = cpu1[p, r] * 1000 }
            printf "  %-44s %-22s %s\n", label[p], spread(a, rounds, "%.0f"), spread(b, rounds, "%.0f")
        }
        printf "\n%-46s %-22s %s\n", "Peak memory, kB: median (min..max)", "after 1 frame", "after " frames
        for (k = 1; k <= 3; k++) {
            p = names[k]
            for (r = 0; r < rounds; r++) { a[r + 1] = peak1[p, r]; b[r + 1] = peakN[p, r] }
            printf "  %-44s %-22s %s\n", label[p], spread(a, rounds, "%d"), spread(b, rounds, "%d")
        }
    }' "$tmp/runs"
echo
echo "These absolute times vary from machine to machine and with its load; the ratios are the result."
echo "CPU time is the whole process's, the GL driver's threads included."

echo
echo "The drawn, the GIF and the simulated frame in one run and one window:"
build/bench/vantor-frame-ratio 5 | sed -n '/^Auto play/,$p'

echo
echo "vantor-replay's GIF frame (offscreen) against vantor-floor-frame's drawn frame, and a picture run's start:"
bench/replay-pictures.sh

echo
echo "A million frames of auto play at speed 30 without pictures (no window, no display), and the same with"
echo "one snapshot at the end; wall s, CPU s, peak kB:"
million=(build/vantor-replay --frames 1000000 --key 0:a --key 0:m --key 0:o)
printf '  %-44s %s\n' "text only" "$(build/bench/vantor-measure "${million[@]}")"
printf '  %-44s %s\n' "with a snapshot of frame 1000000" \
  "$(build/bench/vantor-measure "${million[@]}" --snapshot "1000000:$tmp/last.png")"

echo
if [ -x build/bench/vantor-core-bench ]; then
  echo "The core's steps without GL (Google Benchmark; times, so machine-dependent too):"
  build/bench/vantor-core-bench --benchmark_min_time=0.2 --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true 2>&1
else
  echo "The core's steps without GL: not measured, Google Benchmark is not installed (libbenchmark-dev)."
fi

echo
if command -v valgrind >/dev/null; then
  tools/frame-instructions.sh
else
  echo "Vantor's own instructions per frame: not counted, valgrind is not installed."
fi

echo
echo "The solver over 100 positions from auto play and 20 scrambles (the shortest mode limited to 1 s a position here;"
echo "build/bench/vantor-solver-bench SECONDS runs it with another limit):"
build/bench/vantor-solver-bench 1

echo
echo "A 30-move scramble in the replay, at the default speed and the fastest:"
bench/replay-scramble.sh
echo
echo "The web pages:"
bench/web-page.sh
echo
echo "The page's timeline:"
bench/web-timeline.sh
echo
echo "A 30-move scramble in the page, at the default speed and the fastest:"
bench/web-scramble.sh
echo
echo "The solver in the page:"
bench/web-solver.sh
echo
echo "Players of one page (<vantor-player>):"
bench/web-players.sh
