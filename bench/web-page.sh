#!/usr/bin/env bash
# web-page.sh -- builds the pages and prints what they cost against a bare page
# built the same way that draws the same quads: each page's
# download size (raw and gzip), the time to its first frame in headless
# chromium, and the frame rate with traces pouring out. One line per number.
#
#   bench/web-page.sh [LOADS]      (LOADS page loads per page, 5 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh bench </dev/null
tools/web.sh --build-only >/dev/null
# The browser driver from the lockfile, in the web build's folder.
npm=build-web/npm
if [ ! -d "$npm/node_modules/puppeteer-core" ]; then
  mkdir -p "$npm"
  cp tests/web/package.json tests/web/package-lock.json "$npm/"
  (cd "$npm" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
VANTOR_NPM_FOLDER=$npm exec node bench/web_page.mjs build-web "$@"
