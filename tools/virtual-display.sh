# virtual-display.sh -- shell helpers for running a viewer in a private Xvfb,
# sourced by tools/run.sh and the real-window tests. Every wait is a poll with
# a time-out.

# poll SECONDS CMD...: retries CMD until it succeeds; false after SECONDS.
poll() {
    local end=$((SECONDS + $1)); shift
    until "$@"; do
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

# start_xvfb DIR: starts Xvfb on a free display (it writes the number to fd 3),
# exports DISPLAY and sets xvfb_pid. DIR keeps the number and Xvfb's log.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1/display" 2>"$1/xvfb.log" &
    xvfb_pid=$!
    poll 20 grep -qx '[0-9][0-9]*' "$1/display" || return 1
    DISPLAY=":$(cat "$1/display")"
    export DISPLAY
}

# show_window RCFILE: waits for the Vantor window, sets win, moves the window
# fully on the screen and focuses it. Fails at once when RCFILE, written when
# the program ends, turns up first. With no window manager the window sits at
# (-1, -1), one pixel off the screen, so a screenshot would miss a row.
show_window() {
    _vantor_window_or_end() {
        [ ! -s "$1" ] || return 0
        win=$(xdotool search --name Vantor | head -n 1)
        [ -n "$win" ]
    }
    poll 20 _vantor_window_or_end "$1" || return 1
    [ ! -s "$1" ] || return 1
    xdotool windowmove --sync "$win" 0 0
    xdotool windowfocus --sync "$win"
}
