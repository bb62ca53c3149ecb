#!/usr/bin/env bash
# web-page.sh -- builds the pages and prints what they cost against a bare page
# built the same way that draws the same quads (each page's download size, raw
# and gzip, the time to its first frame in headless chromium, also against the
# bare page with the runtime's default GL start, the main thread's time a
# frame), and the page's cold jump to frame 100,000 against the native
# program's (vantor-jump-native). One line per number.
#
#   bench/web-page.sh [LOADS]      (LOADS page loads per page, 5 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build.sh --target vantor-jump-native >/dev/null
exec tools/page-script.sh bench/web_page.mjs build-web build/bench/vantor-jump-native "$@"
