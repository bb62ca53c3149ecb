#!/usr/bin/env bash
# browser-driver.sh -- installs the browser driver (puppeteer-core, no browser
# download) from the lockfile of tests/web into FOLDER, unless FOLDER holds it
# from that very lockfile already. The browser tests, the page benchmarks and
# the page screenshots run their scripts with VANTOR_NPM_FOLDER=FOLDER.
#
#   tools/browser-driver.sh FOLDER
set -euo pipefail
if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: tools/browser-driver.sh FOLDER" >&2
  exit 2
fi
lock=$(cd "$(dirname "$0")/../tests/web" && pwd)
folder=$1
if [ -d "$folder/node_modules/puppeteer-core" ] && cmp -s "$lock/package-lock.json" "$folder/package-lock.json"; then
  exit 0
fi
mkdir -p "$folder"
cp "$lock/package.json" "$lock/package-lock.json" "$folder/"
cd "$folder"
PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error
