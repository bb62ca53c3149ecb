#!/usr/bin/env bash
# x_authority.sh -- the replay's own virtual display admits only the replay.
# While a replay runs, finds its Xvfb, the cookie named by -auth and the
# display number (from the sockets Xvfb holds), and checks: the cookie lies
# in no file on disk but in an unnamed file in memory that Xvfb holds open,
# private (0600) and ours, holding one random cookie that shows on no command
# line; a client without the cookie (no file, an empty file, a wrong cookie)
# is refused; a client holding it gets in. The replay ends as ever, Xvfb is
# gone afterwards and the temporary folder holds nothing of the run, both
# after a normal end and after SIGTERM.
#
#   x_authority.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$2

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"
# The replay's temporary folder, which must stay empty.
mkdir tmp
export TMPDIR=$workdir/tmp

# Waits are polls with a time-out: "deadline S" starts one of S seconds, and
# "tick" pauses briefly, or fails once the time is up.
end=0
deadline() { end=$((SECONDS + $1)); }
tick() { ((SECONDS < end)) && sleep 0.05; }

replay_pid="" xvfb_pid="" authority="" display=""
cleanup() {
  [ -z "$replay_pid" ] || kill "$replay_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# find_xvfb: sets xvfb_pid to the Xvfb whose parent is the replay.
find_xvfb() {
  local stat line
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    if [[ $line =~ ^([0-9]+)\ \(Xvfb\)\ .\ ([0-9]+)\  ]] && [ "${BASH_REMATCH[2]}" = "$replay_pid" ]; then
      xvfb_pid=${BASH_REMATCH[1]}
      return 0
    fi
  done
  return 1
}

# find_authority: sets authority to the file after -auth on Xvfb's command
# line, once Xvfb has been exec'd; a path in Xvfb's own /proc/self is read
# through /proc/PID.
find_authority() {
  local args=()
  mapfile -d '' -t args <"/proc/$xvfb_pid/cmdline" || return 1
  local i
  for ((i = 0; i + 1 < ${#args[@]}; i++)); do
    [ "${args[i]}" != -auth ] || {
      authority=${args[i + 1]/#\/proc\/self\//\/proc\/$xvfb_pid\/}
      return 0
    }
  done
  return 1
}

# find_display: sets display to :N, where /tmp/.X11-unix/XN is a socket that
# Xvfb holds (Xvfb picked N itself and told only the replay).
find_display() {
  local fd link inodes=" " number
  for fd in "/proc/$xvfb_pid/fd/"*; do
    link=$(readlink "$fd" 2>/dev/null) || continue
    [[ ! $link =~ ^socket:\[([0-9]+)\]$ ]] || inodes+="${BASH_REMATCH[1]} "
  done
  number=$(awk -v inodes="$inodes" '
        index(inodes, " " $7 " ") && $8 ~ /^@?\/tmp\/\.X11-unix\/X[0-9]+$/ { sub(/.*X/, "", $8); print $8; exit }
        ' /proc/net/unix)
  [ -n "$number" ] || return 1
  display=:$number
}

# start_replay NAME OPTIONS...: runs the replay without a display, stdout to
# NAME.out, stderr to NAME.err, status to NAME.rc; finds its Xvfb and cookie.
start_replay() {
  local name=$1
  shift
  rm -f "$name.rc"
  (
    status=0
    env -u DISPLAY "$replay" "$@" </dev/null >"$name.out" 2>"$name.err" || status=$?
    echo "$status" >"$name.rc"
  ) &
  deadline 30
  until find_replay "$!"; do tick || fail "$name: the replay did not start"; done
  until find_xvfb; do tick || fail "$name: no Xvfb started by the replay"; done
  until find_authority; do tick || fail "$name: Xvfb was started without -auth"; done
}
# find_replay SUBSHELL: sets replay_pid to the replay run by that subshell.
find_replay() {
  local stat line
  for stat in /proc/[0-9]*/stat; do
    read -r line 2>/dev/null <"$stat" || continue
    if [[ $line =~ ^([0-9]+)\ \(vantor-replay\)\ .\ ([0-9]+)\  ]] && [ "${BASH_REMATCH[2]}" = "$1" ]; then
      replay_pid=${BASH_REMATCH[1]}
      return 0
    fi
  done
  return 1
}

# gone NAME: the replay has ended; Xvfb and with it the cookie are gone, and
# the temporary folder is as empty as before.
gone() {
  deadline 10
  while [ -e "/proc/$xvfb_pid" ]; do tick || fail "$1: Xvfb $xvfb_pid still runs"; done
  [ ! -e "$authority" ] || fail "$1: $authority is still there"
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: left in the temporary folder: $(ls -A "$TMPDIR")"
}

# refused AUTHORITY: a client presenting that file cannot open the display,
# and the reason is the missing or wrong cookie, not a missing server.
refused() {
  local status=0
  XAUTHORITY=$1 xdpyinfo -display "$display" >client.out 2>client.err || status=$?
  [ "$status" -ne 0 ] || fail "a client with XAUTHORITY=$1 got in"
  grep -Eq 'Authorization required|Invalid MIT-MAGIC-COOKIE-1 key' client.err ||
    fail "a client with XAUTHORITY=$1 failed for another reason: $(cat client.err)"
}

for tool in xauth xdpyinfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps.sh installs xauth and x11-utils)"
done

# ---- a long replay, looked at while it runs, then ended by SIGTERM ----
# Its pictures, drawn in every frame for a tiny GIF, keep it on its display.
start_replay long --frames 10000000 --gif 1-10000000:long.gif --scale 0.01
until find_display; do tick || fail "no display socket held by Xvfb $xvfb_pid"; done
# On disk at no moment: one of Xvfb's descriptors, an unnamed file in memory.
[[ $authority =~ ^/proc/$xvfb_pid/fd/[0-9]+$ ]] || fail "-auth names $authority, not a descriptor of Xvfb's"
[[ $(readlink "$authority") =~ ^/memfd:.*\(deleted\)$ ]] || fail "$authority is $(readlink "$authority"), not in memory"
[ "$(stat -L -c %a "$authority")" = 600 ] || fail "$authority has mode $(stat -L -c %a "$authority")"
[ "$(stat -L -c %u "$authority")" = "$(id -u)" ] || fail "$authority is not ours"
[ "$(stat -L -c %s "$authority")" = 44 ] || fail "$authority is not one entry of a 16-byte cookie"
[ -z "$(ls -A "$TMPDIR")" ] || fail "in the temporary folder while the replay runs: $(ls -A "$TMPDIR")"
# -i: to lock a file, xauth would make files beside it.
entries=$(xauth -i -f "$authority" list)
[ "$(wc -l <<<"$entries")" = 1 ] || fail "$authority holds not one entry: $entries"
cookie=$(awk '$2 == "MIT-MAGIC-COOKIE-1" { print $3 }' <<<"$entries")
[[ $cookie =~ ^[0-9a-f]{32}$ ]] || fail "no 128-bit MIT-MAGIC-COOKIE-1 in: $entries"
for pid in "$replay_pid" "$xvfb_pid"; do
  ! tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qi "$cookie" || fail "the cookie is on the command line of $pid"
done

: >empty
refused empty
refused "$workdir/missing"
: >wrong
xauth -q -f wrong add "$display" . 0123456789abcdef0123456789abcdef
refused wrong
XAUTHORITY=$authority xdpyinfo -display "$display" >client.out 2>client.err ||
  fail "a client holding the cookie was refused: $(cat client.err)"
grep -q "^name of display: *$display" client.out || fail "xdpyinfo with the cookie showed no display"

kill -TERM "$replay_pid"
deadline 30
until [ -s long.rc ]; do tick || fail "the replay did not end on SIGTERM"; done
replay_pid=""
[ "$(cat long.rc)" = 143 ] || fail "status $(cat long.rc) after SIGTERM, 143 expected"
gone long

# ---- a short replay to its normal end: the replay's own connection holds
# the cookie, so it runs as ever ----
start_replay short --frames 300 --key 0:o --snapshot 300:short.png
deadline 120
until [ -s short.rc ]; do tick || fail "the short replay did not end"; done
replay_pid=""
[ "$(cat short.rc)" = 0 ] || fail "the short replay ended with $(cat short.rc): $(cat short.err)"
grep -q '^DumpCubeInfo: $' short.out || fail "the short replay printed no dump"
[ -s short.png ] || fail "the short replay wrote no picture"
gone short
