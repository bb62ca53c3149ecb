#!/usr/bin/env bash
# hostile_outputs.sh -- vantor-replay against outputs that cannot take a
# picture or its console text: a directory, devices, a FIFO, a socket,
# symlinks to them, unreachable folders, standard output on a full device or
# a pipe nobody reads, and a snapshot after the run's esc. Each case asserts
# the status, the one line on stderr and that nothing in the work folder
# changed (names, kinds, modes, sizes, links, times and contents); the cases
# that may write assert what they wrote. No DISPLAY (the replay makes its
# own), no standard input, every run bounded by timeout (30 s): 124 means it hung.
#
#   hostile_outputs.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$(realpath -m "$2")

rm -rf "$workdir"
mkdir -p "$workdir/run" "$workdir/logs" "$workdir/reference" "$workdir/tmp"
cd "$workdir/run"
# The replay's temporary folder: every case leaves it empty.
export TMPDIR=$workdir/tmp

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# tmp_unchanged NAME: the replay's temporary folder is still empty.
tmp_unchanged() {
  [ -z "$(ls -A "$TMPDIR")" ] || fail "$1: left in TMPDIR: $(ls -A "$TMPDIR")"
}

# The work folder: a fresh set of every kind of path for each case.
setup() {
  find . -mindepth 1 -delete
  mkdir dir
  mkfifo fifo
  perl -MSocket -e 'socket(my $s, PF_UNIX, SOCK_STREAM, 0) or die "$!\n"; bind($s, pack_sockaddr_un("sock")) or die "$!\n"'
  printf 'old picture\n' >old.png
  ln -s old.png link.png
  ln -s fresh.png dangling.png
  ln -s fifo to-fifo.png
  ln -s /dev/full to-full.png
  ln -s dir/missing/x.png to-missing.png
  mkdir locked
  chmod 555 locked
  printf 'read only\n' >readonly.png
  chmod 444 readonly.png
}

# Every entry of the work folder but the names given, the folder itself
# included: a file made and removed again still changes its time.
listing() {
  local skip=" $* " entry
  find . -printf '%p\t%y\t%m\t%s\t%l\t%T@\n' | sort | while IFS= read -r entry; do
    case $skip in *" ${entry%%$'\t'*} "*) continue ;; esac
    printf '%s' "$entry"
    [ "$(printf '%s' "$entry" | cut -f2)" = f ] && printf '\t%s' "$(sha256sum <"${entry%%$'\t'*}" | cut -c1-64)"
    printf '\n'
  done
}

# run_replay NAME OUT [options...]: runs the replay in the work folder, stdout
# to the log (OUT file), /dev/full (full) or a pipe whose reader is gone, with
# SIGPIPE ignored (closed) or at its default action (pipe); stderr to the log.
# Sets status.
run_replay() {
  local name=$1 out=$2 log=$workdir/logs/$1
  shift 2
  status=0
  case $out in
    file) timeout 30 env -u DISPLAY "$replay" "$@" </dev/null >"$log.out" 2>"$log.err" || status=$? ;;
    full) timeout 30 env -u DISPLAY "$replay" "$@" </dev/null >/dev/full 2>"$log.err" || status=$? ;;
    closed | pipe)
      # The FIFO is opened by a reader and a writer, then the reader goes:
      # every write is EPIPE from the first, with no race against a reader.
      rm -f "$workdir/pipe"
      mkfifo "$workdir/pipe"
      (
        trap '' PIPE
        pipe_action=--ignore-signal=PIPE
        [ "$out" = closed ] || pipe_action=--default-signal=PIPE
        # shellcheck disable=SC2094 # both ends of the FIFO, on purpose
        exec 4<>"$workdir/pipe" 5>"$workdir/pipe" 4<&-
        exec timeout 30 env "$pipe_action" -u DISPLAY "$replay" "$@" </dev/null >&5 5>&- 2>"$log.err"
      ) || status=$?
      ;;
  esac
}

# refused NAME OUT STATUS MESSAGE [options...]: the run ends with STATUS and
# the one line "vantor-replay: MESSAGE", and the work folder is as it was.
# A run that failed on standard output had frames run and its GIF's new file
# made and removed: only the folder's own time may differ.
refused() {
  local name=$1 out=$2 want=$3 message=$4 before after skip=""
  shift 4
  [ "$out" = file ] || skip=.
  setup
  before=$(listing $skip)
  run_replay "$name" "$out" "$@"
  after=$(listing $skip)
  [ "$status" = "$want" ] || fail "$name: status $status, expected $want"
  [ "$(cat "$workdir/logs/$name.err")" = "vantor-replay: $message" ] ||
    fail "$name: stderr was '$(head -c 300 "$workdir/logs/$name.err")', expected 'vantor-replay: $message'"
  [ "$out" != file ] || [ ! -s "$workdir/logs/$name.out" ] || fail "$name: stdout is not empty"
  [ "$before" = "$after" ] || fail "$name: the work folder changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  { [ -c /dev/full ] && [ -c /dev/null ]; } || fail "$name: /dev/full or /dev/null is no longer a device"
  tmp_unchanged "$name"
}

# written NAME FILE REFERENCE [options...]: the run ends with 0 and FILE
# holds the reference run's picture REFERENCE; every other entry but FILE's
# folder is as it was. The caller checks the links.
written() {
  local name=$1 file=$2 reference=$workdir/reference/$3 before after
  shift 3
  setup
  before=$(listing . "./$file")
  run_replay "$name" file "$@"
  after=$(listing . "./$file")
  [ "$status" = 0 ] || fail "$name: status $status: $(head -c 300 "$workdir/logs/$name.err")"
  [ ! -s "$workdir/logs/$name.err" ] || fail "$name: stderr: $(head -c 300 "$workdir/logs/$name.err")"
  cmp -s "$file" "$reference" || fail "$name: $file is not the reference's $(basename "$reference")"
  [ "$before" = "$after" ] || fail "$name: entries besides $file changed:"$'\n'"$(diff <(echo "$before") <(echo "$after"))"
  tmp_unchanged "$name"
}

shot=(--frames 3 --key 0:1)
gif=(--frames 3 --key 0:1 --scale 0.1)
not_regular="not a regular file"

# The pictures a good run writes into a plain new file.
(cd "$workdir/reference" && timeout 30 env -u DISPLAY "$replay" "${shot[@]}" --snapshot 2:shot.png \
  --gif 1-3:anim.gif --scale 0.1 </dev/null >/dev/null) || {
  echo "FAIL: the reference run failed"
  exit 1
}

# ---- snapshot and GIF paths that are no regular file: refused before any frame ----

refused snapshot_dir file 2 "--snapshot '2:dir': cannot write 'dir': a directory, $not_regular" \
  "${shot[@]}" --snapshot 2:dir
refused snapshot_dev_full file 2 "--snapshot '2:/dev/full': cannot write '/dev/full': a character device, $not_regular" \
  "${shot[@]}" --snapshot 2:/dev/full
refused snapshot_dev_null file 2 "--snapshot '2:/dev/null': cannot write '/dev/null': a character device, $not_regular" \
  "${shot[@]}" --snapshot 2:/dev/null
refused snapshot_fifo file 2 "--snapshot '2:fifo': cannot write 'fifo': a FIFO, $not_regular" \
  "${shot[@]}" --snapshot 2:fifo
refused snapshot_socket file 2 "--snapshot '2:sock': cannot write 'sock': a socket, $not_regular" \
  "${shot[@]}" --snapshot 2:sock
refused snapshot_to_fifo file 2 \
  "--snapshot '2:to-fifo.png': cannot write 'to-fifo.png': it leads to './fifo', a FIFO, $not_regular" \
  "${shot[@]}" --snapshot 2:to-fifo.png
refused snapshot_to_full file 2 \
  "--snapshot '2:to-full.png': cannot write 'to-full.png': it leads to '/dev/full', a character device, $not_regular" \
  "${shot[@]}" --snapshot 2:to-full.png
refused gif_dev_full file 2 "--gif '1-3:/dev/full': cannot write '/dev/full': a character device, $not_regular" \
  "${gif[@]}" --gif 1-3:/dev/full
refused gif_fifo file 2 "--gif '1-3:fifo': cannot write 'fifo': a FIFO, $not_regular" \
  "${gif[@]}" --gif 1-3:fifo
refused gif_to_fifo file 2 "--gif '1-3:to-fifo.png': cannot write 'to-fifo.png': it leads to './fifo', a FIFO, $not_regular" \
  "${gif[@]}" --gif 1-3:to-fifo.png
# A good snapshot checked before a bad one: neither written.
refused snapshot_good_then_fifo file 2 "--snapshot '3:fifo': cannot write 'fifo': a FIFO, $not_regular" \
  "${shot[@]}" --snapshot 2:old.png --snapshot 3:fifo

# ---- unreachable folders ----

refused snapshot_missing_folder file 2 "--snapshot '2:missing/x.png': cannot write 'missing/x.png': No such file or directory" \
  "${shot[@]}" --snapshot 2:missing/x.png
refused snapshot_file_as_folder file 2 "--snapshot '2:old.png/x.png': cannot write 'old.png/x.png': Not a directory" \
  "${shot[@]}" --snapshot 2:old.png/x.png
refused snapshot_link_to_missing_folder file 2 \
  "--snapshot '2:to-missing.png': cannot write 'to-missing.png': No such file or directory" \
  "${shot[@]}" --snapshot 2:to-missing.png
# Root writes into any folder and any file: these refusals are a user's.
if [ "$(id -u)" != 0 ]; then
  refused snapshot_locked_folder file 2 "--snapshot '2:locked/x.png': cannot write 'locked/x.png': Permission denied" \
    "${shot[@]}" --snapshot 2:locked/x.png
  refused snapshot_read_only file 2 "--snapshot '2:readonly.png': cannot write 'readonly.png': Permission denied" \
    "${shot[@]}" --snapshot 2:readonly.png
else
  echo "note: running as root, the non-writable folder and file are not refused and not checked"
fi

# ---- esc ends the run: what comes after it is refused before any frame ----

refused esc_before_snapshot file 2 \
  "--snapshot '5:x.png': frame 5 comes after --key '2:esc', which ends the run after frame 2" \
  --frames 10 --key 2:esc --snapshot 5:x.png
refused esc_before_gif file 2 \
  "--gif '3-5:x.gif': first frame 3 comes after --key '2:esc', which ends the run after frame 2" \
  --frames 10 --key 2:esc --gif 3-5:x.gif
refused esc_before_key file 2 "--key '2:a': comes after --key '2:esc', which ends the run after frame 2" \
  --frames 10 --key 2:esc --key 2:a

# ---- standard output that cannot take the console text: status 1 ----

# Traces on make text every frame: the run ends at the frame whose write
# fails, long before the late snapshot, and no GIF goes into place. The
# short run's banner fails only at the last flush.
long=(--frames 1000000 --key 0:p --key 0:a --snapshot 999999:late.png --gif 1-999999:anim.gif --scale 0.1)
refused stdout_full_traces full 1 "standard output: No space left on device" "${long[@]}"
refused stdout_full_banner full 1 "standard output: No space left on device" "${gif[@]}" --gif 1-3:anim.gif
refused stdout_closed_traces closed 1 "standard output: Broken pipe" "${long[@]}"
refused stdout_closed_banner closed 1 "standard output: Broken pipe" "${gif[@]}" --gif 1-3:anim.gif
# SIGPIPE at its default: the replay ignores it and fails as above.
refused stdout_pipe_traces pipe 1 "standard output: Broken pipe" "${long[@]}"
refused stdout_pipe_banner pipe 1 "standard output: Broken pipe" "${gif[@]}" --gif 1-3:anim.gif

# ---- a signal in the middle of a GIF: the new file and the display go ----

# start_run NAME [options...]: the replay in the background in the work
# folder, every signal at its default action whatever this shell ignores;
# sets pid. stdout and stderr go to the logs.
start_run() {
  local name=$1
  shift
  env --default-signal -u DISPLAY "$replay" "$@" </dev/null >"$workdir/logs/$name.out" 2>"$workdir/logs/$name.err" &
  pid=$!
}

# holds_output PID: the process has a file in the work folder open: a
# picture on its way, with a name or none yet.
holds_output() {
  local fd
  for fd in "/proc/$1/fd/"*; do
    case $(readlink "$fd" 2>/dev/null) in "$PWD"/*) return 0 ;; esac
  done
  return 1
}

# until_output NAME PID: waits up to 30 s for the replay to be in its frames.
until_output() {
  local tries
  for ((tries = 0; tries < 600; tries++)); do
    holds_output "$2" && return 0
    sleep 0.05
  done
  fail "$1: the replay never opened its picture"
}

# end_of NAME PID: waits up to 30 s for the replay to end and sets status
# (KILL and a failure after that); then waits as long for its Xvfb to go.
end_of() {
  local name=$1 tries xvfb
  xvfb=$(pgrep -P "$2" -x Xvfb || true)
  for ((tries = 0; tries < 600; tries++)); do
    # Gone, or a zombie until this shell reaps it.
    case $(cut -d' ' -f3 "/proc/$2/stat" 2>/dev/null || echo gone) in Z | gone) break ;; esac
    sleep 0.05
  done
  if [ "$tries" = 600 ]; then
    fail "$name: the replay did not end within 30 s"
    kill -KILL "$2"
  fi
  status=0
  { wait "$2" || status=$?; } 2>/dev/null
  for ((tries = 0; tries < 600; tries++)); do
    [ -z "$xvfb" ] || [ ! -e "/proc/$xvfb" ] && return 0
    sleep 0.05
  done
  fail "$name: its Xvfb $xvfb still runs"
}

# ended_by NAME SIGNAL STATUS: once the GIF's new file is open, SIGNAL ends
# the replay with STATUS (128 + its number), the GIF's target as it was, no
# new file left, nothing on stderr, its Xvfb stopped and TMPDIR empty.
ended_by() {
  local name=$1 signal=$2 want=$3 before after
  setup
  before=$(listing .)
  start_run "$name" --frames 1000000 --gif 1-999999:old.png --scale 0.1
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
  start_run "$name" --frames 1000000 --snapshot 999999:shot.png --gif 1-999999:old.png --scale 0.1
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
background=(--frames 600 --gif 1-600:t.gif --scale 0.1)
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
# display's time limit is 2 s here, rather than 30.
display_failed() {
  local name=$1 signal=$2 message=$3 before after xvfb number
  setup
  before=$(listing .)
  VANTOR_REPLAY_DISPLAY_TIMEOUT=2 start_run "$name" --frames 1000000 --key 0:p --gif 1-999999:old.png --scale 0.1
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
display_failed display_stopped STOP "the display did not answer within 2 s"

# A display that stops answering before the replay has opened it: an Xvfb
# of this test, with a cookie of its own, stopped once it accepts clients.
{
  printf '\377\377\0\0\0\0\0\022MIT-MAGIC-COOKIE-1\0\020'
  head -c 16 /dev/urandom
} >"$workdir/cookie"
Xvfb -displayfd 3 -auth "$workdir/cookie" -nolisten tcp 3>"$workdir/display" 2>"$workdir/logs/xvfb.log" &
stopped_xvfb=$!
for ((tries = 0; tries < 600; tries++)); do
  grep -qx '[0-9][0-9]*' "$workdir/display" && break
  sleep 0.05
done
kill -STOP "$stopped_xvfb"
setup
before=$(listing)
status=0
DISPLAY=:$(cat "$workdir/display") XAUTHORITY=$workdir/cookie VANTOR_REPLAY_DISPLAY_TIMEOUT=2 timeout 30 \
  "$replay" "${shot[@]}" --snapshot 2:shot.png </dev/null >"$workdir/logs/display_stopped_at_start.out" \
  2>"$workdir/logs/display_stopped_at_start.err" || status=$?
after=$(listing)
kill -CONT "$stopped_xvfb"
kill -TERM "$stopped_xvfb"
wait "$stopped_xvfb" || true
[ "$status" = 1 ] || fail "display_stopped_at_start: status $status, expected 1"
[ "$(cat "$workdir/logs/display_stopped_at_start.err")" = "vantor-replay: the display did not answer within 2 s" ] ||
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

# ---- paths that may be written: the picture lands, the links stay ----

written snapshot_new shot.png shot.png "${shot[@]}" --snapshot 2:shot.png
written snapshot_through_link old.png shot.png "${shot[@]}" --snapshot 2:link.png
[ "$(readlink link.png)" = old.png ] || fail "snapshot_through_link: link.png is no longer the link to old.png"
written snapshot_through_dangling_link fresh.png shot.png "${shot[@]}" --snapshot 2:dangling.png
[ "$(readlink dangling.png)" = fresh.png ] || fail "snapshot_through_dangling_link: dangling.png is no longer the link"
written gif_through_link old.png anim.gif "${gif[@]}" --gif 1-3:link.png
[ "$(readlink link.png)" = old.png ] || fail "gif_through_link: link.png is no longer the link to old.png"
# A snapshot before the run's esc is written.
written esc_after_snapshot shot.png shot.png --frames 10 --key 0:1 --snapshot 2:shot.png --key 3:esc
[ -z "$(find . -name '.vantor-replay-*')" ] || fail "temporary files left: $(find . -name '.vantor-replay-*')"

[ "$failures" = 0 ] || exit 1
echo "hostile outputs: all cases as expected"
