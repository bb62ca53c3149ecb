#!/usr/bin/env bash
# web-timeline.sh -- builds the pages and prints how fast the timeline jumps:
# sessions of 10^5 and 10^6 frames opened from a link, then jumps of the slider
# to random frames, in headless chromium; and what the sessions keep. One
# line per number.
#
#   bench/web-timeline.sh [JUMPS]      (JUMPS jumps per session, 20 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/page-script.sh bench/web_timeline.mjs build-web/site "$@"
