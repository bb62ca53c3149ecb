#!/usr/bin/env bash
# video_module.sh -- where vantor-replay finds its video module: beside
# itself (the build tree), else FOLDER from its own folder (the installed
# layout), for a copy of the replay in a folder of its own. Without the
# module, or with a file there that is no module, a run with --video is
# refused before any frame: status 2, one line naming the file and the
# loader's reason, nothing written; every other run goes on without it.
#
#   video_module.sh REPLAY MODULE FOLDER WORKDIR
set -euo pipefail
replay=$(realpath "$1")
module=$(realpath "$2")
folder=$3
workdir=$4

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"
mkdir bin
cp "$replay" bin/vantor-replay
copy=$PWD/bin/vantor-replay
beside=$PWD/bin/vantor-video.so
installed=$(realpath -m "$PWD/bin/$folder")/vantor-video.so

# refused NAME MESSAGE: a video run of the copy in folder NAME is refused with MESSAGE.
refused() {
  local status=0
  mkdir "$1"
  env -C "$1" -u DISPLAY "$copy" --frames 5 --video 1-5:v.webm >"$1.out" 2>"$1.err" || status=$?
  [ "$status" = 2 ] || fail "$1: status $status, expected 2"
  [ "$(cat "$1.err")" = "vantor-replay: --video '1-5:v.webm': $2" ] ||
    fail "$1: stderr was '$(head -c 400 "$1.err")'"
  { [ ! -s "$1.out" ] && [ -z "$(ls -A "$1")" ]; } || fail "$1: something was written"
}

# made NAME OPTIONS...: a run of the copy in folder NAME that ends with 0 and says nothing on stderr.
made() {
  mkdir "$1"
  run_ok "$1" env -C "$1" -u DISPLAY "$copy" "${@:2}"
  [ ! -s "$1.err" ] || fail "$1: stderr got: $(head -c 300 "$1.err")"
}

# No module anywhere: the installed layout's file is the one named.
refused missing "cannot load the video module $installed: $installed: cannot open shared object file: No such file or directory"
made text --frames 5 --key 0:a
made snapshot --frames 5 --key 0:a --snapshot 5:x.png
[ -s snapshot/x.png ] || fail "the snapshot without the module: no x.png"

# A file beside the replay is taken first, and this one is no module.
: >"$beside"
refused not_a_module "cannot load the video module $beside: $beside: file too short"
rm "$beside"

# The installed layout: the module in its folder makes the video.
mkdir -p "$(dirname "$installed")"
cp "$module" "$installed"
made installed --frames 5 --key 0:a --video 1-5:v.webm --scale 0.1
[ "$(head -c 4 installed/v.webm | od -An -tx1 | tr -d ' ')" = 1a45dfa3 ] ||
  fail "the installed layout's video is no WebM file"
echo "video module: beside the replay, else in the installed layout; refused in one line when it does not load"
