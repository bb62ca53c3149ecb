#!/usr/bin/env bash
# hostile_endings.sh -- vantor-replay ended in the middle of its work: every
# signal whose default ends a process, SIGTERM from the first moment on,
# SIGKILL at random moments, signals ignored at start (nohup, a background
# job), its display killed, stopped or stopped before it is opened, an Xvfb
# that ignores SIGTERM. Each case asserts the status, the one line on stderr
# (or none) and that the work folder and TMPDIR hold what they held before,
# or the finished pictures; the replay's Xvfb is gone after each. Every wait
# is bounded: a run that does not end within 30 s fails and is killed.
#
#   hostile_endings.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$(realpath -m "$2")

# shellcheck source=tests/golden/hostile_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/hostile_common.sh"

# ended_by NAME SIGNAL STATUS: once the GIF's new file is open, SIGNAL ends
# the replay with STATUS (128 + its number), the GIF's target as it was, no
# new file left, nothing on stderr, its Xvfb stopped and TMPDIR empty.
ended_by() {
  local name=$1 signal=$2 want=$3 before after
  setup
  before=$(listing .)
  start_run "$name" --frames 1000000 --gif 1-999999:old.gif --scale 0.1
  until_output "$name" "$pid"
  kill -s "$signal" "$pid"
  end_of "$name" "$pid"
  after=$(listing .)
  [ "$status" = "$want" ] || fail "$name: status $status, expected $want"
  [ ! -s "$workdir/logs/$name.err" ] || fail "$name: stderr: $(head -c 300 "$workdir/logs/$name.err")"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  tmp_unchanged "$name"
}

# Every signal whose default ends the process; SIGQUIT's core dump is off.
ulimit -c 0
for row in HUP:129 INT:130 QUIT:131 USR1:138 USR2:140 ALRM:142 TERM:143 XCPU:152 VTALRM:154 PROF:155 IO:157 \
  PWR:158 RTMIN:$((128 + $(kill -l RTMIN))) RTMAX:$((128 + $(kill -l RTMAX))); do
  ended_by "signal_${row%%:*}" "${row%%:*}" "${row#*:}"
done

# SIGTERM at fixed moments from the start on, while the replay checks its
# paths, starts its display and opens its window.
for delay in 0 0.01 0.03 0.06 0.1 0.15 0.25; do
  name=early_term_$delay
  setup
  before=$(listing .)
  start_run "$name" --frames 1000000 --snapshot 999999:shot.png --gif 1-999999:old.gif --scale 0.1
  sleep "$delay"
  kill -TERM "$pid"
  end_of "$name" "$pid"
  after=$(listing .)
  [ "$status" = 143 ] || fail "$name: status $status, expected 143"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  tmp_unchanged "$name"
done

# ---- SIGKILL at random moments: nothing left but finished pictures ----

# The pictures are unnamed until complete and the cookie lies in memory, so
# even SIGKILL leaves the work folder and TMPDIR as they were, or with the
# whole snapshot or GIF of a run that got that far. Xvfb goes with the
# replay. The moments come from fixed seeds and span the start-up and the
# frames; a run that ended first shows the finished pictures.
killed=(--frames 120 --key 0:1 --snapshot 40:shot.png --gif 1-120:anim.gif --scale 0.1)
mkdir "$workdir/reference/killed"
(cd "$workdir/reference/killed" && timeout 60 env -u DISPLAY "$replay" "${killed[@]}" </dev/null >/dev/null) ||
  fail "the reference run of the SIGKILL cases failed"
for seed in 1 2 3 4 5 6 7 8; do
  name=sigkill_$seed
  RANDOM=$seed
  delay=$((RANDOM % 1500))
  setup
  before=$(listing . ./shot.png ./anim.gif)
  start_run "$name" "${killed[@]}"
  sleep "$((delay / 1000)).$(printf '%03d' $((delay % 1000)))"
  xvfb=$(pgrep -P "$pid" -x Xvfb || true)
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  { wait "$pid" || status=$?; } 2>/dev/null
  pid=""
  for ((tries = 0; tries < 200; tries++)); do
    { [ -z "$xvfb" ] || [ ! -e "/proc/$xvfb" ]; } && break
    sleep 0.05
  done
  [ "$tries" != 200 ] || fail "$name: its Xvfb $xvfb still runs"
  after=$(listing . ./shot.png ./anim.gif)
  { [ "$status" = 137 ] || [ "$status" = 0 ]; } || fail "$name: status $status, expected 137 (or 0)"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  for picture in shot.png anim.gif; do
    [ ! -e "$picture" ] || cmp -s "$picture" "$workdir/reference/killed/$picture" ||
      fail "$name (after ${delay} ms): $picture is there but not whole"
  done
  [ "$status" = 137 ] || { [ -e shot.png ] && [ -e anim.gif ]; } || fail "$name: a run that ended lacks a picture"
  tmp_unchanged "$name"
done

# ---- signals ignored at start stay ignored: nohup, a background job ----

# untouched_by NAME SIGNALS [nohup]: the run goes on through the signals and
# ends well: the GIF is the one a run without signals writes. The replay
# still holds the GIF right after the signals, so they came in the middle of
# its frames. The background job keeps the signals this shell gives it.
untouched_by() {
  local name=$1 signals=$2 signal
  shift 2
  setup
  "$@" env -u DISPLAY "$replay" "${background[@]}" </dev/null >"$workdir/logs/$name.out" 2>"$workdir/logs/$name.err" &
  pid=$!
  until_output "$name" "$pid"
  for signal in $signals; do kill -s "$signal" "$pid"; done
  holds_output "$pid" || fail "$name: the replay no longer held the GIF right after the signals"
  end_of "$name" "$pid"
  [ "$status" = 0 ] || fail "$name: status $status, expected 0: $(head -c 300 "$workdir/logs/$name.err")"
  [ ! -s "$workdir/logs/$name.err" ] || fail "$name: stderr: $(head -c 300 "$workdir/logs/$name.err")"
  cmp -s t.gif "$workdir/reference/t.gif" || fail "$name: t.gif is not the reference's"
  tmp_unchanged "$name"
}
background=(--frames 300 --gif 1-300:t.gif --scale 0.1)
(cd "$workdir/reference" && timeout 60 env -u DISPLAY "$replay" "${background[@]}" </dev/null >/dev/null) ||
  fail "the reference run of t.gif failed"
untouched_by nohup HUP nohup
# A shell without job control starts a background job with SIGINT and
# SIGQUIT ignored.
untouched_by background_job "INT QUIT"

# ---- the display dies or stops answering: status 1, one line ----

# display_failed NAME SIGNAL MESSAGE: once the GIF is open, SIGNAL to the
# replay's own Xvfb ends the run with status 1 and the one line, the GIF's
# target as it was, no new file left, Xvfb gone and TMPDIR empty. The
# display's time limit is 5 s here, rather than 30.
display_failed() {
  local name=$1 signal=$2 message=$3 before after xvfb number
  setup
  before=$(listing .)
  VANTOR_REPLAY_DISPLAY_TIMEOUT=5 start_run "$name" --frames 1000000 --key 0:p --gif 1-999999:old.gif --scale 0.1
  until_output "$name" "$pid"
  xvfb=$(pgrep -P "$pid" -x Xvfb)
  # A killed Xvfb leaves its lock file and socket: they are removed below.
  number=$(grep -lx " *$xvfb" /tmp/.X*-lock 2>/dev/null | sed -n 's|^/tmp/\.X\([0-9]*\)-lock$|\1|p' || true)
  kill -s "$signal" "$xvfb"
  end_of "$name" "$pid"
  after=$(listing .)
  [ "$status" = 1 ] || fail "$name: status $status, expected 1"
  [ "$(cat "$workdir/logs/$name.err")" = "vantor-replay: $message" ] ||
    fail "$name: stderr was '$(head -c 300 "$workdir/logs/$name.err")', expected 'vantor-replay: $message'"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  tmp_unchanged "$name"
  if [ -n "$number" ] && grep -qx " *$xvfb" "/tmp/.X$number-lock" 2>/dev/null; then
    rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  fi
}
display_failed display_terminated TERM "the display closed the connection"
display_failed display_killed KILL "the display closed the connection"
display_failed display_stopped STOP "the display did not answer within 5 s"

# A display that stops answering before the replay has opened it: an Xvfb
# of this test, with a cookie of its own, stopped once it accepts clients.
{
  printf '\377\377\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020'
  head -c 16 /dev/urandom
} >"$workdir/cookie"
Xvfb -displayfd 3 -auth "$workdir/cookie" -nolisten tcp 3>"$workdir/display" 2>"$workdir/logs/xvfb.log" &
stopped_xvfb=$!
helper_pid=$stopped_xvfb
for ((tries = 0; tries < 600; tries++)); do
  grep -qx '[0-9][0-9]*' "$workdir/display" && break
  sleep 0.05
done
kill -STOP "$stopped_xvfb"
setup
before=$(listing)
status=0
DISPLAY=:$(cat "$workdir/display") XAUTHORITY=$workdir/cookie VANTOR_REPLAY_DISPLAY_TIMEOUT=5 timeout 30 \
  "$replay" "${shot[@]}" --snapshot 2:shot.png </dev/null >"$workdir/logs/display_stopped_at_start.out" \
  2>"$workdir/logs/display_stopped_at_start.err" || status=$?
after=$(listing)
kill -CONT "$stopped_xvfb"
kill -TERM "$stopped_xvfb"
wait "$stopped_xvfb" || true
helper_pid=""
[ "$status" = 1 ] || fail "display_stopped_at_start: status $status, expected 1"
[ "$(cat "$workdir/logs/display_stopped_at_start.err")" = "vantor-replay: the display did not answer within 5 s" ] ||
  fail "display_stopped_at_start: stderr was '$(head -c 300 "$workdir/logs/display_stopped_at_start.err")'"
[ "$before" = "$after" ] || fail "display_stopped_at_start: the work folder changed"
tmp_unchanged display_stopped_at_start

# An Xvfb that ignores SIGTERM (here a stand-in that only names a display
# that is not there): the replay fails to open the display, and at its end
# SIGKILL follows SIGTERM, rather than a wait for ever.
mkdir -p "$workdir/stubborn"
cat >"$workdir/stubborn/Xvfb" <<'STUB'
#!/bin/sh
trap '' TERM
echo 9999 >&"$2"
exec sleep 60
STUB
chmod +x "$workdir/stubborn/Xvfb"
setup
status=0
PATH=$workdir/stubborn:$PATH start_run stubborn_xvfb --frames 3 --snapshot 2:shot.png
for ((tries = 0; tries < 200; tries++)); do
  stub=$(pgrep -P "$pid" -x sleep || true)
  [ -z "$stub" ] || break
  sleep 0.05
done
end_of stubborn_xvfb "$pid"
[ "$status" = 1 ] || fail "stubborn_xvfb: status $status, expected 1"
grep -q "failed to open display ':9999'" "$workdir/logs/stubborn_xvfb.err" ||
  fail "stubborn_xvfb: stderr was '$(head -c 300 "$workdir/logs/stubborn_xvfb.err")'"
{ [ -n "$stub" ] && [ ! -e "/proc/$stub" ]; } || fail "stubborn_xvfb: the stand-in Xvfb '$stub' was not stopped"
tmp_unchanged stubborn_xvfb

[ "$failures" = 0 ] || exit 1
echo "hostile endings: all cases as expected"
