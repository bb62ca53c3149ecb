#!/usr/bin/env bash
# key_fuzz.sh -- every byte value as a key at random frames: the replay must
# end with 0 and nothing on stderr, and two runs of one seed must give the
# same bytes (console text, a tiny GIF of every tenth frame, the last
# frame's PNG).
#
# --key N:C takes its key as one byte of the argument, so every value but NUL
# can go on the command line; NUL cannot be in an argument at all. Each of
# the bytes 1 to 255 but 27 goes in KEYS_PER_BYTE times at random frames of
# the run; 27 (esc, here as the raw byte) ends the run after its last frame,
# since any key or picture after an esc is refused.
#
#   key_fuzz.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2
export LC_ALL=C # the arguments are bytes, not characters

frames=3000
keys_per_byte=4
seeds=(11 2027 65521)

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# A linear congruential generator of its own, so a seed gives the same keys
# with any shell or awk.
state=0
next_frame() {
  state=$(((state * 1103515245 + 12345) & 0x7fffffff))
  frame=$(((state >> 8) % frames))
}

# The options of one seed's run into the array options.
make_options() {
  state=$1
  options=(--frames "$frames" --snapshot "$frames:last.png" --gif "1-$frames:run.gif" --every 10
    --scale 0.05)
  local byte round char
  for ((round = 0; round < keys_per_byte; round++)); do
    for ((byte = 1; byte <= 255; byte++)); do
      [ "$byte" = 27 ] && continue
      # shellcheck disable=SC2059 # the byte's octal escape is the format
      printf -v char "\\$(printf '%03o' "$byte")"
      next_frame
      options+=(--key "$frame:$char")
    done
  done
  options+=(--key "$frames:"$'\e')
}

# run NAME: one run in the folder NAME, in the background; its status in NAME/rc.
run() {
  mkdir "$1"
  (
    cd "$1"
    status=0
    timeout 60 env -u DISPLAY "$replay" "${options[@]}" </dev/null >out 2>err || status=$?
    echo "$status" >rc
  ) &
}

for seed in "${seeds[@]}"; do
  make_options "$seed"
  run "$seed-a"
  run "$seed-b"
  wait
  for copy in a b; do
    dir=$seed-$copy
    [ "$(cat "$dir/rc")" = 0 ] || fail "seed $seed ($copy): status $(cat "$dir/rc") (124: it hung)"
    [ ! -s "$dir/err" ] || fail "seed $seed ($copy): stderr: $(head -c 300 "$dir/err")"
    { [ -s "$dir/out" ] && [ -s "$dir/last.png" ] && [ -s "$dir/run.gif" ]; } || fail "seed $seed ($copy): an output is missing"
  done
  for file in out last.png run.gif; do
    cmp -s "$seed-a/$file" "$seed-b/$file" || fail "seed $seed: two runs gave different $file"
  done
done
echo "key fuzz: ${#seeds[@]} seeds, $((255 - 1)) byte values x $keys_per_byte over $frames frames each, alike"
