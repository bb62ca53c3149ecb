#!/bin/sh
# run_golden.sh -- runs vantor-replay with a scenario's options and compares
# its whole console output byte for byte with the scenario's expected file.
#
#   run_golden.sh REPLAY EXPECTED ACTUAL [replay options...]
#
# ACTUAL keeps the output of the last run for a look at a difference. No
# DISPLAY: the replay needs none.
set -u
replay=$1
expected=$2
actual=$3
shift 3

env -u DISPLAY "$replay" "$@" >"$actual"
status=$?
if [ "$status" -ne 0 ]; then
  echo "vantor-replay ended with status $status"
  exit 1
fi
if cmp -s "$expected" "$actual"; then
  exit 0
fi
echo "console output differs from $expected (got $actual):"
diff -u "$expected" "$actual" | head -n 60
exit 1
