#!/usr/bin/env bash
# hostile_endings.sh -- vantor-replay ended in the middle of its work: every
# signal whose default ends a process, SIGTERM from the first moment on,
# SIGKILL at random moments, signals ignored at start (nohup, a background
# job). Each case asserts the status, the one line on stderr (or none) and
# that the work folder and TMPDIR hold what they held before, or the
# finished pictures. Every wait is bounded: a run that does not end within
# 30 s fails and is killed.
#
#   hostile_endings.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$(realpath -m "$2")

# shellcheck source=tests/golden/hostile_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/hostile_common.sh"

# ended_by NAME SIGNAL STATUS: once the GIF's new file is open, SIGNAL ends
# the replay with STATUS (128 + its number), the GIF's target as it was, no
# new file left, nothing on stderr and TMPDIR empty.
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
# paths, opens its EGL display and draws its first frames.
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

# The pictures are unnamed until complete, so even SIGKILL leaves the work
# folder and TMPDIR as they were, or with the whole snapshot or GIF of a run
# that got that far. The moments come from fixed seeds and span the start-up
# and the frames; a run that ended first shows the finished pictures.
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
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  { wait "$pid" || status=$?; } 2>/dev/null
  pid=""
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

[ "$failures" = 0 ] || exit 1
echo "hostile endings: all cases as expected"
