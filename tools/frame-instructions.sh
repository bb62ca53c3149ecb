#!/usr/bin/env bash
# frame-instructions.sh -- Vantor's own instructions per frame, counted by
# callgrind. vantor-frame-cost runs the viewers' start-up and frame cycle
# against a stand-in for GL that only counts its calls; everything that
# RunFrame executes, less the stand-in's own bodies, is Vantor's: its code and
# the sin, cos and rand of the C library that it calls. The counts repeat from
# run to run on the same build, unlike times.
set -euo pipefail
cd "$(dirname "$0")/.."

frames=10000
program=build/bench/vantor-frame-cost
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target vantor-frame-cost >/dev/null

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# count SCENARIO: prints "TOTAL DRAWING SINCOS" per frame for one scenario.
count() {
  valgrind --tool=callgrind --toggle-collect='RunFrame()' \
    --callgrind-out-file="$tmp/$1.out" "$program" "$1" "$frames" >/dev/null 2>"$tmp/$1.log" ||
    {
      cat "$tmp/$1.log" >&2
      return 1
    }
  # Exclusive counts per function, one line each: "1,234 (5.6%) file:function [object]".
  callgrind_annotate --auto=no --threshold=100 "$tmp/$1.out" | awk -v frames="$frames" '
        /file:function/ { listing = 1; next }
        !listing || !/^ *[0-9,]+ / { next }
        {
            n = $1; gsub(/,/, "", n)
            if ($0 ~ /[ \/]bench\/gl_stand_in\.cpp:/) next
            total += n
            if ($0 ~ /[ \/]model\/draw\.cpp:/) drawing += n
            if ($0 ~ /[:_]sin|[:_]cos/) sincos += n
        }
        END { printf "%d %d %d\n", total / frames, drawing / frames, sincos / frames }'
}

echo "Vantor's own instructions per frame (callgrind, $frames frames a scenario, GL stand-in excluded):"
printf '  %-48s %8s %8s %8s\n' scenario total drawing "sin,cos"
for scenario in auto revolve rest; do
  case $scenario in
    auto) what="auto play at speed 30" ;;
    revolve) what="revolves at speed 2, one after another" ;;
    rest) what="nothing moving (view spin and drawing)" ;;
  esac
  read -r total drawing sincos < <(count "$scenario")
  printf '  %-48s %8d %8d %8d\n' "$what" "$total" "$drawing" "$sincos"
done
