# shellcheck shell=bash
# rounds.sh -- what the benchmarks that run programs in interleaved rounds
# share (tools/bench.sh, bench/replay-pictures.sh), sourced by them: one
# measured run, and awk's median and spread over the rounds.

# run ROUND NAME FRAMES: one run of the command that the caller's
# command_of NAME FRAMES prints, measured by vantor-measure and appended to
# $tmp/runs as "ROUND NAME FRAMES WALL CPU PEAK".
# shellcheck disable=SC2154  # tmp is the caller's folder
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
