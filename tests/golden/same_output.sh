#!/usr/bin/env bash
# same_output.sh -- two vantor-replay command lines that must do the same: both
# end with status 0, print the same console text (not empty) and write the
# same files; the first prints exactly EXPECTED_STDERR on standard error
# ("none": nothing), the second nothing.
#
#   same_output.sh REPLAY WORKDIR EXPECTED_STDERR ARGS_A... :: ARGS_B...
#
# Each runs in an empty folder of its own, so relative output paths land there.
set -euo pipefail
replay=$1
workdir=$2
expected_stderr=$3
shift 3
first=()
while [ $# -gt 0 ] && [ "$1" != "::" ]; do
  first+=("$1")
  shift
done
[ $# -gt 0 ] || {
  echo "no :: between the two command lines"
  exit 1
}
shift
second=("$@")

fail() {
  echo "$1"
  exit 1
}

run() {
  local name=$1
  shift
  mkdir -p "$workdir/$name/files"
  local status=0
  (cd "$workdir/$name/files" && exec env -u DISPLAY "$replay" "$@") \
    >"$workdir/$name/stdout" 2>"$workdir/$name/stderr" || status=$?
  [ "$status" -eq 0 ] || fail "run $name ended with status $status; stderr: $(cat "$workdir/$name/stderr")"
}

rm -rf "$workdir"
run a "${first[@]}"
run b "${second[@]}"
cd "$workdir"
[ -s a/stdout ] || fail "no console output"
cmp -s a/stdout b/stdout || {
  diff a/stdout b/stdout | head -n 20
  fail "the console output differs"
}
diff -r a/files b/files || fail "the files written differ"
[ ! -s b/stderr ] || fail "the second run wrote to stderr: $(cat b/stderr)"
if [ "$expected_stderr" = none ]; then
  [ ! -s a/stderr ] || fail "the first run wrote to stderr: $(cat a/stderr)"
else
  printf '%s\n' "$expected_stderr" | cmp -s - a/stderr || fail "stderr was: $(cat a/stderr)"
fi
exit 0
