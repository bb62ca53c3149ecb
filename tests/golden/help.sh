#!/bin/sh
# help.sh -- vantor-replay --help: status 0, nothing on stderr, and every
# option documented on stdout.
#
#   help.sh REPLAY OUTPUT
set -u
replay=$1
out=$2

env -u DISPLAY "$replay" --help >"$out" 2>"$out.stderr"
status=$?
[ "$status" -eq 0 ] || {
  echo "exit status $status, expected 0"
  exit 1
}
[ ! -s "$out.stderr" ] || {
  echo "stderr is not empty:"
  cat "$out.stderr"
  exit 1
}
for option in "--frames N" "--demo" "--key N:C" "--snapshot N:FILE.png" "--help" "--version" "esc" \
  "--moves SEQ" "--gif A-B:FILE.gif" "--video A-B:FILE.webm" "--every K" "--scale S" "-h, --help" \
  "vantor-replay --scramble 3 --key 0:m --solve 0 --video 1-2000:s.mp4" \
  'vantor-replay --moves "3 1 2 3" --gif 1-999:seq.gif --every 2 --scale 0.5' \
  '"vantor-replay: standard output: REASON"' 'vantor-replay --moves "(1,0)/(-1,-1)/"' \
  '"1,4" is the keys 1 and 4' "--solve F" "--optimal" "--scramble SEED" "switch them off with keys first"; do
  grep -qF -- "$option" "$out" || {
    echo "--help does not document '$option'"
    exit 1
  }
done
exit 0
