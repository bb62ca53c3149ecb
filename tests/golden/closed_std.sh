#!/usr/bin/env bash
# closed_std.sh -- vantor-replay with standard input, output or error closed
# at start: it must still run every frame and end with status 0, promptly.
# Text meant for a closed descriptor goes nowhere: with stdout closed nothing
# reaches stderr, and with stdin or stderr closed stdout is what a run with
# all three open prints.
#
#   closed_std.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

# Traces, a turn, auto play and a few dumps: some hundred kilobytes of console
# text, enough to fill any buffer between the replay and a wrong descriptor.
# The snapshot opens the EGL display, and with it the driver's files, which a
# closed descriptor must not become.
options=(--frames 200 --key 0:p --key 0:1 --key 20:a --snapshot 200:last.png)
for frame in 40 80 120 160 200; do options+=(--key "$frame:o"); done

# run FD NAME: the replay with descriptor FD closed (or none when FD is -),
# stdout to NAME.out and stderr to NAME.err where open; its status in NAME.rc.
run() {
  local status=0
  case $1 in
    -) timeout 60 env -u DISPLAY "$replay" "${options[@]}" </dev/null >"$2.out" 2>"$2.err" || status=$? ;;
    0) timeout 60 env -u DISPLAY "$replay" "${options[@]}" <&- >"$2.out" 2>"$2.err" || status=$? ;;
    1) timeout 60 env -u DISPLAY "$replay" "${options[@]}" </dev/null >&- 2>"$2.err" || status=$? ;;
    2) timeout 60 env -u DISPLAY "$replay" "${options[@]}" </dev/null >"$2.out" 2>&- || status=$? ;;
  esac
  echo "$status" >"$2.rc"
}

run - open
[ "$(cat open.rc)" = 0 ] || fail "with all descriptors open: status $(cat open.rc)"
[ "$(grep -c '^DumpCubeInfo: $' open.out)" = 5 ] || fail "with all descriptors open: not 5 dumps"

run 1 stdout-closed
[ "$(cat stdout-closed.rc)" = 0 ] || fail "stdout closed: status $(cat stdout-closed.rc) (124: it hung)"
[ ! -s stdout-closed.err ] || fail "stdout closed: stderr got: $(head -c 200 stdout-closed.err)"

run 0 stdin-closed
[ "$(cat stdin-closed.rc)" = 0 ] || fail "stdin closed: status $(cat stdin-closed.rc)"
cmp -s open.out stdin-closed.out || fail "stdin closed: stdout differs from the run with all open"

run 2 stderr-closed
[ "$(cat stderr-closed.rc)" = 0 ] || fail "stderr closed: status $(cat stderr-closed.rc)"
cmp -s open.out stderr-closed.out || fail "stderr closed: stdout differs from the run with all open"
exit 0
