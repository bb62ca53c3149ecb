# shellcheck shell=bash
# work_folder.sh -- sourced by the replay's test scripts: a work folder of
# their own, emptied first, and one way to fail.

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
