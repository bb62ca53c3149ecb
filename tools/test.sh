#!/usr/bin/env bash
# test.sh -- installs what the tests need, builds, and runs the whole suite;
# then builds the same sources with AddressSanitizer and
# UndefinedBehaviorSanitizer into build-asan/ and runs every test there that
# opens no window of its own (labels unit, golden, replay, soak), where any
# sanitizer report fails the test. Exits non-zero if anything failed.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh test
tools/build.sh
status=0
(cd build && ctest --output-on-failure -j "$(nproc)") || status=1

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_SANITIZE=ON >/dev/null
cmake --build build-asan -j "$(nproc)"
(cd build-asan && ctest --output-on-failure -j "$(nproc)" -L '^(unit|golden|replay|soak)$') || status=1
exit "$status"
