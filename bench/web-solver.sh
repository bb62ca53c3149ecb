#!/usr/bin/env bash
# web-solver.sh -- builds the pages and times the solver in headless chromium:
# its tables' building and memory, and both modes over the 100 positions of
# vantor-solver-bench. One line per number.
#
#   bench/web-solver.sh [SECONDS]   (the shortest mode's limit a position, 1 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/page-script.sh bench/web_solver.mjs build-web/site "$@"
