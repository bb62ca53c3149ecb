#!/usr/bin/env bash
# test.sh -- installs what the tests need, builds the programs and the pages,
# and runs the whole suite;
# then builds the same sources with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there that
# opens no window of its own (labels unit, golden, replay, soak), where any
# sanitizer report fails the test. Exits non-zero if anything failed.
#
#   tools/test.sh [--werror]
#
# --werror (as CI=true): compiler warnings fail the plain build and the web
# pages' compile, not the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
case ${1-} in
  "") ;;
  --werror) export VANTOR_WERROR=ON ;;
  *)
    echo "usage: tools/test.sh [--werror]" >&2
    exit 2
    ;;
esac
tools/install-deps.sh test
tools/build.sh
status=0
# The pages that the browser tests use, built here with the programs: their
# fixture web.build then finds them up to date (or, if this failed, says why).
tools/web.sh --build-only --build-dir build/tests/web/pages || status=1
(cd build && ctest --output-on-failure -j "$(nproc)") || status=1

# Its tests' cache of the shortest mode's tables starts from the one that
# the plain build's tests have just built: the same file, loaded there in
# seconds rather than built in a minute under the sanitizers.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_SANITIZE=ON -DVANTOR_WERROR=OFF \
  -DVANTOR_TABLES_FROM="$PWD/build/tests/cache/vantor/shortest-tables.bin" >/dev/null
cmake --build build-asan -j "$(nproc)"
(cd build-asan && ctest --output-on-failure -j "$(nproc)" -L '^(unit|golden|replay|soak)$') || status=1
exit "$status"
