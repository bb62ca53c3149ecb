# shellcheck shell=bash
# work_folder.sh -- sourced by the replay's test scripts: a work folder of
# their own, emptied first, one way to fail and one way to run a command.

# enter_fresh_folder DIR: DIR made anew and empty, and the current folder.
enter_fresh_folder() {
  rm -rf "$1"
  mkdir -p "$1" || exit 1
  cd "$1" || exit 1
}

# fail MESSAGE...: says what went wrong and ends the test.
fail() {
  echo "FAIL: $*"
  exit 1
}

# run_ok NAME COMMAND...: COMMAND with stdout to NAME.out and stderr to
# NAME.err; fails unless it ends with status 0.
run_ok() {
  local name=$1
  shift
  local status=0
  "$@" >"$name.out" 2>"$name.err" || status=$?
  [ "$status" -eq 0 ] || fail "$name: status $status; stderr: $(head -c 300 "$name.err")"
}
