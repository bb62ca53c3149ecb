#!/usr/bin/env bash
# build.sh -- configures and builds Vantor into build/; arguments go to
# cmake --build (tools/run.sh: --target vantor)
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" "$@"
