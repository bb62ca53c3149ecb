#!/usr/bin/env bash
# hostile_outputs.sh -- vantor-replay against outputs that cannot take a
# picture or its console text: a directory, devices, a FIFO, a socket,
# symlinks to them, unreachable folders, two outputs to one file, control
# bytes in a path, standard output on a full device or a pipe nobody reads,
# and a snapshot after the run's esc. Each case asserts the status, the one
# line on stderr and that nothing in the work folder or TMPDIR changed
# (names, kinds, modes, sizes, links, times and contents); the cases that may
# write assert what they wrote. No DISPLAY (the replay needs none), no
# standard input, every run bounded by timeout (30 s): 124 means it hung.
#
#   hostile_outputs.sh REPLAY WORKDIR
set -euo pipefail
replay=$(realpath "$1")
workdir=$(realpath -m "$2")

# shellcheck source=tests/golden/hostile_common.sh
source "$(dirname "${BASH_SOURCE[0]}")/hostile_common.sh"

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

# ---- two outputs to one file, or a name that is not the picture's format: refused before any frame ----

refused same_snapshot_and_gif file 2 "--snapshot '2:same.gif': 'same.gif' is a GIF name; --snapshot writes a PNG: FILE.png" \
  "${gif[@]}" --snapshot 2:same.gif --gif 1-3:same.gif
refused gif_named_png file 2 "--gif '1-3:anim.png': 'anim.png' is a PNG name; --gif writes a GIF: FILE.gif" \
  "${gif[@]}" --gif 1-3:anim.png
refused same_through_link file 2 "--snapshot '3:link.png': writes the same file as --snapshot '2:old.png'" \
  "${shot[@]}" --snapshot 2:old.png --snapshot 3:link.png
refused same_through_folder file 2 "--snapshot '3:dir/../old.png': writes the same file as --snapshot '2:old.png'" \
  "${shot[@]}" --snapshot 2:old.png --snapshot 3:dir/../old.png

# ---- control bytes in a path: one line, escaped as ls -b shows them ----

refused newline_in_path file 2 \
  "--snapshot '2:new\\nline/x.png': cannot write 'new\\nline/x.png': No such file or directory" \
  "${shot[@]}" --snapshot $'2:new\nline/x.png'
refused escape_in_path file 2 \
  "--gif '1-3:\\033[31mred\\a/x.gif': cannot write '\\033[31mred\\a/x.gif': No such file or directory" \
  "${gif[@]}" --gif $'1-3:\033[31mred\a/x.gif'

# ---- unreachable folders ----

refused snapshot_missing_folder file 2 "--snapshot '2:missing/x.png': cannot write 'missing/x.png': No such file or directory" \
  "${shot[@]}" --snapshot 2:missing/x.png
refused snapshot_file_as_folder file 2 "--snapshot '2:old.png/x.png': cannot write 'old.png/x.png': Not a directory" \
  "${shot[@]}" --snapshot 2:old.png/x.png
refused snapshot_link_to_missing_folder file 2 \
  "--snapshot '2:to-missing.png': cannot write 'to-missing.png': No such file or directory" \
  "${shot[@]}" --snapshot 2:to-missing.png
# Root writes into any folder and any file: these refusals are a user's. As
# root, they run as the user nobody, with a copy of the replay in a folder of
# /tmp that nobody may reach (the build tree may be root's alone), and fail
# if they cannot.
permission_cases() {
  refused snapshot_locked_folder file 2 "--snapshot '2:locked/x.png': cannot write 'locked/x.png': Permission denied" \
    "${shot[@]}" --snapshot 2:locked/x.png
  refused snapshot_read_only file 2 "--snapshot '2:readonly.png': cannot write 'readonly.png': Permission denied" \
    "${shot[@]}" --snapshot 2:readonly.png
}
if [ "$(id -u)" != 0 ]; then
  permission_cases
else
  userdir=$(mktemp -d /tmp/hostile_outputs.XXXXXX)
  trap 'stop_leftovers; rm -rf "$userdir"' EXIT
  chmod 755 "$userdir"
  mkdir "$userdir/run"
  cp "$replay" "$userdir/vantor-replay"
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
  # shellcheck disable=SC2016 # the user's own shell expands them
  if "${as_user[@]}" sh -c '[ "$(id -u)" != 0 ] && [ -x "$1" ] && cd "$2"' sh "$userdir/vantor-replay" "$userdir/run"; then
    root_replay=$replay
    replay=$userdir/vantor-replay
    cd "$userdir/run"
    permission_cases
    cd "$workdir/run"
    replay=$root_replay
  else
    fail "the refusals by permission: cannot run the replay in $userdir as the user nobody"
  fi
  as_user=()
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
# short run's banner fails at its flush after start-up.
long=(--frames 1000000 --key 0:p --key 0:a --snapshot 999999:late.png --gif 1-999999:anim.gif --scale 0.1)
refused stdout_full_traces full 1 "standard output: No space left on device" "${long[@]}"
refused stdout_full_banner full 1 "standard output: No space left on device" "${gif[@]}" --gif 1-3:anim.gif
refused stdout_closed_traces closed 1 "standard output: Broken pipe" "${long[@]}"
refused stdout_closed_banner closed 1 "standard output: Broken pipe" "${gif[@]}" --gif 1-3:anim.gif
# SIGPIPE at its default: the replay ignores it and fails as above.
refused stdout_pipe_traces pipe 1 "standard output: Broken pipe" "${long[@]}"
refused stdout_pipe_banner pipe 1 "standard output: Broken pipe" "${gif[@]}" --gif 1-3:anim.gif

# ---- paths that may be written: the picture lands, the links stay ----

written snapshot_new shot.png shot.png "${shot[@]}" --snapshot 2:shot.png
written snapshot_through_link old.png shot.png "${shot[@]}" --snapshot 2:link.png
[ "$(readlink link.png)" = old.png ] || fail "snapshot_through_link: link.png is no longer the link to old.png"
written snapshot_through_dangling_link fresh.png shot.png "${shot[@]}" --snapshot 2:dangling.png
[ "$(readlink dangling.png)" = fresh.png ] || fail "snapshot_through_dangling_link: dangling.png is no longer the link"
written gif_through_link old.gif anim.gif "${gif[@]}" --gif 1-3:link.gif
[ "$(readlink link.gif)" = old.gif ] || fail "gif_through_link: link.gif is no longer the link to old.gif"
# A newline in a name is no obstacle to writing it.
setup
run_replay newline_in_name file "${shot[@]}" --snapshot $'2:new\nline.png'
[ "$status" = 0 ] || fail "newline_in_name: status $status: $(head -c 300 "$workdir/logs/newline_in_name.err")"
cmp -s $'new\nline.png' "$workdir/reference/shot.png" || fail "newline_in_name: the picture is not the reference's"
# A snapshot before the run's esc is written.
written esc_after_snapshot shot.png shot.png --frames 10 --key 0:1 --snapshot 2:shot.png --key 3:esc
[ -z "$(find . -name '.vantor-replay-*')" ] || fail "temporary files left: $(find . -name '.vantor-replay-*')"

[ "$failures" = 0 ] || exit 1
echo "hostile outputs: all cases as expected"
