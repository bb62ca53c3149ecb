#!/usr/bin/env bash
# check_site_scripts.sh -- node --check of every script that the site ships:
# the page's modules as modules (copied to .mjs, which node parses as one),
# the programs' scripts (beside their WASM) and the service worker as the
# classic scripts they are. Fails on the first that does not parse, and when
# the site holds no script at all.
#
#   tests/web/check_site_scripts.sh SITE WORK
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: tests/web/check_site_scripts.sh SITE WORK" >&2
  exit 2
fi
site=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
count=0
for script in "$site"/*.js; do
  [ -e "$script" ] || continue
  name=$(basename "$script" .js)
  if [ "$name" = sw ] || [ -e "$site/$name.wasm" ]; then
    node --check "$script"
  else
    cp "$script" "$work/$name.mjs"
    node --check "$work/$name.mjs"
  fi
  count=$((count + 1))
done
if [ "$count" -eq 0 ]; then
  echo "check_site_scripts.sh: no script in $site" >&2
  exit 1
fi
echo "$count scripts of the site parse"
