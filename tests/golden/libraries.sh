#!/usr/bin/env bash
# libraries.sh -- what vantor-replay loads. The executable needs none of
# FFmpeg's libraries, nor GLUT, GLX or Xlib; a text-only run loads none of
# them and not the video module; a run with a snapshot loads no video
# library either. The module needs libavcodec and libavformat, and a run
# with a video loads them through it. The dynamic loader lists what it
# loads (LD_DEBUG=files, into a file of its own).
#
#   libraries.sh REPLAY MODULE WORKDIR
set -euo pipefail
replay=$(realpath "$1")
module=$(realpath "$2")
workdir=$3

# shellcheck source=tests/golden/work_folder.sh
source "$(dirname "${BASH_SOURCE[0]}")/work_folder.sh"
enter_fresh_folder "$workdir"

video='^lib(avcodec|avformat|avutil|swscale|swresample|avfilter|vpx|x264)\.so'
window='^lib(glut|GLX|GL|X11|Xext|Xi|Xxf86vm|xcb)\.so'

# needed FILE: the libraries that FILE names as NEEDED, one a line.
needed() {
  readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'
}

# loaded NAME OPTIONS...: a run of the replay in folder NAME, with status 0;
# prints every object that the dynamic loader loaded for it, one a line.
loaded() {
  mkdir "$1"
  run_ok "$1" env -C "$1" -u DISPLAY LD_DEBUG=files LD_DEBUG_OUTPUT="$PWD/$1.ld" "$replay" "${@:2}"
  sed -n 's/^ *[0-9]*:[[:space:]]*file=\([^ ]*\) .*/\1/p' "$1".ld.* | sort -u
}

# none LIST PATTERN WHAT: no line of LIST's file matches the pattern (by its
# base name); WHAT names LIST in the message.
none() {
  local found
  found=$(sed 's|.*/||' "$1" | grep -E "$2" || true)
  [ -z "$found" ] || fail "$3: $(echo "$found" | tr '\n' ' ')"
}

# has LIST NAME WHAT: a line of LIST's file is NAME, or a path ending in /NAME.
has() {
  grep -qE "(^|/)$2\$" "$1" || fail "$3 lacks $2: $(tr '\n' ' ' <"$1")"
}

needed "$replay" >replay.needed
has replay.needed 'libEGL\.so\.1' "vantor-replay's NEEDED"
none replay.needed "$video" "vantor-replay needs video libraries"
none replay.needed "$window" "vantor-replay needs window libraries"

needed "$module" >module.needed
has module.needed 'libavcodec\.so\.[0-9]+' "the video module's NEEDED"
has module.needed 'libavformat\.so\.[0-9]+' "the video module's NEEDED"

loaded text --frames 3 --key 0:a >text.loaded
has text.loaded 'libEGL\.so\.1' "the text-only run's loaded objects"
none text.loaded "$video" "a text-only run loads video libraries"
none text.loaded "$window" "a text-only run loads window libraries"
none text.loaded '^vantor-video' "a text-only run loads the video module"

loaded snapshot --frames 3 --key 0:a --snapshot 3:x.png >snapshot.loaded
has snapshot.loaded 'libEGL_mesa\.so\.0' "the snapshot run's loaded objects"
none snapshot.loaded "$video" "a snapshot run loads video libraries"
none snapshot.loaded '^(vantor-video|libglut)' "a snapshot run loads the video module or GLUT"

loaded video --frames 3 --key 0:a --video 1-3:x.webm --scale 0.1 >video.loaded
grep -qxF "$module" video.loaded || fail "the video run did not load $module: $(tr '\n' ' ' <video.loaded)"
has video.loaded 'libavcodec\.so\.[0-9]+' "the video run's loaded objects"
has video.loaded 'libavformat\.so\.[0-9]+' "the video run's loaded objects"
echo "libraries: no video or window library where no video is made; the module's where one is"
