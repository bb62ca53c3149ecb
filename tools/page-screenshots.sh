#!/usr/bin/env bash
# page-screenshots.sh -- builds the pages and saves pictures of them on a
# phone's screen (390 x 844) and a desktop's (1280 x 800) into
# build-web/screenshots, or the folder given.
#
#   tools/page-screenshots.sh [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/page-script.sh tools/page-screenshots.mjs build-web/site "${1:-build-web/screenshots}"
