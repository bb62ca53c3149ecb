#!/usr/bin/env bash
# messages.sh -- what vantor-replay's messages repeat of an argument: a
# UTF-8 character as it is, any other byte above ASCII escaped as a control
# byte is, at most 80 characters of it; and a seed with leading zeros.
#
#   messages.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# refused NAME LINE ARGS...: status 2, nothing on stdout, LINE alone on stderr.
refused() {
  local name=$1 line=$2 status=0
  env -u DISPLAY "$replay" "${@:3}" >"$name.out" 2>"$name.err" || status=$?
  [ "$status" -eq 2 ] || fail "$name: status $status, 2 expected"
  [ ! -s "$name.out" ] || fail "$name: stdout is not empty"
  [ "$(cat "$name.err")" = "vantor-replay: $line" ] || fail "$name: stderr: $(head -c 400 "$name.err")"
}

not_key="is not a move key (1 to 5, blanks or commas between)"
refused character "--moves 'é': 'é' $not_key" --moves é
refused lone_byte "--moves '\\303': '\\303' $not_key" --moves $'\xc3'
refused c1_control "--moves '2\\302\\233': '\\302\\233' $not_key" --moves $'2\xc2\x9b'
digits=$(printf '%0130000d' 7)
shown=$(printf '%080d' 0)
refused long_turn "--moves '(1,${shown:0:77}...': column 4: expected the bottom layer's turn from -5 to 6, not $shown..." \
  --moves "(1,$digits)"
[ "$(wc -c <long_turn.err)" -lt 300 ] || fail "long_turn: a line of $(wc -c <long_turn.err) bytes"

# A seed's leading zeros change nothing.
run_ok seed_one env -u DISPLAY "$replay" --scramble 1 --key 0:m
run_ok seed_zeros env -u DISPLAY "$replay" --scramble 000000000000000000001 --key 0:m
grep -q '^scramble 1: ' seed_zeros.err || fail "seed_zeros: $(cat seed_zeros.err)"
cmp -s seed_one.err seed_zeros.err || fail "1 and 000000000000000000001 scrambled differently"
cmp -s seed_one.out seed_zeros.out || fail "1 and 000000000000000000001 printed differently"
exit 0
