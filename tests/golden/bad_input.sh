#!/bin/sh
# bad_input.sh -- runs vantor-replay with bad options and checks the refusal:
# exit status 2, nothing on stdout, exactly one line on stderr, and that line
# begins with the program's name and names the argument.
#
#   bad_input.sh REPLAY WORKDIR NAMED [replay options...]
#
# The replay runs in the empty folder WORKDIR/run, so that relative snapshot
# paths land there; it must still be empty afterwards.
set -u
replay=$1
workdir=$2
named=$3
shift 3

rm -rf "$workdir"
mkdir -p "$workdir/run"
out=$workdir/stdout
err=$workdir/stderr
(cd "$workdir/run" && exec env -u DISPLAY "$replay" "$@") >"$out" 2>"$err"
status=$?

fail() {
  echo "$1"
  echo "stderr was:"
  cat "$err"
  exit 1
}
[ "$status" -eq 2 ] || fail "exit status $status, expected 2"
[ ! -s "$out" ] || fail "stdout is not empty"
[ "$(wc -l <"$err")" -eq 1 ] || fail "stderr is not exactly one line"
grep -qF -- "$named" "$err" || fail "stderr does not name '$named'"
grep -q '^vantor-replay: ' "$err" || fail "stderr does not begin with the program's name"
[ -z "$(ls -A "$workdir/run")" ] || fail "files left behind: $(ls -A "$workdir/run")"
exit 0
