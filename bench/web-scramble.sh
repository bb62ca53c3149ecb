#!/usr/bin/env bash
# web-scramble.sh -- builds the pages and prints how long the 30-move scramble
# of seed 2 (the one of bench/replay-scramble.sh) takes to play in the page, at
# the default speed and after the key m: the frames until its last move has
# ended and the seconds the page took for them, in headless chromium; and the
# time of "To the end of the moves" for the same moves.
#
#   bench/web-scramble.sh   (after tools/build.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
line=$(env -u DISPLAY build/vantor-replay --scramble 2 --frames 0 2>&1 >/dev/null | head -1)
if [[ $line != "scramble 2: "*" (30 moves)" ]]; then
  echo "web-scramble.sh: no 30-move scramble of seed 2: $line" >&2
  exit 1
fi
moves=${line#scramble 2: }
moves=${moves% (30 moves)}
exec tools/page-script.sh bench/web_scramble.mjs build-web/site "$moves"
