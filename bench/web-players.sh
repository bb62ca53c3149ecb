#!/usr/bin/env bash
# web-players.sh -- builds the pages and prints what further <vantor-player>
# elements of a page cost: the first frame and the memory of pages of 1, 3
# and 10 players, in headless chromium. One line per page, then per player.
#
#   bench/web-players.sh
set -euo pipefail
cd "$(dirname "$0")/.."
exec tools/page-script.sh bench/web_players.mjs build-web/site "$@"
