#!/usr/bin/env bash
# paused_reader.sh -- a reader of the console text that pauses before it
# reads anything, as a pager does: the replay waits in its write for as long
# as it takes and ends well, its GIF and its console text whole.
#
# The pause begins once the replay is seen waiting in a write to the full
# pipe, and lasts 5 s: longer than any time limit the program has left (the
# longest is the 3 s that an ending signal's handler waits for a clean-up
# under way), so a run that gave up on a reader that keeps it waiting, or
# that took a full pipe for an error, fails here. The replay must still be
# waiting in that write when the pause ends. The run without a pause, for
# the reference, goes on meanwhile.
#
#   paused_reader.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

run=(--frames 2000 --key 0:p --key 0:a --key 0:m --gif 1-2000:x.gif)
pause=5
mkdir reference paused

# in_pipe_write PID: a thread of the process waits in a write to a pipe (the
# kernel's name of the wait: pipe_write, anon_pipe_write).
in_pipe_write() {
  local task
  for task in "/proc/$1/task/"*; do
    case $(cat "$task/wchan" 2>/dev/null) in *pipe_write) return 0 ;; esac
  done
  return 1
}

# pager: waits (up to 60 s) until the replay waits in its write, pauses, and
# only then reads everything; it fails unless the replay was held all along.
pager() {
  local pid tries
  for ((tries = 0; tries < 600; tries++)); do
    pid=$(cat pid 2>/dev/null) && in_pipe_write "$pid" && break
    sleep 0.1
  done
  [ "$tries" -lt 600 ] || {
    echo "the replay was never seen waiting in a write to the pipe" >pager.err
    return 1
  }
  sleep "$pause"
  in_pipe_write "$pid" || {
    echo "the replay no longer waited in its write at the end of the pause" >pager.err
    return 1
  }
  cat >paused.out
}

(cd reference && timeout 120 env -u DISPLAY "$replay" "${run[@]}" >../reference.out 2>../reference.err) &
reference=$!

set +e
(cd paused && exec timeout 120 sh -c 'echo $$ >../pid && exec env -u DISPLAY "$@"' sh "$replay" "${run[@]}" \
  2>../paused.err) | pager
statuses=("${PIPESTATUS[@]}")
wait "$reference"
reference_status=$?
set -e
[ "$reference_status" = 0 ] || fail "the reference run ended with $reference_status: $(head -c 300 reference.err)"
[ "${statuses[0]}" = 0 ] || fail "the replay ended with ${statuses[0]}: $(head -c 300 paused.err)"
[ "${statuses[1]}" = 0 ] || fail "the paused reader ended with ${statuses[1]}: $(cat pager.err 2>/dev/null)"
[ ! -s paused.err ] || fail "stderr got: $(head -c 300 paused.err)"
cmp -s paused/x.gif reference/x.gif || fail "the GIF is not the one of a run without a pause"
cmp -s paused.out reference.out || fail "the console text is not the one of a run without a pause"
echo "paused reader: the run waited ${pause} s in its write and ended well"
