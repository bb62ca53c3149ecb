#!/bin/sh
# help.sh -- vantor-replay --help: status 0, nothing on stderr, and on stdout
# the options of the manual page, in its order and forms, and no other; the
# manual page named; the examples and details.
#
#   help.sh REPLAY OUTPUT MANUAL (the page's source, vantor-replay.1.scd)
set -u
replay=$1
out=$2
manual=$3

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
# The entries of the manual's OPTIONS section without their markup, "-h, --help"
# or "--gif A-B:FILE.gif", but "--", which the help leaves to getopt.
awk '/^# / { options = ($0 == "# OPTIONS") } options && /^\*/ { entry = $0; next }
  entry != "" && /^\t/ { gsub(/[*_]/, "", entry); if (entry != "--") print entry } { entry = "" }' \
  "$manual" >"$out.manual"
# The option lines of the help, each up to the gap before its description.
awk '/^Options:$/ { options = 1; next } options && /^$/ { exit }
  options { sub(/^ +/, ""); sub(/  .*$/, ""); print }' "$out" >"$out.options"
[ -s "$out.manual" ] || {
  echo "no options found in $manual"
  exit 1
}
cmp -s "$out.manual" "$out.options" || {
  echo "--help's options (+) are not the manual page's (-):"
  diff "$out.manual" "$out.options"
  exit 1
}
title=$(head -n 1 "$manual" | cut -d' ' -f1)
grep -qF -- "the manual page, $title." "$out" || {
  echo "--help does not name the manual page $title"
  exit 1
}
for option in "--frames N" "--demo" "--key N:C" "--snapshot N:FILE.png" "--help" "--version" "esc" \
  "--moves SEQ" "--gif A-B:FILE.gif" "--video A-B:FILE.webm" "--every K" "--scale S" "-h, --help" \
  "vantor-replay --scramble 3 --key 0:m --solve 0 --video 1-2000:s.mp4" \
  'vantor-replay --moves "3 1 2 3" --gif 1-999:seq.gif --every 2 --scale 0.5' \
  '"vantor-replay: standard output: REASON"' 'vantor-replay --moves "(1,0)/(-1,-1)/"' \
  '"1,4" is the keys 1 and 4' "--solve F" "--optimal" "--scramble SEED" "switch them off with keys first" \
  "--diagram N:FILE.svg" "--palette NAME" "described (default) or distinct"; do
  grep -qF -- "$option" "$out" || {
    echo "--help does not document '$option'"
    exit 1
  }
done
exit 0
