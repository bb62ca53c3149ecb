#!/usr/bin/env bash
# lint-tidy.sh -- clang-tidy over the given sources with the checks of
# .clang-tidy, warnings as errors, JOBS clang-tidy processes at a time, each
# given a few files; fails if any file has a finding or does not compile.
#
#   tools/lint-tidy.sh CLANG_TIDY BUILD_DIR JOBS FILE...
#
# BUILD_DIR holds the compile_commands.json of the build.
set -euo pipefail
if [ $# -lt 4 ] || ! [[ $3 =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: tools/lint-tidy.sh CLANG_TIDY BUILD_DIR JOBS FILE..." >&2
  exit 2
fi
tidy=$1 build=$2 jobs=$3
shift 3
# Few files per process: the slowest process is not much longer than the others.
per=$(($# / (jobs * 4) + 1))
printf '%s\0' "$@" | xargs -0 -P "$jobs" -n "$per" "$tidy" -p "$build" --quiet --warnings-as-errors='*' || {
  echo "clang-tidy found something in the files above" >&2
  exit 1
}
echo "clang-tidy: $# files clean"
