#!/usr/bin/env bash
# build.sh -- configures and builds Vantor into build/; arguments go to
# cmake --build (tools/run.sh: --target vantor). Compiler warnings are errors
# in CI (CI=true) and wherever VANTOR_WERROR=ON says so (tools/test.sh --werror).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/werror.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTOR_WERROR="$werror" >/dev/null
cmake --build build -j "$(nproc)" "$@"
