#!/usr/bin/env bash
# test.sh -- installs what the tests need, builds, and runs the whole suite
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
tools/build.sh
cd build
ctest --output-on-failure -j "$(nproc)"
