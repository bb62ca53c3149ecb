#!/usr/bin/env bash
# window_test.sh -- runs the real vantor-manual or vantor in a virtual display
# of its own, sends it keys with xdotool, looks at its window with ImageMagick
# and reads its console. Every wait is a poll with a time-out.
# Usage: window_test.sh SCENARIO VANTOR_MANUAL VANTOR WORK_DIR
# Scenarios: manual-window, manual-dump-help, manual-turn, manual-revolve,
# demo-window, manual-closed-std, manual-killed, manual-stopped-server,
# manual-options. WORK_DIR keeps the console and the screenshots for a look.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tools/virtual-display.sh
source "$(dirname "$0")/../../tools/virtual-display.sh"

scenario=$1 manual=$(realpath "$2") demo=$(realpath "$3") work=$4
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
title="2026 Vantor developers https://vantor.example.org/"
rm -rf "$work"
mkdir -p "$work"
cd "$work"

# fail MESSAGE: ends the test with status 1, also from inside a command
# substitution or a poll, where an exit alone would end only a subshell.
main_pid=$$
fail() {
  echo "FAIL ($scenario): $*" >&2
  [ "$BASHPID" = "$main_pid" ] || kill -TERM "$main_pid"
  exit 1
}
trap 'exit 1' TERM
note() { echo "$scenario: $*"; }

xvfb_pid="" prog_pid=""
cleanup() {
  [ -z "$prog_pid" ] || kill "$prog_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill -CONT "$xvfb_pid" 2>/dev/null || true
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT

# start PROGRAM...: runs it with the console going to console.txt; its exit
# status lands in rc once it has ended. A console going to a file is flushed
# when the program ends; run under "stdbuf -oL" it comes line by line, so that
# a test can wait for a message while the program runs.
start() { start_closed - "$@"; }

# start_closed FD PROGRAM...: as start, but with descriptor FD (0, 1 or 2)
# closed where start gives it a file; FD - closes none.
start_closed() {
  local fd=$1 closed=""
  shift
  [ "$fd" = - ] || closed=" with descriptor $fd closed"
  rm -f rc pid
  (
    run_closed "$fd" "$@" >console.txt 2>stderr.txt </dev/null &
    echo $! >pid
    status=0
    wait $! || status=$?
    echo "$status" >rc
  ) &
  poll 10 test -s pid || fail "program did not start"
  prog_pid=$(cat pid)
  show_window rc || fail "no window appeared$closed (see stderr.txt)"
}
run_closed() {
  local fd=$1
  shift
  case $fd in
    -) exec "$@" ;;
    0) exec "$@" <&- ;;
    1) exec "$@" >&- ;;
    2) exec "$@" 2>&- ;;
  esac
}

# finish: Esc, then the process must end with status 0.
finish() {
  xdotool key Escape
  poll 20 test -s rc || fail "Esc did not end the program"
  prog_pid=""
  [ "$(cat rc)" = 0 ] || fail "exit status $(cat rc) after Esc, 0 expected"
  note "Esc ended the program with status 0"
}

# grab FILE.png: a screenshot of the window; a failed one fails the test.
grab() { import -window "$win" "$1" || fail "cannot take a screenshot into $1"; }
shot() { grab "$1.png"; }

# colours FILE.png: one line "count r g b" per colour of the picture.
colours() {
  local histogram
  histogram=$(convert "$1" -format %c histogram:info:-) || fail "cannot read the colours of $1"
  sed -E 's/^ *([0-9]+): *\( *([0-9.]+), *([0-9.]+), *([0-9.]+).*/\1 \2 \3 \4/' <<<"$histogram"
}

# pixels FILE.png R G B: how many pixels are within 2 of that colour.
pixels() {
  colours "$1" | awk -v r="$2" -v g="$3" -v b="$4" '
        function d(a, b) { return a > b ? a - b : b - a }
        d($2, r) <= 2 && d($3, g) <= 2 && d($4, b) <= 2 { n += $1 }
        END { print n + 0 }'
}

# differ A.png B.png: how many pixels differ between the two pictures.
differ() {
  pixels_differ "$1" "$2" || fail "cannot compare $1 with $2"
}

# blocked PID: the process used no processor time over a third of a second.
blocked() {
  local before
  before=$(cpu_ticks "$1")
  sleep 0.35
  [ "$(cpu_ticks "$1")" = "$before" ]
}
# cpu_ticks PID: its user and system time, in clock ticks (fields 14 and 15
# of /proc/PID/stat, counted after the name's closing bracket).
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$1/stat") || fail "process $1 is gone"
  stat=${stat##*) }
  awk '{ print $12 + $13 }' <<<"$stat"
}

# delivered PID SIGNAL: SIGNAL is not pending for the process (or it is gone).
delivered() {
  local mask
  mask=$(awk '/^ShdPnd:/ { print $2 }' "/proc/$1/status" 2>/dev/null) || return 0
  [ -n "$mask" ] || return 0
  (((16#$mask >> ($(kill -l "$2") - 1) & 1) == 0))
}

# console_count PATTERN: how many times PATTERN occurs in console.txt.
console_count() { grep -o -- "$1" console.txt | wc -l; }
# console_has COUNT PATTERN: PATTERN occurs at least COUNT times.
console_has() { [ "$(console_count "$2")" -ge "$1" ]; }
# console_lines COUNT: the console has COUNT lines, counted anew at every look.
console_lines() { [ "$(wc -l <console.txt)" -eq "$1" ]; }

check_window() {
  local geometry name
  geometry=$(xdotool getwindowgeometry "$win" | sed -n 's/ *Geometry: //p')
  [ "$geometry" = 800x600 ] || fail "window is $geometry, 800x600 expected"
  name=$(xdotool getwindowname "$win")
  [ "$name" = "$title" ] || fail "window title is '$name'"
  # The first frame may not be on the screen yet: wait for the puzzle.
  _drawn() {
    shot first
    local bg
    bg=$(pixels first.png 26 26 26)
    [ "$bg" -gt 240000 ] && [ "$bg" -lt 470000 ]
  }
  poll 20 _drawn || fail "no puzzle on the (26,26,26) background in first.png"
  [ "$(identify -format %wx%h first.png)" = 800x600 ] || fail "screenshot is not 800x600"
  note "window 800x600 titled '$title'"
}

# check_class PROGRAM: the window's WM_CLASS is the program's name and its
# capitalised class, and the program's desktop entry names that class in
# StartupWMClass, so that a desktop matches the window to its entry and icon.
check_class() {
  local name class entry wanted
  name=$(basename "$1")
  wanted="WM_CLASS(STRING) = \"$name\", \"${name^}\""
  class=$(xprop -id "$win" WM_CLASS) || fail "xprop cannot read the window's WM_CLASS"
  [ "$class" = "$wanted" ] || fail "the window's class is '$class', '$wanted' expected"
  entry=$(sed -n 's/^StartupWMClass=//p' "$source_dir/packaging/$name.desktop")
  [ "$entry" = "${name^}" ] || fail "$name.desktop names StartupWMClass '$entry', not the window's '${name^}'"
  note "WM_CLASS $name, ${name^}, as $name.desktop names it"
}

# Six flat face colours on the background: the view spins, so keep taking
# screenshots until each colour has shown in one of them.
face_names=(grey green red pink yellow blue)
face_rgb=("204 204 204" "0 255 0" "255 0 0" "255 128 128" "255 255 0" "0 0 204")
declare -A seen=()
look_for_faces() {
  local file=spin-$((++shots)).png total flat c
  grab "$file"
  total=$(identify -format '%[fx:w*h]' "$file") || fail "cannot read the size of $file"
  [ "$(pixels "$file" 26 26 26)" -gt $((total / 2)) ] || fail "$file: background is not (26,26,26)"
  flat=$(pixels "$file" 26 26 26)
  for c in "${!face_names[@]}"; do
    # shellcheck disable=SC2086
    n=$(pixels "$file" ${face_rgb[$c]})
    flat=$((flat + n))
    [ "$n" -lt 100 ] || seen[${face_names[$c]}]=1
  done
  # No lighting: every pixel is the background or one of the six colours.
  [ $((total - flat)) -le $((total / 1000)) ] || fail "$file: $((total - flat)) pixels of other colours"
  [ "${#seen[@]}" -eq 6 ]
}

# still NAME: waits until two screenshots in a row are alike (the hover
# wobble moves a few edge pixels at most) and keeps the second as NAME.png.
still() {
  shot a
  _still() {
    shot b
    local n
    n=$(differ a.png b.png)
    mv b.png a.png
    [ "$n" -lt 300 ]
  }
  poll 20 _still || fail "the picture does not come to rest"
  mv a.png "$1.png"
}

# move_changes_picture KEY END_PATTERN: stops the spin, sends KEY with traces
# on, waits for the end of the move, and checks that it shows.
move_changes_picture() {
  xdotool key t o # spin off; the dump marks that 't' was handled
  poll 20 console_has 1 '^DumpCubeInfo: $' || fail "no dump after 'o'"
  still before
  xdotool key p "$1"
  # All moving pieces end in the same frame. The last end message may wait
  # in the line buffer for a newline: the dump of 'o' brings one.
  poll 20 console_has 1 "$2" || fail "the move of '$1' did not end"
  xdotool key o
  poll 20 console_has 2 '^DumpCubeInfo: $' || fail "no dump after 'o'"
  [ "$(console_count "$2")" -eq 8 ] || fail "$(console_count "$2") pieces ended the move, 8 expected"
  still after
  local n
  n=$(differ before.png after.png)
  [ "$n" -gt 2000 ] || fail "the picture hardly changed after '$1' ($n pixels)"
  note "'$1' moved the pieces: $n pixels changed"
}

for tool in Xvfb xauth xdpyinfo xdotool xprop import convert compare identify; do
  command -v "$tool" >/dev/null ||
    fail "$tool is missing: Xvfb, xauth, x11-utils, xdotool and ImageMagick are needed (tools/install-deps.sh test)"
done
start_xvfb . || fail "Xvfb did not start (see xvfb.log)"

case $scenario in
  display-cookie)
    # The scripts' virtual display admits the holders of its cookie, and
    # nobody else: no cookie, or another one, is refused.
    xdpyinfo >/dev/null 2>xdpyinfo.err || fail "a client with the cookie was refused: $(cat xdpyinfo.err)"
    ! XAUTHORITY=/dev/null xdpyinfo >/dev/null 2>&1 || fail "a client without a cookie was admitted"
    : >wrong.xauth
    xauth -q -f wrong.xauth add "$DISPLAY" . 0123456789abcdef0123456789abcdef
    ! XAUTHORITY=wrong.xauth xdpyinfo >/dev/null 2>&1 || fail "a client with another cookie was admitted"
    [ "$(stat -c %a "$XAUTHORITY")" = 600 ] || fail "the cookie's file is mode $(stat -c %a "$XAUTHORITY"), not 600"
    note "the display admitted its cookie only"
    ;;
  manual-window)
    start "$manual"
    check_window
    check_class "$manual"
    shots=0
    poll 30 look_for_faces || fail "in $shots screenshots only saw: ${!seen[*]}"
    note "background and all six face colours seen in $shots screenshots"
    finish
    [ "$(wc -l <console.txt)" -eq 40 ] || fail "console has $(wc -l <console.txt) lines, the 40-line banner expected"
    [ "$(sed -n 2p console.txt)" = "Title: Karvo" ] || fail "banner line 2 is '$(sed -n 2p console.txt)'"
    [ "$(sed -n 38p console.txt)" = "https://vantor.example.org/" ] || fail "banner line 38 is '$(sed -n 38p console.txt)'"
    ;;
  manual-dump-help)
    # X delivers keys in order: 'o' and 'h' run before Esc ends the process,
    # whose exit flushes the console.
    start "$manual"
    xdotool key o h Escape
    poll 20 test -s rc || fail "Esc did not end the program"
    prog_pid=""
    [ "$(cat rc)" = 0 ] || fail "exit status $(cat rc) after Esc"
    [ "$(wc -l <console.txt)" -eq $((40 + 292 + 40)) ] ||
      fail "console has $(wc -l <console.txt) lines, banner + 292-line dump + banner expected"
    [ "$(sed -n 42p console.txt)" = "DumpCubeInfo: " ] || fail "line 42 is not the dump heading"
    [ "$(grep -c '^No\.[0-9]* Type\.[01] : $' console.txt)" -eq 16 ] || fail "not 16 piece records"
    [ "$(grep -c '^State.CurrentRevolveAngle 90.000000 $' console.txt)" -eq 16 ] ||
      fail "edge pieces do not show revolve angle 90 twice each"
    [ "$(grep -c '^State.CurrentRevolveAngle 120.000000 $' console.txt)" -eq 16 ] ||
      fail "corner pieces do not show revolve angle 120 twice each"
    cmp -s <(sed -n 1,40p console.txt) <(sed -n 333,372p console.txt) || fail "'h' did not print the same banner"
    note "'o' dumped 292 lines, 'h' printed the banner again, Esc gave status 0"
    ;;
  manual-turn)
    start stdbuf -oL "$manual"
    check_window
    # "Rotate End" has no newline of its own: the next text follows on its line.
    move_changes_picture 1 'Rotate End No\.[0-9]* Type\.[01] (F *[0-9]*) No\.[0-9]* Type\.[01] 30\.000000 == 30\.000000 '
    console_has 1 '^DoActionCubeRotateUp 30$' || fail "no 'DoActionCubeRotateUp 30' line"
    [ "$(console_count '^BeginRotate Angle:30 $')" -eq 8 ] || fail "not 8 'BeginRotate Angle:30' lines"
    ! grep -q DemoUpdate console.txt || fail "vantor-manual ran the demo"
    # After a +30 turn the cut plane is blocked: the revolve is refused.
    xdotool key 3
    poll 20 console_has 1 '^CanRevolveCube : Number of Cube = 6 ( 8 Expected )$' ||
      fail "'3' after the turn did not count 6 pieces"
    ! grep -q '^BeginRevolve' console.txt || fail "a revolve started across a blocked cut plane"
    note "'3' after the turn was refused: 6 pieces on the cut plane"
    finish
    ;;
  manual-revolve)
    start stdbuf -oL "$manual"
    check_window
    move_changes_picture 3 '^Revolve End (F *[0-9]*) No\.[0-9]* Type\.[01] 180\.000000 == 180\.000000 $'
    console_has 1 '^DoActionCubeRevolve$' || fail "no 'DoActionCubeRevolve' line"
    console_has 1 '^CanRevolveCube : Number of Cube = 8 ( 8 Expected )$' || fail "revolve not allowed from the solved state"
    [ "$(console_count '^BeginRevolve$')" -eq 8 ] || fail "not 8 pieces revolved"
    finish
    ;;
  demo-window)
    start stdbuf -oL "$demo"
    check_window
    check_class "$demo"
    changing() {
      shot b
      [ "$(differ first.png b.png)" -gt 2000 ]
    }
    poll 20 changing || fail "the picture does not change"
    # Traces on: the demo steps and the auto play it switches on show up.
    xdotool key p
    poll 20 console_has 1 '^DemoUpdate [0-9]*$' || fail "no demo steps traced"
    poll 20 console_has 1 '^DoAutoCube 1:[0-4] 2:[01]$' || fail "no auto play traced"
    # Spin off: the pieces still move under auto play.
    xdotool key t o
    poll 20 console_has 1 '^DumpCubeInfo: $' || fail "no dump after 'o'"
    shot c
    moving() {
      shot d
      [ "$(differ c.png d.png)" -gt 300 ]
    }
    poll 20 moving || fail "nothing moves with the spin off"
    note "the demo runs from the start: pictures change, demo and auto play traced"
    finish
    ;;
  manual-closed-std)
    # With a standard descriptor closed at start, the X connection must not
    # take its number: ten dumps and two banners (some 120 kB of console
    # text) would then go into the X stream and the program would hang or
    # fail. It keeps running, and Esc still ends it with status 0.
    for fd in 1 0 2; do
      start_closed "$fd" "$manual"
      xdotool key o o o o o h o o o o o h
      finish
      [ "$fd" != 1 ] || [ ! -s stderr.txt ] || fail "stdout closed: stderr got: $(head -c 200 stderr.txt)"
      [ "$fd" != 0 ] || [ "$(grep -c '^DumpCubeInfo: $' console.txt)" = 10 ] ||
        fail "stdin closed: not 10 dumps on stdout"
      note "descriptor $fd closed: ran, dumped, ended on Esc"
    done
    ;;
  manual-killed)
    # The console goes to a file, in blocks: each frame's text goes out at
    # the frame's end, so the banner and a 292-line dump (10 kB, no whole
    # number of blocks) are all there while the program runs. SIGTERM,
    # SIGINT and SIGHUP then end it at the end of a frame with the status of
    # that signal, and SIGKILL loses nothing of the frames that had ended.
    banner=$(dirname "$0")/../data/banner.txt
    for row in TERM:143 INT:130 HUP:129 KILL:137; do
      signal=${row%%:*}
      # A background job of this shell would start with SIGINT ignored.
      start env --default-signal "$manual"
      xdotool key o
      poll 20 console_has 1 '^DumpCubeInfo: $' || fail "$signal: the dump's frame ended with its text unwritten"
      poll 20 console_lines $((40 + 292)) ||
        fail "$signal: $(wc -l <console.txt) lines while running, the banner and the whole dump expected"
      kill -s "$signal" "$prog_pid"
      poll 20 test -s rc || fail "$signal did not end the program"
      prog_pid=""
      [ "$(cat rc)" = "${row#*:}" ] || fail "status $(cat rc) after $signal, ${row#*:} expected"
      cmp -s <(head -n 40 console.txt) "$banner" || fail "$signal: the console does not start with the banner"
      [ "$(wc -l <console.txt)" -eq $((40 + 292)) ] || fail "$signal: $(wc -l <console.txt) lines, banner and dump expected"
      [ "$(tail -n 1 console.txt)" = "" ] || fail "$signal: the dump's last line is missing"
      [ ! -s stderr.txt ] || fail "$signal: stderr got: $(head -c 200 stderr.txt)"
      note "$signal ended the program with status ${row#*:}, banner and dump on the console"
    done
    # SIGHUP ignored at start (nohup): it is still ignored, and the program
    # goes on until Esc.
    start env --ignore-signal=HUP "$manual"
    kill -s HUP "$prog_pid"
    xdotool key o
    poll 20 console_has 1 '^DumpCubeInfo: $' || fail "no dump after an ignored SIGHUP"
    finish
    note "SIGHUP ignored at start stayed ignored"
    ;;
  manual-stopped-server)
    # With the X server stopped, a frame blocks in Xlib and never ends: the
    # first TERM, INT or HUP ends the program 2 s later all the same, a
    # second one at once, with the status of the signal that ended it and
    # the text of the frames that had ended.
    banner=$(dirname "$0")/../data/banner.txt
    for row in TERM:143 TERM,INT:130 HUP,HUP:129; do
      signals=${row%%:*}
      start env --default-signal "$manual"
      kill -STOP "$xvfb_pid"
      poll 20 blocked "$prog_pid" || fail "$signals: the program went on running with the X server stopped"
      # Two signals pending together go in by number: each waits for the last.
      for signal in ${signals//,/ }; do
        kill -s "$signal" "$prog_pid"
        poll 20 delivered "$prog_pid" "$signal" || [ -s rc ] || fail "$signal stayed pending"
      done
      poll 20 test -s rc || fail "$signals did not end the program while the X server was stopped"
      prog_pid=""
      kill -CONT "$xvfb_pid"
      [ "$(cat rc)" = "${row#*:}" ] || fail "status $(cat rc) after $signals, ${row#*:} expected"
      cmp -s <(head -n 40 console.txt) "$banner" || fail "$signals: the console does not start with the banner"
      [ ! -s stderr.txt ] || fail "$signals: stderr got: $(head -c 200 stderr.txt)"
      note "$signals ended the program with status ${row#*:} while the X server was stopped"
    done
    ;;
  manual-options)
    # --help and --version, wherever they stand, answer without a display or
    # a banner and end with 0.
    for program in "$manual" "$demo"; do
      name=$(basename "$program")
      for args in "--help" "-display :99 --help" "--version" "--sync --version --help"; do
        status=0
        # shellcheck disable=SC2086  # the arguments split as typed
        env -u DISPLAY "$program" $args >info.txt 2>info.err || status=$?
        [ "$status" = 0 ] || fail "$name $args: status $status, 0 expected"
        [ ! -s info.err ] || fail "$name $args: stderr got: $(cat info.err)"
        ! grep -q '^Title: ' info.txt || fail "$name $args printed the banner"
        case $args in
          *--version*) grep -qxE "$name [0-9]+\.[0-9]+\.[0-9]+" info.txt || fail "$name $args: '$(cat info.txt)'" ;;
          *) [ "$(head -n 1 info.txt)" = "Usage: $name [GLUT OPTION]..." ] || fail "$name $args: '$(head -n 1 info.txt)'" ;;
        esac
      done
      note "$name: --help and --version answered, status 0"
    done
    # Every other argument is GLUT's: the display comes from -display alone,
    # and --helpx is no --help.
    start env -u DISPLAY "$manual" -display "$DISPLAY" --helpx
    check_window
    finish
    [ "$(sed -n 2p console.txt)" = "Title: Karvo" ] || fail "no banner after -display and --helpx"
    note "-display and --helpx went to GLUT: the window opened on the display named"
    ;;
  *) fail "unknown scenario" ;;
esac
note passed
