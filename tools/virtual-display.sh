# shellcheck shell=bash
# virtual-display.sh -- shell helpers for running a viewer in a private Xvfb
# (admitting only the holders of its cookie),
# sourced by tools/run.sh and the real-window tests. Every wait is a poll with
# a time-out.
# shellcheck disable=SC2317  # functions handed to poll are called through it

# poll SECONDS CMD...: retries CMD until it succeeds; false after SECONDS.
poll() {
  local end=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.05
  done
}

# start_xvfb DIR: starts Xvfb on a free display (it writes the number to fd 3)
# that admits only clients holding a fresh random cookie, exports DISPLAY and
# XAUTHORITY (the cookie's file) and sets xvfb_pid. DIR, a private folder of
# the caller's (mktemp -d), keeps the number, the cookie files and Xvfb's log.
# Xvfb takes every entry of its -auth file whatever its display number; the
# clients' file gets the display's own entry once the number is known.
start_xvfb() {
  local cookie
  cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
  [ ${#cookie} -eq 32 ] || return 1
  (umask 077 && : >"$1/server.xauth" && xauth -q -f "$1/server.xauth" add :0 . "$cookie") || return 1
  Xvfb -displayfd 3 -auth "$1/server.xauth" -screen 0 1024x768x24 -nolisten tcp \
    3>"$1/display" 2>"$1/xvfb.log" &
  # shellcheck disable=SC2034  # the caller stops it
  xvfb_pid=$!
  poll 20 grep -qx '[0-9][0-9]*' "$1/display" || return 1
  DISPLAY=":$(cat "$1/display")"
  (umask 077 && : >"$1/xauthority" && xauth -q -f "$1/xauthority" add "$DISPLAY" . "$cookie") || return 1
  XAUTHORITY="$1/xauthority"
  export DISPLAY XAUTHORITY
}

# show_window RCFILE: waits for the Vantor window to be viewable (mapped: a
# window not yet mapped cannot take the focus), sets win, moves the window
# fully on the screen and focuses it. Fails at once when RCFILE, written when
# the program ends, turns up first. With no window manager the window sits at
# (-1, -1), one pixel off the screen, so a screenshot would miss a row.
show_window() {
  _vantor_window_or_end() {
    [ ! -s "$1" ] || return 0
    win=$(xdotool search --onlyvisible --name Vantor | head -n 1)
    [ -n "$win" ]
  }
  poll 20 _vantor_window_or_end "$1" || return 1
  [ ! -s "$1" ] || return 1
  xdotool windowmove --sync "$win" 0 0
  xdotool windowfocus --sync "$win"
}

# pixels_differ A.png B.png: prints how many pixels differ between the two
# pictures. Fails, with compare's message on stderr, when it cannot compare
# them (compare exits 1 for pictures that differ, 2 for an error).
pixels_differ() {
  local out status=0
  out=$(compare -metric AE "$1" "$2" null: 2>&1) || status=$?
  if [ "$status" -gt 1 ] || ! [[ $out =~ ^[0-9.e+]+$ ]]; then
    echo "compare $1 $2: $out" >&2
    return 1
  fi
  awk '{ printf "%d\n", $1 }' <<<"$out"
}
