#!/usr/bin/env bash
# web-solver.sh -- builds the pages and times the solver in headless chromium:
# its tables' building and memory, and both modes over the 100 positions of
# vantor-solver-bench. One line per number.
#
#   bench/web-solver.sh [SECONDS]   (the shortest mode's limit a position, 1 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh bench </dev/null
tools/web.sh --build-only >/dev/null
# The browser driver from the lockfile, in the web build's folder.
npm=build-web/npm
tools/browser-driver.sh "$npm"
VANTOR_NPM_FOLDER=$npm exec node bench/web_solver.mjs build-web/site "$@"
