#!/usr/bin/env bash
# paused_reader.sh -- a reader of the console text that pauses 35 s before
# it reads anything, as a pager does: the replay waits in its write for as
# long as it takes and ends well, its GIF and its console text whole.
#
#   paused_reader.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

run=(--frames 2000 --key 0:p --key 0:a --key 0:m --gif 1-2000:x.gif)
mkdir reference paused
run_ok reference env -C reference "$replay" "${run[@]}"

set +e
(cd paused && timeout 120 env -u DISPLAY "$replay" "${run[@]}" 2>../paused.err) | (sleep 35 && cat >paused.out)
statuses=("${PIPESTATUS[@]}")
set -e
[ "${statuses[0]}" = 0 ] || fail "the replay ended with ${statuses[0]}: $(head -c 300 paused.err)"
[ "${statuses[1]}" = 0 ] || fail "the paused reader ended with ${statuses[1]}"
[ ! -s paused.err ] || fail "stderr got: $(head -c 300 paused.err)"
cmp -s paused/x.gif reference/x.gif || fail "the GIF is not the one of a run without a pause"
cmp -s paused.out reference.out || fail "the console text is not the one of a run without a pause"
echo "paused reader: the run waited and ended well"
