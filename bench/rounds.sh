# shellcheck shell=bash
# rounds.sh -- what the benchmarks that run programs in interleaved rounds
# share (tools/bench.sh, bench/replay-pictures.sh), sourced by them: their
# folder and display, one measured run, and awk's median and spread over the
# rounds.

# open_rounds_folder: sets tmp to a new folder, removed at exit, and starts a
# private Xvfb there when DISPLAY is unset (tools/virtual-display.sh, sourced
# first), stopped at exit.
open_rounds_folder() {
  tmp=$(mktemp -d)
  xvfb_pid=""
  trap 'close_rounds_folder' EXIT
  if [ -z "${DISPLAY:-}" ]; then
    start_xvfb "$tmp" || {
      cat "$tmp/xvfb.log" >&2
      exit 1
    }
  fi
}

close_rounds_folder() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$tmp"
}

# run ROUND NAME FRAMES: one run of the command that the caller's
# command_of NAME FRAMES prints, measured by vantor-measure and appended to
# $tmp/runs as "ROUND NAME FRAMES WALL CPU PEAK".
run() {
  local command result
  read -r -a command < <(command_of "$2" "$3")
  result=$(build/bench/vantor-measure "${command[@]}") || {
    echo "${0##*/}: ${command[*]} failed: $result" >&2
    exit 1
  }
  echo "$1 $2 $3 ${result% *}" >>"$tmp/runs"
}

# median(a, n): of a[1..n]; spread(a, n, format): the median, then the
# lowest and highest in brackets, each printed with format.
# shellcheck disable=SC2034  # used by the scripts that source this
rounds_awk='
    function median(a, n,    i, j, t, s) {
        for (i = 1; i <= n; i++) s[i] = a[i]
        for (i = 2; i <= n; i++)
            for (j = i; j > 1 && s[j - 1] > s[j]; j--) { t = s[j]; s[j] = s[j - 1]; s[j - 1] = t }
        return n % 2 ? s[(n + 1) / 2] : (s[n / 2] + s[n / 2 + 1]) / 2
    }
    function spread(a, n, unit,    i, lo, hi) {
        lo = hi = a[1]
        for (i = 2; i <= n; i++) { if (a[i] < lo) lo = a[i]; if (a[i] > hi) hi = a[i] }
        return sprintf(unit, median(a, n)) " (" sprintf(unit, lo) ".." sprintf(unit, hi) ")"
    }'
