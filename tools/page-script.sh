#!/usr/bin/env bash
# page-script.sh -- runs a node script of the page benchmarks or screenshots
# in headless chromium: installs what driving the browser needs, builds the
# pages into build-web/, installs the browser driver from the lockfile of
# tests/web into build-web/npm, then runs the script with it from the top of
# the tree.
#
#   tools/page-script.sh SCRIPT [ARGS...]
set -euo pipefail
if [ $# -lt 1 ]; then
  echo "usage: tools/page-script.sh SCRIPT [ARGS...]" >&2
  exit 2
fi
cd "$(dirname "$0")/.."
tools/install-deps.sh browser </dev/null
tools/web.sh --build-only >/dev/null
npm=build-web/npm
tools/browser-driver.sh "$npm"
VANTOR_NPM_FOLDER=$npm exec node "$@"
