#!/usr/bin/env bash
# web_script_test.sh -- tools/web.sh as a person starts it: --help prints its
# text and ends with 0; a port that something listens on is refused with one
# line and status 2 before anything is installed or built.
#
#   web_script_test.sh WORK_DIR
#
# Stand-ins for the commands that installing and building start come first
# on PATH: each leaves a mark, so a run that gets that far is seen.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

listener=""
cleanup() {
  [ -z "$listener" ] || kill "$listener" 2>/dev/null || true
}
trap cleanup EXIT

rm -rf "$work"
mkdir -p "$work/bin"
for tool in apt-get sudo em-config cmake emcmake; do
  printf '#!/bin/sh\necho %s >>"%s/started"\nexit 1\n' "$tool" "$work" >"$work/bin/$tool"
  chmod +x "$work/bin/$tool"
done

# run NAME ARGS...: tools/web.sh with the stand-ins; its status in NAME.status.
run() {
  local name=$1 status=0
  shift
  PATH="$work/bin:$PATH" "$root/tools/web.sh" "$@" >"$work/$name.out" 2>"$work/$name.err" </dev/null || status=$?
  echo "$status" >"$work/$name.status"
  [ ! -e "$work/started" ] || fail "$name: web.sh went on to $(tr '\n' ' ' <"$work/started")"
}

run help --help
[ "$(cat "$work/help.status")" = 0 ] || fail "--help ended with status $(cat "$work/help.status")"
[ ! -s "$work/help.err" ] || fail "--help wrote to stderr: $(cat "$work/help.err")"
[ "$(head -n 1 "$work/help.out")" = "usage: tools/web.sh [--build-only] [--port N] [--build-dir DIR] [--help]" ] ||
  fail "--help does not begin with the usage line: $(head -n 1 "$work/help.out")"
for option in --build-only "--port N" "--build-dir DIR" --help; do
  grep -qE -- "^  $option " "$work/help.out" || fail "--help does not describe $option"
done

run bogus --bogus
[ "$(cat "$work/bogus.status")" = 2 ] || fail "--bogus ended with status $(cat "$work/bogus.status"), 2 expected"
[ ! -s "$work/bogus.out" ] || fail "--bogus wrote to stdout"

# A listener on 127.0.0.1, on a port of the system's choice.
node -e 'const s = require("net").createServer().listen(0, "127.0.0.1", () => console.log(s.address().port));' \
  >"$work/port" &
listener=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  sleep 0.1
done
port=$(cat "$work/port")
[ -n "$port" ] || fail "the listener did not start"

run busy --port "$port"
[ "$(cat "$work/busy.status")" = 2 ] || fail "a port in use: status $(cat "$work/busy.status"), 2 expected"
[ ! -s "$work/busy.out" ] || fail "a port in use: stdout got: $(cat "$work/busy.out")"
[ "$(wc -l <"$work/busy.err")" -eq 1 ] || fail "a port in use: not one line on stderr: $(cat "$work/busy.err")"
grep -qF -- "--port $port: in use" "$work/busy.err" || fail "a port in use: the line does not say so: $(cat "$work/busy.err")"
echo "web.sh: --help and a port in use: passed"
