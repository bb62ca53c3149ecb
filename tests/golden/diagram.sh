#!/usr/bin/env bash
# diagram.sh -- vantor-replay --diagram: the SVGs of the solved puzzle, of a
# sequence of moves and of two scrambles against their golden files, byte for
# byte; each one well-formed XML of a few kilobytes, SVG 1.1 elements alone,
# no script; the run needs no display. A diagram in the middle of a move: status 2
# before any frame when the options show it, else status 1 with one line, and
# no file either way.
#
#   diagram.sh REPLAY WORKDIR
set -euo pipefail
replay=$1
workdir=$2
goldens=$(cd "$(dirname "${BASH_SOURCE[0]}")/diagrams" && pwd)

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

command -v xmllint >/dev/null || fail "xmllint is missing (tools/install-deps.sh test installs it)"

# check_svg NAME: NAME.svg as its golden file has it, and a plain SVG 1.1 document.
check_svg() {
  local svg=$1.svg
  cmp "$svg" "$goldens/$svg" || fail "$svg differs from its golden file"
  xmllint --noout "$svg" || fail "$svg is not well-formed XML"
  [ "$(wc -c <"$svg")" -lt 8000 ] || fail "$svg is $(wc -c <"$svg") bytes"
  local others
  others=$(grep -o '<[a-z][a-z0-9]*' "$svg" | sort -u | grep -vxE '<(svg|title|rect|g|polygon|line|text)' || true)
  [ -z "$others" ] || fail "$svg holds other elements: $others"
  ! grep -qiE '<script|on[a-z]+=' "$svg" || fail "$svg holds a script"
  grep -qF 'version="1.1"' "$svg" || fail "$svg does not say SVG 1.1"
}

# expect_one_line FILE TEXT: FILE is one line, and it holds TEXT.
expect_one_line() {
  if [ "$(wc -l <"$1")" -ne 1 ] || ! grep -qF -- "$2" "$1"; then
    fail "stderr was: $(cat "$1")"
  fi
}

run_ok solved env -u DISPLAY "$replay" --frames 1 --diagram 1:solved.svg
check_svg solved

run_ok moves env -u DISPLAY "$replay" --moves "(1,0)/(-1,-1)/" --frames 2000 --diagram 2000:moves.svg
check_svg moves

# The scrambles, each ended long before frame 4000; the second in the distinct palette.
run_ok scramble-42 env -u DISPLAY "$replay" --scramble 42 --frames 4000 --diagram 4000:scramble-42.svg
check_svg scramble-42

run_ok scramble-7 env -u DISPLAY "$replay" --scramble 7 --frames 4000 --palette distinct \
  --diagram 4000:scramble-7.svg
check_svg scramble-7

# The revolve steps in frames 1 to 90 at speed 2: refused before any frame.
status=0
env -u DISPLAY "$replay" --moves "(1,0)/" --diagram 40:mid.svg >mid.out 2>mid.err || status=$?
[ "$status" -eq 2 ] || fail "a diagram the options show in a move: status $status, expected 2"
[ ! -s mid.out ] || fail "a refused diagram printed: $(head -c 200 mid.out)"
expect_one_line mid.err "'40:mid.svg': frame 40 shows a piece part of the way"

# With --solve the moves are the solver's: found in the run, status 1.
status=0
env -u DISPLAY "$replay" --frames 300 --key 0:3 --solve 0 --diagram 40:late.svg >late.out 2>late.err || status=$?
[ "$status" -eq 1 ] || fail "a diagram the run finds in a move: status $status, expected 1"
expect_one_line late.err "'40:late.svg': frame 40 shows a piece part of the way"
if [ -e mid.svg ] || [ -e late.svg ]; then
  fail "a refused diagram left a file"
fi
[ -z "$(find . -name '.vantor-replay-*')" ] || fail "a new file was left behind"
exit 0
