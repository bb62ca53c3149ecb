#!/usr/bin/env bash
# solver_cache.sh -- the shortest mode's tables kept in $XDG_CACHE_HOME/vantor:
# - a first run builds them and writes the file; on a terminal (a
#   pseudo-terminal from script) it says so with a progress line, erased at
#   the end; with standard error in a file it prints the solution line alone;
# - a later run loads the file and leaves it as it is;
# - a file with one byte changed is rebuilt, never trusted: the same bytes as
#   the first run's come back;
# - two runs at once over a file of another format both rebuild, and leave
#   one whole file, the first run's bytes again.
#
#   solver_cache.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

tables=cache/vantor/shortest-tables.bin
solve=(--moves "(1,0)/(-1,-1)/(0,3)" --key 0:m --solve 0 --optimal)
line='^solution from frame [0-9]+: [-0-9(),/]+ \([0-9]+ moves?, the shortest\)$'

# solve NAME: the shortest solution with the cache of this folder; stderr the one line.
solve() {
  run_ok "$1" env -u DISPLAY XDG_CACHE_HOME="$PWD/cache" "$replay" "${solve[@]}"
  if [ "$(wc -l <"$1.err")" -ne 1 ] || ! grep -Eq "$line" "$1.err"; then
    fail "$1: not one solution line: $(head -c 300 "$1.err")"
  fi
}

printf -v command 'XDG_CACHE_HOME=%q %q' "$PWD/cache" "$replay"
printf -v options ' %q' "${solve[@]}"
command+=$options
env -u DISPLAY script -qec "$command >first.out" /dev/null </dev/null >terminal || fail "the first run failed"
[ -s "$tables" ] || fail "the first run wrote no tables"
progress=$'\rvantor-replay: building the shortest mode\'s tables, once for later runs: [0-9]+%\e\\[K'
grep -Eqz -- "^($progress)+"$'\r\e\\[K' terminal || fail "no progress line on the terminal: $(head -c 300 terminal | od -c | head)"
grep -Eq 'the shortest\)' terminal || fail "no solution on the terminal"
cp "$tables" good.bin
stat -c %i "$tables" >inode.before

solve loaded
stat -c %i "$tables" | cmp -s - inode.before || fail "a good file was written again"
cmp -s "$tables" good.bin || fail "a good file changed"

# One byte of the distances changed, halfway through.
size=$(stat -c %s good.bin)
printf '\x5a' | dd of="$tables" bs=1 seek=$((size / 2)) conv=notrunc status=none
cmp -s "$tables" good.bin && fail "the file was not changed"
solve corrupt
cmp -s "$tables" good.bin || fail "a changed file was kept"

# The header's format raised: a file of another version of the program.
printf '\x63' | dd of="$tables" bs=1 seek=8 conv=notrunc status=none
env -u DISPLAY XDG_CACHE_HOME="$PWD/cache" "$replay" "${solve[@]}" >one.out 2>one.err &
one=$!
env -u DISPLAY XDG_CACHE_HOME="$PWD/cache" "$replay" "${solve[@]}" >two.out 2>two.err &
two=$!
wait "$one" || fail "the first of two runs at once failed: $(cat one.err)"
wait "$two" || fail "the second of two runs at once failed: $(cat two.err)"
cmp -s one.err two.err || fail "two runs at once solved differently"
cmp -s "$tables" good.bin || fail "two runs at once left another file"
[ "$(find cache/vantor -type f | wc -l)" -eq 1 ] || fail "files left in the cache: $(ls cache/vantor)"
exit 0
