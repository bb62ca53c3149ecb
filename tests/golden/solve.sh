#!/usr/bin/env bash
# solve.sh -- vantor-replay --solve and --scramble as a person runs them.
# - Auto play for 2000 frames, switched off, then --solve: status 0, one line
#   "solution from frame N: SEQ (n moves; the shortest is at most n and at
#   least b)" (or "(n moves, the shortest)") on stderr, the picture written,
#   and the run without --frames ends by itself once the solution has played.
# - --scramble SEED: the same line twice for one seed, another for another;
#   its moves given back as --moves print the same console text, traces on.
# - --moves of 6 moves then --solve --optimal: at most 6 moves, the shortest.
# - 'm' before a sequence that keys keep from taking it over: with it, the
#   sequence ends within a number of frames, without it not.
# - A run that ends before its solve came due, or before all its moves (of
#   --moves, --scramble or the solution) were sent, at its last frame or at
#   esc: status 1, one line saying so, and its GIF not written.
#
#   solve.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# run NAME ARGS...: the replay with ARGS, stdout to NAME.out, stderr to NAME.err; status 0.
run() {
  run_ok "$1" env -u DISPLAY "$replay" "${@:2}"
}

# moves_of LINE: the notation between ": " and the last " (".
moves_of() {
  local line=${1#*: }
  echo "${line% (*}"
}

solution='^solution from frame [0-9]+: [-0-9(),/]+ \(([0-9]+) moves?(, the shortest|; the shortest is at most \1 and at least [0-9]+)\)$'

run auto --frames 3000 --key 0:a --key 0:m --key 2000:a --solve 2000 --snapshot 3000:solved.png
[ "$(wc -l <auto.err)" -eq 1 ] || fail "auto: not one line on stderr: $(cat auto.err)"
grep -Eq "$solution" auto.err || fail "auto: not a solution line: $(cat auto.err)"
[ -s solved.png ] || fail "auto: no picture"

run until_solved --key 0:a --key 0:m --key 2000:a --solve 2000 --key 2000:o
grep -Eq "$solution" until_solved.err || fail "until_solved: not a solution line: $(cat until_solved.err)"
cmp -s auto.err until_solved.err || fail "the same frames solved differently: $(cat auto.err until_solved.err)"
[ "$(grep -c '^DumpCubeInfo: $' until_solved.out)" = 1 ] || fail "until_solved: the dump is missing"

run seven --scramble 7 --key 0:m
run seven_again --scramble 7 --key 0:m
run eight --scramble 8 --key 0:m
grep -Eq '^scramble 7: [-0-9(),/]+ \([0-9]+ moves\)$' seven.err || fail "seven: not a scramble line: $(cat seven.err)"
cmp -s seven.err seven_again.err || fail "one seed, two scrambles: $(cat seven.err seven_again.err)"
cmp -s seven.err eight.err && fail "seeds 7 and 8 gave the same scramble"

run traced --scramble 7 --key 0:m --key 0:p
run as_moves --moves "$(moves_of "$(cat seven.err)")" --key 0:m --key 0:p
cmp -s traced.out as_moves.out || fail "the scramble played differs from its moves given as --moves"
[ ! -s as_moves.err ] || fail "as_moves: stderr got: $(cat as_moves.err)"

run shortest --moves "(1,0)/(-1,-1)/(0,3)" --key 0:m --solve 0 --optimal
line=$(cat shortest.err)
[[ $line =~ ^solution\ from\ frame\ [0-9]+:\ .*\ \(([0-9]+)\ moves?,\ the\ shortest\)$ ]] ||
  fail "shortest: not a shortest solution line: $line"
[ "${BASH_REMATCH[1]}" -le 6 ] || fail "shortest: $line is longer than the 6 moves given"
# fast_with_m NAME FRAMES ARGS...: in FRAMES frames the sequence of ARGS plays
# to its end after --key 0:m, and not without it. Keys given at the frame in
# which a move ends leave no frame at rest before the sequence starts.
fast_with_m() {
  local name=$1 frames=$2
  run "$name.fast" --frames "$frames" --key 0:m "${@:3}"
  local status=0
  env -u DISPLAY "$replay" --frames "$frames" "${@:3}" >"$name.slow.out" 2>"$name.slow.err" || status=$?
  ! grep -q 'moves not sent' "$name.fast.err" || fail "$name: 'm' did not reach the sequence: $(cat "$name.fast.err")"
  # Moves not sent by the last frame end the run with status 1.
  if [ "$status" -ne 1 ] || ! grep -q 'moves not sent' "$name.slow.err"; then
    fail "$name: ended within $frames frames at speed 2 (status $status)"
  fi
}

# At speed 2 in 124, 2117 and 247 frames; after 'm' in 13, 214 and 136.
fast_with_m moves 60 --moves "2, 3 4"
fast_with_m scramble 1000 --scramble 7
fast_with_m solution 200 --key 0:2 --key 16:3 --key 107:4 --solve 123
# run_short NAME LINE ARGS...: the run ends with status 1, LINE its last line
# on stderr and the only one from vantor-replay, and leaves no file.
run_short() {
  local name=$1 line=$2 status=0
  mkdir "$name"
  (cd "$name" && exec env -u DISPLAY "$replay" "${@:3}") >"$name.out" 2>"$name.err" || status=$?
  [ "$status" -eq 1 ] || fail "$name: status $status, 1 expected; stderr: $(head -c 300 "$name.err")"
  [ "$(tail -n 1 "$name.err")" = "vantor-replay: $line" ] || fail "$name: stderr: $(cat "$name.err")"
  [ "$(grep -c '^vantor-replay: ' "$name.err")" -eq 1 ] || fail "$name: more than one line: $(cat "$name.err")"
  [ -z "$(ls -A "$name")" ] || fail "$name: files left behind: $(ls -A "$name")"
}

run_short no_rest "--solve '5': the puzzle was not at rest from frame 5 on before the run ended with frame 10: no solution" \
  --frames 10 --key 0:1 --solve 5
run_short moves_unsent "--moves: 3 of 4 moves not sent: the run ended with frame 10" --frames 10 --moves 1111
run_short moves_unsent_gif "--moves: 3 of 4 moves not sent: the run ended with frame 10" \
  --frames 10 --moves 1111 --gif 1-10:moves.gif --scale 0.05
run_short moves_unsent_esc "--moves: 3 of 4 moves not sent: the run ended with frame 5" --moves 1111 --key 5:esc
run_short scramble_unsent "--scramble: 55 of 67 moves not sent: the run ended with frame 30" \
  --frames 30 --scramble 3 --key 0:m
run_short solution_unsent "--solve: 1 of 2 moves not sent: the run ended with frame 110" \
  --moves "(1,0)/" --solve 0 --frames 110
grep -qx 'solution from frame 107: /(-1,0) (2 moves, the shortest)' solution_unsent.err ||
  fail "solution_unsent: no solution line: $(cat solution_unsent.err)"
exit 0
