#!/usr/bin/env bash
# progress.sh -- a replay of some seconds with standard error on a terminal
# (a pseudo-terminal from script) and with it in a file: standard output is the
# same console text both times, the file gets nothing, and the terminal gets
# nothing but the progress line, rewritten in place and erased at the end.
# Whether the line shows at all depends on the machine's speed, so only its
# form is checked.
#
#   progress.sh REPLAY WORKDIR
set -euo pipefail
replay=$1
workdir=$2
frames=800

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

printf -v command '%q --frames %d --key 0:p --key 0:a >on-terminal.out' "$replay" "$frames"
env -u DISPLAY script -qec "$command" /dev/null </dev/null >terminal || fail "the run on a terminal failed"
env -u DISPLAY "$replay" --frames "$frames" --key 0:p --key 0:a >in-file.out 2>in-file.err ||
  fail "the run with stderr in a file failed"

[ -s in-file.out ] || fail "no console output"
cmp -s on-terminal.out in-file.out || fail "standard output differs when standard error is a terminal"
[ ! -s in-file.err ] || fail "progress went to a file: $(head -c 200 in-file.err)"
line=$'\rvantor-replay: frame [0-9]+ of '"$frames"$', [0-9]+ frames/s\e\\[K'
grep -Eqvz -- "^($line)*("$'\r\e\\[K'")?$" terminal && fail "the terminal got more than progress: $(head -c 200 terminal | od -c | head)"
exit 0
